/*
 * Shows a caller's adapter records in a combo box and turns the user's pick into a record index.
 * ChooseAdapter sets the list before DoModal, because OnInitDialog reads it to fill the rows.
 * ShowAdapter copies one record into the four texts, first for row 0 and then on each selection
 * change. A row number is used directly as a record index, so rows must stay in the list's order.
 */
#include "AdapterChoice.h"

#include <string.h>

CString AdapterField(const char* field, size_t size)
{
    // strnlen stops at size, so a field without a terminator is read no further than its end.
    return CString(field, static_cast<int>(strnlen(field, size)));
}

#define ADAPTER_TEXT(adapter, field) AdapterField((adapter).field, sizeof (adapter).field)

void CSelCardDlg::SetAdapterList(const VdAdapterList* list, int count)
{
    m_pList = list;
    m_nCount = 0;
    // The smaller count wins: a list claiming 10 records in a buffer of 4 gives 4.
    if (list && count > 0)
        m_nCount = list->Count < static_cast<uint32_t>(count) ? static_cast<int>(list->Count) : count;
    m_nSelected = 0;
}

void CSelCardDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, static_cast<int>(m_look.comboId), m_comboAdapter);
}

BOOL CSelCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_look.okText)
        SetDlgItemText(IDOK, m_look.okText);
    if (m_look.cancelText)
        SetDlgItemText(IDCANCEL, m_look.cancelText);
    m_comboAdapter.SetColumnCount(1);
    m_comboAdapter.SetColumnWidth(0, 200);
    if (m_nCount == 0)
        return FALSE;
    for (int i = 0; i < m_nCount; ++i)
        m_comboAdapter.AddString(ADAPTER_TEXT(m_pList->Adapters[i], Name));
    // Called directly because setting the selection from code sends no CBN_SELCHANGE.
    ShowAdapter(0);
    m_comboAdapter.SetCurSel(0);
    return TRUE;
}

void CSelCardDlg::ShowAdapter(int index)
{
    if (index < 0 || index >= m_nCount)
        return;
    const VdAdapterInfo& a = m_pList->Adapters[index];
    const CString texts[4] = {ADAPTER_TEXT(a, Name), ADAPTER_TEXT(a, HardwareId), ADAPTER_TEXT(a, Location),
                              ADAPTER_TEXT(a, Manufacturer)};
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(static_cast<int>(m_look.textIds[i]), texts[i]);
}

BOOL CSelCardDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == m_look.comboId) {
        ShowAdapter(m_comboAdapter.GetCurSel());
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSelCardDlg::OnOK()
{
    const int selected = m_comboAdapter.GetCurSel();
    // Read while the combo box still exists; no selection (-1) becomes row 0.
    m_nSelected = selected >= 0 && selected < m_nCount ? selected : 0;
    CDialog::OnOK();
}

int ChooseAdapter(const AdapterChoiceLook& look, const VdAdapterList& list, int count)
{
    CSelCardDlg choice(look);
    choice.SetAdapterList(&list, count);
    const int chosen = choice.DoModal() == IDOK ? choice.GetSelectedIndex() : 0;
    return chosen >= 0 && chosen < count ? chosen : 0;
}
