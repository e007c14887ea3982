/*
 * Chooses how the program runs from its command line: a batch job without a window, the screen
 * mode in a Qt build, or the normal window on a Qt or headless backend. The checks go in that
 * order, so a batch job ends before any backend is made.
 */
#include "app/Program.h"

#include "app/cli/CommandLine.h"
#include "app/cli/Launcher.h"
#include "app/cli/Report.h"
#include "app/cli/WindowArguments.h"
#include "platform/framework/Backend.h"
#include "platform/framework/WinApp.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#ifdef TAVELO_QT
#include "app/ScreenProgram.h"
#include "platform/framework/qt/QtBackend.h"
#else
#include "platform/framework/headless/HeadlessBackend.h"
#endif

int RunProgram(int argc, char** argv)
{
    // Snapshots, exports, help and errors need no window, nor a display.
    const cli::CommandLine commandLine(std::vector<std::string>(argv + 1, argv + argc),
                                       std::getenv("XSCREENSAVER_WINDOW"));
    if (!commandLine.StartsWindow())
        return cli::Launcher::RunBatch(commandLine);
#ifdef TAVELO_QT
    if (commandLine.GetOptions().screen.IsSet())
        return ScreenProgram::Run(argv[0], commandLine.GetOptions());
#endif
    // Must outlive the backend's creation, which works on its count and values; what is left is
    // read afterwards.
    cli::WindowArguments window(argv[0], commandLine.GetOptions().windowArguments);
#ifdef TAVELO_QT
    // Qt takes its own options out of the command line first.
    std::unique_ptr<Backend> backend = CreateQtBackend(window.Count(), window.Values());
#else
    auto backend = std::make_unique<headless::HeadlessBackend>();
#endif
    std::vector<std::string> args = window.Remaining();
    if (const std::string problem = cli::CommandLine::CheckWindowArguments(args); !problem.empty())
        return cli::Report::UsageError(problem + " (see tavelo --help)");
    // Set before the window runs and cleared after it, so the global pointer does not outlast the
    // backend, which is destroyed on return.
    AfxSetBackend(backend.get());
    int status = cli::Launcher::RunWindow(args, commandLine.GetOptions().scene);
    AfxSetBackend(nullptr);
    return status;
}
