// Small helpers for combo boxes whose rows carry a code as item data.
#pragma once

#include "platform/mfc/afxwin.h"

// Stores and returns the item data of a row (0 for a row outside the list).
DWORD ComboGetItemData(const CComboBox& combo, int row, DWORD* out);
// The first row whose item data equals value, or -1.
int ComboFindItemData(const CComboBox& combo, DWORD value);
// Adds the text and sets its item data; the row.
int ComboAddItem(CComboBox& combo, const char* text, DWORD data);
// Selects the row whose item data equals value, else the first row.
void ComboSelectItemData(CComboBox& combo, DWORD value);
// The item data of the selected row, or of the first row when none is.
DWORD ComboSelectedItemData(const CComboBox& combo);
