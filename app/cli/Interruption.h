#pragma once

#include <csignal>

namespace cli {

// While one exists, Ctrl+C (and a request to terminate) is noted instead of
// ending the process at once, so that a long export can stop between two
// frames and remove what it had written.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    static bool Requested();

    // 128 + the signal's number, as a shell reports a process that it ended.
    static int Status();

private:
    static void Note(int signal);

    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
    struct sigaction m_previousHangUp {};
};

} // namespace cli
