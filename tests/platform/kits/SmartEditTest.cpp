// The character-class edit: what it accepts by class, and its tip.
#include <gtest/gtest.h>

#include "KitsDialog.h"

namespace {

TEST(SmartEdit, CharacterClasses)
{
    struct {
        WORD cls;
        const char* accepted;
        const char* refused;
    } cases[] = {
        {SES_NUMBERS, "0123456789", "-aAfFxg ."},
        {SES_SIGNED, "0123456789-", "aAx+ ."},
        {SES_HEXADECIMAL, "0123456789abcdefABCDEF", "gGxX- "},
        {SES_ALL, "0aZ -~!", ""},
    };
    for (const auto& k : cases) {
        for (const char* p = k.accepted; *p; ++p)
            EXPECT_TRUE(SmartEditAccepts(k.cls, *p)) << k.cls << " '" << *p << "'";
        for (const char* p = k.refused; *p; ++p)
            EXPECT_FALSE(SmartEditAccepts(k.cls, *p)) << k.cls << " '" << *p << "'";
    }
}

TEST(SmartEdit, TypedCharactersAreFilteredAndTheTipShows)
{
    CKitsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    dlg.smart.SetCharClass(SES_HEXADECIMAL);
    for (const char* p = "0aXg9F"; *p; ++p)
        dlg.smart.SendMessage(WM_CHAR, static_cast<unsigned char>(*p), 1);
    EXPECT_STREQ("0a9F", dlg.smart.GetWindowText());

    dlg.smart.ShowTip("Key must be hexadecimal");
    EXPECT_TRUE(dlg.smart.GetTip().IsWindowVisible());
    EXPECT_STREQ("Key must be hexadecimal", dlg.smart.GetTip().GetText());
    // The tip belongs to the edit's window: no taskbar button of its own.
    HWND tip = dlg.smart.GetTip().m_hWnd;
    EXPECT_EQ(dlg.m_hWnd, ::GetWindow(tip, GW_OWNER));
    EXPECT_NE(0, ::GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(0, ::GetWindowLongA(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Its window text is the tip's, for readers from outside.
    char text[64] = "";
    ::GetWindowTextA(tip, text, sizeof text);
    EXPECT_STREQ("Key must be hexadecimal", text);
    dlg.smart.GetTip().Hide();
    EXPECT_FALSE(::IsWindowVisible(tip));
    // The tip goes with its edit, while the dialog that owns it stays.
    dlg.smart.ShowTip("Key must be hexadecimal");
    dlg.smart.DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip));
    dlg.DestroyWindow();
}

// Whatever activates the tip (the system choosing a window to activate when
// another goes, a focus call), the focus goes back to its edit: a tip never
// keeps the focus or the activation.
TEST(SmartEdit, AnActivatedTipGivesTheFocusBackToItsEdit)
{
    CKitsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS));
    dlg.ShowWindow(SW_SHOW);
    dlg.smart.ShowTip("Key must be hexadecimal");
    const HWND tip = dlg.smart.GetTip().m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(tip));
    for (const bool activate : {true, false}) {
        SCOPED_TRACE(activate ? "activated" : "focused");
        if (activate)
            ::SetActiveWindow(tip);
        else
            ::SetFocus(tip);
        EXPECT_EQ(dlg.smart.m_hWnd, ::GetFocus());
        EXPECT_NE(tip, ::GetActiveWindow());
        EXPECT_TRUE(::IsWindowVisible(tip));
    }
    dlg.DestroyWindow();
}

} // namespace
