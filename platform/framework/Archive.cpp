/*
 * Transfers raw bytes through stdio and keeps the first error.
 */
#include "platform/framework/Archive.h"

#include <cerrno>

void CArchive::Write(const void* lpBuf, std::size_t nCount)
{
    // Cleared so that a stale errno is not recorded; EIO stands in when the failure sets none.
    errno = 0;
    if (std::fwrite(lpBuf, 1, nCount, m_pFile) != nCount && m_nError == 0)
        m_nError = errno ? errno : EIO;
}

std::size_t CArchive::Read(void* lpBuf, std::size_t nCount)
{
    errno = 0;
    std::size_t n = std::fread(lpBuf, 1, nCount, m_pFile);
    if (n < nCount && std::ferror(m_pFile) && m_nError == 0)
        m_nError = errno ? errno : EIO;
    return n;
}
