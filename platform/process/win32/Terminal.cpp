#include "platform/process/Terminal.h"

#include <windows.h>

#include <io.h>

namespace process {

bool IsTerminal(std::FILE* stream)
{
    // A console takes a console mode; a pipe, a file or NUL does not.
    DWORD mode = 0;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

} // namespace process
