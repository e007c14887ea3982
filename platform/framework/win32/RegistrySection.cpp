/*
 * Reads and writes the numbers and texts of one registry key, named by its path. No handle is held
 * between calls: each one names the key afresh, so the object can exist before its key does. Reads
 * give an empty optional on failure.
 */
#include "platform/framework/win32/RegistrySection.h"

#include "platform/files/win32/SystemText.h"

std::optional<std::uint32_t> RegistrySection::ReadNumber(const std::string& name) const
{
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type filter refuses other kinds of value, and size tells the call how much room value
    // has.
    if (RegGetValueW(HKEY_CURRENT_USER, win32::Widen(m_path).c_str(), win32::Widen(name).c_str(), RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool RegistrySection::WriteNumber(const std::string& name, std::uint32_t value) const
{
    const DWORD data = value;
    // Creates the key if needed, then sets the value, with no handle to close.
    return RegSetKeyValueW(HKEY_CURRENT_USER, win32::Widen(m_path).c_str(), win32::Widen(name).c_str(), REG_DWORD,
                           &data, sizeof data) == ERROR_SUCCESS;
}

std::optional<std::string> RegistrySection::ReadText(const std::string& name) const
{
    const std::wstring key = win32::Widen(m_path), entry = win32::Widen(name);
    DWORD bytes = 0;
    // Asks for the size in bytes first, then reads into a buffer of that size; a value that has
    // grown meanwhile counts as a failed read.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    // An empty stored text gives an empty string, distinct from the nothing returned on failure.
    return win32::Narrow(text);
}

bool RegistrySection::WriteText(const std::string& name, const std::string& value) const
{
    const std::wstring text = win32::Widen(value);
    // One character more than the text, for the terminating null: "ab" is written as 6 bytes.
    return RegSetKeyValueW(HKEY_CURRENT_USER, win32::Widen(m_path).c_str(), win32::Widen(name).c_str(), REG_SZ,
                           text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}
