// The kit's check box and radio buttons: they answer the standard check
// messages, change their check only on the user's own click (mouse, space
// bar, BM_CLICK) before the parent hears it, keep a radio group exclusive
// and reachable by the tab key at its checked button, and move the check
// along the group with the arrow keys through the dialog manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonST.h"
#include "KitsTestIds.h"

namespace {

class CCheckOwnerDlg : public CDialog {
public:
    CCheckOwnerDlg() : CDialog(IDD_KITS_CHECKS) {}
    CButtonST box;
    CButtonST radios[3];
    // The BN_CLICKED the parent heard: the control, and its check then.
    std::vector<std::pair<int, UINT>> heard;
    int ddxRadio = -2;

    void ReadRadio()
    {
        CDataExchange dx(this, TRUE);
        DDX_Radio(&dx, IDC_RADIO, ddxRadio);
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        box.SubclassDlgItem(IDC_CHECK_BOX, this);
        for (int i = 0; i < 3; ++i)
            radios[i].SubclassDlgItem(IDC_RADIO + i, this);
        return TRUE;
    }
    void OnClicked(UINT id)
    {
        heard.emplace_back(static_cast<int>(id), IsDlgButtonChecked(static_cast<int>(id)));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCheckOwnerDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CHECK_BOX, IDC_RADIO + 2, OnClicked)
END_MESSAGE_MAP()

enum class Act {
    Click,        // BM_CLICK, as a mouse click does
    Space,        // the space bar on the focused button
    DoubleClick,  // two quick clicks (the second one a double click)
    Foreign,      // a BN_CLICKED sent to the parent by someone else
    Check,        // CheckDlgButton
    Uncheck,
    CheckRadio,   // CheckRadioButton over the group
    Down,         // the arrow keys through the dialog manager, on the focused button
    Up,
    Disable,
};

struct Step {
    Act act;
    int id;
};

const int kBox = IDC_CHECK_BOX;
const int kR0 = IDC_RADIO, kR1 = IDC_RADIO + 1, kR2 = IDC_RADIO + 2;

void Do(CCheckOwnerDlg& dlg, const Step& step)
{
    HWND item = ::GetDlgItem(dlg.m_hWnd, step.id);
    switch (step.act) {
    case Act::Click:
        ::SendMessageA(item, BM_CLICK, 0, 0);
        break;
    case Act::Space:
        ::SetFocus(item);
        ::SendMessageA(item, WM_KEYDOWN, VK_SPACE, 0x00390001);
        ::SendMessageA(item, WM_KEYUP, VK_SPACE, 0xC0390001);
        break;
    case Act::DoubleClick: {
        const LPARAM at = MAKELPARAM(2, 2);
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            ::SendMessageA(item, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        break;
    }
    case Act::Foreign:
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(step.id, BN_CLICKED), reinterpret_cast<LPARAM>(item));
        break;
    case Act::Check:
    case Act::Uncheck:
        ::CheckDlgButton(dlg.m_hWnd, step.id, step.act == Act::Check ? BST_CHECKED : BST_UNCHECKED);
        break;
    case Act::CheckRadio:
        ::CheckRadioButton(dlg.m_hWnd, kR0, kR2, step.id);
        break;
    case Act::Down:
    case Act::Up: {
        ::SetFocus(item);
        MSG msg = {};
        msg.hwnd = item;
        msg.message = WM_KEYDOWN;
        msg.wParam = step.act == Act::Down ? VK_DOWN : VK_UP;
        msg.lParam = 0x00500001;
        EXPECT_TRUE(::IsDialogMessageA(dlg.m_hWnd, &msg));
        break;
    }
    case Act::Disable:
        ::EnableWindow(item, FALSE);
        break;
    }
}

TEST(ButtonCheck, CheckBoxesAndRadioGroupsAnswerAsStandardButtons)
{
    // A radio group as the template made it: every radio button a tab stop.
    {
        CCheckOwnerDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_KITS_CHECKS));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == 0, (::GetWindowLongA(dlg.radios[i].m_hWnd, GWL_STYLE) & WS_TABSTOP) != 0) << i;
        dlg.DestroyWindow();
    }

    const struct {
        const char* name;
        std::vector<Step> steps;
        UINT box;
        UINT radios[3];
        std::vector<std::pair<int, UINT>> heard;  // what the parent heard, with the check then
        int focus;                                // the control with the focus afterwards (0: not looked at)
    } cases[] = {
        {"a click checks the box before the parent hears it", {{Act::Click, kBox}}, 1, {0, 0, 0}, {{kBox, 1}}, 0},
        {"a second click clears it", {{Act::Click, kBox}, {Act::Click, kBox}}, 0, {0, 0, 0},
         {{kBox, 1}, {kBox, 0}}, 0},
        {"the space bar clicks", {{Act::Space, kBox}}, 1, {0, 0, 0}, {{kBox, 1}}, kBox},
        {"a quick second click is a click", {{Act::DoubleClick, kBox}}, 0, {0, 0, 0}, {{kBox, 1}, {kBox, 0}}, 0},
        {"a notification from elsewhere changes nothing", {{Act::Check, kBox}, {Act::Foreign, kBox}}, 1,
         {0, 0, 0}, {{kBox, 1}}, 0},
        {"CheckDlgButton sets and clears without a notification", {{Act::Check, kBox}, {Act::Uncheck, kBox},
         {Act::Check, kR2}}, 0, {0, 0, 1}, {}, 0},
        {"a click checks one radio and clears its group", {{Act::Click, kR0}, {Act::Click, kR2}}, 0, {0, 0, 1},
         {{kR0, 1}, {kR2, 1}}, 0},
        {"a click on the checked radio keeps it", {{Act::Click, kR1}, {Act::Click, kR1}}, 0, {0, 1, 0},
         {{kR1, 1}, {kR1, 1}}, 0},
        {"a radio does not touch the check box", {{Act::Click, kBox}, {Act::Click, kR1}}, 1, {0, 1, 0},
         {{kBox, 1}, {kR1, 1}}, 0},
        {"CheckRadioButton", {{Act::Click, kR0}, {Act::CheckRadio, kR1}}, 0, {0, 1, 0}, {{kR0, 1}}, 0},
        {"a notification from elsewhere leaves the group", {{Act::CheckRadio, kR0}, {Act::Foreign, kR2}}, 0,
         {1, 0, 0}, {{kR2, 0}}, 0},
        {"the down arrow moves focus and check", {{Act::CheckRadio, kR0}, {Act::Down, kR0}}, 0, {0, 1, 0},
         {{kR1, 1}}, kR1},
        {"past the last radio the first", {{Act::CheckRadio, kR2}, {Act::Down, kR2}}, 0, {1, 0, 0}, {{kR0, 1}}, kR0},
        {"the up arrow goes back round", {{Act::CheckRadio, kR0}, {Act::Up, kR0}}, 0, {0, 0, 1}, {{kR2, 1}}, kR2},
        {"a disabled radio is stepped over", {{Act::Disable, kR1}, {Act::CheckRadio, kR0}, {Act::Down, kR0}}, 0,
         {0, 0, 1}, {{kR2, 1}}, kR2},
        {"the space bar checks a radio", {{Act::Space, kR1}}, 0, {0, 1, 0}, {{kR1, 1}}, kR1},
    };
    // One dialog, shown once (showing a window takes Wine a while), set back
    // before each case: nothing checked, everything enabled, nothing heard.
    CCheckOwnerDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS_CHECKS));
    dlg.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dlg.m_hWnd);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : {kBox, kR0, kR1, kR2}) {
            ::CheckDlgButton(dlg.m_hWnd, id, BST_UNCHECKED);
            ::EnableWindow(::GetDlgItem(dlg.m_hWnd, id), TRUE);
        }
        ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_AFTER_GROUP));
        dlg.heard.clear();
        for (const Step& step : c.steps)
            Do(dlg, step);
        EXPECT_EQ(c.box, ::IsDlgButtonChecked(dlg.m_hWnd, kBox));
        EXPECT_EQ(static_cast<int>(c.box), dlg.box.GetCheck());
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.radios[i], ::SendDlgItemMessageA(dlg.m_hWnd, IDC_RADIO + i, BM_GETCHECK, 0, 0)) << i;
            if (c.radios[i])
                checked = i;
        }
        EXPECT_EQ(c.heard, dlg.heard);
        if (c.focus) {
            EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, c.focus), ::GetFocus());
        }
        // The data exchange reads the checked radio's place; the tab key
        // reaches the group there (at the first while none is checked).
        dlg.ReadRadio();
        EXPECT_EQ(checked, dlg.ddxRadio);
        const int stop = checked >= 0 ? checked : 0;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == stop, (::GetWindowLongA(::GetDlgItem(dlg.m_hWnd, IDC_RADIO + i), GWL_STYLE) & WS_TABSTOP) != 0)
                << i;
        EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_RADIO + stop), ::GetNextDlgTabItem(dlg.m_hWnd, dlg.box.m_hWnd, FALSE));
    }
    dlg.DestroyWindow();
}

