/*
 * Drives the whole application without a screen: menu commands, timers, window size, files,
 * printing and closing. HeadlessApp starts the program and sends it commands; its backend takes
 * queued answers for the file and print dialogs and records what would have been shown or printed.
 * Answers must therefore be queued before the command that asks for them. Tests that touch files
 * work in a directory named after the process id and remove it at the end.
 */
#include "tests/support/HeadlessApp.h"

#include "app/TaveloDoc.h"
#include "platform/framework/Afx.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using tavelo::test::HeadlessApp;
namespace fs = std::filesystem;

namespace {

// Pairs a View menu command with the scene number it must store. The title is scene 10, so the
// number cannot be worked out from the item's position.
struct SceneItem {
    UINT command;
    int scene;
};
constexpr std::array<SceneItem, 8> kSceneItems = {{
    {ID_VIEW_TITLE, 10},
    {ID_VIEW_SCENE1, 1},
    {ID_VIEW_SCENE2, 2},
    {ID_VIEW_SCENE3, 3},
    {ID_VIEW_SCENE4, 4},
    {ID_VIEW_SCENE5, 5},
    {ID_VIEW_SCENE6, 6},
    {ID_VIEW_SCENE7, 7},
}};

TEST(Shell, StartsWithTheUntitledDocumentInAWindowAtTheTopLeftCorner)
{
    HeadlessApp app;
    // Assertions rather than expectations, since the lines after them go through the frame and the
    // view.
    ASSERT_TRUE(app.Started());
    ASSERT_NE(app.View(), nullptr);
    EXPECT_EQ(app.Frame()->GetCaption(), "Untitled - Tavelo");
    headless::HeadlessWindow* frame = app.Backend().Frame();
    EXPECT_EQ(frame->Caption(), "Untitled - Tavelo");
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_EQ(frame->X(), 0);
    EXPECT_EQ(frame->Y(), 0);
    // The frame is 16 wider and 58 higher than the canvas checked below; the difference is what
    // the window takes around its client area.
    EXPECT_EQ(frame->Width(), 477);
    EXPECT_EQ(frame->Height(), 669);
    EXPECT_EQ(app.Canvas().Width(), 461);
    EXPECT_EQ(app.Canvas().Height(), 611);
    EXPECT_GT(app.PaintCount(), 0);
    EXPECT_NE(app.View()->GetDocument(), nullptr);
    EXPECT_NE(dynamic_cast<CTaveloDoc*>(app.View()->GetDocument()), nullptr);
    EXPECT_EQ(app.App().GetRegistryKey(), "アプリケーション ウィザードで生成されたローカル アプリケーション");
    EXPECT_EQ(app.App().GetProfileName(), "Tavelo");
    EXPECT_EQ(app.App().GetMaxMRU(), 4u);
}

TEST(Shell, TheViewIsConstructedWithTheTitleSceneAndThePalette)
{
    HeadlessApp app;
    CTaveloView* view = app.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_nScene, 10);
    EXPECT_EQ(view->m_nStep, 0);
    EXPECT_EQ(view->m_nColorStep, 0);
    // Colour i is read down the three arrays: colour 1 is (255, 0, 0), colour 3 is (255, 255,
    // 255).
    const int red[10] = {234, 255, 247, 255, 27, 25, 194, 150, 163, 244};
    const int green[10] = {87, 0, 247, 255, 135, 74, 159, 150, 82, 176};
    const int blue[10] = {6, 0, 6, 255, 4, 145, 201, 150, 144, 6};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(view->m_nRed[i], red[i]) << i;
        EXPECT_EQ(view->m_nGreen[i], green[i]) << i;
        EXPECT_EQ(view->m_nBlue[i], blue[i]) << i;
    }
    // The members have different pointer types; casting them to void* lets one loop check that the
    // constructor set them all.
    for (void* p : {static_cast<void*>(view->m_pTiles), static_cast<void*>(view->m_pStrokes),
                    static_cast<void*>(view->m_pColorMap), static_cast<void*>(view->m_pCanvasDC),
                    static_cast<void*>(view->m_pBannerMaskDC)})
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(view->m_ptDown, CPoint(0, 0));
    EXPECT_EQ(view->m_ptUp, CPoint(0, 0));
    EXPECT_EQ(view->m_nAngle, 0);
}

TEST(Shell, ExactlyOneViewItemIsCheckedTheCurrentScene)
{
    HeadlessApp app;
    // Collects the checked commands in the order of kSceneItems and expects each item to be
    // enabled on the way. Comparing the whole list with a single command catches both a missing
    // check and a second one.
    auto checked = [&app] {
        std::vector<UINT> items;
        for (const SceneItem& item : kSceneItems) {
            CFrameWnd::CommandState state = app.MenuState(item.command);
            EXPECT_TRUE(state.enabled);
            if (state.check)
                items.push_back(item.command);
        }
        return items;
    };
    EXPECT_EQ(checked(), std::vector<UINT>{ID_VIEW_TITLE});
    // Every order of scenes, the current one again included.
    const UINT sequence[] = {ID_VIEW_SCENE3, ID_VIEW_SCENE3, ID_VIEW_SCENE7, ID_VIEW_SCENE1, ID_VIEW_TITLE,
                             ID_VIEW_SCENE5, ID_VIEW_SCENE2, ID_VIEW_SCENE6, ID_VIEW_SCENE4};
    for (UINT command : sequence) {
        app.Command(command);
        EXPECT_EQ(checked(), std::vector<UINT>{command});
    }
}

