#pragma once

#include <string>
#include <vector>

// Runs Tavelo on Windows with the arguments after the program's name, in
// UTF-8; returns the exit status. The same command line as on Linux, but
// for the screen modes, which are Linux's and are refused.
int RunWindowsProgram(const std::vector<std::string>& args);
