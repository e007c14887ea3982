/*
 * Sends messages straight to window objects that have no real window and checks how message maps
 * dispatch them. BaseWnd and DerivedWnd chain their maps, and their handlers write their decoded
 * arguments to the shared g_calls, which a test clears before it compares the order of calls.
 */
#include "platform/framework/Wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_calls;

class BaseWnd : public CWnd {
public:
    void OnTimer(UINT_PTR nIDEvent) { g_calls.push_back("base timer " + std::to_string(nIDEvent)); }
    void OnSize(UINT, int cx, int cy) { g_calls.push_back("base size " + std::to_string(cx) + "x" + std::to_string(cy)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    void OnTimer(UINT_PTR nIDEvent)
    {
        // Logged before the base call, so the order in g_calls shows that the derived entry was
        // chosen and the base handler ran only through it.
        g_calls.push_back("derived timer " + std::to_string(nIDEvent));
        BaseWnd::OnTimer(nIDEvent);
    }
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        g_calls.push_back("down " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                          std::to_string(point.y));
        CWnd::OnLButtonDown(nFlags, point);
    }
    // A style of 1 stands for a failed creation; a null pointer or another style gives 0.
    int OnCreate(LPCREATESTRUCT lpcs) { return lpcs && lpcs->style == 1 ? -1 : 0; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesComeFirstAndBaseEntriesStillServe)
{
    g_calls.clear();
    DerivedWnd wnd;
    wnd.SendMessage(WM_TIMER, 2);
    // Width sits in the low 16 bits and height in the high 16; the shift binds tighter than the
    // OR.
    wnd.SendMessage(WM_SIZE, 0, 461 | 611 << 16);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived timer 2", "base timer 2", "base size 461x611"}));
}

TEST(MessageMap, MousePointsKeepTheirSign)
{
    g_calls.clear();
    DerivedWnd wnd;
    // The -5 must come back as a signed 16-bit value; read unsigned it would be 65531.
    wnd.SendMessage(WM_LBUTTONDOWN, 1, MAKELPARAM_POINT(-5, 300));
    EXPECT_EQ(g_calls, std::vector<std::string>{"down 1 -5,300"});
}

TEST(MessageMap, HandlerResultIsTheMessageResult)
{
    DerivedWnd wnd;
    CREATESTRUCT fails;
    fails.style = 1;
    CREATESTRUCT succeeds;
    EXPECT_EQ(wnd.SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&fails)), -1);
    EXPECT_EQ(wnd.SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&succeeds)), 0);
}

TEST(MessageMap, UnhandledMessagesGoToDefaultHandling)
{
    g_calls.clear();
    BaseWnd wnd;
    EXPECT_EQ(wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM_POINT(1, 1)), 0);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
