#include "platform/framework/Dialog.h"

#include "platform/framework/Backend.h"
#include "res/Resource.h"
#include "res/Resources.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {
const res::DialogTemplate* FindTemplate(UINT nIDTemplate)
{
    return nIDTemplate == IDD_ABOUTBOX ? &res::AboutDialog() : nullptr;
}
} // namespace

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal()
{
    const res::DialogTemplate* dialog = FindTemplate(m_nIDHelp);
    Backend* backend = AfxGetBackend();
    if (!dialog || !backend)
        return -1;
    OnInitDialog();
    int result = backend->DoModal(*dialog);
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
