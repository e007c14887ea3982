#pragma once

#include "platform/framework/Backend.h"
#include "platform/framework/qt/PaintRequest.h"
#include "platform/gdi/Bitmap.h"

#include <QObject>
#include <QSize>

class ScreenTarget;
class WindowTimers;

// The view in the screen modes. It is painted as in the window, into a
// client surface the size of the picture's sheet, which then goes to the
// screen target to be shown scaled. Paints are asked for as in the window
// and gathered: one paint for any number of invalidations in between.
class ScreenView : public QObject, public WindowPeer {
    Q_OBJECT

public:
    ScreenView(CWnd* pWnd, ScreenTarget& target, QSize sheet);

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override;
    void Update() override;
    void Show(int) override {}
    void Move(int, int, int, int, bool) override {}
    void SetCaption(const std::string&) override {}
    ClientSize GetClientSize() const override;
    CBitmap& ClientSurface() override { return m_surface; }
    void Destroy() override;

private:
    void Paint();

    CWnd* m_pWnd;
    ScreenTarget& m_target;
    WindowTimers* m_timers;
    CBitmap m_surface;
    PaintRequest m_paintSoon;
};
