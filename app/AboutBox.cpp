/*
 * Hands the dialog's number to CDialog and leaves the behaviour to it.
 */
#include "app/AboutBox.h"

CAboutBox::CAboutBox() : CDialog(IDD, nullptr) {}

CAboutBox::~CAboutBox() = default;

void CAboutBox::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
