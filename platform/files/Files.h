#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Failures are errno values (0 for none) unless said otherwise.
namespace files {

// The system's own words for an errno value.
std::string Reason(int error);

// What a name is, once links are followed.
enum class Kind {
    Missing, // nothing yet: a file may be made under the name
    Regular,
    Folder,
    Stream,  // a pipe or a character device: written to, never replaced
    Other,   // a block device, a socket
};

struct Place {
    Kind kind = Kind::Missing;
    // Where the links lead: the file to replace, or the name to make. A
    // dangling link leads to the name it holds.
    std::filesystem::path path;
    // The name of an open file (/dev/stdout, /dev/fd/N): what it reaches
    // is written to, never replaced.
    bool bOpenFile = false;
    // What it is in a message, for a kind other than Missing and Regular:
    // "a folder", "a pipe", "a device", "a socket".
    std::string_view noun;
    int error = 0; // the name could not be looked at
};
Place Locate(const std::filesystem::path& given);

// A name held in UTF-8, as the program holds every text, as a path: on
// Windows a narrow string would be read in the local code page.
std::filesystem::path PathOf(std::string_view utf8);
// The folder a name is in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path);
// The name made absolute and free of links, as far as it exists; two names
// of the same place give the same.
std::filesystem::path Canonical(const std::filesystem::path& path);

// A new folder "prefix" + six random characters in folder, private to the
// maker; made holds its path.
int MakeFolder(const std::filesystem::path& folder, std::string_view prefix, std::filesystem::path& made);
// An empty file that must not exist yet.
int CreateFile(const std::filesystem::path& path);
// The whole of bytes as the file path, made or emptied first, flushed to
// the disk and closed, every step checked.
int WriteFile(const std::filesystem::path& path, std::string_view bytes);
// Gives path the access that the umask leaves to a new file or folder.
void GrantUsualAccess(const std::filesystem::path& path, bool bFolder);
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
// A second name for the file from; nothing is copied.
int Link(const std::filesystem::path& from, const std::filesystem::path& to);
int Remove(const std::filesystem::path& path);
// The folder and everything in it, without following links.
void RemoveAll(const std::filesystem::path& path);

// Writes bytes to an existing pipe, device or open file (path empty: the
// standard output) at its end, without waiting for ever: stop is asked
// every moment while the other side does not take them, and a true answer
// gives up with EINTR.
int WriteToStream(const std::filesystem::path& path, std::string_view bytes, const std::function<bool()>& stop);

// The whole content of a regular file of at most maxBytes, never waiting on
// a pipe or a device. Returns the reason of a failure, empty on success.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& content);

// Gives the open file fd the owner and group of the file at path where
// this process may; the group alone when only that is allowed (POSIX only:
// a new file on Windows takes its folder's access).
void KeepOwner(int fd, const std::filesystem::path& path);

} // namespace files
