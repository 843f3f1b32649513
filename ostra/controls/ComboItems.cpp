/*
 * Finds, adds and selects combo box rows by the code kept as their item data, so callers need not
 * know row numbers. Selection falls back to row 0 when no row carries the code.
 */
#include "ostra/controls/ComboItems.h"

DWORD ComboGetItemData(const CComboBox& combo, int row, DWORD* out)
{
    // The range test keeps the control's error value from being returned as data.
    DWORD data = row >= 0 && row < combo.GetCount() ? static_cast<DWORD>(combo.GetItemData(row)) : 0;
    if (out)
        *out = data;
    return data;
}

int ComboFindItemData(const CComboBox& combo, DWORD value)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<DWORD>(combo.GetItemData(i)) == value)
            return i;
    return -1;
}

int ComboAddItem(CComboBox& combo, const char* text, DWORD data)
{
    int row = combo.AddString(text);
    if (row >= 0)
        combo.SetItemData(row, data);
    return row;
}

void ComboSelectItemData(CComboBox& combo, DWORD value)
{
    int row = ComboFindItemData(combo, value);
    combo.SetCurSel(row >= 0 ? row : 0);
}

DWORD ComboSelectedItemData(const CComboBox& combo)
{
    int row = combo.GetCurSel();
    return ComboGetItemData(combo, row >= 0 ? row : 0, nullptr);
}
