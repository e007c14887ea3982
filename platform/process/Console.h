#pragma once

namespace process {

// Windows only: a program of the graphical subsystem starts without
// standard streams unless it was handed some (a pipe, a file). Those it
// lacks go to the console of the program that started it, when there is
// one, so that `tavelo.exe --help` typed in a console prints there. Output
// is UTF-8 and byte for byte as on Linux ("\n", not "\r\n").
void UseParentConsole();

} // namespace process
