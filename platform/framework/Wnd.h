#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/gdi/DC.h"

struct CREATESTRUCT {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

class WindowPeer; // the backend's side of a window

// A window: message dispatch through the handler table, timers by
// identifier, invalidation. The backend behind it is Qt or headless.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    // Starts timer nIDEvent, or replaces the period of a running one. No
    // callback is supported: expiries arrive as WM_TIMER. Returns nIDEvent,
    // or 0 when the window does not exist.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
    void Invalidate(BOOL bErase = TRUE);
    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void DestroyWindow();
    bool HasWindow() const { return m_pPeer != nullptr; }

    // Dispatches a message through the handler table at once.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Default handlers; a class's handler table routes to its own ones.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    WindowPeer* Peer() const { return m_pPeer; }
    void AttachPeer(WindowPeer* pPeer) { m_pPeer = pPeer; }

protected:
    // Default handling of the message being dispatched.
    LRESULT Default();

private:
    WindowPeer* m_pPeer = nullptr;
    UINT m_currentMessage = 0;
    WPARAM m_currentWParam = 0;
    LPARAM m_currentLParam = 0;
};

// A context for drawing on a window's client area.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
};
