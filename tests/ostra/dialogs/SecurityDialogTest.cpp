// The security dialog in-process: its rows, its refusals and the block it
// hands back on OK.
#include <gtest/gtest.h>

#include <string.h>

#include "ostra/dialogs/AuthSecuDlg.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "tests/ostra/library/OstraWorld.h"

using namespace ostratest;

namespace {

// Runs a real CAuthSecuDlg under a small owner window. A test fills a block, calls Open, works the
// controls through window messages and presses OK, then reads the result from dialog_.m_Block. The
// dialog is a member and outlives its window, so its fields can still be read after closing.
class SecurityDialog : public OstraWindows {
protected:
    // The block must be in place before Create, because the dialog already reads it while opening:
    // a rekey interval of 0 is reported at that point.
    void Open(const ApSecurityConfig& block)
    {
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "ostra test owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        dialog_.m_Block = block;
        ASSERT_TRUE(dialog_.Create(IDD_AUTH_SECU, &parent_));
    }
    void TearDown() override
    {
        // A test may have closed the dialog itself, hence the handle checks. The dialog goes
        // before its owner, and both before the base class cleans up.
        if (dialog_.m_hWnd)
            dialog_.DestroyWindow();
        if (parent_.m_hWnd)
            parent_.DestroyWindow();
        OstraWindows::TearDown();
    }
    static ApSecurityConfig Block(uint32_t auth, uint32_t encryption)
    {
        ApSecurityConfig b;
        memset(&b, 0, sizeof b);
        b.AuthenMode = auth;
        b.EncryStatus = encryption;
        // An interval of 0 would be refused, so a usable one is set for the tests that are about
        // something else.
        b.nRekeyInterval = 60;
        return b;
    }
    std::vector<DWORD> Rows(int id)
    {
        // Reads the code stored with each row, not its text, so the expected lists do not depend
        // on the language.
        std::vector<DWORD> rows;
        HWND combo = ::GetDlgItem(dialog_.m_hWnd, id);
        for (int i = 0; i < static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i)
            rows.push_back(static_cast<DWORD>(::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        return rows;
    }
    // OK, answering a refusal; the refusal's text, or "" when OK went through.
    std::string PressOk()
    {
        // Has to stand before the click, since a refusal's message box comes up while the click is
        // handled.
        MessageBoxAnswer box;
        Click(dialog_.m_hWnd, IDOK);
        ::Sleep(0);
        // An accepted OK hides the dialog and a refused one leaves it visible. The dialog must
        // therefore be shown before this is called, or a refusal would read as accepted.
        return dialog_.IsWindowVisible() ? box.Text() : std::string();
    }

    CWnd parent_;
    CAuthSecuDlg dialog_;
};

} // namespace

TEST_F(SecurityDialog, PreSharedKeyLengths)
{
    Open(Block(7, 6));
    dialog_.ShowWindow(SW_SHOW);
    struct Case {
        std::string key;
        bool accepted;
    } cases[] = {
        {std::string(7, 'k'), false},
        {std::string(8, 'k'), true},
        {std::string(63, 'k'), true},
        {std::string(63, 'a') + "g", false},  // 64 characters must be hexadecimal
        {std::string(32, 'a') + std::string(32, 'F'), true},
    };
    for (const Case& c : cases) {
        // The accepted case before this one hid the dialog, so it is shown again for each key.
        dialog_.ShowWindow(SW_SHOW);
        ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_PSK, c.key.c_str());
        std::string refusal = PressOk();
        // One text stands for all bad keys: too short, or 64 characters with one that is not a hex
        // digit.
        EXPECT_EQ(c.accepted ? "" : g_UIStrings.Text(IDS_MSGPSKKEYINVALID), refusal) << c.key;
        if (c.accepted) {
            EXPECT_EQ(c.key.size(), dialog_.m_Block.nPskLen);
            EXPECT_EQ(0, memcmp(dialog_.m_Block.Psk, c.key.data(), c.key.size()));
        }
    }
}

TEST_F(SecurityDialog, WepKeysAreCheckedWhenUsedAndNamedByNumber)
{
    ApSecurityConfig b = Block(0, 0);
    b.nDefaultKeyIndex = 2;  // key 3, empty
    // Format 1 makes key 2 an ASCII key; the zeroed formats leave the others hexadecimal.
    b.KeyFormat[1] = 1;
    Open(b);
    dialog_.ShowWindow(SW_SHOW);
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY1, "0123456789");
    // Key 1 is good, but the default key is index 2 and empty, so OK is refused. Keys 2 and 4 are
    // empty as well and raise nothing, as an empty key is only an error when it is the default
    // one.
    EXPECT_EQ("Hex WEP key 3 must be 10 or 26 hexadecimal digits.", PressOk());
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY3, "abcdefabcd");
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY2, "Secret");  // ASCII, 6 characters
    // Key 2 is not the default, but it is checked once it holds text: 6 characters are neither 5
    // nor 13.
    EXPECT_EQ("Ascii WEP key 2 must be 5 or 13 characters long.", PressOk());
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY2, "SeCrT");
    EXPECT_EQ("", PressOk());
    EXPECT_STREQ("SeCrT", dialog_.m_Block.WepKey[1]);  // ASCII keeps its case
    EXPECT_STREQ("abcdefabcd", dialog_.m_Block.WepKey[2]);
    EXPECT_EQ(2u, dialog_.m_Block.nDefaultKeyIndex);
}

