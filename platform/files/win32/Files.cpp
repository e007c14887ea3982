#include "platform/files/Files.h"

#include "platform/files/win32/SystemText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace files {

namespace fs = std::filesystem;

namespace {

// What the name is when it is no file on a disk.
std::string_view NounOf(DWORD attributes, DWORD type)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "a folder";
    if (type == FILE_TYPE_PIPE)
        return "a pipe";
    if (type == FILE_TYPE_CHAR)
        return "a device";
    return "not a regular file";
}

int LastErrno() { return win32::ErrnoOf(GetLastError()); }

} // namespace

std::string Reason(int error) { return std::strerror(error); }

int WriteFile(const fs::path& path, std::string_view bytes)
{
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    int error = 0;
    while (error == 0 && !bytes.empty()) {
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            error = LastErrno();
        bytes.remove_prefix(written);
    }
    // A pipe or a console has nothing to flush.
    if (error == 0 && ::GetFileType(handle) == FILE_TYPE_DISK && !::FlushFileBuffers(handle))
        error = LastErrno();
    if (!::CloseHandle(handle) && error == 0)
        error = LastErrno();
    return error;
}

std::string ReadRegularFile(const fs::path& path, std::size_t maxBytes, std::string& content)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Reason(LastErrno());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "is " + std::string(NounOf(attributes, FILE_TYPE_DISK));
    // Opening a pipe or a device does not wait; reading one might, so only
    // a file on a disk is read.
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Reason(LastErrno());
    std::string reason;
    LARGE_INTEGER size {};
    if (const DWORD type = ::GetFileType(handle); type != FILE_TYPE_DISK)
        reason = "is " + std::string(NounOf(attributes, type));
    else if (!::GetFileSizeEx(handle, &size))
        reason = Reason(LastErrno());
    else if (std::uint64_t(size.QuadPart) > maxBytes)
        reason = "is larger than " + std::to_string(maxBytes) + " bytes";
    content.clear();
    // The file may grow while it is read: one byte past the limit tells.
    std::vector<char> buffer(1 << 16);
    while (reason.empty()) {
        DWORD got = 0;
        if (!::ReadFile(handle, buffer.data(), DWORD(buffer.size()), &got, nullptr))
            reason = Reason(LastErrno());
        else if (got == 0)
            break;
        else if (content.size() + got > maxBytes)
            reason = "is larger than " + std::to_string(maxBytes) + " bytes";
        else
            content.append(buffer.data(), got);
    }
    ::CloseHandle(handle);
    return reason;
}

} // namespace files
