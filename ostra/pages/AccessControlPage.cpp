/*
 * Edits a MAC access list on screen and saves it on request. m_entries holds the addresses and
 * decides which are accepted; the list box shows them dashed. Row i must stay entry i, since
 * deleting and editing go by row index. LoadStored fills both, the row handlers change both
 * together, and OnApplyButton stores the entries and hands them to the library. ApplyPolicyRule
 * decides which controls are usable after a policy change or an edit.
 */
#include "ostra/pages/AccessControlPage.h"

#include <string.h>

#include "ostra/controls/Captions.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"

namespace {

std::string Digits(const CString& text)
{
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

} // namespace

BEGIN_MESSAGE_MAP(CAccessControlPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_ACL_POLICY, OnPolicyChange)
    ON_BN_CLICKED(IDC_ACL_ADD, OnAdd)
    ON_BN_CLICKED(IDC_ACL_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_ACL_REMOVE_ALL, OnRemoveAll)
    ON_LBN_DBLCLK(IDC_ACL_LIST, OnListDoubleClick)
    ON_BN_CLICKED(IDC_ACL_MODIFY, OnModify)
    ON_BN_CLICKED(IDC_ACL_EDIT_CANCEL, OnCancel)
    ON_BN_CLICKED(IDC_ACL_APPLY, OnApplyButton)
END_MESSAGE_MAP()

void CAccessControlPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_ACL_POLICY, m_comboPolicy);
    DDX_Control(dx, IDC_ACL_LIST, m_list);
    DDX_Control(dx, IDC_ACL_MAC, m_editMac);
    DDX_Control(dx, IDC_ACL_EDIT, m_editInPlace);
    DDX_CBIndex(dx, IDC_ACL_POLICY, m_nPolicy);
    DDX_Text(dx, IDC_ACL_MAC, m_strMac);
    // DDV_MaxChars has to follow its DDX_Text directly, as a failed check returns the focus to the
    // control exchanged last.
    DDV_MaxChars(dx, m_strMac, 12);
    DDX_Text(dx, IDC_ACL_EDIT, m_strEditMac);
    DDV_MaxChars(dx, m_strEditMac, 12);
}

BOOL CAccessControlPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    UpdateData(FALSE);
    const int height = static_cast<int>(m_list.SendMessage(LB_GETITEMHEIGHT, 0));
    // Rows become half as high again: 16 pixels give 24.
    m_list.SendMessage(LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(height * 3 / 2));
    m_comboPolicy.ResetContent();
    // The order is the policy number: index 0 disables, 1 allows and 2 rejects. OnApplyButton
    // writes the index as it is.
    m_comboPolicy.AddString(g_UIStrings[IDS_DISABLE]);
    m_comboPolicy.AddString(g_UIStrings[IDS_ALLOWALL]);
    m_comboPolicy.AddString(g_UIStrings[IDS_REJECTALL]);
    LoadStored();
    ApplyPolicyRule();
    m_editMac.SetCharClass(SES_HEXADECIMAL);
    m_editInPlace.SetCharClass(SES_HEXADECIMAL);
    m_editMac.LimitText(12);
    m_editInPlace.LimitText(12);
    SetCaptions(m_hWnd, {{IDC_ACL_POLICY_LABEL, IDS_ACPOLICY}, {IDC_ACL_MAC_LABEL, IDS_MACADDR},
                    {IDC_ACL_ADD, IDS_ADD},               {IDC_ACL_DELETE, IDS_DELETE},
                    {IDC_ACL_REMOVE_ALL, IDS_REMOVEALL},  {IDC_ACL_LIST_LABEL, IDS_ACLIST},
                    {IDC_ACL_APPLY, IDS_APPLY},           {IDC_ACL_MODIFY, IDS_MODIFY},
                    {IDC_ACL_EDIT_CANCEL, IDS_CANCEL}});
    UpdateData(FALSE);
    return TRUE;
}

