#pragma once

#include <string>

// Text values under HKEY_CURRENT_USER, paths and texts in UTF-8; this
// header keeps <windows.h> out of the backend.
namespace win32 {

// False when the key or the value is not there, or is not text.
bool ReadUserText(const std::string& path, const std::string& name, std::string& value);
// Makes the key as needed.
bool WriteUserText(const std::string& path, const std::string& name, const std::string& value);

} // namespace win32
