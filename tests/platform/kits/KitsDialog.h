// The dialog that hosts the kits' controls in their tests.
#pragma once

#include "afxwin.h"

#include "ComboBoxSuper.h"
#include "KitsTestIds.h"
#include "QuickList.h"
#include "ShadeButtonST.h"
#include "SmartEdit.h"

class CKitsDlg : public CDialog {
public:
    CKitsDlg() : CDialog(IDD_KITS) {}
    CComboBoxSuper combo;
    CSmartEdit smart;
    CQuickList list;
    CShadeButtonST shade;
    // Counts every cell request; a test can compare it only with a lower bound, since the list may
    // ask for one cell more than once.
    int cellRequests = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_COMBO, combo);
        DDX_Control(dx, IDC_SMART, smart);
        DDX_Control(dx, IDC_LIST, list);
        DDX_Control(dx, IDC_SHADE, shade);
    }
    // The list passes a pointer to its item data in lParam, and the text is written straight into
    // it, so row 2, column 1 reads "row 2 col 1".
    LRESULT OnGetListItem(WPARAM, LPARAM lParam)
    {
        auto* data = reinterpret_cast<CQuickList::CListItemData*>(lParam);
        ++cellRequests;
        data->m_text.Format("row %d col %d", data->m_item, data->m_subItem);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
