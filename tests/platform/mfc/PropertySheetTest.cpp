// Property sheets: pages created on demand and told when they become active,
// pages added and removed while the sheet is open, a modeless sheet that
// goes away when cancelled.
#include <gtest/gtest.h>

#include "afxwin.h"

#include "MfcTestIds.h"

namespace {

// Counts creation apart from activation: OnInitDialog runs once for each window made, while
// OnSetActive runs whenever the page comes to the front.
class CCountingPage : public CPropertyPage {
public:
    explicit CCountingPage(UINT id) : CPropertyPage(id) {}
    int activations = 0;
    int inits = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++inits;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override
    {
        ++activations;
        return CPropertyPage::OnSetActive();
    }
};

void PumpSheetMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Lets dialogs and sheets take their keyboard messages first; only what they leave is
        // translated and dispatched.
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

TEST(PropSheet, PagesComeUpWhenShownAndFollowTheActiveTab)
{
    // Declared before the sheet, so the pages are destroyed after it; the sheet works with
    // pointers to them.
    CCountingPage one(IDD_PAGE_ONE), two(IDD_PAGE_TWO);
    CPropertySheet sheet("Sheet");
    // Leaves out the Apply button.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&one);
    sheet.AddPage(&two);
    ASSERT_TRUE(sheet.Create());
    PumpSheetMessages();
    EXPECT_EQ(1, one.inits);
    EXPECT_EQ(1, one.activations);
    // The second page has no window until it is first shown; SetActivePage below creates and
    // activates it in one call.
    EXPECT_EQ(0, two.inits);
    EXPECT_EQ(&one, sheet.GetActivePage());

    EXPECT_TRUE(sheet.SetActivePage(&two));
    EXPECT_EQ(1, two.inits);
    EXPECT_EQ(1, two.activations);
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_TRUE(two.IsWindow());

    sheet.GetTabControl()->SetItemText(1, "Second");
    char title[32] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    item.cchTextMax = sizeof title;
    // Asks the tab control by raw message, so the title comes from the control itself and not from
    // the wrapper that set it.
    sheet.GetTabControl()->SendMessage(TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ("Second", title);
    sheet.DestroyWindow();
}

TEST(PropSheet, PagesAddedAndRemovedWhileOpen)
{
    CCountingPage one(IDD_PAGE_ONE), two(IDD_PAGE_TWO);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create());
    // The sheet is already open, so the new page needs a tab as well as a place in the page list;
    // both counts are checked.
    sheet.AddPage(&two);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(2, sheet.GetTabControl()->GetItemCount());
    sheet.RemovePage(&two);
    EXPECT_EQ(1, sheet.GetPageCount());
    EXPECT_EQ(1, sheet.GetTabControl()->GetItemCount());
    // -1 means that the page is not in the sheet.
    EXPECT_EQ(-1, sheet.GetPageIndex(&two));
    sheet.DestroyWindow();
}

TEST(PropSheet, ModelessSheetGoesAwayWhenCancelled)
{
    CCountingPage one(IDD_PAGE_ONE);
    CPropertySheet sheet("Sheet");
    sheet.AddPage(&one);
    ASSERT_TRUE(sheet.Create());
    PumpSheetMessages();
    // Presses Cancel as a user would. The queue is pumped afterwards because a modeless sheet may
    // be destroyed only when its loop comes round.
    sheet.SendMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
    PumpSheetMessages();
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    EXPECT_EQ(nullptr, one.m_hWnd);
}

} // namespace
