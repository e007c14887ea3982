/*
 * Checks which member of the command route handles a command, what state a menu item gets, and
 * that the view is joined to its document by the time of the initial update. Each test starts a
 * Harness, and the handlers identify themselves by the word they add to g_log.
 */
#include "tests/framework/TestShell.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(CommandRouting, ViewThenDocumentThenFrameThenApplication)
{
    Harness h;
    ASSERT_TRUE(h.started);
    struct Case {
        UINT id;
        std::vector<std::string> handledBy;
    };
    // ID_ALL has a handler in all four classes, yet only "view" may appear: the first handler
    // found ends the route.
    const Case cases[] = {
        {ID_ALL, {"view"}},
        {ID_DOC_ON, {"doc"}},
        {ID_FRAME_ON, {"frame"}},
        {ID_APP_ONLY, {"app"}},
        {ID_NOBODY, {}},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // A paint would add "paint" to the log and spoil the exact comparison.
        h.backend.SetAutoPaint(false);
        h.backend.SendCommand(c.id);
        EXPECT_EQ(g_log, c.handledBy) << "command " << c.id;
    }
}

TEST(CommandRouting, MenuStateComesFromUpdateHandlersOrTheRoute)
{
    Harness h;
    ASSERT_TRUE(h.started);
    CFrameWnd* frame = h.Frame();
    struct Case {
        UINT id;
        BOOL enabled;
        int check;
    };
    // ID_CHECKED gets its mark from OnUpdateChecked. ID_ALL and ID_APP_ONLY have just a command
    // handler, which is enough to enable them, and ID_NOBODY has neither, so it is disabled.
    const Case cases[] = {
        {ID_CHECKED, TRUE, 1},
        {ID_ALL, TRUE, 0},
        {ID_APP_ONLY, TRUE, 0},
        {ID_FILE_SAVE, TRUE, 0}, // the document's own handler
        {ID_NOBODY, FALSE, 0},
    };
    for (const Case& c : cases) {
        CFrameWnd::CommandState state = frame->QueryCommandState(c.id);
        EXPECT_EQ(state.enabled, c.enabled) << "command " << c.id;
        EXPECT_EQ(state.check, c.check) << "command " << c.id;
    }
    g_log.clear();
    frame->QueryCommandState(ID_CHECKED);
    EXPECT_TRUE(g_log.empty()) << "asking for the state must not run the command";
}

TEST(CommandRouting, TheViewIsAttachedToTheDocumentBeforeItsInitialUpdate)
{
    Harness h;
    ASSERT_TRUE(h.started);
    ShellView* view = h.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), h.Doc());
    EXPECT_EQ(view->m_nInitialUpdates, 1);
    EXPECT_EQ(view->GetParentFrame(), h.Frame());
}

} // namespace
