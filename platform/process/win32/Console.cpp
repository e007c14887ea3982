#include "platform/process/Console.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace process {

namespace {

UINT g_previousCodePage = 0;

bool IsHandedOver(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The console is the user's: it gets its code page back.
void RestoreCodePage() { SetConsoleOutputCP(g_previousCodePage); }

} // namespace

void UseParentConsole()
{
    const bool bOut = IsHandedOver(STD_OUTPUT_HANDLE);
    const bool bErr = IsHandedOver(STD_ERROR_HANDLE);
    if ((!bOut || !bErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!bOut)
            std::freopen("CONOUT$", "w", stdout);
        if (!bErr)
            std::freopen("CONOUT$", "w", stderr);
    }
    if ((g_previousCodePage = GetConsoleOutputCP()) != 0 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(&RestoreCodePage);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

} // namespace process
