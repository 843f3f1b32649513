/*
 * Fills the TID choice and the peer list when the dialog opens, and on OK turns the two choices
 * into m_nTid and m_Mac. The rows come from the derived class through one call of PeerTexts, so
 * the list is a snapshot of that moment. A refusal returns before either value is stored and
 * before CDialog::OnOK, which keeps the dialog open.
 */
#include "ostra/dialogs/BlockAckPeerDlg.h"

#include <stdlib.h>
#include <string.h>

#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"

void CBlockAckPeerDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_BAD_LIST, m_listPeers);
}

BOOL CBlockAckPeerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    SetDlgItemText(IDC_BAD_TID_LABEL, g_UIStrings[IDS_ADD_BLOCKACK_TID]);
    SetDlgItemText(IDC_BAD_LIST_LABEL, g_UIStrings[IDS_ADD_BLOCKACK_AVAIL_BSSID]);
    SetDlgItemText(IDOK, g_UIStrings[IDS_ADD_BLOCKACK_CONFIRM]);
    SetDlgItemText(IDCANCEL, g_UIStrings[IDS_ADD_BLOCKACK_CANCEL]);
    HWND tid = ::GetDlgItem(m_hWnd, IDC_BAD_TID);
    for (int i = 0; i < 8; ++i)
        ::SendMessageA(tid, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    ::SendMessageA(tid, CB_SETCURSEL, 0, 0);
    m_listPeers.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    RECT r;
    m_listPeers.GetClientRect(&r);
    m_listPeers.InsertColumn(0, "BSSID", LVCFMT_LEFT, (r.right - r.left) * 9 / 10);
    int row = 0;
    for (const std::string& peer : PeerTexts())
        m_listPeers.InsertItem(row++, peer.c_str());
    // The first peer is selected so that OK works without a click; an empty list has no selection
    // and OK refuses.
    if (row > 0)
        m_listPeers.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return TRUE;
}

void CBlockAckPeerDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int row = m_listPeers.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        MessageBox(g_UIStrings[IDS_ADD_BLOCKACK_BSSID_ERR_MSG], g_UIStrings[IDS_TESKAROMSG],
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString tid;
    GetDlgItemText(IDC_BAD_TID, tid);
    m_nTid = atoi(tid);
    char text[128];
    memset(text, 0, sizeof text);
    // Cuts the row's text to at most 127 characters and a terminating zero.
    lstrcpynA(text, m_listPeers.GetItemText(row, 0), sizeof text);
    g_ApLib.ConvertMACStrToByte(text, m_Mac);
    CDialog::OnOK();
}
