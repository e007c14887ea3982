#include "platform/framework/SaveFile.h"

#include "platform/files/win32/SystemText.h"

#include <cerrno>
#include <io.h>
#include <utility>
#include <vector>

namespace {

// The real file behind target (following links), or target itself when it
// does not exist yet.
std::wstring RealTarget(const std::wstring& target)
{
    HANDLE handle = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return target;
    std::vector<wchar_t> path(MAX_PATH);
    DWORD length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    if (length >= path.size()) {
        path.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(handle);
    return length == 0 || length >= path.size() ? target : std::wstring(path.data(), length);
}

// The folder that holds path, for the temporary file beside it.
std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash + 1);
}

} // namespace

CSaveFile::~CSaveFile() { Abandon(); }

int CSaveFile::Open(const std::string& target)
{
    const std::wstring real = RealTarget(win32::Widen(target));
    m_strTarget = win32::Narrow(real);
    wchar_t temp[MAX_PATH];
    if (GetTempFileNameW(FolderOf(real).c_str(), L"tav", 0, temp) == 0)
        return win32::ErrnoOf(GetLastError());
    m_strTemp = win32::Narrow(temp);
    // The new file starts hidden; a file it replaces passes on its own
    // attributes when it is swapped in.
    SetFileAttributesW(temp, FILE_ATTRIBUTE_HIDDEN);
    HANDLE handle = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const int error = win32::ErrnoOf(GetLastError());
        Abandon();
        return error;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), 0);
    if (fd < 0 || (m_pFile = _fdopen(fd, "wb")) == nullptr) {
        if (fd < 0)
            CloseHandle(handle);
        else
            _close(fd);
        Abandon();
        return EMFILE;
    }
    return 0;
}

int CSaveFile::Commit(int nWriteError)
{
    int error = nWriteError;
    if (error == 0 && std::fflush(m_pFile) != 0)
        error = EIO;
    if (error == 0 && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(m_pFile)))))
        error = win32::ErrnoOf(GetLastError());
    if (std::fclose(std::exchange(m_pFile, nullptr)) != 0 && error == 0)
        error = EIO;
    if (error == 0) {
        const std::wstring temp = win32::Widen(m_strTemp);
        const std::wstring target = win32::Widen(m_strTarget);
        // An existing file is replaced keeping its attributes and security;
        // a new one is moved in, and the move is on the disk when it returns.
        const bool exists = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
        const BOOL moved =
            exists ? ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                  nullptr)
                   : MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!moved)
            error = win32::ErrnoOf(GetLastError());
        else if (!exists)
            SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (error != 0) {
        Abandon();
        return error;
    }
    m_strTemp.clear();
    return 0;
}

void CSaveFile::Abandon()
{
    if (m_pFile != nullptr)
        std::fclose(std::exchange(m_pFile, nullptr));
    if (!m_strTemp.empty())
        DeleteFileW(win32::Widen(m_strTemp).c_str());
    m_strTemp.clear();
}
