/*
 * Checks the timers of the headless backend, whose clock moves only when a test calls AdvanceTime,
 * so firing times are exact. ShellView::OnTimer logs each tick to g_log, and the tests compare the
 * entries, their order and the backend's clock.
 */
#include "tests/framework/TestShell.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Keeps only the tick entries, so paints in the log do not disturb the counts.
std::vector<std::string> Timers(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& entry : log) {
        if (entry.starts_with("timer"))
            out.push_back(entry);
    }
    return out;
}

TEST(Timers, FireEveryPeriodInVirtualTimeAndNeverStop)
{
    Harness h;
    ShellView* view = h.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SetTimer(1, 100, nullptr), 1u);
    g_log.clear();
    h.backend.AdvanceTime(99);
    EXPECT_TRUE(Timers(g_log).empty());
    h.backend.AdvanceTime(1);
    EXPECT_EQ(Timers(g_log).size(), 1u);
    h.backend.AdvanceTime(100'000);
    // One tick at 100 and 1000 more in the next 100,000 units make 1001.
    EXPECT_EQ(Timers(g_log).size(), 1001u);
    EXPECT_EQ(h.backend.Now(), 100'100);
}

TEST(Timers, SettingARunningTimerReplacesItsPeriodFromNow)
{
    Harness h;
    ShellView* view = h.View();
    view->SetTimer(1, 100, nullptr);
    h.backend.AdvanceTime(250);
    view->SetTimer(1, 30, nullptr);
    g_log.clear();
    std::vector<std::int64_t> times;
    for (int i = 0; i < 3; ++i) {
        std::size_t before = g_log.size();
        // Advances by single steps, so that Now() is the exact time of the tick.
        while (g_log.size() == before)
            h.backend.AdvanceTime(1);
        times.push_back(h.backend.Now());
    }
    // Set again at 250 with period 30, the timer fires at 280, 310 and 340; the old period would
    // have fired at 300.
    EXPECT_EQ(times, (std::vector<std::int64_t>{280, 310, 340}));
    EXPECT_EQ(h.backend.TimerPeriod(h.backend.View(), 1), 30u);
    EXPECT_EQ(h.backend.Timers().size(), 1u);
}

TEST(Timers, EarliestFirstAndSimultaneousOnesByIdentifier)
{
    Harness h;
    ShellView* view = h.View();
    view->SetTimer(2, 10, nullptr);
    view->SetTimer(1, 20, nullptr);
    view->SetTimer(7, 15, nullptr);
    g_log.clear();
    h.backend.AdvanceTime(30);
    // Timer 2 is due at 10, 20 and 30, timer 7 at 15 and 30, timer 1 at 20. At 20 timer 1 precedes
    // timer 2, and at 30 timer 2 precedes timer 7, although timer 2 was set first.
    EXPECT_EQ(Timers(g_log),
              (std::vector<std::string>{"timer 2", "timer 7", "timer 1", "timer 2", "timer 2", "timer 7"}));
}

TEST(Timers, APaintFollowsEachMessageThatInvalidated)
{
    Harness h;
    ShellView* view = h.View();
    view->m_repaintingTimers = {1};
    view->SetTimer(1, 10, nullptr);
    view->SetTimer(2, 10, nullptr);
    g_log.clear();
    h.backend.AdvanceTime(20);
    // Both timers are due at 10 and 20, and the paint that timer 1 asks for comes before timer 2's
    // tick.
    EXPECT_EQ(g_log, (std::vector<std::string>{"timer 1", "paint", "timer 2", "timer 1", "paint", "timer 2"}));
}

TEST(Timers, AWindowWithoutItsWindowHasNoTimers)
{
    // Created through its runtime class because the constructor is protected; no window is ever
    // made for it, so SetTimer returns 0.
    ShellView* orphan = static_cast<ShellView*>(RUNTIME_CLASS(ShellView)->CreateObject());
    EXPECT_EQ(orphan->SetTimer(1, 10, nullptr), 0u);
    delete orphan;
}

} // namespace
