// The extended access-point page and the SSID-and-key dialog: the stored
// settings shown, the channels offered, APPLY storing and starting the
// hosted network with what was typed, the checks of SSID and key, the
// show-password rule, and the dialog's proposal and record.
#include "tests/lumio/pages/CcxExtApFixture.h"

#include <string.h>

#include "lumio/resources/CcxExtApIds.h"
#include "lumio/panels/ExtAPMACTableDlg.h"
#include "lumio/extap/ExtAPSsidPWDlg.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/PageExtAPDlg.h"
#include "lumio/resources/PageIds.h"
#include "tests/support/KitControls.h"

namespace {

// The string is built from the pointer and the stored length, not up to a zero byte, so bytes left
// behind by an earlier, longer SSID do not show, and a wrong SsidLength makes the comparison fail.
std::string SsidOf(const VdExtApConfig& c)
{
    return std::string(reinterpret_cast<const char*>(c.Ssid), c.SsidLength);
}
// As with the SSID, PskLength decides where the key ends. The refusal test below compares a
// 64-character key this way, so the count must be right to the last character.
std::string KeyOf(const VdExtApConfig& c)
{
    return std::string(reinterpret_cast<const char*>(c.Psk), c.PskLength);
}

} // namespace

TEST_F(CcxExtApPage, ExtApApplyStartsTheHostedNetworkWithTheTypedSettings)
{
    // This refers to the script's own record, so the settings must be filled in before Recreate
    // makes the dialog that shows them. The SSID and key are copied without a terminator; their
    // lengths say where they end.
    VdExtApConfig& stored = g_script.extApConfig;
    memcpy(stored.Ssid, "Share", 5);
    stored.SsidLength = 5;
    memcpy(stored.Psk, "old key here", 12);
    stored.PskLength = 12;
    stored.Channel = 11;
    stored.MaxNumOfClient = 8;
    const uint8_t ip[4] = {192, 168, 137, 1};
    memcpy(stored.NetConfig.IpAddress, ip, 4);
    g_script.channels = {1, 6, 11, 34, 36, 38, 40, 42, 44, 46, 48};
    g_script.opMode = 1;
    Recreate(4, 12);
    ShowPage(PAGE_EXTAP);
    CPageExtAPDlg& page = *dlg->PageOf<CPageExtAPDlg>();
    EXPECT_TRUE(Visible(dlg->PanelOf<CExtAPMACTableDlg>()));
    EXPECT_EQ("Share", Text(&page, IDC_EXTAP_SSID));
    EXPECT_EQ("8", Text(&page, IDC_EXTAP_CLIENTS));
    EXPECT_EQ("192.168.137.1", Text(&page, IDC_EXTAP_IP));
    EXPECT_EQ("WPA2-PSK", Text(&page, IDC_EXTAP_AUTH));
    EXPECT_EQ("AES", Text(&page, IDC_EXTAP_ENCRYPTION));
    EXPECT_EQ("11", Text(&page, IDC_EXTAP_CHANNEL));
    EXPECT_TRUE(Visible(&page, IDC_EXTAP_CHANNEL));
    // The channel selector is the kit's owner-drawn combo box.
    EXPECT_TRUE(testsupport::IsKit<CComboBoxSuper>(&page, IDC_EXTAP_CHANNEL));
    EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(page.m_hWnd, IDC_EXTAP_CHANNEL), GWL_STYLE) & CBS_OWNERDRAWFIXED);
    // Eleven scripted channels come down to seven: 34, 38, 42 and 46 are left out. The selector's
    // index 1, chosen below, is therefore channel 6, the number expected in the record after
    // APPLY.
    EXPECT_EQ((std::vector<uint32_t>{1, 6, 11, 36, 40, 44, 48}), page.m_Channels);

    SetText(&page, IDC_EXTAP_SSID, "Lumio Share");
    SetText(&page, IDC_EXTAP_KEY, "shared secret");
    SetText(&page, IDC_EXTAP_CLIENTS, "5");
    ::SendDlgItemMessageA(page.m_hWnd, IDC_EXTAP_CHANNEL, CB_SETCURSEL, 1, 0);
    Click(&page, IDC_EXTAP_APPLY);
    ASSERT_EQ(1u, g_script.extApWritten.size());
    ASSERT_EQ(1u, g_script.extApSetups.size());
    // This refers into the script's vector. The second APPLY below appends to that vector and may
    // move its storage, so c must not be read after it.
    const VdExtApConfig& c = g_script.extApSetups[0];
    // The comparison is byte for byte, so the record stored and the one the hosted network starts
    // with must agree in the fields the page does not edit here as well.
    EXPECT_EQ(0, memcmp(&c, &g_script.extApWritten[0], sizeof c));
    EXPECT_EQ("Lumio Share", SsidOf(c));
    EXPECT_EQ("shared secret", KeyOf(c));
    EXPECT_EQ(6u, c.Channel);
    EXPECT_EQ(5u, c.MaxNumOfClient);

    // A hosted network that does not start is reported.
    g_script.extApSetupResult = 0;
    // The start is still attempted, so the second setup is counted below although it fails. The
    // failure reaches the user through exactly one message box.
    const std::vector<std::string> boxes = Boxes([&] { Click(&page, IDC_EXTAP_APPLY); });
    EXPECT_EQ(std::vector<std::string>{g_LangTable[IDS_MSG_SWITCH_APCLIENT_MODE_FAIL]}, boxes);
    EXPECT_EQ(2u, g_script.extApSetups.size());

    // Leaving the page puts the link status back.
    ShowPage(PAGE_PROFILE);
    EXPECT_FALSE(Visible(dlg->PanelOf<CExtAPMACTableDlg>()));
}

