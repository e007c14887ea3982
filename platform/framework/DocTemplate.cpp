/*
 * Builds a document, its frame and its view from run-time classes and ties them together.
 * OpenDocumentFile makes or reuses the document, fills it from a file or as a new one, and only
 * then makes a frame if no view of the document has one. The view class and document reach the
 * frame through a CCreateContext. The single template owns its document, while the frame is held
 * by the application as its main window when that place is free.
 */
#include "platform/framework/DocTemplate.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Backend.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

#include <new>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

// Drops one field and its newline for each step of index, then takes the text up to the next
// newline. With "A\nB\nC" and index 1, "A\n" is dropped and "B" is returned. A missing field and
// an empty one both give FALSE and an empty rString.
BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const
{
    std::string_view text = AfxLoadString(m_nIDResource);
    for (int i = 0; i < index; ++i) {
        std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) {
            rString.clear();
            return FALSE;
        }
        text.remove_prefix(newline + 1);
    }
    rString = std::string(text.substr(0, text.find('\n')));
    return !rString.empty();
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument) const
{
    std::string title;
    if (!GetDocString(title, docName))
        title = AfxUntitledText();
    pDocument->SetTitle(title);
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    // Reached with null for a missing class or a failed creation, and with an object of the wrong
    // kind; deleting null does nothing.
    if (!doc) {
        delete object;
        return nullptr;
    }
    doc->SetDocTemplate(this);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // Lives on this stack frame, so whoever receives the pointer may use it only until LoadFrame
    // returns.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    BOOL loaded = FALSE;
    try {
        loaded = frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context);
    } catch (const std::bad_alloc&) {
        delete frame;
        throw;
    }
    if (!loaded) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The document's destructor clears the document pointer of views still attached to it.
CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    bool created = false;
    if (!doc) {
        doc = CreateNewDocument();
        if (!doc) {
            AfxMessageBox(AfxCannotCreateDocumentText(), MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
        created = true;
    }

    // The document is read before any window is made, so that a file that
    // cannot be opened at start-up leaves nothing behind; a failure has
    // been reported and leaves an existing document as it was.
    if (lpszPathName) {
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created)
                delete doc;
            return nullptr;
        }
        // Follows a successful read, so a failed one leaves the old path and title in place.
        doc->SetPathName(lpszPathName);
    } else {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created)
                delete doc;
            return nullptr;
        }
    }
    // Stored before the frame is made, so the template already owns the document if CreateNewFrame
    // throws.
    m_pOnlyDoc = doc;

    // A document kept from before may have no view left, in which case it gets a new frame.
    CFrameWnd* frame = doc->GetViews().empty() ? nullptr : doc->GetViews().front()->GetParentFrame();
    if (!frame) {
        frame = CreateNewFrame(doc);
        if (!frame) {
            AfxMessageBox(AfxCannotCreateDocumentText(), MB_OK | MB_ICONEXCLAMATION);
            // Only a document made in this call is dropped; an older one stays with the template.
            if (created) {
                delete doc;
                m_pOnlyDoc = nullptr;
            }
            return nullptr;
        }
        // CFrameWnd::PostNcDestroy compares itself with this pointer to decide whether to quit the
        // application.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    // Also runs for a reused frame, so its view gets an initial update for the new contents.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
