#pragma once

#include "platform/framework/Backend.h"

#include <memory>
#include <string>
#include <vector>

// The framework's backend on the plain Win32 API. The windows themselves
// are in NativeWindow.cpp, behind plain types, as are the other sources
// here that include <windows.h>.
std::unique_ptr<Backend> CreateWin32Backend();
// The program's arguments after its name, in UTF-8 whatever the code page.
std::vector<std::string> Win32Arguments();
// The program's own file, as the system started it, in UTF-8.
std::string Win32ProgramPath();
