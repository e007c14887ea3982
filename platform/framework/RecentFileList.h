#pragma once

#include <string>
#include <vector>

class CWinApp;

// The most recently opened or saved files, newest first, kept in the
// application's settings as File1, File2, ... of its section.
class CRecentFileList {
public:
    CRecentFileList(std::string section, std::string entryPrefix, unsigned nSize);

    // Puts the name first; a name already listed moves up, the oldest drops
    // off a full list.
    void Add(const std::string& pathName);
    void ReadList(CWinApp& app);
    void WriteList(CWinApp& app) const;

    const std::vector<std::string>& Names() const { return m_names; }

private:
    std::string Entry(std::size_t index) const;

    std::string m_section;
    std::string m_entryPrefix;
    unsigned m_nSize;
    std::vector<std::string> m_names;
};
