/*
 * Swaps the handling of signals that would end the process for a handler that notes the first one,
 * and puts the old handling back on destruction. Between the two, the work polls Requested.
 */
#include "platform/process/Interruption.h"

#include <csignal>
#include <iterator>

namespace process {

namespace {

constexpr int kNoted[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM};
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

volatile std::sig_atomic_t g_signal = 0;
// Index for index with the lists above. A second object alive at the same time would overwrite
// what the first one saved.
struct sigaction g_previousNoted[std::size(kNoted)] {};
struct sigaction g_previousIgnored[std::size(kIgnored)] {};

void Note(int signal)
{
    // The first signal is the one reported.
    if (g_signal == 0)
        g_signal = signal;
}

} // namespace

Interruption::Interruption()
{
    // Cleared before the handlers go in, so that a signal arriving just after is kept.
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = &Note;
    sigemptyset(&action.sa_mask);
    // Writes in progress finish; the loops look at the flag.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kNoted); ++i)
        sigaction(kNoted[i], &action, &g_previousNoted[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i)
        sigaction(kIgnored[i], &ignore, &g_previousIgnored[i]);
}

Interruption::~Interruption()
{
    for (std::size_t i = 0; i < std::size(kNoted); ++i)
        sigaction(kNoted[i], &g_previousNoted[i], nullptr);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i)
        sigaction(kIgnored[i], &g_previousIgnored[i], nullptr);
}

bool Interruption::Requested() { return g_signal != 0; }

// SIGINT, number 2, gives 130. The destructor leaves g_signal alone, so this still answers
// afterwards.
int Interruption::Status() { return 128 + g_signal; }

} // namespace process
