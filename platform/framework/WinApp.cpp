/*
 * Runs the application's life from start to exit status. AfxWinMain calls AfxStartApp, which
 * prepares resources, name and arguments before InitInstance, then enters Run, whose backend loop
 * is followed by ExitInstance. The single application object registers itself on construction and
 * is reached through AfxGetApp. It owns the document templates, sends new and open requests to the
 * first one, and keeps settings and the recent-file list through the backend.
 */
#include "platform/framework/WinApp.h"

#include "platform/framework/Afx.h"
#include "platform/framework/Backend.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/StdTexts.h"
#include "platform/framework/View.h"
#include "platform/gdi/Bitmap.h"

#include <new>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp = nullptr;
const FileFilter kAllFiles[] = {{std::string(AfxAllFilesText()), "*.*"}};
} // namespace

CWinApp* AfxGetApp() { return g_pApp; }

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    // The first argument that is no flag wins: given a.txt b.txt, a.txt is opened and b.txt
    // ignored.
    if (bFlag || !m_strFileName.empty())
        return;
    m_strFileName = pszParam;
    m_nShellCommand = FileOpen;
}

CWinApp::CWinApp(const char* lpszAppName)
{
    if (lpszAppName)
        m_strAppName = lpszAppName;
    // Makes the object reachable through AfxGetApp, so it must be constructed before AfxStartApp
    // runs.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* tmpl : m_templates)
        delete tmpl;
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    if (Backend* backend = AfxGetBackend())
        m_nExitCode = backend->Run();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    for (CDocTemplate* tmpl : m_templates)
        delete tmpl;
    // Emptying the list keeps the destructor, or a second call, from deleting the templates again.
    m_templates.clear();
    return m_nExitCode;
}

// Takes ownership: the template must come from new and be added once, as each entry is deleted at
// the end.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.push_back(pTemplate); }

CDocument* CWinApp::OpenDocumentFile(const char* lpszFileName)
{
    return m_templates.empty() ? nullptr : m_templates.front()->OpenDocumentFile(lpszFileName);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
        // A lone "-" is not a flag and passes as a file name; "-p" arrives as "p" with the flag
        // set.
        bool flag = arg.size() > 1 && arg[0] == '-';
        rCmdInfo.ParseParam(arg.c_str() + (flag ? 1 : 0), flag, i + 1 == m_args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The message map gets the command first, so an application's own handler for it takes
        // precedence; OnFileNew is the fallback. Success is then judged by whether a main window
        // exists.
        if (!OnCmdMsg(ID_FILE_NEW, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    }
    return FALSE;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    // Copies the name as it is now; a later change of m_strAppName does not move the settings.
    m_strProfileName = m_strAppName;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    m_nMaxMRU = nMaxMRU;
    m_pRecentFileList = std::make_unique<CRecentFileList>("Recent File List", "File", nMaxMRU);
    // Reads through GetProfileString, so SetRegistryKey must come first; without a key each entry
    // reads as empty and the list starts empty.
    m_pRecentFileList->ReadList(*this);
}

// The section's key under the current user's settings; empty with no key.
static std::string SectionPath(const CWinApp& app, const char* lpszSection)
{
    if (app.GetRegistryKey().empty())
        return {};
    return "Software\\" + app.GetRegistryKey() + "\\" + app.GetProfileName() + "\\" + lpszSection;
}

std::string CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    const std::string path = SectionPath(*this, lpszSection);
    Backend* backend = AfxGetBackend();
    // No key, no backend and a setting the backend does not return all lead to the default.
    std::optional<std::string> value = path.empty() || !backend ? std::nullopt : backend->ReadSetting(path, lpszEntry);
    return value ? *value : lpszDefault;
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    const std::string path = SectionPath(*this, lpszSection);
    Backend* backend = AfxGetBackend();
    return !path.empty() && backend && backend->WriteSetting(path, lpszEntry, lpszValue);
}

void CWinApp::AddToRecentFileList(const char* lpszPathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(lpszPathName);
    m_pRecentFileList->WriteList(*this);
}

std::vector<std::string> CWinApp::GetRecentFiles() const
{
    return m_pRecentFileList ? m_pRecentFileList->Names() : std::vector<std::string>();
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    Backend* backend = AfxGetBackend();
    if (!backend)
        return;
    // No path, or an empty one, leaves the open documents as they are.
    if (std::optional<std::string> path = backend->GetOpenFileName(kAllFiles); path && !path->empty())
        OpenDocumentFile(path->c_str());
}

void CWinApp::OnFilePrintSetup()
{
    if (Backend* backend = AfxGetBackend())
        backend->PrintSetup();
}

void CWinApp::OnAppExit()
{
    // Asks the main window to close instead of stopping the loop here, so exit takes the same
    // route as a WM_CLOSE sent to that window.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL AfxStartApp(const std::vector<std::string>& args)
{
    CBitmap::SetResourceLookup(&AfxFindBitmap);
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    // Filled in before InitInstance, because SetRegistryKey copies the name into the settings
    // path.
    if (app->m_strAppName.empty())
        app->m_strAppName = std::string(AfxLoadString(AFX_IDS_APP_TITLE));
    app->SetCommandLine(args);
    // Handles memory exhaustion alone; other exceptions pass on to the caller.
    try {
        return app->InitInstance();
    } catch (const std::bad_alloc&) {
        AfxMessageBox(AfxOutOfMemoryText(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
}

// Ends a start that failed: the documents and templates are released; a
// window already made is left to the process end, as destroying it would run
// the application's own ending (a view may end the process there, with a
// status of its own).
static int EndFailedStart()
{
    if (CWinApp* app = AfxGetApp())
        app->ExitInstance();
    // A failed start gives status 1 whatever ExitInstance returned.
    return 1;
}

int AfxWinMain(const std::vector<std::string>& args, const std::function<void()>& onStarted)
{
    if (!AfxStartApp(args))
        return EndFailedStart();
    if (onStarted)
        onStarted();
    // AfxStartApp has succeeded, so the application pointer was not null when it was checked
    // there.
    return AfxGetApp()->Run();
}
