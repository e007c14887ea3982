#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One key of the current user's settings, HKEY_CURRENT_USER\path (UTF-8,
// parts joined by backslashes), and its numbers (REG_DWORD) and texts
// (REG_SZ, UTF-8 here). This header keeps <windows.h> out of its users.
class RegistrySection {
public:
    explicit RegistrySection(std::string path) : m_path(std::move(path)) {}

    // Nothing when the key or the value is not there, or is not a number.
    std::optional<std::uint32_t> ReadNumber(const std::string& name) const;
    // Makes the key when it is not there; false when that or the write fails.
    bool WriteNumber(const std::string& name, std::uint32_t value) const;
    // Nothing when the key or the value is not there, or is not text.
    std::optional<std::string> ReadText(const std::string& name) const;
    // Makes the key when it is not there; false when that or the write fails.
    bool WriteText(const std::string& name, const std::string& value) const;

private:
    std::string m_path;
};
