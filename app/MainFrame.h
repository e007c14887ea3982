#pragma once

#include "platform/framework/FrameWnd.h"

// The main window: the framework's frame, with no control bars.
class CMainFrame : public CFrameWnd {
protected:
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

public:
    // Overrides, in slot order.
    ~CMainFrame() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};