TEST(Shell, ASceneCommandStoresTheSceneRestartsItAndRepaints)
{
    HeadlessApp app;
    CTaveloView* view = app.View();
    for (const SceneItem& item : kSceneItems) {
        // Counted anew for each command, so every scene must cause exactly one repaint, the scene
        // already shown included.
        int paints = app.PaintCount();
        app.Command(item.command);
        EXPECT_EQ(view->m_nScene, item.scene);
        EXPECT_EQ(app.PaintCount(), paints + 1) << "scene " << item.scene;
    }
    // With painting off, time only advances the steps: three in 3000 ms. That makes the return to
    // 0 visible when the same scene is chosen again.
    app.SetAutoPaint(false);
    app.Command(ID_VIEW_SCENE1);
    app.Advance(3000);
    EXPECT_EQ(view->m_nStep, 3);
    app.Command(ID_VIEW_SCENE1);
    EXPECT_EQ(view->m_nStep, 0) << "choosing the current scene restarts it";
}

TEST(Shell, TimersKeepRunningAcrossScenes)
{
    HeadlessApp app;
    EXPECT_EQ(app.TimerPeriod(1), 10000u) << "started by the initial update";
    // Timer 2 does not exist until scene 5 starts it. From then on no scene change stops it, while
    // timer 1 takes the period of the scene chosen.
    EXPECT_EQ(app.TimerPeriod(2), std::nullopt);
    app.Command(ID_VIEW_SCENE5);
    EXPECT_EQ(app.TimerPeriod(1), 10000u);
    EXPECT_EQ(app.TimerPeriod(2), 10u);
    app.Command(ID_VIEW_SCENE4);
    app.Command(ID_VIEW_TITLE);
    EXPECT_EQ(app.TimerPeriod(1), 20u);
    EXPECT_EQ(app.TimerPeriod(2), 10u);

    app.Command(ID_VIEW_SCENE1);
    int paints = app.PaintCount();
    // 100 ms hold ten periods of timer 2, which gives ten repaints and ten colour steps. Scene 1's
    // own timer adds none, as its first step comes later than that.
    app.Advance(100);
    EXPECT_EQ(app.PaintCount(), paints + 10) << "the colour timer of scene 5 repaints every 10 ms";
    EXPECT_EQ(app.View()->m_nColorStep, 10);
}

