#pragma once

#include "platform/framework/CmdTarget.h"

#include <functional>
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

    // Settings are kept in memory under the key and the application's name.
    void SetRegistryKey(const char* lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    const std::string& GetRegistryKey() const { return m_strRegistryKey; }
    const std::string& GetProfileName() const { return m_strProfileName; }
    UINT GetMaxMRU() const { return m_nMaxMRU; }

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
