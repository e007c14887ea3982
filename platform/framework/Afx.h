#pragma once

#include "platform/gdi/Types.h"

#include <functional>
#include <string_view>

// Framework-wide services: message boxes, the system initialisations the
// application asks for, and the process exit.

int AfxMessageBox(std::string_view text, UINT nType = 0, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = UINT(-1));

// Nothing to initialise on this platform; they report success.
void InitCommonControls();
BOOL AfxOleInit();
void AfxEnableControlContainer();

// Ends the process with nStatus through std::exit, or through the handler
// that tests install to observe the exit (a handler that returns lets the
// caller carry on).
void AfxExitProcess(int nStatus);
using ExitHandler = std::function<void(int nStatus)>;
void AfxSetExitHandler(ExitHandler handler);
