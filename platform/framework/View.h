#pragma once

#include "platform/framework/AfxRes.h"
#include "platform/framework/Document.h"
#include "platform/framework/Wnd.h"

class CFrameWnd;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    void SetDocument(CDocument* pDocument) { m_pDocument = pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);

    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // Routes a command to the view's own table, then to its document's.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    // Handlers of the print commands.
    void OnFilePrint();
    void OnFilePrintPreview();

    // WM_CREATE attaches the view to the document of its creation context;
    // WM_DESTROY detaches it from its frame.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();

    // WM_PAINT: draws the view into its client context through OnDraw.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    // Runs a print job, printed or previewed, through the print hooks.
    void RunPrintJob(CPrintInfo& info);

    DECLARE_MESSAGE_MAP()
};
