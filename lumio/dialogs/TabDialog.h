// CTabDialog: the page host. An invisible child dialog (template 142) that
// owns pages (child dialogs) with their tab buttons, and extra buttons
// without a page whose clicks it hands to its own parent. A tab button's
// click shows its page alone and marks the button selected; buttons are
// told apart by window, never by identifier (two may share one).
#pragma once

#include "platform/mfc/afxwin.h"

#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/resources/resource.h"
#include "platform/kits/ShadeButtonST.h"

class CTabDialog : public CResizeDlg {
public:
    enum { IDD = IDD_TABDIALOG };
    explicit CTabDialog(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}

    BOOL AddPage(CDialog* page, CShadeButtonST* button);
    BOOL AddButton(CShadeButtonST* button);
    // Moves every page into the rectangle and shows the current one.
    void PlacePages(RECT rect, int current) { MovePages(rect, current); }
    void MovePages(RECT rect, int current);
    void HideAllPages();
    void ResetButtons();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The Tab key walks the buttons as they are seen: the shown buttons,
    // left to right, come first among the host's windows (before the pages).
    void OrderButtonsAsSeen();

    CMap<int, int, CDialog*, CDialog*> m_mapPages{10};
    CMap<int, int, CShadeButtonST*, CShadeButtonST*> m_mapButtons{10};
    CMap<int, int, CShadeButtonST*, CShadeButtonST*> m_mapExtraButtons{10};
    int m_nPages = 0;
    int m_nExtraButtons = 0;
};
