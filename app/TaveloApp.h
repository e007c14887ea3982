#pragma once

#include "platform/framework/WinApp.h"

// The application: starts the framework with one single-document template.
class CTaveloApp : public CWinApp {
public:
    CTaveloApp();

    // The key under the current user's software settings that the
    // framework keeps the application's settings in (SetRegistryKey).
    static constexpr const char* kRegistryKey = "アプリケーション ウィザードで生成されたローカル アプリケーション";

    // Overrides, in slot order.
    ~CTaveloApp() override;
    BOOL InitInstance() override;

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CTaveloApp theApp;
