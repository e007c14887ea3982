/*
 * Reads and writes single text values of the current user's registry, converting between UTF-8
 * outside and UTF-16 inside. Each call stands alone and keeps no key open.
 */
#include "platform/framework/win32/Registry.h"

#include "platform/files/win32/SystemText.h"

namespace win32 {

bool ReadUserText(const std::string& path, const std::string& name, std::string& value)
{
    const std::wstring key = Widen(path), entry = Widen(name);
    DWORD bytes = 0;
    // The first call asks for the size in bytes, the second fetches the text. If the value grows
    // in between, the second fails and value is left untouched.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return false;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return false;
    text.resize(bytes / sizeof(wchar_t));
    // The size counts the terminator: "ab" comes back as 6 bytes, 3 characters, and is trimmed to
    // 2.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    value = Narrow(text);
    return true;
}

bool WriteUserText(const std::string& path, const std::string& name, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, Widen(path).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring text = Widen(value);
    // The size is in bytes and includes the terminating null, as REG_SZ expects.
    const LONG result = RegSetValueExW(key, Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

} // namespace win32
