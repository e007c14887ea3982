#pragma once

#include "platform/framework/Backend.h"
#include "platform/gdi/Bitmap.h"

#include <QObject>

class WindowTimers;

// The main frame in the screen modes: it keeps its timers and takes the
// frame's requests, but has no window; the view's picture goes to the
// screen target.
class ScreenFrame : public QObject, public WindowPeer {
    Q_OBJECT

public:
    explicit ScreenFrame(CWnd* pWnd);

    // The frame's window object, null once destroyed.
    CWnd* Wnd() const { return m_pWnd; }

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override {}
    void Update() override {}
    void Show(int) override {}
    void Move(int, int, int, int, bool) override {}
    void SetCaption(const std::string&) override {}
    ClientSize GetClientSize() const override { return {}; }
    CBitmap& ClientSurface() override { return m_surface; }
    void Destroy() override;

private:
    CWnd* m_pWnd;
    WindowTimers* m_timers;
    CBitmap m_surface;
};
