/*
 * Makes a folder with a random name under the system's temporary directory, lists its top-level
 * names in sorted order, and removes the whole tree on destruction.
 */
#include "tests/cli/TaveloProcess.h"

#include <algorithm>
#include <random>

namespace tavelo::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::random_device random;
    // create_directory returns false for a folder that already exists, so a taken name costs one
    // attempt and another number is drawn.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path path = fs::temp_directory_path() / ("tavelo-cli-" + std::to_string(random()));
        if (fs::create_directory(path))
            m_path = path;
    }
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::vector<std::string> ScratchFolder::Names() const
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

} // namespace tavelo::test
