/*
 * Carries out a command line that has already been parsed, in one of two ways. RunBatch answers
 * usage errors, help and version directly and hands snapshot and export to their own classes.
 * RunWindow starts the windowed application, sending it a scene command first if a scene was
 * given.
 */
#include "app/cli/Launcher.h"

#include "app/cli/Export.h"
#include "app/cli/Report.h"
#include "app/cli/SceneCommand.h"
#include "app/cli/Snapshot.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/Wnd.h"
#include "platform/process/Interruption.h"
#include "res/Resources.h"

#include <cstdio>

namespace cli {

int Launcher::RunBatch(const CommandLine& commandLine)
{
    if (!commandLine.IsValid())
        return Report::UsageError(commandLine.Error() + " (see tavelo --help)");
    const Options& options = commandLine.GetOptions();
    if (options.command == Options::Command::Help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.command == Options::Command::Version) {
        const res::VersionInfo& version = res::Version();
        // The lengths are passed because %.*s then needs no terminating null.
        std::printf("%.*s %.*s\n", int(version.productName.size()), version.productName.data(),
                    int(version.productVersion.size()), version.productVersion.data());
        return 0;
    }
    // Over the whole command, the writers' own ends included.
    const process::Interruption interruption;
    if (options.command == Options::Command::Snapshot)
        return Snapshot(options).Run();
    // Whatever is left is run as an export, so a Window command must not be passed here.
    return Export(options).Run();
}

int Launcher::RunWindow(const std::vector<std::string>& args, std::optional<int> scene,
                        const std::function<void()>& started)
{
    if (!scene)
        return AfxWinMain(args);
    // The scene comes as the menu's command, so the window starts as if the
    // user had chosen it.
    const UINT command = SceneCommand::For(*scene);
    // started is held by reference, so the callback must run before RunWindow returns.
    return AfxWinMain(args, [command, &started] {
        AfxGetApp()->m_pMainWnd->SendMessage(WM_COMMAND, command);
        if (started)
            started();
    });
}

} // namespace cli
