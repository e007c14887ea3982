#pragma once

#include "platform/framework/Dialog.h"
#include "res/Resource.h"

// The about box: icon, version line, notice and OK, all from dialog 100.
class CAboutBox : public CDialog {
public:
    CAboutBox();

    enum { IDD = IDD_ABOUTBOX };

    // Overrides, in slot order.
    ~CAboutBox() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
