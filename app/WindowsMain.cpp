// The Windows program: the window alone, for now.
#include "platform/framework/WinApp.h"
#include "platform/framework/win32/Win32Backend.h"

int main()
{
    std::unique_ptr<Backend> backend = CreateWin32Backend();
    AfxSetBackend(backend.get());
    const int status = AfxWinMain(Win32Arguments());
    AfxSetBackend(nullptr);
    return status;
}