TEST_F(CcxExtApPage, ExtApRefusesAnEmptySsidAndAnUnusableKey)
{
    g_script.channels = {1, 6, 11};
    g_script.extApConfig.Channel = 165;  // not offered: the first one is
    g_script.opMode = 0;
    Recreate(4, 12);
    ShowPage(PAGE_EXTAP);
    CPageExtAPDlg& page = *dlg->PageOf<CPageExtAPDlg>();
    // With opMode 0 the selector and its label are hidden, but the selector is still filled.
    // Channel 165 is not among 1, 6 and 11, so it falls back to 1, and that hidden choice is what
    // APPLY stores.
    EXPECT_FALSE(Visible(&page, IDC_EXTAP_CHANNEL));
    EXPECT_FALSE(Visible(&page, IDC_EXTAP_CHANNEL_LABEL));
    EXPECT_EQ("1", Text(&page, IDC_EXTAP_CHANNEL));

    // At 64 characters a key has to be hexadecimal to its last digit: this one fails on its final
    // g, while 64 times F passes. At 63 characters the tilde is accepted, so other characters are
    // allowed there.
    std::string bad64(64, 'a');
    bad64[63] = 'g';
    struct Row {
        const char* ssid;
        std::string key;
        const char* clients;
        int box;  // the language slot shown, -1 none
        bool stored;
    };
    // The rows sit on both sides of the limits: 7 characters of key are refused and 63 pass, 0 and
    // 33 clients are refused and 1 and 32 pass. A refused client number shows no box, so the
    // unchanged counts below are its sole evidence.
    const Row rows[] = {
        {"", "12345678", "20", IDS_ADHOCINPUTSSID, false},
        {"Share", "1234567", "20", IDS_MSGPSKKEYINVALID, false},
        {"Share", bad64, "20", IDS_MSGPSKKEYINVALID, false},
        {"Share", "12345678", "33", -1, false},
        {"Share", "12345678", "0", -1, false},
        {"Share", std::string(64, 'F'), "32", -1, true},
        {"Share", std::string(63, '~'), "1", -1, true},
    };
    size_t stored = 0;
    for (const Row& r : rows) {
        SetText(&page, IDC_EXTAP_SSID, r.ssid);
        SetText(&page, IDC_EXTAP_KEY, r.key.c_str());
        SetText(&page, IDC_EXTAP_CLIENTS, r.clients);
        const std::vector<std::string> boxes = Boxes([&] { Click(&page, IDC_EXTAP_APPLY); });
        if (r.box >= 0)
            EXPECT_EQ(std::vector<std::string>{g_LangTable[r.box]}, boxes) << r.key;
        else
            EXPECT_TRUE(boxes.empty()) << r.key;
        stored += r.stored ? 1 : 0;
        // The running count proves that a refused row neither stored nor started anything. As an
        // ASSERT it also guards the back() calls below, which need a setup to be there.
        ASSERT_EQ(stored, g_script.extApWritten.size()) << r.key;
        ASSERT_EQ(stored, g_script.extApSetups.size()) << r.key;
        if (r.stored) {
            EXPECT_EQ(r.key, KeyOf(g_script.extApSetups.back()));
            EXPECT_EQ(1u, g_script.extApSetups.back().Channel);  // the hidden selector's
        }
    }
}

TEST_F(CcxExtApPage, ExtApKeyIsShownOnlyWhereTheSettingAllowsIt)
{
    for (int allowed : {0, 1}) {
        g_WlanApi.m_bShowPassword = allowed;
        Recreate(4, 12);
        CPageExtAPDlg& page = *dlg->PageOf<CPageExtAPDlg>();
        HWND key = ::GetDlgItem(page.m_hWnd, IDC_EXTAP_KEY);
        // The page's tab is not clicked in this test. Visible reads the control's own style bit,
        // so the answer does not depend on whether the page around it is shown.
        EXPECT_EQ(allowed == 1, Visible(&page, IDC_EXTAP_SHOW_KEY));
        EXPECT_EQ('*', ::SendMessageA(key, EM_GETPASSWORDCHAR, 0, 0));
        if (allowed) {
            Click(&page, IDC_EXTAP_SHOW_KEY);
            EXPECT_EQ(0, ::SendMessageA(key, EM_GETPASSWORDCHAR, 0, 0));
            Click(&page, IDC_EXTAP_SHOW_KEY);
            EXPECT_EQ('*', ::SendMessageA(key, EM_GETPASSWORDCHAR, 0, 0));
        }
    }
    g_WlanApi.m_bShowPassword = 0;
}

