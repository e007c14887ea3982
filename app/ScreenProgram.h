#pragma once

namespace cli {
struct Options;
}

// The animation without its window: full screen, in an X window that
// another program made, or on the root window, in the scene given or scene
// 6, changing scene every --cycle seconds as the View menu would.
class ScreenProgram {
public:
    // Returns the exit status: 0 when ended by the target, Escape, SIGTERM,
    // SIGINT or SIGHUP; 2, after one line on stderr, when the target cannot
    // be had or the toolkit leaves an argument over.
    static int Run(const char* program, const cli::Options& options);
};
