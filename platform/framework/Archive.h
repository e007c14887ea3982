#pragma once

#include "platform/gdi/Types.h"

#include <cstddef>
#include <cstdio>

// A document's stream over an open file: written when storing, read when
// loading. The first failed transfer is kept as an errno value.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(std::FILE* pFile, Mode nMode) : m_pFile(pFile), m_nMode(nMode) {}

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }

    void Write(const void* lpBuf, std::size_t nCount);
    // Returns how many bytes were read; fewer than asked at the end of the file.
    std::size_t Read(void* lpBuf, std::size_t nCount);
    int GetError() const { return m_nError; }

private:
    std::FILE* m_pFile;
    Mode m_nMode;
    int m_nError = 0;
};
