#pragma once

#include "platform/framework/Backend.h"
#include "platform/framework/qt/PaintBuffer.h"

#include <QMainWindow>

#include <optional>

class CFrameWnd;
class MenuStyle;
class QMenu;
class QTimer;
class WindowTimers;

// The main frame: menu bar, accelerators, icon and caption. Menu items and
// accelerators reach the frame as WM_COMMAND; each menu asks the frame for
// the state of its items as it opens.
class FrameWindow : public QMainWindow, public WindowPeer {
    Q_OBJECT

public:
    FrameWindow(CFrameWnd* pFrame, const FrameWindowDesc& desc);

    void SetTimer(UINT_PTR id, UINT nElapse) override;
    void Invalidate() override;
    void Update() override;
    void Show(int nCmdShow) override;
    void Move(int x, int y, int cx, int cy, bool bRepaint) override;
    void SetCaption(const std::string& caption) override;
    ClientSize GetClientSize() const override;
    CBitmap& ClientSurface() override;
    void Destroy() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateMenus(std::span<const res::MenuPopup> menu);
    void CreateAccelerators(std::span<const res::Accelerator> accelerators);
    void UpdateMenu(QMenu* menu);
    void SendCommand(UINT nID);
    QSize ClientAreaSize() const;
    QMargins FrameMargins() const;
    void PlaceOuterFrame();
    void CheckPlacement();

    CFrameWnd* m_pFrame;
    WindowTimers* m_timers;
    PaintBuffer m_buffer;
    MenuStyle* m_menuStyle;
    // The outer rectangle that Move asked for, until the window stands there
    // framed: a window manager frames and places a window some time after it
    // is shown, so the placement is checked again once its events settle.
    std::optional<QRect> m_outer;
    QMargins m_placedMargins;
    bool m_bSeenInPlace = false;
    int m_nPlacementsLeft = 0;
    QTimer* m_placementCheck;
};
