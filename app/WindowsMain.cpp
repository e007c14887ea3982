// The Windows program: the window, or the screensaver under its .scr name.
#include "app/ScreensaverArguments.h"
#include "app/ScreensaverProgram.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/win32/Win32Backend.h"

int main()
{
    if (ScreensaverArguments::IsScreensaverPath(Win32ProgramPath()))
        return ScreensaverProgram::Run(Win32Arguments());
    std::unique_ptr<Backend> backend = CreateWin32Backend();
    AfxSetBackend(backend.get());
    const int status = AfxWinMain(Win32Arguments());
    AfxSetBackend(nullptr);
    return status;
}
