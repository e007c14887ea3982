#pragma once

#include "platform/framework/Backend.h"

#include <memory>
#include <string>
#include <vector>

// The framework's backend on the plain Win32 API. The windows themselves
// are in NativeWindow.cpp, the one source here that includes <windows.h>.
std::unique_ptr<Backend> CreateWin32Backend();
// The program's arguments after its name, in UTF-8 whatever the code page.
std::vector<std::string> Win32Arguments();
