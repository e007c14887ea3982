/*
 * Runs the program as a Windows screensaver: the parsed arguments lead to an error line, the
 * settings dialog or the picture. The dialog and the picture meet only in the stored settings,
 * which the one writes and the other reads at its start. The picture installs a screen backend
 * under the framework, runs the normal main function and picks scenes by sending menu commands.
 */
#include "app/ScreensaverProgram.h"

#include "app/ScreensaverArguments.h"
#include "app/ScreensaverSettings.h"
#include "app/cli/SceneCommand.h"
#include "platform/framework/Wnd.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/win32/SettingsDialog.h"
#include "platform/framework/win32/Win32ScreenBackend.h"
#include "res/Resources.h"
#include "view/TaveloView.h"

#include <cstdio>

namespace {

// The backing sheet, (0, 0)-(464, 618) of the canvas: the whole picture.
constexpr int kSheetWidth = 464;
constexpr int kSheetHeight = 618;

int Fail(const std::string& problem)
{
    std::fprintf(stderr, "tavelo.scr: %s\n", problem.c_str());
    return 2;
}

// The View menu's text for a scene's command.
std::string SceneName(UINT command)
{
    // Goes through the popups' direct items and takes the first match; a command that is in none
    // gives an empty name.
    for (const res::MenuPopup& popup : res::MainMenu()) {
        for (const res::MenuItem& item : popup.items) {
            if (item.command == command)
                return std::string(item.text);
        }
    }
    return {};
}

int ShowSettings(std::uintptr_t owner)
{
    // Stored values that are missing or out of range have already become defaults here, so the
    // dialog can show them as they are.
    ScreensaverSettings settings = ScreensaverSettings::Load();
    win32::SettingsForm form;
    form.caption = "Tavelo スクリーン セーバーの設定";
    form.fontName = "MS UI Gothic";
    form.choiceLabel = "場面(&S):";
    form.numberLabel = "切り替え(&C):";
    form.numberNote = "秒ごと (0 で切り替えない)";
    form.number = settings.cycleSeconds;
    form.maximum = ScreensaverSettings::kMaxCycleSeconds;
    form.ok = "OK";
    form.cancel = "キャンセル";
    // The scenes in the menu's order, the title first.
    const auto scenes = CTaveloView::Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // One choice is added per scene, so a choice's index is also its index in scenes; the
        // lookup after the dialog relies on this.
        form.choices.push_back(SceneName(scenes[i].command));
        if (scenes[i].scene == settings.scene)
            form.choice = int(i);
    }
    // When the dialog reports false, nothing is written and the exit status is still 0.
    if (!win32::RunSettingsDialog(form, owner))
        return 0;
    settings.scene = scenes[std::size_t(form.choice)].scene;
    settings.cycleSeconds = form.number;
    if (!settings.Save())
        return Fail("cannot write the settings to HKEY_CURRENT_USER\\" + ScreensaverSettings::RegistryPath());
    return 0;
}

int ShowPicture(const ScreensaverArguments& arguments)
{
    const ScreensaverSettings settings = ScreensaverSettings::Load();
    // A working copy that the cycle callback advances by reference. It must outlive AfxWinMain,
    // and the stored scene stays as the user set it.
    int scene = settings.scene;
    ScreenSetup setup;
    setup.bPreview = arguments.mode == ScreensaverArguments::Mode::Preview;
    setup.previewWindow = arguments.window;
    setup.sheetWidth = kSheetWidth;
    setup.sheetHeight = kSheetHeight;
    // 30 seconds become 30000, and 0 stays 0.
    setup.cycleMs = settings.cycleSeconds * 1000;
    // The same command as the View menu's item of the next scene.
    setup.cycle = [&scene] {
        scene = cli::SceneCommand::Next(scene);
        if (CWnd* frame = AfxGetApp()->m_pMainWnd)
            frame->SendMessage(WM_COMMAND, cli::SceneCommand::For(scene));
    };
    std::unique_ptr<Backend> backend = CreateWin32ScreenBackend(std::move(setup));
    // setup has been moved from by now, so the message takes the handle from the arguments.
    if (!backend)
        return Fail("no window " + std::to_string(arguments.window) + " to preview in");
    AfxSetBackend(backend.get());
    // The scene comes as the menu's command, as if the user had chosen it.
    const UINT command = cli::SceneCommand::For(scene);
    const int status = AfxWinMain({}, [command] { AfxGetApp()->m_pMainWnd->SendMessage(WM_COMMAND, command); });
    // The framework was given a plain pointer; it is cleared while the backend still exists.
    AfxSetBackend(nullptr);
    return status;
}

} // namespace

int ScreensaverProgram::Run(const std::vector<std::string>& args)
{
    const ScreensaverArguments arguments = ScreensaverArguments::Parse(args);
    switch (arguments.mode) {
    case ScreensaverArguments::Mode::Invalid:
        return Fail(arguments.error);
    case ScreensaverArguments::Mode::Settings:
        return ShowSettings(arguments.window);
    // Full screen and preview both come here; ShowPicture tells them apart by the mode.
    default:
        return ShowPicture(arguments);
    }
}
