/*
 * Connects a window to a document and drives its drawing on screen, in print and in preview.
 * WM_CREATE adds the view to the document in its creation context, and the destructor removes it
 * again. Painting and printing both go through OnPrepareDC and, by default, end in OnDraw; a null
 * CPrintInfo marks the screen case. Both print commands share RunPrintJob, which calls the hooks
 * in a fixed order around the backend's work.
 */
#include "platform/framework/View.h"

#include "platform/framework/Backend.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/PrintInfo.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd))
            return frame;
    }
    return nullptr;
}

// Goes through the virtual OnUpdate with no sender or hint, so a derived view's update code also
// does its first refresh.
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    Backend* backend = AfxGetBackend();
    if (!backend || !pInfo)
        return FALSE;
    return backend->PrintDialog(*pInfo) ? TRUE : FALSE;
}

BOOL CView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    // One handler can serve both print commands; the current command's identifier tells whether to
    // skip the dialog.
    info.m_bDirect = AfxGetCurrentCommandId() == ID_FILE_PRINT_DIRECT;
    RunPrintJob(info);
}

void CView::OnFilePrintPreview()
{
    CPrintInfo info;
    info.m_bPreview = TRUE;
    RunPrintJob(info);
}

void CView::RunPrintJob(CPrintInfo& info)
{
    Backend* backend = AfxGetBackend();
    if (!backend)
        return;
    // Set before OnPreparePrinting, so that the hook and the print dialog already have the name.
    if (m_pDocument)
        info.m_strDocName = m_pDocument->GetTitle();
    // Refusal ends the job before OnBeginPrinting, so OnEndPrinting is not called for it either.
    if (!OnPreparePrinting(&info))
        return;
    // A view whose preparation skipped DoPreparePrinting has no page.
    if (info.m_nPageWidth <= 0 || info.m_nPageHeight <= 0)
        return;

    // The begin and end hooks get a context of the printer without a page.
    CDC printerDC;
    printerDC.CreateCompatibleDC(nullptr);
    OnBeginPrinting(&printerDC, &info);
    // Draws one page into the bitmap the backend supplies. The page number is set before the
    // hooks, which read it from info. The renderer refers to this call's info and must not be used
    // after RunPrintJob returns.
    PageRenderer render = [this, &info](CBitmap& page, UINT nPage) {
        CDC pageDC;
        pageDC.CreateCompatibleDC(nullptr);
        pageDC.SelectObject(&page);
        info.m_nCurPage = nPage;
        OnPrepareDC(&pageDC, &info);
        OnPrint(&pageDC, &info);
    };
    if (info.m_bPreview)
        backend->PrintPreview(info, render);
    else
        backend->Print(info, render);
    OnEndPrinting(&printerDC, &info);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpCreateStruct ? lpCreateStruct->lpCreateParams : nullptr);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // Clears the frame's pointer while the parent chain can still be walked; otherwise the frame
    // would keep a view that is about to be deleted.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    CWnd::OnDestroy();
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CWnd::WindowProc(message, wParam, lParam);
    CClientDC dc(this);
    OnPrepareDC(&dc, nullptr);
    OnDraw(&dc);
    return 0;
}

// The view deletes itself once its window is gone, so it must be created with new and not be used
// afterwards.
void CView::PostNcDestroy() { delete this; }
