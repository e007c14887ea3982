/*
 * Builds the main window around one view, routes commands and ends the message loop when the
 * window is gone. LoadFrame makes the native window first; OnCreate then makes the view from the
 * context carried in the CREATESTRUCT. Commands and menu states share the route in OnCmdMsg, and
 * the caption is rebuilt from the active document's title.
 */
#include "platform/framework/FrameWnd.h"

#include "platform/framework/Backend.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    AFX_ON_MESSAGE(WM_CLOSE, self->OnClose(); return 0;)
END_MESSAGE_MAP()

namespace {
std::string AppTitle()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_strAppName : std::string();
}
} // namespace

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd*, CCreateContext* pContext)
{
    Backend* backend = AfxGetBackend();
    if (!backend || HasWindow())
        return FALSE;
    CREATESTRUCT cs;
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.style = dwDefaultStyle;
    cs.lpCreateParams = pContext;
    // PreCreateWindow may change cs, so style and geometry are read from it only afterwards.
    if (!PreCreateWindow(cs))
        return FALSE;
    m_dwStyle = cs.style;
    m_strCaption = AppTitle();

    FrameWindowDesc desc;
    desc.caption = m_strCaption;
    desc.x = cs.x;
    desc.y = cs.y;
    desc.cx = cs.cx;
    desc.cy = cs.cy;
    desc.menu = AfxFindMenu(nIDResource);
    desc.accelerators = AfxFindAccelerators(nIDResource);
    desc.icon = AfxFindIcon(nIDResource);
    desc.nIDResource = nIDResource;
    WindowPeer* peer = backend->CreateFrameWindow(this, desc);
    if (!peer)
        return FALSE;
    // The peer is attached before creation finishes, because the backend builds a child window
    // such as the view on its parent's peer.
    AttachPeer(peer);
    return FinishCreate(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
    if (!OnCreateClient(lpCreateStruct, context))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is allowed and counts as success.
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    // The cast gives null both when no object was made and when it is not a view; deleting a null
    // object does nothing.
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        delete object;
        return FALSE;
    }
    if (!view->Create(this, pContext)) {
        delete view;
        return FALSE;
    }
    m_pViewActive = view;
    return TRUE;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, pCmdUI);
}

bool CFrameWnd::HasCommandHandler(UINT nID) const
{
    // FindEntry searches only a target's own class tables, so the document, which the view would
    // otherwise pass commands to, is listed itself.
    const CCmdTarget* route[] = {m_pViewActive, GetActiveDocument(), this, AfxGetApp()};
    for (const CCmdTarget* target : route) {
        if (target && target->FindEntry(MessageMapEntry::Kind::Command, nID))
            return true;
    }
    return false;
}

CFrameWnd::CommandState CFrameWnd::QueryCommandState(UINT nID)
{
    CCmdUI state;
    state.m_nID = nID;
    // A handler that only sets the check leaves the item enabled, the CCmdUI default. With no
    // update handler on the route, ID_FILE_SAVE is still found in an active document's table,
    // giving enabled TRUE and check 0.
    if (!OnCmdMsg(nID, &state))
        state.m_bEnabled = HasCommandHandler(nID) ? TRUE : FALSE;
    return {state.m_bEnabled, state.m_nCheck};
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    if (m_pViewActive)
        m_pViewActive->OnInitialUpdate();
    if (bMakeVisible)
        ShowWindow(SW_SHOW);
    OnUpdateFrameTitle();
}

void CFrameWnd::OnUpdateFrameTitle()
{
    std::string caption = AppTitle();
    // With FWS_ADDTOTITLE, title "june.txt" and application "Planner" give "june.txt - Planner".
    if (CDocument* doc = GetActiveDocument(); doc && (m_dwStyle & FWS_ADDTOTITLE))
        caption = doc->GetTitle() + " - " + caption;
    m_strCaption = caption;
    if (Peer())
        Peer()->SetCaption(m_strCaption);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostNcDestroy()
{
    // Only the main window ends the loop; its pointer is cleared first so that the application
    // does not keep one to a deleted frame.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        if (Backend* backend = AfxGetBackend())
            backend->Quit(0);
    }
    // The frame owns itself, so it must come from new, and nothing may touch it after this.
    delete this;
}