TEST_F(SecurityDialog, Wpa2ClearsTheWepKeysAndTheRekeyUnitToggles)
{
    ApSecurityConfig b = Block(0, 0);
    // A key present at opening, so that the empty one after OK shows it was cleared.
    strcpy(b.WepKey[0], "0123456789");
    Open(b);
    EXPECT_EQ(g_UIStrings.Text(IDS_10Seconds), ItemText(dialog_.m_hWnd, IDC_SEC_REKEY_UNIT));
    // One click moves the unit from 10 seconds to packets; nRekeyMethod comes back as 1 for it
    // below.
    Click(dialog_.m_hWnd, IDC_SEC_REKEY_UNIT);
    EXPECT_EQ(g_UIStrings.Text(IDS_KPackets), ItemText(dialog_.m_hWnd, IDC_SEC_REKEY_UNIT));
    std::vector<DWORD> auth = Rows(IDC_SEC_AUTH);
    ASSERT_EQ((std::vector<DWORD>{0, 1, 4, 7, 9}), auth);
    // Row 3 of the list just read is code 7. Choosing it refills the encryption list and disables
    // the WEP key field.
    SelectRow(dialog_.m_hWnd, IDC_SEC_AUTH, 3);
    EXPECT_EQ((std::vector<DWORD>{4, 6, 8}), Rows(IDC_SEC_ENCRYPT));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog_.m_hWnd, IDC_SEC_KEY1)));
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_PSK, "a long enough key");
    dialog_.ShowWindow(SW_SHOW);
    EXPECT_EQ("", PressOk());
    EXPECT_EQ(7u, dialog_.m_Block.AuthenMode);
    EXPECT_EQ(1u, dialog_.m_Block.nRekeyMethod);
    EXPECT_EQ(0, dialog_.m_Block.WepKey[0][0]);
}

