#pragma once

#include "app/cli/Options.h"

namespace cli {

// tavelo snapshot: one frame, with the state and the trace when asked.
class Snapshot {
public:
    explicit Snapshot(const Options& options) : m_options(options) {}

    // Returns the exit status; problems are reported on stderr.
    int Run();

private:
    const Options& m_options;
};

} // namespace cli
