/*
 * Installs signal handlers for the object's lifetime and restores the former ones at its end. The
 * handler only records a number in g_signal, which Requested lets running loops poll and Status
 * turns into an exit status.
 */
#include "app/cli/Interruption.h"

namespace cli {

namespace {
// A handler may interrupt code at any point; this type can be written there without a torn value.
volatile std::sig_atomic_t g_signal = 0;
} // namespace

Interruption::Interruption()
{
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = &Interruption::Note;
    sigemptyset(&action.sa_mask);
    // Writes in progress finish; the loops look at the flag.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kNoted); ++i)
        sigaction(kNoted[i], &action, &m_previousNoted[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i)
        sigaction(kIgnored[i], &ignore, &m_previousIgnored[i]);
}

Interruption::~Interruption()
{
    for (std::size_t i = 0; i < std::size(kNoted); ++i)
        sigaction(kNoted[i], &m_previousNoted[i], nullptr);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i)
        sigaction(kIgnored[i], &m_previousIgnored[i], nullptr);
}

bool Interruption::Requested() { return g_signal != 0; }

// SIGINT is 2, so it gives 130; with nothing noted the result is 128.
int Interruption::Status() { return 128 + g_signal; }

void Interruption::Note(int signal)
{
    // The first signal is the one reported.
    if (g_signal == 0)
        g_signal = signal;
}

} // namespace cli
