/*
 * Runs the tab on which a client certificate is picked: it lists a store into a four-column combo,
 * keeps the pick as a copy in m_SelectedCert and shows its texts in four static fields. A listing
 * and a click in the combo both end in Choose, which treats a combo row as an index into m_certs,
 * so the combo has to keep the order of the listing. The members hold the state and
 * RefreshControls moves it to or from the controls; a handler reads the controls first, because
 * the later steps write the members back over them.
 */
#include "lumio/panels/eap/PageClientCertificationDlg.h"

#include "nivex/include/ProfileValues.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageClientCertificationDlg, CLumioPage)
    ON_BN_CLICKED(IDC_CCERT_USE, OnUse)
    ON_CBN_SELCHANGE(IDC_CCERT_LIST, OnSelectionChanged)
    ON_CBN_DROPDOWN(IDC_CCERT_LIST, FitDroppedList)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

bool Vista()
{
    return g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
}

void Enable(HWND dialog, int id, bool on)
{
    ::EnableWindow(::GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void Show(HWND dialog, int id, bool shown)
{
    ::ShowWindow(::GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

BOOL CPageClientCertificationDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_CCERT_USE, IDS_CLIENTCER);
    SetControlText(IDC_CCERT_SOURCE, IDS_CERT_DLG_USE_CERT_ON_MACHINE);
    SetControlText(IDC_CCERT_SOURCE + 1, IDS_CERT_DLG_USE_CERT_ON_SMART_CARD);
    const int labels[] = {IDS_ISSUETO, IDS_ISSUEBY, IDS_EXPIREON, IDS_FRIENDLYNAME};
    for (int i = 0; i < 4; ++i)
        SetControlText(IDC_CCERT_LABEL + i, labels[i]);
    // The combo is attached before its columns are set up, and the columns before FitDroppedList,
    // which adds up their widths.
    m_combo.SubclassDlgItem(IDC_CCERT_LIST, this);
    m_combo.SetColumnCount(4);
    const int widths[] = {100, 150, 80, 70};
    for (int i = 0; i < 4; ++i)
        m_combo.SetColumnWidth(i, widths[i]);
    FitDroppedList();
    const bool vista = Vista();
    // From Vista on the two source buttons are shown and the use box is hidden, since the EAP
    // method then decides about the certificate; before Vista it is the other way round.
    Show(m_hWnd, IDC_CCERT_SOURCE, vista);
    Show(m_hWnd, IDC_CCERT_SOURCE + 1, vista);
    Show(m_hWnd, IDC_CCERT_USE, !vista);
    // A tab made after its choice was set lists the store for it.
    if (m_bUseClientCert == 1 || m_SelectedCert.hashLength > 0)
        FillCertificates();
    // Covers the case where no store was listed above; FillCertificates would have refreshed the
    // controls itself.
    RefreshControls(false);
    return TRUE;
}

// The dropped list as wide as its columns, but inside the dialog the tab
// sits in (measured as it drops: the tab may have moved since it was made).
void CPageClientCertificationDlg::FitDroppedList()
{
    // The row texts lose the width of a scroll bar, so it is added to the columns: 100 + 150 + 80
    // + 70 is 400, and a 17 pixel bar makes 417.
    int columns = ::GetSystemMetrics(SM_CXVSCROLL);
    for (int i = 0; i < m_combo.GetColumnCount(); ++i)
        columns += m_combo.GetColumnWidth(i);
    CRect box, dialog;
    m_combo.GetWindowRect(&box);
    HWND root = ::GetAncestor(m_hWnd, GA_ROOT);
    ::GetClientRect(root, &dialog);
    ::MapWindowPoints(root, nullptr, reinterpret_cast<POINT*>(&dialog), 2);
    m_combo.SetDroppedWidth(static_cast<UINT>(CertListDroppedWidth(box.Width(), columns, dialog.right - box.left)));
}

void CPageClientCertificationDlg::OnDestroy()
{
    // The entries go back with the window. Release sets its count to 0, so the call from the
    // list's destructor later frees nothing twice.
    m_certs.Release();
    CLumioPage::OnDestroy();
}

void CPageClientCertificationDlg::RefreshControls(bool read)
{
    // Before the window exists the members alone carry the state; OnInitDialog puts them on the
    // controls.
    if (!m_hWnd)
        return;
    if (read) {
        m_bUseClientCert = ::IsDlgButtonChecked(m_hWnd, IDC_CCERT_USE) == BST_CHECKED ? 1 : 0;
        // Only the smart card button is asked: if it is not checked, the source is this computer
        // (0).
        m_nCredentialSource = ::IsDlgButtonChecked(m_hWnd, IDC_CCERT_SOURCE + 1) == BST_CHECKED ? 1 : 0;
        return;
    }
    ::CheckDlgButton(m_hWnd, IDC_CCERT_USE, m_bUseClientCert ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_CCERT_SOURCE, m_nCredentialSource ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_CCERT_SOURCE + 1, m_nCredentialSource ? BST_CHECKED : BST_UNCHECKED);
    const CString* texts[] = {&m_strIssuedTo, &m_strIssuedBy, &m_strExpiry, &m_strFriendlyName};
    for (int i = 0; i < 4; ++i)
        ::SetDlgItemTextA(m_hWnd, IDC_CCERT_TEXT + i, *texts[i]);
}

void CPageClientCertificationDlg::FillCertificates()
{
    m_certs.Fill();
    // Without a combo the store has been listed, but the choice is neither made nor cleared.
    // OnInitDialog comes back here and finds the listing still current.
    if (!m_combo.m_hWnd)
        return;
    m_combo.ResetContent();
    for (int i = 0; i < m_certs.Count(); ++i) {
        const VdCertEntry& e = m_certs.At(i);
        const int row = m_combo.AddString(CertFieldText(e.Subject));
        m_combo.SetItemText(row, 1, CertFieldText(e.Issuer));
        m_combo.SetItemText(row, 2, CertFieldText(e.ExpiryDate));
        m_combo.SetItemText(row, 3, CertFriendlyName(e.FriendlyName));
    }
    if (m_certs.Count() == 0) {
        ClearChoice();
        return;
    }
    // A certificate once chosen stays chosen while it is listed.
    const int kept = FindCertByHash(m_certs.Entries(), m_certs.Count(), m_SelectedCert.hash, m_SelectedCert.hashLength);
    // If the kept hash is at index 3, row 3 is chosen again; if it is not listed, row 0 takes its
    // place and the earlier choice is overwritten.
    Choose(kept >= 0 ? kept : 0);
}

void CPageClientCertificationDlg::Choose(int row)
{
    // A combo without a selection reports -1, which ends here as no choice, as does every row of
    // an empty listing.
    if (row < 0 || row >= m_certs.Count()) {
        ClearChoice();
        return;
    }
    if (m_combo.m_hWnd)
        m_combo.SetCurSel(row);
    // The choice has to outlast the listing, whose entries are freed by the next reading of the
    // store or by LetGoOfNivex.
    m_SelectedCert = ChosenOf(m_certs.At(row));
    m_strIssuedTo = m_SelectedCert.subject;
    m_strIssuedBy = m_SelectedCert.issuer;
    m_strExpiry = m_SelectedCert.expiry;
    m_strFriendlyName = m_SelectedCert.friendlyName;
    RefreshControls(false);
}

void CPageClientCertificationDlg::ClearChoice()
{
    ClearChosenCert(m_SelectedCert);
    m_strIssuedTo.Empty();
    m_strIssuedBy.Empty();
    m_strExpiry.Empty();
    m_strFriendlyName.Empty();
    if (m_combo.m_hWnd)
        m_combo.SetCurSel(-1);
    RefreshControls(false);
}

// Searches only what m_certs holds at the moment and does not list the store, so a call before
// FillCertificates clears the choice.
void CPageClientCertificationDlg::ChooseByHash(const uint8_t* hash, int length)
{
    Choose(FindCertByHash(m_certs.Entries(), m_certs.Count(), hash, length));
}

void CPageClientCertificationDlg::OnSelectionChanged()
{
    // Choose ends by writing the members onto the controls; without this read a source button
    // clicked since the last read would jump back.
    RefreshControls(true);
    Choose(m_combo.GetCurSel());
}

void CPageClientCertificationDlg::EnableCertificateChoice(bool on)
{
    if (!m_hWnd)
        return;
    if (Vista()) {
        m_bUseClientCert = on ? 1 : 0;
        ::CheckDlgButton(m_hWnd, IDC_CCERT_USE, on ? BST_CHECKED : BST_UNCHECKED);
        for (int id : {IDC_CCERT_LIST, IDC_CCERT_SOURCE, IDC_CCERT_SOURCE + 1})
            Enable(m_hWnd, id, on);
        // Only the rows go: m_SelectedCert and the texts stay, so a later FillCertificates can
        // find the same certificate by its hash.
        if (!on && m_combo.m_hWnd)
            m_combo.ResetContent();
        return;
    }
    Enable(m_hWnd, IDC_CCERT_LIST, on);
    for (int i = 0; i < 4; ++i) {
        Enable(m_hWnd, IDC_CCERT_LABEL + i, on);
        Enable(m_hWnd, IDC_CCERT_TEXT + i, on);
    }
}

void CPageClientCertificationDlg::ApplyCertificateChoice(int method, int tunnelCode)
{
    // From Vista on EAP-TLS needs the certificate, and PEAP does only with the TLS inner code;
    // PEAP with another inner code turns the choice off. Before Vista the stored use flag decides.
    const bool on = Vista() ? method == VD_EAP_TLS || (method == VD_EAP_PEAP && tunnelCode == VD_TUNNEL_TLS)
                            : m_bUseClientCert == 1;
    if (on)
        FillCertificates();
    EnableCertificateChoice(on);
    // EnableCertificateChoice may have changed the use flag, so the controls are written after it.
    RefreshControls(false);
}

void CPageClientCertificationDlg::EnableUseCheck(bool on)
{
    Enable(m_hWnd, IDC_CCERT_USE, on);
}

void CPageClientCertificationDlg::OnUse()
{
    RefreshControls(true);
    // The list is filled before it is enabled; clearing the box keeps the rows and the choice and
    // only disables the controls.
    if (m_bUseClientCert == 1)
        FillCertificates();
    EnableCertificateChoice(m_bUseClientCert == 1);
}

// Greys the captions and texts by the use flag. From Vista on EnableCertificateChoice returns
// before it reaches them, so they follow the flag at the next showing of the tab.
void CPageClientCertificationDlg::ApplyStatics()
{
    const bool on = m_bUseClientCert == 1;
    for (int i = 0; i < 4; ++i) {
        Enable(m_hWnd, IDC_CCERT_LABEL + i, on);
        Enable(m_hWnd, IDC_CCERT_TEXT + i, on);
    }
}

void CPageClientCertificationDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (show) {
        ::CheckDlgButton(m_hWnd, IDC_CCERT_USE, m_bUseClientCert ? BST_CHECKED : BST_UNCHECKED);
        ApplyStatics();
    }
}
