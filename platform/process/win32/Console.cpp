#include "platform/process/Console.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <fcntl.h>
#include <io.h>

namespace process {

namespace {

// Longer than any line the program prints but the progress bar's, which
// flushes itself.
constexpr std::size_t kLineBuffer = 1 << 12;

UINT g_previousCodePage = 0;

bool IsConsole(std::FILE* stream)
{
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode);
}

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
    // Attached even when both streams go elsewhere, so that Ctrl+C typed
    // in that console reaches the program.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!bOut)
            std::freopen("CONOUT$", "w", stdout);
        if (!bErr)
            std::freopen("CONOUT$", "w", stderr);
    }
    if ((g_previousCodePage = GetConsoleOutputCP()) != 0 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(&RestoreCodePage);
    for (std::FILE* stream : {stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
        // The C library writes an unbuffered stream to a console byte by
        // byte, which splits each character beyond ASCII: a line goes whole.
        if (IsConsole(stream))
            std::setvbuf(stream, nullptr, _IOFBF, kLineBuffer);
    }
}

} // namespace process
