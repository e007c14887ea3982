#include "platform/process/Interruption.h"

#include <windows.h>

#include <csignal>

namespace process {

namespace {

// How long a closing console waits for the work to remove what it wrote;
// the system ends the process once the handler returns.
constexpr DWORD kCloseGraceMs = 4000;

volatile LONG g_signal = 0;
HANDLE g_finished = nullptr;

LONG SignalOf(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
        return SIGINT;
    case CTRL_BREAK_EVENT:
        return SIGBREAK;
    default:
        return SIGTERM;
    }
}

BOOL WINAPI Note(DWORD event)
{
    // The first request is the one reported.
    InterlockedCompareExchange(&g_signal, SignalOf(event), 0);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        WaitForSingleObject(g_finished, kCloseGraceMs);
    return TRUE;
}

} // namespace

Interruption::Interruption()
{
    g_signal = 0;
    g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(&Note, TRUE);
}

Interruption::~Interruption()
{
    SetEvent(g_finished);
    SetConsoleCtrlHandler(&Note, FALSE);
}

bool Interruption::Requested() { return g_signal != 0; }

int Interruption::Status() { return 128 + int(g_signal); }

} // namespace process
