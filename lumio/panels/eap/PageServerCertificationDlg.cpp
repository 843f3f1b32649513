/*
 * Lets the user decide whether the server's certificate is checked, against which root authority
 * and with which name rule. The members hold the choices, RefreshControls carries them to and from
 * the controls, and ApplyServerCertChoice lists the authorities and enables the fields when
 * checking is on. Each way of picking an authority ends in Choose, which keeps m_SelectedCa and
 * the list row in step. Callers that choose by hash must fill the list first, because the search
 * covers the listed certificates.
 */
#include "lumio/panels/eap/PageServerCertificationDlg.h"

#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageServerCertificationDlg, CLumioPage)
    ON_BN_CLICKED(IDC_SCERT_USE, OnUse)
    ON_CBN_SELCHANGE(IDC_SCERT_LIST, OnSelectionChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

const char kAnyTrustedCa[] = "- Any Trusted CA -";

}  // namespace

BOOL CPageServerCertificationDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_SCERT_USE, IDS_CASERVER);
    SetControlText(IDC_SCERT_INTERMEDIATE, IDS_ALLOWINTER);
    SetControlText(IDC_SCERT_NAME_LABEL, IDS_SERVERNAMEBE);
    SetControlText(IDC_SCERT_RULE, IDS_SERVERMATCH);
    SetControlText(IDC_SCERT_RULE + 1, IDS_DONAIMEND);
    ::SendDlgItemMessageA(m_hWnd, IDC_SCERT_NAME, EM_LIMITTEXT, sizeof(VdProfile::ServerName) - 1, 0);
    // From Vista on, the intermediate box and both name-rule radios are hidden, but their members
    // are still read and written.
    if (g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA)
        for (int id : {IDC_SCERT_INTERMEDIATE, IDC_SCERT_RULE, IDC_SCERT_RULE + 1})
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    ApplyServerCertChoice();
    return TRUE;
}

void CPageServerCertificationDlg::OnDestroy()
{
    // The certificates are released before the base class handles the end of the window.
    m_cas.Release();
    CLumioPage::OnDestroy();
}

void CPageServerCertificationDlg::RefreshControls(bool read)
{
    if (!m_hWnd)
        return;
    if (read) {
        m_bUseServerCert = ::IsDlgButtonChecked(m_hWnd, IDC_SCERT_USE) == BST_CHECKED ? 1 : 0;
        m_bAllowIntermediate = ::IsDlgButtonChecked(m_hWnd, IDC_SCERT_INTERMEDIATE) == BST_CHECKED ? 1 : 0;
        m_nNameRule = ::IsDlgButtonChecked(m_hWnd, IDC_SCERT_RULE + 1) == BST_CHECKED ? 1 : 0;
        GetDlgItemText(IDC_SCERT_NAME, m_strServerName);
        return;
    }
    ::CheckDlgButton(m_hWnd, IDC_SCERT_USE, m_bUseServerCert ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SCERT_INTERMEDIATE, m_bAllowIntermediate ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SCERT_RULE, m_nNameRule == 1 ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SCERT_RULE + 1, m_nNameRule == 1 ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextA(m_hWnd, IDC_SCERT_NAME, m_strServerName);
}

void CPageServerCertificationDlg::FillCertificateAuthorities()
{
    m_cas.Fill();
    if (m_hWnd) {
        ::SendDlgItemMessageA(m_hWnd, IDC_SCERT_LIST, CB_RESETCONTENT, 0, 0);
        ::SendDlgItemMessageA(m_hWnd, IDC_SCERT_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kAnyTrustedCa));
        // Entries are added in store order behind the fixed first row, and Choose relies on that:
        // entry 0 must be row 1, entry 1 row 2.
        for (int i = 0; i < m_cas.Count(); ++i) {
            const CString subject = CertFieldText(m_cas.At(i).Subject);
            ::SendDlgItemMessageA(m_hWnd, IDC_SCERT_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(subject.GetString()));
        }
    }
    // This runs without a window too, so a profile's authority can be resolved before the tab is
    // made. A search without a match gives -1, and adding 1 turns it into row 0.
    const int kept = FindCertByHash(m_cas.Entries(), m_cas.Count(), m_SelectedCa.hash, m_SelectedCa.hashLength);
    Choose(kept + 1);
}

void CPageServerCertificationDlg::Choose(int row)
{
    // Row 3 takes entry 2. A row outside the list, such as the -1 of an empty selection, clears
    // the choice and becomes row 0.
    if (row >= 1 && row <= m_cas.Count()) {
        m_SelectedCa = ChosenOf(m_cas.At(row - 1));
    } else {
        ClearChosenCert(m_SelectedCa);
        row = 0;
    }
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_SCERT_LIST, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void CPageServerCertificationDlg::ClearChoice()
{
    Choose(0);
}

void CPageServerCertificationDlg::ChooseByHash(const uint8_t* hash, int length)
{
    Choose(FindCertByHash(m_cas.Entries(), m_cas.Count(), hash, length) + 1);
}

void CPageServerCertificationDlg::OnSelectionChanged()
{
    // The other controls are read first, so a server name just typed is in its member.
    RefreshControls(true);
    Choose(static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_SCERT_LIST, CB_GETCURSEL, 0, 0)));
}

void CPageServerCertificationDlg::EnableControls(bool on)
{
    for (int id : {IDC_SCERT_INTERMEDIATE, IDC_SCERT_RULE, IDC_SCERT_RULE + 1, IDC_SCERT_LIST, IDC_SCERT_NAME_LABEL,
                   IDC_SCERT_NAME})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), on ? TRUE : FALSE);
}

void CPageServerCertificationDlg::ApplyServerCertChoice()
{
    if (!m_hWnd)
        return;
    RefreshControls(false);
    // The store is read when checking is on, so a profile without it costs no listing.
    if (m_bUseServerCert == 1)
        FillCertificateAuthorities();
    EnableControls(m_bUseServerCert == 1);
    RefreshControls(false);
}

void CPageServerCertificationDlg::OnUse()
{
    RefreshControls(true);
    ApplyServerCertChoice();
}
