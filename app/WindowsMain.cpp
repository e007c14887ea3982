// The Windows program: a graphical one, which prints to the console it was
// started from; under its .scr name, the screensaver.
#include "app/ScreensaverArguments.h"
#include "app/ScreensaverProgram.h"
#include "app/WindowsProgram.h"
#include "platform/framework/win32/Win32Backend.h"
#include "platform/process/Console.h"

int main()
{
    process::UseParentConsole();
    if (ScreensaverArguments::IsScreensaverPath(Win32ProgramPath()))
        return ScreensaverProgram::Run(Win32Arguments());
    return RunWindowsProgram(Win32Arguments());
}
