#pragma once

#include "app/cli/CommandLine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// What the program does with its command line once it is read.
class Launcher {
public:
    // Everything but the window: usage errors, --help, --version, snapshot
    // and export (always headless, so they need no display). Returns the
    // exit status.
    static int RunBatch(const CommandLine& commandLine);
    // The window on the backend already set, as AfxWinMain runs it, in the
    // scene given instead of the title; started runs, with a scene, once the
    // application is up and before its message loop.
    static int RunWindow(const std::vector<std::string>& args, std::optional<int> scene,
                         const std::function<void()>& started = {});
};

} // namespace cli
