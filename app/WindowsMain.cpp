// The Windows program: a graphical one, which prints to the console it was
// started from.
#include "app/WindowsProgram.h"
#include "platform/framework/win32/Win32Backend.h"
#include "platform/process/Console.h"

int main()
{
    process::UseParentConsole();
    return RunWindowsProgram(Win32Arguments());
}