void CAccessControlPage::AddRow(const std::string& digits)
{
    // Appends in entry order; a sorting list box would break the match between rows and entries.
    m_list.AddString(DashedMac(digits).c_str());
}

void CAccessControlPage::LoadStored()
{
    char text[AP_ACCESS_TEXT_SIZE];
    memset(text, 0, sizeof text);
    g_ApLib.ReadAccessPolicy(text);
    m_nPolicy = static_cast<int>(ParseAccessPolicy(text, sizeof text));
    // Cleared again so that remains of the policy text are not parsed as addresses.
    memset(text, 0, sizeof text);
    g_ApLib.ReadAccessList(text);
    m_entries = AccessList::FromStoredText(text, sizeof text);
    m_list.ResetContent();
    for (size_t i = 0; i < m_entries.Count(); ++i)
        AddRow(m_entries.Entry(i));
}

void CAccessControlPage::ApplyPolicyRule()
{
    // Policy 0 greys out the controls that work on rows. The policy box and APPLY are not touched
    // here, and ADD also needs a free place in the list.
    const BOOL on = m_nPolicy != 0;
    for (int id : {IDC_ACL_MAC, IDC_ACL_LIST, IDC_ACL_DELETE, IDC_ACL_REMOVE_ALL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), on);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_ADD), on && !m_entries.Full());
}

void CAccessControlPage::OnPolicyChange()
{
    UpdateData(TRUE);
    ApplyPolicyRule();
}

void CAccessControlPage::ShowRefusal(AclRefusal refusal)
{
    // Refusals without a case of their own keep this text.
    UiText text = IDS_INVALIDMACADDR;
    switch (refusal) {
    case AclRefusal::GroupAddress:
        text = IDS_NOTACCEPTB;
        break;
    case AclRefusal::OwnAddress:
        text = IDS_NOTOWNADDR;
        break;
    case AclRefusal::Duplicate:
        text = IDS_DUPLIMAC;
        break;
    default:
        break;
    }
    MessageBox(g_UIStrings[text], g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
}

void CAccessControlPage::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    uint8_t own[6] = {};
    g_ApLib.GetMacAddrs(own);
    const std::string digits = Digits(m_strMac);
    // The entries judge first, so a refusal leaves the list box unchanged.
    AclRefusal refusal = m_entries.Add(digits, own);
    if (refusal != AclRefusal::None) {
        // Full has no case in ShowRefusal and would be reported as an invalid address.
        if (refusal != AclRefusal::Full)
            ShowRefusal(refusal);
        return;
    }
    AddRow(digits);
    if (m_entries.Full())
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_ADD), FALSE);
}

void CAccessControlPage::OnDelete()
{
    int row = m_list.GetCurSel();
    if (row < 0)
        return;
    m_list.DeleteString(static_cast<UINT>(row));
    // The same index goes from both. A place is now free, so ADD can be enabled without asking
    // Full().
    m_entries.Remove(static_cast<size_t>(row));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_ADD), TRUE);
}

void CAccessControlPage::OnRemoveAll()
{
    m_list.ResetContent();
    m_entries.Clear();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_ADD), TRUE);
}

// Switched off while a row is being edited, so that no other button can shift the rows under
// m_nEditing.
void CAccessControlPage::EnableListControls(BOOL enable)
{
    for (int id : {IDC_ACL_APPLY, IDC_ACL_POLICY, IDC_ACL_MAC, IDC_ACL_LIST, IDC_ACL_ADD, IDC_ACL_DELETE,
                   IDC_ACL_REMOVE_ALL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

void CAccessControlPage::OnListDoubleClick()
{
    int row = m_list.GetCurSel();
    if (row < 0 || static_cast<size_t>(row) >= m_entries.Count())
        return;
    m_nEditing = row;
    m_strEditMac = m_entries.Entry(static_cast<size_t>(row)).c_str();
    EnableListControls(FALSE);
    // The rectangle is in list box coordinates, but the editing controls belong to the page, so it
    // is converted by way of the screen.
    RECT item = {};
    m_list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    m_list.ClientToScreen(&item);
    ScreenToClient(&item);
    // The three controls sit side by side with one pixel between them: from item.left the edit
    // covers 0 to 89, MODIFY 91 to 145, and CANCEL starts at 147.
    const int height = item.bottom - item.top - 1;
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_ACL_EDIT), item.left, item.top, 90, height, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_ACL_MODIFY), item.left + 91, item.top, 55, height, TRUE);
    ::MoveWindow(::GetDlgItem(m_hWnd, IDC_ACL_EDIT_CANCEL), item.left + 147, item.top, 55, height, TRUE);
    for (int id : {IDC_ACL_EDIT, IDC_ACL_MODIFY, IDC_ACL_EDIT_CANCEL}) {
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
        ::SetWindowPos(::GetDlgItem(m_hWnd, id), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_ACL_EDIT));
    m_list.Invalidate();
    UpdateData(FALSE);
}

