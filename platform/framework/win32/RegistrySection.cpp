#include "platform/framework/win32/RegistrySection.h"

#include "platform/files/win32/SystemText.h"

std::optional<std::uint32_t> RegistrySection::ReadNumber(const std::string& name) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, win32::Widen(m_path).c_str(), win32::Widen(name).c_str(), RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool RegistrySection::WriteNumber(const std::string& name, std::uint32_t value) const
{
    const DWORD data = value;
    return RegSetKeyValueW(HKEY_CURRENT_USER, win32::Widen(m_path).c_str(), win32::Widen(name).c_str(), REG_DWORD,
                           &data, sizeof data) == ERROR_SUCCESS;
}
