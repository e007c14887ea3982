#pragma once

#include "platform/framework/CmdTarget.h"
#include "platform/framework/RecentFileList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

// What the command line asks for.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // One argument; flags start with '-' and are ignored, the first other
    // argument names the file to open.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
    virtual ~CCommandLineInfo() = default;

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // The application name comes from the string AFX_IDS_APP_TITLE when
    // none is given.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    // Releases the document templates, their documents and windows.
    virtual int ExitInstance();

    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocument* OpenDocumentFile(const char* lpszFileName);

    void SetCommandLine(std::vector<std::string> args) { m_args = std::move(args); }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // The application's settings are kept by the backend (the registry on
    // Windows) under Software\<key>\<application name>\<section> of the
    // current user; with no key, nothing is kept.
    void SetRegistryKey(const char* lpszRegistryKey);
    // Reads the recent-file list of nMaxMRU entries.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    const std::string& GetRegistryKey() const { return m_strRegistryKey; }
    const std::string& GetProfileName() const { return m_strProfileName; }
    UINT GetMaxMRU() const { return m_nMaxMRU; }
    std::string GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault = "");
    BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue);

    // Puts an opened or saved file first in the recent-file list and writes
    // the list at once: the application's own ending never runs (the view
    // ends the process), so a list kept for it would be lost.
    void AddToRecentFileList(const char* lpszPathName);
    // The list's names, newest first; empty before LoadStdProfileSettings.
    std::vector<std::string> GetRecentFiles() const;

    // Command handlers.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;
    std::string m_strAppName;

private:
    std::vector<CDocTemplate*> m_templates;
    std::vector<std::string> m_args;
    std::string m_strRegistryKey;
    std::string m_strProfileName;
    UINT m_nMaxMRU = 0;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();

// Start-up shared by AfxWinMain and the tests: installs the resources the
// drawing layer loads, gives the application its command line and runs
// its InitInstance. Running out of memory on the way is reported in the
// framework's message and fails the start.
BOOL AfxStartApp(const std::vector<std::string>& args);

// The program's entry: starts the application on the backend set with
// AfxSetBackend, calls onStarted once it has started, and runs its message
// loop. Returns the exit status.
int AfxWinMain(const std::vector<std::string>& args, const std::function<void()>& onStarted = {});