// Setting the check from the page writes the data exchange's value back.
TEST(ButtonCheck, DataExchangeWritesTheGroupAndTheBox)
{
    CCheckOwnerDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS_CHECKS));
    for (int value : {2, 0, -1}) {
        SCOPED_TRACE(value);
        CDataExchange dx(&dlg, FALSE);
        int radio = value;
        DDX_Radio(&dx, IDC_RADIO, radio);
        int check = value == 2 ? 1 : 0;
        DDX_Check(&dx, IDC_CHECK_BOX, check);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == value ? 1 : 0, dlg.radios[i].GetCheck()) << i;
        EXPECT_EQ(value == 2 ? 1 : 0, dlg.box.GetCheck());
        EXPECT_TRUE(dlg.heard.empty());
    }
    dlg.DestroyWindow();
}

// A caption as tall as its check box or radio shows whole: its descenders are
// drawn, not cut by a margin above and below.
TEST(ButtonCheck, ACaptionAsTallAsItsButtonShowsItsDescenders)
{
    CCheckOwnerDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS_CHECKS));
    dlg.ShowWindow(SW_SHOW);
    for (CButtonST* button : {&dlg.box, &dlg.radios[0]}) {
        const HWND item = button->m_hWnd;
        ::SetWindowTextA(item, "gjpqy gjpqy");
        TEXTMETRICA tm = {};
        HDC measure = ::GetDC(item);
        HGDIOBJ old = ::SelectObject(measure, reinterpret_cast<HFONT>(::SendMessageA(item, WM_GETFONT, 0, 0)));
        ::GetTextMetricsA(measure, &tm);
        ::SelectObject(measure, old);
        ::ReleaseDC(item, measure);
        ::SetWindowPos(item, nullptr, 0, 0, 160, tm.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

        HDC dc = ::GetDC(item);
        const COLORREF background = ::GetPixel(dc, 159, 0);
        int ink = 0;
        for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
            for (int x = 20; x < 150; ++x)
                ink += ::GetPixel(dc, x, y) != background;
        ::ReleaseDC(item, dc);
        EXPECT_GT(ink, 0) << "no descender drawn at a height of " << tm.tmHeight;
    }
    dlg.DestroyWindow();
}

}  // namespace