TEST(Shell, FileNewAndFileOpenRunTheInitialUpdateAgainAndSaveDoesNot)
{
    fs::path dir = fs::temp_directory_path() / ("tavelo-shell-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path input = dir / "picture.txt";
    std::ofstream(input) << "not read";
    fs::path output = dir / "saved.tav";

    HeadlessApp app;
    CTaveloView* view = app.View();
    // Scene 4 sets timer 1 to 20 ms; the initial update sets it back to 10000 ms.
    app.Command(ID_VIEW_SCENE4);
    app.Backend().saveFileAnswers.push_back(output.string());
    app.Command(ID_FILE_SAVE);
    // Still scene 4's 20 ms: had saving run the initial update, this would be 10000. The saved
    // file exists but is empty.
    EXPECT_EQ(app.TimerPeriod(1), 20u);
    ASSERT_TRUE(fs::exists(output));
    EXPECT_EQ(fs::file_size(output), 0u);
    EXPECT_EQ(app.Frame()->GetCaption(), "saved.tav - Tavelo");

    app.Command(ID_FILE_NEW);
    EXPECT_EQ(app.TimerPeriod(1), 10000u);
    EXPECT_EQ(app.Frame()->GetCaption(), "Untitled - Tavelo");

    // Sets timer 1 to 20 ms once more; without this it would still be at 10000 from File New, and
    // the check after opening would prove nothing.
    app.Command(ID_VIEW_SCENE4);
    app.Backend().openFileAnswers.push_back(input.string());
    app.Command(ID_FILE_OPEN);
    EXPECT_EQ(app.TimerPeriod(1), 10000u);
    EXPECT_EQ(app.Frame()->GetCaption(), "picture.txt - Tavelo");
    EXPECT_EQ(app.View(), view) << "one view for the application's life";
    EXPECT_EQ(view->m_nScene, 4) << "the initial update keeps the scene";
    EXPECT_TRUE(app.Backend().messageBoxes.empty());
    fs::remove_all(dir);
}

TEST(Shell, ClosingTheWindowEndsTheProcessWithStatusZero)
{
    HeadlessApp app;
    // No status may be there before the close, so the one found after it comes from closing.
    // HeadlessApp catches the exit, which lets the test go on and see that the view is gone.
    ASSERT_FALSE(app.ExitStatus());
    app.Close();
    EXPECT_EQ(app.ExitStatus(), 0);
    EXPECT_EQ(app.View(), nullptr);
}

TEST(ShellDeathTest, ClosingTheWindowReallyExitsWithStatusZero)
{
    // The statement runs in a child process. Clearing the exit handler lets the exit really happen
    // there. If Close() returned, abort() would end the child with a signal instead of status 0,
    // and the test would fail.
    EXPECT_EXIT(
        {
            HeadlessApp app;
            AfxSetExitHandler(nullptr);
            app.Close();
            std::abort();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Shell, TheAboutCommandShowsTheAboutBox)
{
    HeadlessApp app;
    app.Command(ID_APP_ABOUT);
    EXPECT_EQ(app.Backend().modalDialogs, std::vector<std::string>{std::string(res::AboutDialog().caption)});
}

TEST(Shell, EditAndPaneAcceleratorsDoNothing)
{
    HeadlessApp app;
    CTaveloView* view = app.View();
    int paints = app.PaintCount();
    // These commands have accelerators in res::MainAccelerators(), so the keys can send them, but
    // they must stay disabled and cause no repaint, message or dialog.
    for (UINT command : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE}) {
        app.Command(command);
        EXPECT_FALSE(app.MenuState(command).enabled);
    }
    EXPECT_EQ(app.View(), view);
    EXPECT_EQ(app.PaintCount(), paints);
    EXPECT_TRUE(app.Backend().messageBoxes.empty());
    EXPECT_TRUE(app.Backend().fileDialogs.empty());
}

TEST(Shell, ResizingChangesNothingInTheView)
{
    HeadlessApp app;
    CTaveloView* view = app.View();
    app.Command(ID_VIEW_SCENE3);
    const int before[] = {view->m_nScene, view->m_nStep, view->m_nAreaWidth, view->m_nAreaHeight,
                          view->m_nCellWidth, view->m_ptRect1.x, view->m_ptRect1.y};
    // One size smaller than the start and one larger, so both directions are covered.
    app.ResizeClient(300, 200);
    app.ResizeClient(800, 900);
    const int after[] = {view->m_nScene, view->m_nStep, view->m_nAreaWidth, view->m_nAreaHeight,
                         view->m_nCellWidth, view->m_ptRect1.x, view->m_ptRect1.y};
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
    // Shows that the resize took place; without it the unchanged members would prove little.
    EXPECT_EQ(app.Canvas().Width(), 800);
}

TEST(Shell, PrintAndPreviewDrawTheCurrentFrameAtThePageOrigin)
{
    HeadlessApp app;
    app.ResizeClient(500, 720);
    app.Command(ID_VIEW_SCENE2);
    // One accepted print dialog, for the print command; the preview is given no answer and must
    // still produce its page.
    app.Backend().printDialogAnswers = {true};
    app.Command(ID_FILE_PRINT);
    app.Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_EQ(app.Backend().printedPages.size(), 1u);
    ASSERT_EQ(app.Backend().previewPages.size(), 1u);
    // Both pages must equal the window pixel for pixel at the same coordinates. The steps of 7 and
    // 5 sample the 500 by 720 client area without comparing every pixel.
    for (const CBitmap* page : {&app.Backend().printedPages[0], &app.Backend().previewPages[0]}) {
        for (int y = 0; y < 720; y += 7) {
            for (int x = 0; x < 500; x += 5)
                ASSERT_EQ(page->Bits()[y * page->Width() + x], app.Pixel(x, y)) << x << "," << y;
        }
        // The point (600, 800) lies beyond the client area, so a drawing scaled up to the page
        // would be likely to reach it.
        EXPECT_EQ(page->Bits()[800 * page->Width() + 600], 0x00FFFFFFu) << "unscaled: the rest is blank";
    }
}

TEST(Shell, PrintJobsAreNamedAfterTheDocumentTitle)
{
    fs::path dir = fs::temp_directory_path() / ("tavelo-jobname-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path input = dir / "絵.txt";
    std::ofstream(input) << "not read";

    HeadlessApp app;
    // One answer for each of the two prints. The first job comes before any file is opened and is
    // named Untitled; the second takes the file's name with its extension, and the name is not
    // ASCII so that its UTF-8 text is checked as well.
    app.Backend().printDialogAnswers = {true, true};
    app.Command(ID_FILE_PRINT);
    app.Backend().openFileAnswers.push_back(input.string());
    app.Command(ID_FILE_OPEN);
    app.Command(ID_FILE_PRINT);
    EXPECT_EQ(app.Backend().printJobNames, (std::vector<std::string> {"Untitled", "絵.txt"}));
    fs::remove_all(dir);
}

TEST(Shell, PrintSetupGoesToTheApplication)
{
    HeadlessApp app;
    app.Command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(app.Backend().printSetups, 1);
}

} // namespace
