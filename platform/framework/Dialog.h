#pragma once

#include "platform/framework/Wnd.h"

class CDataExchange {
public:
    BOOL m_bSaveAndValidate = FALSE;
    CWnd* m_pDlgWnd = nullptr;
};

// A modal dialog built from a dialog resource.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Returns IDOK or IDCANCEL, or -1 when the template does not exist.
    virtual int DoModal();
    virtual BOOL OnInitDialog();
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDHelp;
    CWnd* m_pParentWnd;
};
