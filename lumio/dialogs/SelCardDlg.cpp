/*
 * Fills the combo from the adapter list, shows the texts of the selected record and keeps the
 * index the user confirms. SetAdapterList has to come before the dialog opens, since the combo is
 * filled once, in OnInitDialog. Later selection changes read the same records again, so the list
 * must outlive the dialog.
 */
#include "SelCardDlg.h"

#include <string.h>

#include "LanguageTable.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CSelCardDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SELCARD_COMBO, OnSelChange)
END_MESSAGE_MAP()

CString AdapterField(const char* field, size_t size)
{
    return CString(field, static_cast<int>(strnlen(field, size)));
}

#define ADAPTER_TEXT(adapter, field) AdapterField((adapter).field, sizeof (adapter).field)

void CSelCardDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SELCARD_COMBO, m_comboAdapter);
}

// A stated count above the capacity is cut to it, and one that turns negative as an int counts as
// 0; the loops and index checks here rely on this bound.
int CSelCardDlg::AdapterCount() const
{
    if (!m_pList)
        return 0;
    int count = static_cast<int>(m_pList->Count);
    return count < 0 ? 0 : count > m_nCapacity ? m_nCapacity : count;
}

BOOL CSelCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDOK, g_LangTable[IDS_OK]);
    SetDlgItemText(IDCANCEL, g_LangTable[IDS_CANCEL]);
    m_comboAdapter.SetColumnCount(1);
    m_comboAdapter.SetColumnWidth(0, 200);
    if (AdapterCount() == 0)
        return FALSE;
    for (int i = 0; i < AdapterCount(); ++i)
        m_comboAdapter.AddString(ADAPTER_TEXT(m_pList->Adapters[i], Name));
    // SetCurSel sends no selection-change notification, so the first record's texts are filled in
    // directly.
    ShowAdapter(0);
    m_comboAdapter.SetCurSel(0);
    return TRUE;
}

void CSelCardDlg::ShowAdapter(int index)
{
    if (index < 0 || index >= AdapterCount())
        return;
    const VdAdapterInfo& a = m_pList->Adapters[index];
    SetDlgItemText(IDC_SELCARD_NAME, ADAPTER_TEXT(a, Name));
    SetDlgItemText(IDC_SELCARD_HWID, ADAPTER_TEXT(a, HardwareId));
    SetDlgItemText(IDC_SELCARD_LOCATION, ADAPTER_TEXT(a, Location));
    SetDlgItemText(IDC_SELCARD_MAKER, ADAPTER_TEXT(a, Manufacturer));
}

void CSelCardDlg::OnSelChange()
{
    ShowAdapter(m_comboAdapter.GetCurSel());
}

void CSelCardDlg::OnOK()
{
    int selected = m_comboAdapter.GetCurSel();
    // With nothing selected GetCurSel gives -1, which falls back to index 0.
    m_nSelected = selected >= 0 && selected < AdapterCount() ? selected : 0;
    CDialog::OnOK();
}
