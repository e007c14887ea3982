#pragma once

#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/framework/headless/HeadlessBackend.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// A small document/frame/view/application of the framework's own, so that
// the framework is tested apart from Tavelo's classes.
namespace shell {

// Commands that different members of the route handle.
constexpr UINT ID_ALL = 40001;        // view, document, frame, application
constexpr UINT ID_DOC_ON = 40002;     // document, frame, application
constexpr UINT ID_FRAME_ON = 40003;   // frame, application
constexpr UINT ID_APP_ONLY = 40004;   // application
constexpr UINT ID_NOBODY = 40005;     // nobody
constexpr UINT ID_CHECKED = 40006;    // view, with an update handler that checks it

// What the shell's objects did, in order.
extern std::vector<std::string> g_log;

// Points where the shell runs out of memory (std::bad_alloc) once each, as
// a test lists them: "view" (the view's construction), "update" (its
// initial update), "paint", "timer" and "command" (ID_ALL at the view).
extern std::set<std::string> g_failAt;
void FailIfAsked(const std::string& point);

class ShellDoc : public CDocument {
protected:
    ShellDoc() = default;
    DECLARE_DYNCREATE(ShellDoc)

public:
    // Written on store; what a load read.
    static std::string s_content;
    static std::string s_read;
    void Serialize(CArchive& ar) override;
    void OnAll() { g_log.push_back("doc"); }

    DECLARE_MESSAGE_MAP()
};

class ShellView : public CView {
protected:
    ShellView() { FailIfAsked("view"); }
    DECLARE_DYNCREATE(ShellView)

public:
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(pInfo); }
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    void OnAll()
    {
        FailIfAsked("command");
        g_log.push_back("view");
    }
    void OnChecked() { g_log.push_back("checked"); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    int m_nInitialUpdates = 0;
    // Timer identifiers whose ticks repaint.
    std::vector<UINT_PTR> m_repaintingTimers;

    DECLARE_MESSAGE_MAP()
};

class ShellFrame : public CFrameWnd {
protected:
    ShellFrame() = default;
    DECLARE_DYNCREATE(ShellFrame)

public:
    void OnAll() { g_log.push_back("frame"); }

    DECLARE_MESSAGE_MAP()
};

class ShellApp : public CWinApp {
public:
    BOOL InitInstance() override;
    void OnAll() { g_log.push_back("app"); }

    DECLARE_MESSAGE_MAP()
};

// Starts the shell application on a headless backend; the process exit
// is caught.
class Harness {
public:
    explicit Harness(std::vector<std::string> args = {});
    ~Harness();

    headless::HeadlessBackend backend;
    BOOL started = FALSE;
    std::optional<int> exitStatus;

    CFrameWnd* Frame() const;
    ShellView* View() const;
    CDocument* Doc() const;
};

} // namespace shell
