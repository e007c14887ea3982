/*
 * Sends a parsed command line to one of three ends: the help text, a batch run without a window,
 * or the framework's window on a Win32 backend. The backend is created last, so that refused
 * arguments and batch commands return before it exists.
 */
#include "app/WindowsProgram.h"

#include "app/cli/CommandLine.h"
#include "app/cli/Launcher.h"
#include "app/cli/Report.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/win32/Win32Backend.h"

#include <cstdio>
#include <memory>

namespace {

// What --help says beyond Linux's text.
constexpr const char* kWindowsNote =
    "\n"
    "On Windows: export writes no video (.mp4, .webm are Linux's), and --fullscreen,\n"
    "--window-id and --root are not there. The window needs no display variable.\n";

} // namespace

int RunWindowsProgram(const std::vector<std::string>& args)
{
    // Snapshots, exports, help and errors open no window.
    const cli::CommandLine commandLine(args, nullptr);
    const cli::Options& options = commandLine.GetOptions();
    // Answered here so that the Windows note follows the common text; --version goes on to
    // RunBatch.
    if (commandLine.IsValid() && options.command == cli::Options::Command::Help) {
        std::fputs((cli::CommandLine::Usage() + kWindowsNote).c_str(), stdout);
        return 0;
    }
    // Also taken after a parsing error, as StartsWindow is false then.
    if (!commandLine.StartsWindow())
        return cli::Launcher::RunBatch(commandLine);
    if (options.screen.IsSet())
        return cli::Report::UsageError("--fullscreen, --window-id and --root are Linux's screen modes; on Windows "
                                       "tavelo shows its window (see tavelo --help)");
    if (const std::string problem = cli::CommandLine::CheckWindowArguments(options.windowArguments); !problem.empty())
        return cli::Report::UsageError(problem + " (see tavelo --help)");
    std::unique_ptr<Backend> backend = CreateWin32Backend();
    // The framework gets a bare pointer while this function keeps ownership, so it is cleared
    // before the backend is destroyed.
    AfxSetBackend(backend.get());
    const int status = cli::Launcher::RunWindow(options.windowArguments, options.scene);
    AfxSetBackend(nullptr);
    return status;
}
