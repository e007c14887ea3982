/*
 * Does the file work with POSIX calls and hands failures back as errno values, or as words from
 * ReadRegularFile; GrantUsualAccess, RemoveAll and KeepOwner try their best and report nothing.
 * Locate follows links by hand, so the caller learns the final name and whether it is a file to
 * replace or a stream or open file to write to. WriteFile serves the first case and WriteToStream
 * the second. Both end in CloseChecked, since some write errors show up only at close, and an
 * earlier error wins over that one.
 */
#include "platform/files/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace fs = std::filesystem;

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
// How long a stream may hold a write before stop is asked again.
constexpr int kPollMs = 100;

std::string_view NounOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

Kind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode) || S_ISCHR(mode))
        return Kind::Stream;
    return Kind::Other;
}

Place Found(const fs::path& path, const struct stat& st, bool bOpenFile)
{
    Place place;
    place.path = path;
    place.kind = KindOf(st.st_mode);
    place.bOpenFile = bOpenFile;
    // A regular file leaves the noun empty.
    if (place.kind != Kind::Regular)
        place.noun = NounOf(st.st_mode);
    return place;
}

// The links in /proc (and /dev/fd, which leads there) name open files, whose
// text is no path to follow.
bool InProcess(const fs::path& folder)
{
    std::error_code ec;
    const fs::path real = fs::canonical(folder.empty() ? fs::path(".") : folder, ec);
    // /dev/fd resolves to something like /proc/1234/fd and matches. The slash after /proc keeps
    // out a sibling such as /process, and a folder that cannot be resolved counts as outside.
    return !ec && (real == "/proc" || real.string().starts_with("/proc/"));
}

int CloseChecked(int fd)
{
    // EINTR counts as closed: on Linux the descriptor is already released, and a second close
    // could hit one that another thread has just been given.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take only part: if 4 of 10 bytes went out, the next turn offers the other 6.
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

} // namespace

std::string Reason(int error) { return std::strerror(error); }

Place Locate(const fs::path& given)
{
    fs::path path = given;
    // Turn n looks at the name reached after n links, so a chain of 40 links still finds its file
    // and one of 41 ends in ELOOP.
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            Place place;
            place.path = path;
            // ENOENT alone means a name free to be made: kind stays Missing and error 0. Other
            // failures, such as EACCES, are reported.
            if (errno != ENOENT)
                place.error = errno;
            return place;
        }
        if (!S_ISLNK(st.st_mode))
            return Found(path, st, false);
        if (InProcess(FolderOf(path))) {
            // stat goes through the link to the open file itself, even where the link's text is no
            // real name, as for a pipe.
            if (::stat(path.c_str(), &st) != 0) {
                Place place;
                place.path = path;
                place.error = errno;
                return place;
            }
            return Found(path, st, true);
        }
        // One byte more than the expected length, so that a full buffer shows a link that was
        // changed to a longer one meanwhile. Some file systems give size 0 for a link, hence the
        // 255.
        std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) {
            Place place;
            place.path = path;
            place.error = length < 0 ? errno : ENAMETOOLONG;
            return place;
        }
        const fs::path next(std::string(target.data(), std::size_t(length)));
        // A relative target counts from the link's own folder: /a/b holding c leads to /a/c.
        path = next.is_absolute() ? next : FolderOf(path) / next;
    }
    Place place;
    place.path = given;
    place.error = ELOOP;
    return place;
}

int MakeFolder(const fs::path& folder, std::string_view prefix, fs::path& made)
{
    // mkdtemp writes the chosen characters over the six X in place, so it needs a writable string,
    // which then holds the new path.
    std::string pattern = (folder / (std::string(prefix) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return errno;
    made = pattern;
    return 0;
}

int CreateFile(const fs::path& path)
{
    // With O_EXCL an existing name fails with EEXIST, even a dangling link. Mode 0600 keeps the
    // file to its owner until GrantUsualAccess widens it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd < 0 ? errno : CloseChecked(fd);
}

int WriteFile(const fs::path& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    int error = WriteAll(fd, bytes);
    // EINVAL comes from things that cannot be synced, such as a pipe, and is no failure.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    const int closeError = CloseChecked(fd);
    return error ? error : closeError;
}

void GrantUsualAccess(const fs::path& path, bool bFolder)
{
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644 for a file and 0755 for a folder.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path.c_str(), (bFolder ? 0777 : 0666) & ~mask);
}

int Rename(const fs::path& from, const fs::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Link(const fs::path& from, const fs::path& to)
{
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int Remove(const fs::path& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

void RemoveAll(const fs::path& path)
{
    std::error_code ec;
    // The error_code overload reports instead of throwing, and the result is dropped.
    fs::remove_all(path, ec);
}

int WriteToStream(const fs::path& path, std::string_view bytes, const std::function<bool()>& stop)
{
    int fd = STDOUT_FILENO;
    if (!path.empty()) {
        // A pipe without a reader is opened only once one comes.
        while ((fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0) {
            // ENXIO is how a non-blocking open reports a pipe without a reader.
            if (errno != ENXIO && errno != EINTR)
                return errno;
            if (stop())
                return EINTR;
            ::poll(nullptr, 0, kPollMs);
        }
    }
    // Its own open was not to wait; the writes wait below, a moment at a time.
    if (fd != STDOUT_FILENO)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = 0;
    while (!bytes.empty() && error == 0) {
        // Asked before every piece, so a reader that keeps up does not put off giving up.
        if (stop()) {
            error = EINTR;
            break;
        }
        pollfd ready {fd, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, kPollMs);
        // Zero is a timeout; like EINTR, it leads back to asking stop.
        if (polled <= 0) {
            if (polled < 0 && errno != EINTR)
                error = errno;
            continue;
        }
        // A pipe that is ready takes this much without waiting.
        const ssize_t written = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), PIPE_BUF));
        if (written >= 0)
            bytes.remove_prefix(std::size_t(written));
        else if (errno != EINTR && errno != EAGAIN)
            error = errno;
    }
    // The standard output belongs to the whole process and stays open.
    if (fd == STDOUT_FILENO)
        return error;
    const int closeError = CloseChecked(fd);
    return error ? error : closeError;
}

std::string ReadRegularFile(const fs::path& path, std::size_t maxBytes, std::string& content)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Reason(errno);
    // Checked before the open, so that a pipe or device is normally not opened at all; fstat then
    // checks what was really opened.
    if (!S_ISREG(st.st_mode))
        return std::string("is ") + std::string(NounOf(st.st_mode));
    // The name may have changed since: the open must not wait either.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Reason(errno);
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = Reason(errno);
    else if (!S_ISREG(st.st_mode))
        reason = std::string("is ") + std::string(NounOf(st.st_mode));
    else if (std::uintmax_t(st.st_size) > maxBytes)
        reason = "is larger than " + std::to_string(maxBytes) + " bytes";
    // The returns above leave content untouched; from here on, a failure midway leaves in it what
    // was read so far.
    content.clear();
    // The file may grow while it is read: one byte past the limit tells.
    std::vector<char> buffer(1 << 16);
    while (reason.empty()) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            reason = Reason(errno);
        else if (got == 0)
            break;
        else if (content.size() + std::size_t(got) > maxBytes)
            reason = "is larger than " + std::to_string(maxBytes) + " bytes";
        else
            content.append(buffer.data(), std::size_t(got));
    }
    ::close(fd);
    return reason;
}

void KeepOwner(int fd, const fs::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return;
    // Giving a file away usually takes privilege, so the group is tried alone; an owner of -1
    // means unchanged.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0)
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), st.st_gid));
}

} // namespace files
