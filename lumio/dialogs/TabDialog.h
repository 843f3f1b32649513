// CTabDialog: the page host. An invisible child dialog (template 142) that
// owns pages (child dialogs) with their tab buttons, and extra buttons
// without a page whose clicks it hands to its own parent. A tab button's
// click shows its page alone and marks the button selected; buttons are
// told apart by window, never by identifier (two may share one). A click the
// program sends (without the press) switches the pages the same way, and the
// keyboard's focus never stays in the page it hides: it goes to the shown
// page's button, as the press takes it there.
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

private:
    // Where the keyboard's focus is, as a page switch sees it: in a page
    // other than the one to be shown, in the window's active state or kept
    // for its next activation, or anywhere else.
    enum FocusPlace { FOCUS_ELSEWHERE, FOCUS_IN_HIDDEN_PAGE, FOCUS_KEPT_IN_HIDDEN_PAGE };
    FocusPlace FocusInPagesBut(const CDialog* shown) const;
    void BringFocusInSight(FocusPlace focus, CDialog* shown, CShadeButtonST* button);
};
