#include "Lumio2008Dlg.h"

#include "LumioMessages.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CLumio2008Dlg, CResizeDlg)
    // WM_USER+1 and +2 are DM_SETDEFID and DM_REPOSITION to a dialog's
    // default procedure: posted to this window they stop here.
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnNivexMessage)
    ON_MESSAGE(NIVRM_CONNECT_START, OnNivexMessage)
END_MESSAGE_MAP()

CLumio2008Dlg::~CLumio2008Dlg()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

BOOL CLumio2008Dlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    m_hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME), IMAGE_ICON, 0, 0,
                                              LR_DEFAULTCOLOR | LR_DEFAULTSIZE));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}
