/*
 * Routes message boxes to the installed backend and process exit to the installed handler, each
 * with a fallback when none is set.
 */
#include "platform/framework/Afx.h"

#include "platform/framework/Backend.h"
#include "platform/framework/ResourceTable.h"
#include "platform/framework/WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
ExitHandler g_exitHandler;
}

int AfxMessageBox(std::string_view text, UINT nType, UINT)
{
    CWinApp* app = AfxGetApp();
    std::string caption = app ? app->m_strAppName : std::string();
    if (Backend* backend = AfxGetBackend())
        return backend->MessageBox(text, caption, nType);
    // The precision bounds the output, as a string_view need not end in a null. With nobody to
    // ask, a yes/no question is answered no.
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    return (nType & MB_YESNO) ? IDNO : IDOK;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    return AfxMessageBox(AfxLoadString(nIDPrompt), nType, nIDHelp);
}

void InitCommonControls() {}

BOOL AfxOleInit() { return TRUE; }

void AfxEnableControlContainer() {}

void AfxExitProcess(int nStatus)
{
    if (g_exitHandler) {
        g_exitHandler(nStatus);
        return;
    }
    std::exit(nStatus);
}

// An empty handler brings back std::exit.
void AfxSetExitHandler(ExitHandler handler) { g_exitHandler = std::move(handler); }
