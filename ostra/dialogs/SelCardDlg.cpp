/*
 * Lists a caller's adapters by name and shows four texts of the selected one. SetAdapterList has
 * to run before the dialog opens and keeps just the pointer, so the list must outlive the dialog.
 * Combo indexes serve directly as adapter indexes, which needs the rows to stay in list order.
 */
#include "SelCardDlg.h"

#include <string.h>

#include "resource.h"

namespace {

// A fixed-size text of the record, which need not be terminated.
CString Field(const char* text, size_t size)
{
    return CString(text, static_cast<int>(strnlen(text, size)));
}

} // namespace

BEGIN_MESSAGE_MAP(CSelCardDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SELCARD_COMBO, OnSelChange)
END_MESSAGE_MAP()

void CSelCardDlg::SetAdapterList(const VdAdapterList* list, int count)
{
    m_pList = list;
    // A null list or a negative count becomes 0, the value the later guards test before m_pList is
    // read.
    m_nCount = list && count > 0 ? count : 0;
    m_nSelected = 0;
}

void CSelCardDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_SELCARD_COMBO, m_comboAdapter);
}

BOOL CSelCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_comboAdapter.SetColumnCount(1);
    m_comboAdapter.SetColumnWidth(0, 200);
    if (m_nCount == 0)
        return FALSE;
    for (int i = 0; i < m_nCount; ++i)
        m_comboAdapter.AddString(Field(m_pList->Adapters[i].Name, sizeof m_pList->Adapters[i].Name));
    // SetCurSel sends no CBN_SELCHANGE, so the first adapter's texts are filled in here.
    ShowAdapter(0);
    m_comboAdapter.SetCurSel(0);
    return TRUE;
}

void CSelCardDlg::ShowAdapter(int index)
{
    if (index < 0 || index >= m_nCount)
        return;
    const VdAdapterInfo& a = m_pList->Adapters[index];
    SetDlgItemText(IDC_SELCARD_NAME, Field(a.Name, sizeof a.Name));
    SetDlgItemText(IDC_SELCARD_HWID, Field(a.HardwareId, sizeof a.HardwareId));
    SetDlgItemText(IDC_SELCARD_LOCATION, Field(a.Location, sizeof a.Location));
    SetDlgItemText(IDC_SELCARD_MAKER, Field(a.Manufacturer, sizeof a.Manufacturer));
}

void CSelCardDlg::OnSelChange()
{
    ShowAdapter(m_comboAdapter.GetCurSel());
}

void CSelCardDlg::OnOK()
{
    int selected = m_comboAdapter.GetCurSel();
    // No selection gives -1 and falls back to 0, as does an empty list.
    m_nSelected = selected >= 0 && selected < m_nCount ? selected : 0;
    CDialog::OnOK();
}
