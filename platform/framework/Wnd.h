#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/gdi/DC.h"

#include <cstdint>

#include <vector>

struct CREATESTRUCT {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    void* lpCreateParams = nullptr; // the creation context of a frame or view
};
using LPCREATESTRUCT = CREATESTRUCT*;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

class WindowPeer; // the backend's side of a window

// A window: message dispatch through the handler table, timers by
// identifier, invalidation. The backend behind it is Qt or headless.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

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
    // See WindowPeer::SameAsLastPaint; false without a window.
    bool SameAsLastPaint(std::uint64_t nFrame);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    // Sends WM_DESTROY to this window and then to its children, removes
    // the windows, and ends with PostNcDestroy, children first.
    void DestroyWindow();
    bool HasWindow() const { return m_pPeer != nullptr; }

    // Creates the window as a child that fills pParentWnd's client area.
    BOOL Create(CWnd* pParentWnd, void* lpCreateParams = nullptr);
    CWnd* GetParent() const { return m_pParentWnd; }

    // Dispatches a message through the handler table at once. A handler
    // that runs out of memory (std::bad_alloc) is reported in the
    // framework's message and the message counts as handled; during
    // WM_CREATE the failure goes on to the window's creator.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // WM_COMMAND: routes the command through OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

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
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sends WM_CREATE and, on success, WM_SIZE; drops the peer on failure.
    BOOL FinishCreate(CREATESTRUCT& cs);
    // The last call for a destroyed window; views and frames delete themselves here.
    virtual void PostNcDestroy();

private:
    void DestroyTree();
    void PostNcDestroyTree();

    WindowPeer* m_pPeer = nullptr;
    CWnd* m_pParentWnd = nullptr;
    std::vector<CWnd*> m_children;
};

// A context for drawing on a window's client area.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
};
