#pragma once

namespace process {

// While one exists, a request that would end the process (Ctrl+C, a request
// to terminate, the terminal hanging up or the console closing, a CPU time
// limit, ...) is noted instead, so that the work can stop within a moment
// and remove what it had written. On POSIX, SIGPIPE and SIGXFSZ are
// ignored: the write that meets a closed pipe or the file size limit then
// fails, and is reported as a write error.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    static bool Requested();

    // 128 + the signal's number, as a shell reports a process that it ended;
    // on Windows Ctrl+C counts as SIGINT, Ctrl+Break as SIGBREAK and a console
    // closing or the session ending as SIGTERM.
    static int Status();
};

} // namespace process
