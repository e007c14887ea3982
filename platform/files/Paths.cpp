/*
 * Builds, splits and resolves names through std::filesystem alone; the names need not exist.
 */
#include "platform/files/Files.h"

namespace files {

namespace fs = std::filesystem;

// The char8_t string makes fs::path read the bytes as UTF-8.
fs::path PathOf(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

fs::path FolderOf(const fs::path& path)
{
    const fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

fs::path Canonical(const fs::path& path)
{
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return path;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    // The fallback follows no links but still folds /a/../b into /b.
    return ec ? absolute.lexically_normal() : canonical;
}

} // namespace files
