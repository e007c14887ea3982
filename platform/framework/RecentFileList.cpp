/*
 * Keeps a bounded list of names without duplicates, newest at the front, and copies it between
 * memory and the application's profile settings, one numbered entry per slot.
 */
#include "platform/framework/RecentFileList.h"

#include "platform/framework/WinApp.h"

#include <algorithm>

CRecentFileList::CRecentFileList(std::string section, std::string entryPrefix, unsigned nSize)
    : m_section(std::move(section)), m_entryPrefix(std::move(entryPrefix)), m_nSize(nSize)
{
}

void CRecentFileList::Add(const std::string& pathName)
{
    if (pathName.empty() || m_nSize == 0)
        return;
    // Erasing first keeps the name unique: with A, B, C listed, adding C gives C, A, B and nothing
    // drops off.
    std::erase(m_names, pathName);
    m_names.insert(m_names.begin(), pathName);
    if (m_names.size() > m_nSize)
        m_names.resize(m_nSize);
}

void CRecentFileList::ReadList(CWinApp& app)
{
    m_names.clear();
    for (std::size_t i = 0; i < m_nSize; ++i) {
        std::string name = app.GetProfileString(m_section.c_str(), Entry(i).c_str());
        if (!name.empty() && std::find(m_names.begin(), m_names.end(), name) == m_names.end())
            m_names.push_back(std::move(name));
    }
}

void CRecentFileList::WriteList(CWinApp& app) const
{
    // Slots past the end are written as empty strings, which overwrite leftovers of a longer list;
    // ReadList skips them.
    for (std::size_t i = 0; i < m_nSize; ++i)
        app.WriteProfileString(m_section.c_str(), Entry(i).c_str(), i < m_names.size() ? m_names[i].c_str() : "");
}

std::string CRecentFileList::Entry(std::size_t index) const { return m_entryPrefix + std::to_string(index + 1); }
