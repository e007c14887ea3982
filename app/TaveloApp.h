#pragma once

#include "platform/framework/WinApp.h"

// The application: starts the framework with one single-document template.
class CTaveloApp : public CWinApp {
public:
    CTaveloApp();

    // Overrides, in slot order.
    ~CTaveloApp() override;
    BOOL InitInstance() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CTaveloApp theApp;
