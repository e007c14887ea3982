#pragma once

#include "app/TaveloApp.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/headless/HeadlessBackend.h"
#include "view/TaveloView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavelo::test {

// The whole application started headless, as the program starts it:
// theApp's InitInstance on a HeadlessBackend, with the process exit caught.
// One at a time: the application object is the process's one theApp.
//
// Time stands still until Advance. Each command, mouse action or timer
// message is followed by the paint it asks for (unless auto-paint is off).
class HeadlessApp {
public:
    // args: the command line after the program name.
    explicit HeadlessApp(std::vector<std::string> args = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // InitInstance's result.
    bool Started() const { return m_bStarted; }

    CTaveloApp& App() { return theApp; }
    headless::HeadlessBackend& Backend() { return m_backend; }
    // Null once the window is closed.
    CFrameWnd* Frame() const;
    CTaveloView* View() const;

    std::int64_t Now() const { return m_backend.Now(); }
    void Advance(std::int64_t ms) { m_backend.AdvanceTime(ms); }
    void Command(UINT nID) { m_backend.SendCommand(nID); }
    void Press(int x, int y) { m_backend.MouseDown(x, y); }
    void Release(int x, int y) { m_backend.MouseUp(x, y); }
    void Close() { m_backend.Close(); }
    void ResizeClient(int cx, int cy);
    void SetAutoPaint(bool bAutoPaint) { m_backend.SetAutoPaint(bAutoPaint); }
    void PaintNow();

    // The view's client area as last painted; each pixel 0x00RRGGBB.
    const CBitmap& Canvas() const;
    std::uint32_t Pixel(int x, int y) const;
    int PaintCount() const;

    // The state a menu shows for the command.
    CFrameWnd::CommandState MenuState(UINT nID) const;
    // The period of the view's timer, nullopt when it was never set.
    std::optional<UINT> TimerPeriod(UINT_PTR id) const;

    // The status the process would have ended with, once it would have.
    std::optional<int> ExitStatus() const { return m_exitStatus; }

private:
    headless::HeadlessBackend m_backend;
    std::optional<int> m_exitStatus;
    bool m_bStarted = false;
};

} // namespace tavelo::test
