// Running out of memory (std::bad_alloc) in a command, a timer tick or a
// paint is reported in the framework's words and the program carries on;
// during start-up it ends the start after the same message.

#include "platform/framework/Afx.h"
#include "platform/framework/StdTexts.h"
#include "tests/framework/TestShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace shell;

namespace {

class Memory : public ::testing::Test {
protected:
    void TearDown() override { g_failAt.clear(); }

    static std::vector<std::string> Texts(const headless::HeadlessBackend& backend)
    {
        std::vector<std::string> texts;
        for (const auto& shown : backend.messageBoxes)
            texts.push_back(shown.text);
        return texts;
    }
    const std::vector<std::string> outOfMemory{std::string(AfxOutOfMemoryText())};
};

struct RunningCase {
    const char* point;
    std::function<void(Harness&)> act; // what makes the point run once
    const char* done;                   // what the log shows once it runs
};

TEST_F(Memory, AFailureWhileRunningIsReportedAndTheProgramCarriesOn)
{
    const RunningCase cases[] = {
        {"command", [](Harness& h) { h.backend.SendCommand(ID_ALL); }, "view"},
        {"timer", [](Harness& h) { h.backend.AdvanceTime(100); }, "timer 7"},
        {"paint",
         [](Harness& h) {
             h.View()->Invalidate(FALSE);
             h.backend.PaintPending();
         },
         "paint"},
    };
    for (const RunningCase& c : cases) {
        SCOPED_TRACE(c.point);
        Harness h;
        ASSERT_TRUE(h.started);
        h.View()->SetTimer(7, 100, nullptr);
        g_log.clear();
        g_failAt = {c.point};
        c.act(h);
        EXPECT_EQ(Texts(h.backend), outOfMemory);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), c.done), 0);
        EXPECT_FALSE(h.exitStatus);

        // The next time, the same work is done.
        c.act(h);
        EXPECT_EQ(h.backend.messageBoxes.size(), 1u);
        EXPECT_EQ(std::count(g_log.begin(), g_log.end(), c.done), 1);
        ASSERT_NE(h.View(), nullptr);
        EXPECT_EQ(h.Frame()->GetCaption(), "Untitled - Tavelo");
    }
}

TEST_F(Memory, AFailureDuringStartUpEndsTheStartAfterTheMessage)
{
    for (const char* point : {"view", "update"}) {
        SCOPED_TRACE(point);
        g_failAt = {point};
        Harness h;
        EXPECT_FALSE(h.started);
        EXPECT_EQ(Texts(h.backend), outOfMemory) << "one message, the framework's";
        EXPECT_FALSE(h.exitStatus) << "no window's end ran before the start's";
    }
}

TEST_F(Memory, TheProgramEndsWithStatusOneWhenItsStartRunsOutOfMemory)
{
    headless::HeadlessBackend backend;
    std::optional<int> exitStatus;
    AfxSetBackend(&backend);
    AfxSetExitHandler([&](int nStatus) { exitStatus = nStatus; });
    g_failAt = {"update"};
    EXPECT_EQ(AfxWinMain({}), 1);
    EXPECT_EQ(Texts(backend), outOfMemory);
    EXPECT_FALSE(exitStatus);
    // The window the failed start left is removed with its backend.
    if (CWinApp* app = AfxGetApp(); app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    AfxSetExitHandler(nullptr);
    AfxSetBackend(nullptr);
}

} // namespace
