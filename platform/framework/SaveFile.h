#pragma once

#include <cstdio>
#include <string>

// A file written under a temporary name beside its target and renamed over
// it only once complete, so that a failure at any point leaves the target
// as it was. Failures are errno values.
class CSaveFile {
public:
    CSaveFile() = default;
    CSaveFile(const CSaveFile&) = delete;
    CSaveFile& operator=(const CSaveFile&) = delete;
    // An unfinished temporary file is removed.
    ~CSaveFile();

    // Creates the temporary file for target, with target's permissions, and
    // its owner and group where this process may give them, when it exists;
    // a link is followed, so the link stays and its file is replaced (or,
    // for a dangling link, made). Returns 0 or an errno value.
    int Open(const std::string& target);
    // The stream to write the content to, after a successful Open.
    std::FILE* File() const { return m_pFile; }
    // Flushes the content to the disk and puts it in place of the target;
    // nWriteError, a failure already met while writing, abandons it instead.
    // Returns 0 or an errno value.
    int Commit(int nWriteError);

private:
    void Abandon();

    std::string m_strTarget;
    std::string m_strTemp;
    std::FILE* m_pFile = nullptr;
};
