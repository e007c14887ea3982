#pragma once

#include <csignal>
#include <iterator>

namespace cli {

// While one exists, a signal that would end the process (Ctrl+C, a request
// to terminate, the terminal hanging up, a CPU time limit, ...) is noted
// instead, so that the work can stop within a moment and remove what it had
// written. SIGPIPE and SIGXFSZ are ignored: the write that meets a closed
// pipe or the file size limit then fails, and is reported as a write error.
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

    static constexpr int kNoted[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM};
    static constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};
    struct sigaction m_previousNoted[std::size(kNoted)] {};
    struct sigaction m_previousIgnored[std::size(kIgnored)] {};
};

} // namespace cli
