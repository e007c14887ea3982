/*
 * Drives the shell application through its whole life on the headless backend: closing, the
 * frame's set-up and size, the start hook, and printing. Most tests build a Harness, which starts
 * the application, then send commands or a close through its backend and read what the backend and
 * g_log recorded. The start hook test calls AfxWinMain directly, so it installs and removes the
 * backend and exit handler itself.
 */
#include "tests/framework/TestShell.h"

#include "platform/framework/Afx.h"
#include "platform/framework/PrintInfo.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(Lifecycle, ClosingTheFrameDestroysTheViewWhichEndsTheProcessWithStatusZero)
{
    // Each way of closing needs a new Harness, since the first pass ends with the frame destroyed.
    for (UINT how : {UINT(WM_CLOSE), UINT(ID_APP_EXIT)}) {
        Harness h;
        ASSERT_TRUE(h.started);
        if (how == WM_CLOSE)
            h.backend.Close();
        else
            h.backend.SendCommand(ID_APP_EXIT);
        // The 0 comes from ShellView::OnDestroy, which calls AfxExitProcess(0); the Harness's exit
        // handler stores it in exitStatus.
        EXPECT_EQ(h.exitStatus, 0);
        EXPECT_EQ(h.Frame(), nullptr);
        EXPECT_EQ(h.backend.Frame(), nullptr);
        EXPECT_TRUE(h.backend.IsQuit());
    }
}

TEST(Lifecycle, FrameGetsMenuAccelatorsIconAndCaption)
{
    Harness h;
    const FrameWindowDesc& desc = h.backend.FrameDesc();
    EXPECT_EQ(desc.menu.size(), res::MainMenu().size());
    EXPECT_EQ(desc.accelerators.size(), res::MainAccelerators().size());
    EXPECT_EQ(desc.icon.size(), res::Icon(128).size());
    EXPECT_EQ(h.backend.Frame()->Caption(), "Untitled - Tavelo");
    EXPECT_TRUE(h.backend.Frame()->IsVisible());
}

TEST(Lifecycle, TheViewFollowsTheFrameSize)
{
    Harness h;
    h.Frame()->MoveWindow(0, 0, 477, 669);
    EXPECT_EQ(h.backend.View()->GetClientSize().cx, 477 - headless::HeadlessBackend::kFrameExtraWidth);
    EXPECT_EQ(h.backend.View()->GetClientSize().cy, 669 - headless::HeadlessBackend::kFrameExtraHeight);
    // The literal sizes also pin the frame's extra space: 477 - 461 = 16 across and 669 - 611 = 58
    // down.
    EXPECT_EQ(h.backend.View()->ClientSurface().Width(), 461);
    EXPECT_EQ(h.backend.View()->ClientSurface().Height(), 611);
}

// The start-up hook runs between a good start and the message loop; a
// failed start skips it, takes down what it made and ends with status 1.
TEST(Lifecycle, WinMainCallsTheStartHookOnlyAfterAGoodStart)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        bool hooked;
    };
    const Case cases[]{
        {{}, 0, true},
        {{"/nonexistent-tavelo-dir/missing.tav"}, 1, false},
    };
    for (const Case& c : cases) {
        headless::HeadlessBackend backend;
        AfxSetBackend(&backend);
        // Destroying the frame at the end of the pass reaches AfxExitProcess through
        // ShellView::OnDestroy, and this empty handler takes that call.
        AfxSetExitHandler([](int) {});
        bool hooked = false;
        bool framed = false;
        const int status = AfxWinMain(c.args, [&] {
            hooked = true;
            framed = AfxGetApp()->m_pMainWnd != nullptr;
        });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(hooked, c.hooked);
        EXPECT_EQ(framed, c.hooked);
        if (!c.hooked) {
            EXPECT_EQ(backend.Frame(), nullptr);
        }
        // After a good start the frame can outlive AfxWinMain. It has to go while the backend,
        // local to this pass, is still installed.
        if (CWnd* frame = AfxGetApp()->m_pMainWnd)
            frame->DestroyWindow();
        AfxSetExitHandler(nullptr);
        AfxSetBackend(nullptr);
    }
}

TEST(Printing, PrintAndPreviewDrawThePageThroughOnDraw)
{
    Harness h;
    h.backend.printDialogAnswers = {true};
    g_log.clear();
    h.backend.SendCommand(ID_FILE_PRINT);
    EXPECT_EQ(h.backend.printedPages.size(), 1u);
    h.backend.SendCommand(ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(h.backend.previewPages.size(), 1u);
    // Each command draws its single page through ShellView::OnDraw, which logs "paint"; clearing
    // the log beforehand drops the entries of the start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"paint", "paint"}));
    EXPECT_EQ(h.backend.printedPages[0].Width(), headless::HeadlessBackend::kPageWidth);
}

TEST(Printing, CancellingThePrintDialogPrintsNothing)
{
    Harness h;
    h.backend.printDialogAnswers = {false};
    h.backend.SendCommand(ID_FILE_PRINT);
    EXPECT_TRUE(h.backend.printedPages.empty());
}

} // namespace
