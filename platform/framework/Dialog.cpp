/*
 * Runs a modal dialog from its resource template and passes data through the DoDataExchange hook,
 * once before the dialog shows and once more after IDOK.
 */
#include "platform/framework/Dialog.h"

#include "platform/framework/Backend.h"
#include "platform/framework/ResourceTable.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal()
{
    const res::DialogTemplate* dialog = AfxFindDialog(m_nIDHelp);
    Backend* backend = AfxGetBackend();
    if (!dialog || !backend)
        return -1;
    // Comes before the backend shows the dialog, so the outgoing exchange is done by then; its
    // result is not looked at.
    OnInitDialog();
    int result = backend->DoModal(*dialog);
    // After any result but IDOK the data is not taken back.
    if (result == IDOK)
        UpdateData(TRUE);
    return result;
}

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx;
    dx.m_bSaveAndValidate = bSaveAndValidate;
    dx.m_pDlgWnd = this;
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}
