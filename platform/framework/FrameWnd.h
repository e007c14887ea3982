#pragma once

#include "platform/framework/Wnd.h"

#include <string>

struct CCreateContext;
class CDocument;
class CView;

// The frame adds the document's title to its caption.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// The main window: holds the menu and the view, routes commands.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Creates the window with the menu, accelerators and icon of resource
    // nIDResource, and through pContext its view.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView) { m_pViewActive = pView; }
    CDocument* GetActiveDocument() const;

    // Commands go to the active view (which passes them to its document),
    // then to the frame itself, then to the application.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    // The state of a menu item, asked each time a menu opens: its update
    // handler decides; without one, an item is enabled when some target on
    // the route handles its command.
    struct CommandState {
        BOOL enabled;
        int check;
    };
    CommandState QueryCommandState(UINT nID);

    // Sends the initial update to the view and shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Caption: document title, " - ", application title.
    void OnUpdateFrameTitle();
    const std::string& GetCaption() const { return m_strCaption; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();

protected:
    void PostNcDestroy() override;

    DWORD m_dwStyle = 0;
    std::string m_strCaption;

private:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    bool HasCommandHandler(UINT nID) const;

    CView* m_pViewActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