TEST_F(SecurityDialog, RekeyIntervalMustBeAboveZero)
{
    ApSecurityConfig b = Block(7, 6);
    // The key is valid, so the interval is the only ground for a refusal. Its length goes in
    // nPskLen.
    memcpy(b.Psk, "long enough", 11);
    b.nPskLen = 11;
    b.nRekeyInterval = 0;
    // Kept outside the block so the text outlives the box, which is gone before PressOk sets up
    // its own.
    std::string first;
    {
        MessageBoxAnswer box;  // already when the dialog opens
        Open(b);
        first = box.Text();
    }
    EXPECT_EQ(g_UIStrings.Text(IDS_GROUPREKEY_ERR), first);
    dialog_.ShowWindow(SW_SHOW);
    // The opening message corrected nothing: the interval is still 0 and OK refuses it again. An
    // empty field is refused in the same way.
    EXPECT_EQ(g_UIStrings.Text(IDS_GROUPREKEY_ERR), PressOk());
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_REKEY, "");
    EXPECT_EQ(g_UIStrings.Text(IDS_GROUPREKEY_ERR), PressOk());
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_REKEY, "3600");
    EXPECT_EQ("", PressOk());
    EXPECT_EQ(3600u, dialog_.m_Block.nRekeyInterval);
}

TEST_F(SecurityDialog, ProhibitedCiphersOnAnHtAdapter)
{
    ApSettings s;
    s.m_bAllowTKIPonHT = 0;
    s.m_bAllowWEPonHT = 0;
    // The settings must be in use before Open, because the rows are filled from them.
    g_ApLib.UseSettings(s);
    Open(Block(4, 6));
    // Code 1 is missing compared with the full list 0, 1, 4, 7, 9, and encryption shrinks to the
    // single row 6.
    EXPECT_EQ((std::vector<DWORD>{0, 4, 7, 9}), Rows(IDC_SEC_AUTH));
    EXPECT_EQ((std::vector<DWORD>{6}), Rows(IDC_SEC_ENCRYPT));
    // Code 0 stays in the list, but with WEP prohibited it offers only encryption 1.
    SelectRow(dialog_.m_hWnd, IDC_SEC_AUTH, 0);
    EXPECT_EQ((std::vector<DWORD>{1}), Rows(IDC_SEC_ENCRYPT));
}

TEST_F(SecurityDialog, TheTypedKeysGoBackInTheBlockOnlyAndNoneStayInTheDialog)
{
    ApSecurityConfig b = Block(0, 0);  // open with WEP: every key is read
    // This key is not typed: it comes in with the block and must come back unchanged after OK.
    memcpy(b.RadiusKey, "radius-secret", 13);
    Open(b);
    dialog_.ShowWindow(SW_SHOW);
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY1, "0123456789");
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_PSK, "pass phrase 1");
    EXPECT_EQ("", PressOk());
    EXPECT_STREQ("0123456789", dialog_.m_Block.WepKey[0]);
    EXPECT_STREQ("radius-secret", dialog_.m_Block.RadiusKey);
    // The texts are references to the dialog's members, so the same table shows their current
    // state in both loops, after OK and after closing.
    struct Held {
        const char* what;
        const CString& text;
    } held[] = {{"pre-shared key", dialog_.m_strPsk},   {"RADIUS key", dialog_.m_strRadiusKey},
                {"WEP key 1", dialog_.m_strWepKey[0]},  {"WEP key 2", dialog_.m_strWepKey[1]},
                {"WEP key 3", dialog_.m_strWepKey[2]},  {"WEP key 4", dialog_.m_strWepKey[3]}};
    for (const Held& h : held)
        EXPECT_TRUE(h.text.IsEmpty()) << h.what << " after OK";

    // Cancelled or closed: the typed keys go as well.
    dialog_.DestroyWindow();
    ASSERT_TRUE(dialog_.Create(IDD_AUTH_SECU, &parent_));
    ::SetDlgItemTextA(dialog_.m_hWnd, IDC_SEC_KEY2, "abcdefabcd");
    // Copies the typed text from the control into the member. The check after it proves there was
    // a key to clear, so the last loop cannot pass merely because nothing was read.
    dialog_.UpdateData(TRUE);
    EXPECT_FALSE(dialog_.m_strWepKey[1].IsEmpty());
    dialog_.DestroyWindow();
    for (const Held& h : held)
        EXPECT_TRUE(h.text.IsEmpty()) << h.what << " after closing";
}
