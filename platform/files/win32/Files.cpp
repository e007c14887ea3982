#include "platform/files/Files.h"

#include "platform/files/win32/SystemText.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

// <windows.h> names CreateFileW so; files::CreateFile is ours.
#undef CreateFile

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

// How much of a stream is written between two looks at stop.
constexpr DWORD kStreamChunk = 1 << 16;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The name a handle reaches, without the \\?\ that the system puts before
// a drive, so that it compares with the names the user gives.
fs::path FinalName(HANDLE handle, const fs::path& given)
{
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, name.data(), DWORD(name.size()), FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= name.size())
        return given;
    name.resize(length);
    if (name.starts_with(L"\\\\?\\") && name.size() > 5 && name[5] == L':')
        name.erase(0, 4);
    return name;
}

bool IsFolder(const fs::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::string Reason(int error) { return std::strerror(error); }

Place Locate(const fs::path& given)
{
    Place place;
    place.path = given;
    // No access asked: the name is looked at, a device or pipe not opened for use.
    HANDLE handle = ::CreateFileW(given.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                  nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            place.error = win32::ErrnoOf(error);
        return place;
    }
    const DWORD type = ::GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION info {};
    const bool bOnDisk = type == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info);
    const DWORD attributes = ::GetFileAttributesW(given.c_str());
    // A link is followed: its file is the one replaced.
    if (bOnDisk && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        place.path = FinalName(handle, given);
    ::CloseHandle(handle);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        place.kind = Kind::Stream;
        place.noun = NounOf(0, type);
    } else if (bOnDisk && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        place.kind = Kind::Folder;
        place.noun = NounOf(info.dwFileAttributes, type);
    } else if (bOnDisk) {
        place.kind = Kind::Regular;
    } else {
        place.kind = Kind::Other;
        place.noun = NounOf(0, type);
    }
    return place;
}

int MakeFolder(const fs::path& folder, std::string_view prefix, fs::path& made)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(prefix);
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        const fs::path path = folder / PathOf(name);
        if (::CreateDirectoryW(path.c_str(), nullptr)) {
            // A leading dot hides nothing on Windows.
            ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
            made = path;
            return 0;
        }
        if (::GetLastError() != ERROR_ALREADY_EXISTS)
            return LastErrno();
    }
    return EEXIST;
}

int CreateFile(const fs::path& path)
{
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return LastErrno();
    return ::CloseHandle(handle) ? 0 : LastErrno();
}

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

void GrantUsualAccess(const fs::path& path, bool)
{
    // The access comes from the folder, for a file as for a folder; what a
    // new name lacks is only the staging folder's hidden mark.
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

int Rename(const fs::path& from, const fs::path& to)
{
    // As on POSIX, a folder takes the place of an empty one.
    if (IsFolder(from) && IsFolder(to) && !::RemoveDirectoryW(to.c_str()))
        return LastErrno();
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : LastErrno();
}

int Link(const fs::path& from, const fs::path& to)
{
    return ::CreateHardLinkW(to.c_str(), from.c_str(), nullptr) ? 0 : LastErrno();
}

int Remove(const fs::path& path) { return ::DeleteFileW(path.c_str()) ? 0 : LastErrno(); }

void RemoveAll(const fs::path& path)
{
    std::error_code ec;
    fs::remove_all(path, ec);
}

int WriteToStream(const fs::path& path, std::string_view bytes, const std::function<bool()>& stop)
{
    // The standard output as the C library holds it, which may be a console
    // it opened itself.
    HANDLE handle = path.empty() ? reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stdout)))
                                 : ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return path.empty() ? EBADF : LastErrno();
    if (::GetFileType(handle) == FILE_TYPE_DISK)
        ::SetFilePointerEx(handle, LARGE_INTEGER {}, nullptr, FILE_END);
    int error = 0;
    while (error == 0 && !bytes.empty()) {
        if (stop()) {
            error = EINTR;
            break;
        }
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), kStreamChunk));
        if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr))
            error = LastErrno();
        bytes.remove_prefix(written);
    }
    if (!path.empty() && !::CloseHandle(handle) && error == 0)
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
