#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The program's UTF-8 texts and the system's UTF-16 ones, and the system's
// error codes as the errno values the program words.
namespace win32 {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
int ErrnoOf(DWORD error);

}
