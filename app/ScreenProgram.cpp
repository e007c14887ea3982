/*
 * Plays the animation on a full screen, a given X window or the root window, by putting a screen
 * backend under the framework and then starting the usual program through the launcher. The order
 * matters: an X11 target is opened before the toolkit starts, a full-screen one after it. The
 * scene number is shared between the launch and the cycle timer, which steps it on.
 */
#include "app/ScreenProgram.h"

#include "app/cli/CommandLine.h"
#include "app/cli/Launcher.h"
#include "app/cli/Options.h"
#include "app/cli/Report.h"
#include "app/cli/SceneCommand.h"
#include "app/cli/ScreenArguments.h"
#include "app/cli/WindowArguments.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/qt/FullScreenTarget.h"
#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/QuitSignals.h"
#include "platform/framework/qt/ScreenBackend.h"
#include "platform/framework/qt/X11WindowTarget.h"

#include <QApplication>
#include <QTimer>

namespace {

// The backing sheet, (0, 0)-(464, 618) of the canvas: the whole picture.
const QSize kSheet(464, 618);

// The daemon's window or the root window, opened before the toolkit starts
// so that a bad id or a missing display is told in one line.
std::unique_ptr<ScreenTarget> OpenX11Target(const cli::ScreenOptions& screen, std::string& error)
{
    std::optional<std::uint32_t> window;
    if (screen.mode == cli::ScreenOptions::Mode::WindowId)
        window = screen.windowId;
    return X11WindowTarget::Open(window, kSheet, error);
}

} // namespace

int ScreenProgram::Run(const char* program, const cli::Options& options)
{
    QuitSignals::Hold();
    const cli::ScreenOptions& screen = options.screen;
    std::string error;
    std::unique_ptr<ScreenTarget> target;
    if (screen.mode != cli::ScreenOptions::Mode::FullScreen) {
        target = OpenX11Target(screen, error);
        if (target == nullptr)
            return cli::Report::UsageError(error);
    }
    cli::WindowArguments window(program, options.windowArguments);
    std::unique_ptr<QApplication> app = CreateQtApplication(window.Count(), window.Values());
    // Read only now, because QApplication removes the arguments it recognises; what remains is
    // checked for leftovers.
    const std::vector<std::string> args = window.Remaining();
    if (const std::string problem = cli::CommandLine::CheckScreenArguments(args); !problem.empty())
        return cli::Report::UsageError(problem + " (see tavelo --help)");
    if (target == nullptr)
        target = std::make_unique<FullScreenTarget>(kSheet);
    // The backend takes over both the application object and the target; neither local may be used
    // after this.
    ScreenBackend backend(std::move(app), std::move(target), kSheet);
    AfxSetBackend(&backend);

    int scene = options.scene.value_or(cli::ScreenArguments::kDefaultScene);
    // Declared after the backend, so the timer is destroyed before the application object that the
    // backend owns.
    QTimer cycle;
    auto startCycle = [&] {
        if (!screen.cycleSeconds)
            return;
        // The same command as the View menu's item of the next scene.
        QObject::connect(&cycle, &QTimer::timeout, [&scene] {
            // The number moves on even when there is no main window to receive the command.
            scene = cli::SceneCommand::Next(scene);
            if (CWnd* frame = AfxGetApp()->m_pMainWnd)
                frame->SendMessage(WM_COMMAND, cli::SceneCommand::For(scene));
        });
        // QTimer counts in milliseconds: 30 seconds become 30000.
        cycle.start(*screen.cycleSeconds * 1000);
    };
    const int status = cli::Launcher::RunWindow(args, scene, startCycle);
    // The framework holds a plain pointer to a local, so it is cleared before the backend goes out
    // of scope.
    AfxSetBackend(nullptr);
    return status;
}
