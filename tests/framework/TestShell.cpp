/*
 * Implements the small application that the framework tests run, and the Harness that starts it
 * and takes it down. InitInstance registers one template joining document, frame and view, then
 * opens a document as the command line asks. Handlers and paints append to g_log, while
 * FailIfAsked throws at the points listed in g_failAt. Destroying the view ends the process
 * through AfxExitProcess, which the Harness catches.
 */
#include "tests/framework/TestShell.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Archive.h"
#include "platform/framework/ResourceTable.h"
#include "res/Resources.h"

#include <new>

namespace shell {

std::vector<std::string> g_log;
std::set<std::string> g_failAt;

void FailIfAsked(const std::string& point)
{
    // The name is erased before the throw, so a second try at the same point succeeds.
    if (g_failAt.erase(point) != 0)
        throw std::bad_alloc();
}
std::string ShellDoc::s_content;
std::string ShellDoc::s_read;

namespace {
// One application object serves every Harness in the test program, so a main window left behind
// would still be there for the next test.
ShellApp g_app;
}

IMPLEMENT_DYNCREATE(ShellDoc, CDocument)
BEGIN_MESSAGE_MAP(ShellDoc, CDocument)
    ON_COMMAND(ID_ALL, &ShellDoc::OnAll)
    ON_COMMAND(ID_DOC_ON, &ShellDoc::OnAll)
END_MESSAGE_MAP()

void ShellDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.Write(s_content.data(), s_content.size());
        return;
    }
    s_read.clear();
    char buffer[256];
    // Reads in pieces of up to 256 bytes until Read returns 0, so content of any length is
    // gathered whole.
    while (std::size_t n = ar.Read(buffer, sizeof buffer))
        s_read.append(buffer, n);
}

IMPLEMENT_DYNCREATE(ShellView, CView)
BEGIN_MESSAGE_MAP(ShellView, CView)
    ON_COMMAND(ID_ALL, &ShellView::OnAll)
    ON_COMMAND(ID_CHECKED, &ShellView::OnChecked)
    ON_UPDATE_COMMAND_UI(ID_CHECKED, &ShellView::OnUpdateChecked)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void ShellView::OnDraw(CDC*)
{
    // Comes before the log entry, so a paint that fails leaves no "paint" behind; OnTimer keeps
    // the same order.
    FailIfAsked("paint");
    g_log.push_back("paint");
}

void ShellView::OnInitialUpdate()
{
    FailIfAsked("update");
    ++m_nInitialUpdates;
    CView::OnInitialUpdate();
}

void ShellView::OnTimer(UINT_PTR nIDEvent)
{
    FailIfAsked("timer");
    g_log.push_back("timer " + std::to_string(nIDEvent));
    if (std::find(m_repaintingTimers.begin(), m_repaintingTimers.end(), nIDEvent) != m_repaintingTimers.end())
        Invalidate(FALSE);
}

void ShellView::OnDestroy()
{
    CView::OnDestroy();
    AfxExitProcess(0);
}

IMPLEMENT_DYNCREATE(ShellFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(ShellFrame, CFrameWnd)
    ON_COMMAND(ID_ALL, &ShellFrame::OnAll)
    ON_COMMAND(ID_DOC_ON, &ShellFrame::OnAll)
    ON_COMMAND(ID_FRAME_ON, &ShellFrame::OnAll)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ShellApp, CWinApp)
    ON_COMMAND(ID_ALL, &ShellApp::OnAll)
    ON_COMMAND(ID_DOC_ON, &ShellApp::OnAll)
    ON_COMMAND(ID_FRAME_ON, &ShellApp::OnAll)
    ON_COMMAND(ID_APP_ONLY, &ShellApp::OnAll)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL ShellApp::InitInstance()
{
    AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(ShellDoc), RUNTIME_CLASS(ShellFrame),
                                          RUNTIME_CLASS(ShellView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    return ProcessShellCommand(cmdInfo);
}

// The backend, exit handler and resource table must be in place before AfxStartApp, which creates
// the windows. Run is called even after a failed start, and started keeps the result.
Harness::Harness(std::vector<std::string> args)
{
    g_log.clear();
    AfxSetBackend(&backend);
    AfxSetExitHandler([this](int nStatus) { exitStatus = nStatus; });
    // The shell borrows Tavelo's resources: its frame loads resource 128.
    AfxSetResourceTable(&res::Table());
    started = AfxStartApp(args);
    backend.Run();
}

Harness::~Harness()
{
    // The window goes first: its OnDestroy calls AfxExitProcess, so the exit handler must still be
    // set. That handler captures this Harness, and so is removed before the object dies.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    AfxGetApp()->ExitInstance();
    AfxSetExitHandler(nullptr);
    AfxSetBackend(nullptr);
}

// Gives null once the frame is destroyed, and View and Doc then return null too.
CFrameWnd* Harness::Frame() const { return dynamic_cast<CFrameWnd*>(AfxGetApp()->m_pMainWnd); }

ShellView* Harness::View() const
{
    CFrameWnd* frame = Frame();
    return frame ? dynamic_cast<ShellView*>(frame->GetActiveView()) : nullptr;
}

CDocument* Harness::Doc() const
{
    CFrameWnd* frame = Frame();
    return frame ? frame->GetActiveDocument() : nullptr;
}

} // namespace shell
