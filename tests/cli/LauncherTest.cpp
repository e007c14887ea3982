/*
 * Starts the window through Launcher on a headless backend and checks that the scene asked for
 * reaches the view, its timer and the menu's check marks.
 */
#include "app/cli/Launcher.h"
#include "platform/framework/Afx.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/headless/HeadlessBackend.h"
#include "res/Resource.h"
#include "view/TaveloView.h"

#include <gtest/gtest.h>

namespace {

// The window run as the program runs it, on the headless backend, whose
// loop returns once nothing is pending.
TEST(Launcher, WindowStartsInTheSceneGivenAsIfChosenFromTheMenu)
{
    headless::HeadlessBackend backend;
    AfxSetBackend(&backend);
    AfxSetExitHandler([](int) {});

    EXPECT_EQ(cli::Launcher::RunWindow({}, 3), 0);
    ASSERT_NE(backend.View(), nullptr);
    const auto* view = static_cast<const CTaveloView*>(backend.View()->Wnd());
    EXPECT_EQ(view->m_nScene, 3);
    EXPECT_EQ(backend.TimerPeriod(backend.View(), 1), 200u);
    auto* frame = static_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd);
    EXPECT_EQ(frame->QueryCommandState(ID_VIEW_SCENE3).check, 1);
    EXPECT_EQ(frame->QueryCommandState(ID_VIEW_TITLE).check, 0);
    EXPECT_GE(backend.View()->PaintCount(), 1);

    // The frame goes while the backend is still set. The backend is a local object, so the global
    // pointer to it is cleared before the test returns.
    frame->DestroyWindow();
    AfxSetExitHandler(nullptr);
    AfxSetBackend(nullptr);
}

} // namespace
