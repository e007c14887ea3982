#pragma once

#include "platform/framework/qt/QtBackend.h"
#include "platform/framework/qt/QuitSignals.h"

#include <QPointer>
#include <QSize>

#include <memory>

class ScreenFrame;
class ScreenTarget;

// The Qt backend for the screen modes: the frame has no window, and the
// view's picture, the sheet's rectangle at the top-left of its client area,
// goes scaled to a screen target. The target's end, SIGTERM, SIGINT and
// SIGHUP close the frame as its close box would, which ends the program.
class ScreenBackend : public QtBackend {
public:
    ScreenBackend(std::unique_ptr<QApplication> app, std::unique_ptr<ScreenTarget> target, QSize sheet);
    ~ScreenBackend() override;

    WindowPeer* CreateFrameWindow(CWnd* pWnd, const FrameWindowDesc& desc) override;
    WindowPeer* CreateChildWindow(CWnd* pWnd, WindowPeer* pParent) override;

private:
    void CloseFrame();

    std::unique_ptr<ScreenTarget> m_target;
    QSize m_sheet;
    QPointer<ScreenFrame> m_frame;
    bool m_bCloseAsked = false;
    QuitSignals m_signals;
};
