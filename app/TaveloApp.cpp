/*
 * Brings up the main window through the framework. Constructing the one global application object
 * hands over the resource table, which message boxes, the template and the dialog later search by
 * identifier. InitInstance then builds the document template, lets the command line choose the
 * first document and shows the frame; menu commands arrive through the message map.
 */
#include "app/TaveloApp.h"

#include "app/AboutBox.h"
#include "app/MainFrame.h"
#include "app/TaveloDoc.h"
#include "platform/framework/Afx.h"
#include "platform/framework/Backend.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/View.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "view/TaveloView.h"

namespace {
// The prompt shown when OLE cannot start; the string table has no such entry.
constexpr UINT IDP_OLE_INIT_FAILED = 100;
} // namespace

CTaveloApp theApp;

BEGIN_MESSAGE_MAP(CTaveloApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CTaveloApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// The framework finds the menu, strings, dialog and pictures by identifier
// in Tavelo's table from the start.
CTaveloApp::CTaveloApp() { AfxSetResourceTable(&res::Table()); }

CTaveloApp::~CTaveloApp() = default;

BOOL CTaveloApp::InitInstance()
{
    InitCommonControls();
    CWinApp::InitInstance();
    if (!AfxOleInit()) {
        AfxMessageBox(IDP_OLE_INIT_FAILED, MB_OK, 0);
        return FALSE;
    }
    AfxEnableControlContainer();
    // Set before LoadStdProfileSettings, which reads the recent files from under this key.
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);

    auto* pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTaveloDoc), RUNTIME_CLASS(CMainFrame),
                                                RUNTIME_CLASS(CTaveloView));
    AddDocTemplate(pDocTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The frame window is made in here, so m_pMainWnd must not be used earlier; FALSE ends the
    // start-up.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // The outer size, with frame and menu, not the client area's.
    m_pMainWnd->MoveWindow(0, 0, 477, 669, TRUE);
    return TRUE;
}

void CTaveloApp::OnAppAbout()
{
    CAboutBox aboutDlg;
    aboutDlg.DoModal();
}
