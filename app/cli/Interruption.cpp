/*
 * Catches SIGINT, SIGTERM and SIGHUP by setting a flag for the running work to poll, and puts the
 * previous handlers back on destruction.
 */
#include "app/cli/Interruption.h"

namespace cli {

namespace {
// A signal handler may portably write this type; 0 means none so far.
volatile std::sig_atomic_t g_signal = 0;
} // namespace

Interruption::Interruption()
{
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = &Interruption::Note;
    sigemptyset(&action.sa_mask);
    // Writes in progress finish; the frame loop looks at the flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &m_previousInterrupt);
    sigaction(SIGTERM, &action, &m_previousTerminate);
    sigaction(SIGHUP, &action, &m_previousHangUp);
}

Interruption::~Interruption()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGHUP, &m_previousHangUp, nullptr);
}

bool Interruption::Requested() { return g_signal != 0; }

// SIGINT, number 2, gives 130. Meaningful only once Requested is true.
int Interruption::Status() { return 128 + g_signal; }

void Interruption::Note(int signal) { g_signal = signal; }

} // namespace cli