namespace {

// Answers the dialog once it shows: types the texts and presses the button.
struct DialogAnswer {
    // Null leaves the proposed SSID in its box, which is how the test gets the proposal itself
    // stored.
    const char* ssid;
    const char* key;
    // The button to press; AnswerWindow sets it to 0 once the answer is given. RetypeKey sets it
    // again to have the same dialog answered a second time.
    int button;
    std::string proposed;
    std::vector<std::string> boxes;
};
std::vector<DialogAnswer> g_answers;

BOOL CALLBACK AnswerWindow(HWND window, LPARAM)
{
    // An answered message box is hidden at once, so this check keeps the next tick from recording
    // its text again before the posted OK has closed it.
    if (!::IsWindowVisible(window))
        return TRUE;
    if (::GetDlgItem(window, IDC_MSG_TEXT)) {
        char text[256] = "";
        ::GetDlgItemTextA(window, IDC_MSG_TEXT, text, sizeof text);
        g_answers.front().boxes.push_back(text);
        ::ShowWindow(window, SW_HIDE);
        ::PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (!::GetDlgItem(window, IDC_EXTAPDLG_SSID) || g_answers.empty())
        return TRUE;
    DialogAnswer& a = g_answers.front();
    if (a.button == 0)
        return TRUE;  // answered; waiting for the dialog to go
    char text[64] = "";
    ::GetDlgItemTextA(window, IDC_EXTAPDLG_SSID, text, sizeof text);
    a.proposed = text;
    if (a.ssid)
        ::SetDlgItemTextA(window, IDC_EXTAPDLG_SSID, a.ssid);
    ::SetDlgItemTextA(window, IDC_EXTAPDLG_KEY, a.key);
    ::PostMessageA(window, WM_COMMAND, a.button, 0);
    // The press is posted and handled later, while the timer goes on ticking. Clearing the button
    // here keeps the next tick from typing and pressing again.
    a.button = 0;
    return TRUE;
}
void CALLBACK AnswerTick(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), AnswerWindow, 0);
}
// After the message box of a refused key, a good key is typed.
void CALLBACK RetypeKey(HWND, UINT, UINT_PTR, DWORD)
{
    // This types nothing itself. It puts the good key and the button back into the answer, and the
    // next AnswerTick does the typing. The strcmp lets that happen once, so a refusal of the good
    // key would not be answered over and over.
    DialogAnswer& a = g_answers.front();
    if (a.button == 0 && !a.boxes.empty() && strcmp(a.key, "long enough") != 0) {
        a.key = "long enough";
        a.button = IDOK;
    }
}

} // namespace

TEST_F(CcxExtApPage, ExtApDialogProposesAnSsidAndStoresTheTypedOnes)
{
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x30, 0x70, 0xFF};
    memcpy(g_script.featureMac, mac, 6);
    VdExtApConfig given = {};
    given.Channel = 6;
    given.MaxNumOfClient = 3;
    given.NetConfig.IpAddress[0] = 10;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, AnswerTick);

    // Cancel stores nothing.
    g_answers = {{nullptr, "whatever1", IDCANCEL, "", {}}};
    {
        CExtAPSsidPWDlg dialog(&owner);
        dialog.SetConfig(given);
        EXPECT_EQ(IDCANCEL, dialog.DoModal());
    }
    EXPECT_EQ("RiveVO-00", g_answers.front().proposed);
    EXPECT_TRUE(g_script.extApWritten.empty());

    // A short key stays in the dialog with the message; then the proposed
    // SSID with a good key is stored with 20 clients over the given record.
    g_answers = {{nullptr, "short", IDOK, "", {}}};
    CExtAPSsidPWDlg dialog(&owner);
    dialog.SetConfig(given);
    const UINT_PTR second = ::SetTimer(nullptr, 0, 300, RetypeKey);
    EXPECT_EQ(IDOK, dialog.DoModal());
    ::KillTimer(nullptr, second);
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(std::vector<std::string>{g_LangTable[IDS_MSGPSKKEYINVALID]}, g_answers.front().boxes);
    ASSERT_EQ(1u, g_script.extApWritten.size());
    const VdExtApConfig& c = g_script.extApWritten[0];
    EXPECT_EQ("RiveVO-00", SsidOf(c));
    EXPECT_EQ("long enough", KeyOf(c));
    // The dialog puts 20 in place of the given 3 clients, while the channel and the address come
    // through from the record passed to SetConfig.
    EXPECT_EQ(20u, c.MaxNumOfClient);
    EXPECT_EQ(6u, c.Channel);
    EXPECT_EQ(10, c.NetConfig.IpAddress[0]);
}
