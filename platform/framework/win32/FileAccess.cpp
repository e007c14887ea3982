#include "platform/framework/FileAccess.h"

#include "platform/framework/StdTexts.h"
#include "platform/files/win32/SystemText.h"

#include <fcntl.h>
#include <io.h>

namespace {

// A name that is no regular file: a folder, or a device or pipe that only
// its open handle tells apart.
FileKind KindOf(DWORD attributes, DWORD type)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Folder;
    if (type == FILE_TYPE_PIPE)
        return FileKind::Pipe;
    if (type == FILE_TYPE_CHAR)
        return FileKind::Device;
    return FileKind::Other;
}

} // namespace

std::string AfxOpenForReading(const char* path, std::FILE*& file)
{
    const std::wstring name = win32::Widen(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return AfxErrorReason(win32::ErrnoOf(GetLastError()));
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::string(AfxFileKindReason(FileKind::Folder));
    // Opening a pipe or a device does not wait; reading one might, so only
    // a file on a disk is kept.
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return AfxErrorReason(win32::ErrnoOf(GetLastError()));
    if (const DWORD type = GetFileType(handle); type != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return std::string(AfxFileKindReason(KindOf(attributes, type)));
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return AfxErrorReason(EMFILE);
    }
    if ((file = _fdopen(fd, "rb")) == nullptr) {
        _close(fd);
        return AfxErrorReason(EMFILE);
    }
    return {};
}

std::string AfxSaveTargetProblem(const char* path)
{
    const std::wstring name = win32::Widen(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? std::string() : AfxErrorReason(win32::ErrnoOf(error));
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return std::string(AfxFileKindReason(FileKind::Folder));
    return {};
}
