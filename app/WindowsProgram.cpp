#include "app/WindowsProgram.h"

#include "app/cli/CommandLine.h"
#include "app/cli/Launcher.h"
#include "app/cli/Report.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/win32/Win32Backend.h"

#include <memory>

int RunWindowsProgram(const std::vector<std::string>& args)
{
    // Snapshots, exports, help and errors open no window.
    const cli::CommandLine commandLine(args, nullptr);
    if (!commandLine.StartsWindow())
        return cli::Launcher::RunBatch(commandLine);
    const cli::Options& options = commandLine.GetOptions();
    if (options.screen.IsSet())
        return cli::Report::UsageError("--fullscreen, --window-id and --root are Linux's screen modes; on Windows "
                                       "tavelo shows its window (see tavelo --help)");
    if (const std::string problem = cli::CommandLine::CheckWindowArguments(options.windowArguments); !problem.empty())
        return cli::Report::UsageError(problem + " (see tavelo --help)");
    std::unique_ptr<Backend> backend = CreateWin32Backend();
    AfxSetBackend(backend.get());
    const int status = cli::Launcher::RunWindow(options.windowArguments, options.scene);
    AfxSetBackend(nullptr);
    return status;
}
