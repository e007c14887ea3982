/*
 * Decides on POSIX from a path's file type whether it may be read or saved to; an empty string
 * means yes. Reading checks twice, by name before the open and by descriptor after it.
 */
#include "platform/framework/FileAccess.h"

#include "platform/framework/StdTexts.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
}

} // namespace

std::string AfxOpenForReading(const char* path, std::FILE*& file)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return AfxErrorReason(errno);
    if (!S_ISREG(st.st_mode))
        return std::string(AfxFileKindReason(KindOf(st.st_mode)));
    // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the name since stat.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return AfxErrorReason(errno);
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = AfxErrorReason(errno);
    else if (!S_ISREG(st.st_mode))
        reason = AfxFileKindReason(KindOf(st.st_mode));
    else if ((file = ::fdopen(fd, "rb")) == nullptr)
        reason = AfxErrorReason(errno);
    // After a successful fdopen the stream owns fd and fclose closes it; on failure no stream
    // exists, so fd is closed here.
    if (!reason.empty())
        ::close(fd);
    return reason;
}

std::string AfxSaveTargetProblem(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return errno == ENOENT ? std::string() : AfxErrorReason(errno);
    return S_ISREG(st.st_mode) ? std::string() : std::string(AfxFileKindReason(KindOf(st.st_mode)));
}
