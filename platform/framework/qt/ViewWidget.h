#pragma once

#include "platform/framework/Backend.h"
#include "platform/framework/qt/PaintBuffer.h"
#include "platform/framework/qt/PaintStats.h"

#include <QWidget>

class WindowTimers;

// A child window that the framework draws: each paint sends WM_PAINT, which
// draws into the client surface, and then shows that surface.
class ViewWidget : public QWidget, public WindowPeer {
    Q_OBJECT

public:
    ViewWidget(CWnd* pWnd, QWidget* parent);

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override;
    void Update() override;
    void Show(int nCmdShow) override;
    void Move(int x, int y, int cx, int cy, bool bRepaint) override;
    void SetCaption(const std::string& caption) override;
    ClientSize GetClientSize() const override;
    CBitmap& ClientSurface() override;
    void Destroy() override;

    // True while a view is inside its paint: a modal dialog must wait until
    // the paint is over.
    static bool IsPainting() { return s_nPainting > 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SendMouse(UINT message, QMouseEvent* event);

    CWnd* m_pWnd;
    WindowTimers* m_timers;
    PaintBuffer m_buffer;
    PaintStats m_stats;
    bool m_bInvalid = true;

    static int s_nPainting;
};