void CAccessControlPage::CloseInPlaceEditor()
{
    m_strEditMac.Empty();
    // -1 means no edit is open; OnModify and OnKillActive test for it. Enabling the other controls
    // again is left to the caller.
    m_nEditing = -1;
    for (int id : {IDC_ACL_EDIT, IDC_ACL_MODIFY, IDC_ACL_EDIT_CANCEL})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
    ::SetDlgItemTextA(m_hWnd, IDC_ACL_EDIT, "");
}

void CAccessControlPage::OnModify()
{
    if (!UpdateData(TRUE) || m_nEditing < 0)
        return;
    uint8_t own[6] = {};
    g_ApLib.GetMacAddrs(own);
    const std::string digits = Digits(m_strEditMac);
    AclRefusal refusal = m_entries.Replace(static_cast<size_t>(m_nEditing), digits, own);
    if (refusal != AclRefusal::None) {
        // The editor stays open with the typed digits so that they can be corrected.
        ShowRefusal(refusal);
        return;
    }
    const int row = m_nEditing;
    // A list box cannot change a row's text, so the row is removed and inserted again at the same
    // index, which keeps it in step with its entry.
    m_list.DeleteString(static_cast<UINT>(row));
    m_list.InsertString(row, DashedMac(digits).c_str());
    m_list.SetCurSel(row);
    CloseInPlaceEditor();
    // Everything is enabled first, then the rule takes back what it forbids. In the reverse order
    // ADD would be usable with a full list.
    EnableListControls(TRUE);
    ApplyPolicyRule();
    UpdateData(FALSE);
}

void CAccessControlPage::OnCancel()
{
    if (!m_hWnd)
        return;
    CloseInPlaceEditor();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_POLICY), TRUE);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ACL_APPLY), TRUE);
    // Covers the remaining controls; the policy box and APPLY had to be enabled by hand because
    // the rule leaves them alone.
    ApplyPolicyRule();
}

BOOL CAccessControlPage::OnKillActive()
{
    // Leaving the page drops an unfinished edit instead of saving it.
    if (m_nEditing >= 0)
        OnCancel();
    return CPropertyPage::OnKillActive();
}

void CAccessControlPage::OnApplyButton()
{
    if (!UpdateData(TRUE))
        return;
    // A policy needs at least one address: policy 1 with an empty list warns, falls back to 0, and
    // the code below still runs and writes 0.
    if (m_nPolicy != 0 && m_entries.Count() == 0) {
        MessageBox(g_UIStrings[IDS_NOACLIST], g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
        m_nPolicy = 0;
        m_comboPolicy.SetCurSel(0);
        m_list.ResetContent();
        ApplyPolicyRule();
    }
    const uint32_t policy = static_cast<uint32_t>(m_nPolicy);
    g_ApLib.WriteAccessPolicy(policy);
    // The rows are stored under policy 0 too, so disabling the policy does not discard them.
    const std::string text = m_entries.StoredText();
    g_ApLib.WriteAccessList(text.data(), static_cast<uint32_t>(text.size()));
    ApAclRecord record = m_entries.Record(policy);
    g_ApLib.Set80211ACL(&record);
}
