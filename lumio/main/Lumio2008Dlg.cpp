#include "Lumio2008Dlg.h"

#include "LumioMessages.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CLumio2008Dlg, CResizeDlg)
    // WM_USER+1 and +2 are DM_SETDEFID and DM_REPOSITION to a dialog's
    // default procedure: posted to this window they stop here.
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnNivexMessage)
    ON_MESSAGE(NIVRM_RADIO_ON, OnNivexMessage)
    ON_MESSAGE(WM_VD_INVALID_IDPW, OnInvalidIdpw)
    ON_MESSAGE(WM_VD_AUTH_STATUS, OnAuthStatus)
    ON_MESSAGE(WM_VD_CONNECT_REQUEST, OnForwardToHidden)
END_MESSAGE_MAP()

CLumio2008Dlg::~CLumio2008Dlg()
{
    SecureZeroMemory(&m_ReentryProfile, sizeof m_ReentryProfile);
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
    // The re-entry panel fills the lower frame when it is shown.
    m_dlgInvalidIdpw.m_pProfile = &m_ReentryProfile;
    if (m_dlgInvalidIdpw.Create(CInvalidIDPW::IDD, this)) {
        RECT frame = {};
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_MAIN_LOWER_FRAME), &frame);
        ScreenToClient(&frame);
        m_dlgInvalidIdpw.MoveWindow(&frame);
        m_dlgInvalidIdpw.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

const _ACTION_DATA* CLumio2008Dlg::PendingRequest(int)
{
    return nullptr;
}

LRESULT CLumio2008Dlg::OnInvalidIdpw(WPARAM wParam, LPARAM)
{
    if (!m_dlgInvalidIdpw.m_hWnd)
        return 0;
    if (wParam == 8) {
        m_dlgInvalidIdpw.ShowWindow(SW_SHOW);
        m_dlgInvalidIdpw.BringWindowToTop();
    } else {
        m_dlgInvalidIdpw.ShowWindow(SW_HIDE);
    }
    return 0;
}

LRESULT CLumio2008Dlg::OnForwardToHidden(WPARAM wParam, LPARAM lParam)
{
    // Connect requests of the pages are the hidden window's.
    if (CWnd* owner = GetOwner())
        return owner->SendMessage(WM_VD_CONNECT_REQUEST, wParam, lParam);
    return 0;
}
