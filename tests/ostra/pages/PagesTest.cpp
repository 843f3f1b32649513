// The property sheet's pages in-process, over the simulated Tolvan.dll:
// controls driven by identifier, what the library receives read back from
// its call record.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include "nivex/common/Hex.h"
#include "ostra/config/ApConfigRules.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/sheet/VdPropSheet.h"
#include "ostra/tray/TrayGlobals.h"
#include "tests/ostra/library/OstraWorld.h"

using namespace ostratest;

namespace {

// A stored configuration: open, no key, 2.4 GHz with 802.11n on channel 6.
ApConfigData OpenConfig()
{
    // The record travels as raw bytes, through HexOf into the scenario and back out of the call
    // record, so it is cleared whole first. Fields not set below, and any padding between members,
    // then hold zero instead of stack contents.
    ApConfigData c;
    memset(&c, 0, sizeof c);
    ApSetSsid(&c, "Before");
    c.WirelessMode = 9;
    // The frequency is in kHz: channel 6 is 2437 MHz, hence 2437000. The pages show the channel
    // number in its place.
    c.lFreq = 2437000;
    // The three parts do not overlap: 9 in the lowest bits, 33 from bit 4 up (528) and bit 15
    // (32768), together 0x8219. The configuration test later looks at bits 14 and 15 alone.
    c.HT_PhyMode = 9 | 33u << 4 | 1u << 15;
    c.nBeaconPeriod = 100;
    c.nRtsThreshold = 2347;
    c.nFragThreshold = 2346;
    c.bShortSlot = 1;
    c.Security.AuthenMode = 0;
    c.Security.EncryStatus = 1;
    c.Security.nRekeyInterval = 60;
    c.nIdleTime = 300;
    return c;
}

// Two upper-case digits for each byte in memory order, which is the form the scenario's "Hex"
// entries are given in.
std::string HexOf(const void* data, size_t size)
{
    return HexEncode(static_cast<const uint8_t*>(data), size, HexCase::Upper);
}

// Holds a property sheet over an owner window of its own. Opening is a separate step from the
// fixture's set-up, so a test can first write the scenario and set the flags in g_ApLib that the
// sheet and its pages are to start from.
class Sheet : public OstraWindows {
protected:
    // Call this after the scenario is written. A failed ASSERT in here leaves only Open, not the
    // test that called it, which is why several tests assert the page handle again before using
    // it.
    void Open()
    {
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "ostra test owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        sheet_.reset(new CVdPropSheet(g_UIStrings[IDS_VANDEK_CONFIG_TITLE], &parent_, 0));
        // For an MFC property sheet a style of -1 asks for the default style of a modeless sheet,
        // so Create returns and the test can go on driving the pages.
        ASSERT_TRUE(sheet_->Create(&parent_, static_cast<DWORD>(-1), 0));
    }
    // Takes things down from the inside out: the sheet's window while its object still exists,
    // then the object, then the owner, and the base fixture last. The handle checks cover a test
    // that failed before the windows were created.
    void TearDown() override
    {
        if (sheet_ && sheet_->m_hWnd)
            sheet_->DestroyWindow();
        sheet_.reset();
        if (parent_.m_hWnd)
            parent_.DestroyWindow();
        OstraWindows::TearDown();
    }
    // A page's window is made when the page is first activated, so the handle is read after
    // SetActivePage; before that m_hWnd would still be null for a page not yet shown.
    HWND Page(CPropertyPage& page)
    {
        sheet_->SetActivePage(&page);
        return page.m_hWnd;
    }

    // Declared before sheet_, so it is destroyed after it and the sheet's parent pointer stays
    // valid to the end.
    CWnd parent_;
    std::unique_ptr<CVdPropSheet> sheet_;
};

} // namespace

TEST_F(Sheet, TabsCarryTheLanguageTextsAndTheBlockAckPageFollowsTheAdapter)
{
    // Even with this flag on, a newly created sheet has six pages. The seventh comes and goes
    // through UpdateBlockAckPage, which asks again on every call: first it adds the page, then,
    // with the adapter's "N" entry at 0, it takes it away.
    g_ApLib.m_b11nSetting = 1;
    Open();
    EXPECT_EQ(6, sheet_->GetPageCount());
    sheet_->UpdateBlockAckPage();
    EXPECT_EQ(7, sheet_->GetPageCount());
    ChangeScenario({{"Device", "N", "0"}});
    sheet_->UpdateBlockAckPage();
    EXPECT_EQ(6, sheet_->GetPageCount());
    // The sheet hands out its tab control by message. The tab is then read through a TCITEMA whose
    // mask asks for the text alone, with room for 63 characters and the terminator.
    HWND tab = reinterpret_cast<HWND>(sheet_->SendMessage(PSM_GETTABCONTROL));
    char text[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(tab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    // Tabs count from 0, so index 1 is the second one.
    EXPECT_STREQ(g_UIStrings[IDS_TAB_ACCESSCONTROL], text);
}

TEST_F(Sheet, HelpFileByLanguageAndWindows)
{
    // The two lines that follow each change one argument, 7 to 10 and then 1028 to 1033. Either
    // change alone leads to the ENG file, so the first name needs both values.
    EXPECT_EQ("TESKAROCHN.chm", HelpFileName(7, 1028));
    EXPECT_EQ("TESKAROENG.chm", HelpFileName(10, 1028));
    EXPECT_EQ("TESKAROENG.chm", HelpFileName(7, 1033));
}

// Follows one record all the way round: the library's stored bytes fill the page, the page and its
// security dialog change some of them, and Apply hands a whole new record back. The checks at the
// end cover what was changed as well as what had to stay.
TEST_F(Sheet, ConfigurationAppliesSsidChannelAndWpa2KeyByteForByte)
{
    ApConfigData stored = OpenConfig();
    WriteScenario({{"Config", "Hex", HexOf(&stored, sizeof stored)}});
    Open();
    HWND page = Page(sheet_->m_pageConfig);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("Before", ItemText(page, IDC_CFG_SSID));
    EXPECT_EQ("6", ItemText(page, IDC_CFG_CHANNEL));

    const std::string ssid = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32: no terminator in the record
    ::SetDlgItemTextA(page, IDC_CFG_SSID, ssid.c_str());
    HWND channels = ::GetDlgItem(page, IDC_CFG_CHANNEL);
    // The search starts before the first row (-1) and wants the whole text to match, so "11"
    // cannot stop at a longer entry. When nothing matches, the result is CB_ERR, which is -1, and
    // the assertion below catches it.
    int row = static_cast<int>(::SendMessageA(channels, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("11")));
    ASSERT_GE(row, 0);
    SelectRow(page, IDC_CFG_CHANNEL, row);

    // 21 characters, inside the 8 to 63 allowed for a passphrase.
    const std::string key = "correct horse battery";
    {
        // The security dialog is modal: the click that opens it does not return until it is
        // closed. The answer is therefore set up before the click, and the function given here
        // runs while the dialog is open and has to close it itself.
        ModalAnswer security(g_UIStrings.Text(IDS_TAB_AUTHSEC), [&](HWND dialog) {
            HWND auth = ::GetDlgItem(dialog, IDC_SEC_AUTH);
            // The rows are looked up by their item data, because the row numbers depend on which
            // modes are offered. Data 7 is WPA2-PSK.
            int wpa2 = -1;
            for (int i = 0; i < static_cast<int>(::SendMessageA(auth, CB_GETCOUNT, 0, 0)); ++i)
                if (::SendMessageA(auth, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 7)
                    wpa2 = i;
            SelectRow(dialog, IDC_SEC_AUTH, wpa2);
            // The encryption is looked for only after the mode is chosen, as the choices depend on
            // it: EncryptionRows gives {1, 0} for mode 0 and {4, 6, 8} for mode 7, so 6 can be
            // found only now.
            HWND encryption = ::GetDlgItem(dialog, IDC_SEC_ENCRYPT);
            for (int i = 0; i < static_cast<int>(::SendMessageA(encryption, CB_GETCOUNT, 0, 0)); ++i)
                if (::SendMessageA(encryption, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == 6)
                    SelectRow(dialog, IDC_SEC_ENCRYPT, i);
            ::SetDlgItemTextA(dialog, IDC_SEC_PSK, key.c_str());
            Click(dialog, IDOK);
        });
        Click(page, IDC_CFG_SECURITY);
        // Without this check a dialog that never appeared would show up only later, as wrong
        // security values in the written record.
        EXPECT_TRUE(security.Answered());
    }
    Click(page, IDC_CFG_APPLY);

    std::vector<std::string> writes = CallsOf("WriteandSetConfigData");
    // One write for the whole exchange: confirming the dialog and pressing Apply do not write once
    // each.
    ASSERT_EQ(1u, writes.size());
    std::vector<uint8_t> bytes = FirstRecord(writes[0]);
    // The size is settled before the copy, so memcpy cannot read past the end of a shorter record.
    ASSERT_EQ(sizeof(ApConfigData), bytes.size());
    ApConfigData written;
    memcpy(&written, bytes.data(), sizeof written);
    EXPECT_EQ(32u, written.nSsidLen);
    // Compared by length, because 32 characters fill the name completely and leave no zero to stop
    // a string comparison.
    EXPECT_EQ(0, memcmp(written.Ssid, ssid.data(), 32));
    // Channel 11 in kHz: channels lie 5 MHz apart, so 11 is 25000 above the 2437000 of channel 6.
    EXPECT_EQ(2462000u, written.lFreq);
    EXPECT_EQ(9u, written.WirelessMode);
    EXPECT_EQ(7u, written.Security.AuthenMode);
    EXPECT_EQ(6u, written.Security.EncryStatus);
    EXPECT_EQ(key.size(), written.Security.nPskLen);
    EXPECT_EQ(0, memcmp(written.Security.Psk, key.data(), key.size()));
    // The key takes the places 0 to 20, and the byte at 21 must be its terminator.
    EXPECT_EQ(0, written.Security.Psk[key.size()]);
    // A zero first byte means an empty key. The stored record had no WEP keys, and choosing
    // WPA2-PSK must not put anything there.
    for (const auto& wep : written.Security.WepKey)
        EXPECT_EQ(0, wep[0]);
    EXPECT_EQ(1u << 15, written.HT_PhyMode & (3u << 14));  // bit 15 set, bit 14 clear
    // The values no control shows pass through unchanged.
    EXPECT_EQ(2347u, written.nRtsThreshold);
    EXPECT_EQ(2346u, written.nFragThreshold);
    EXPECT_EQ(1u, written.bShortSlot);
    EXPECT_EQ(300u, written.nIdleTime);
}

// Each case has one bad field and two good ones, so the message shows which check refused it. 19
// and 1001 fail for the beacon period while 100 passes on to the next check; 59 and 3601 fail for
// the idle time while 300 passes. "1a0" is refused as a whole, not read as 1.
TEST_F(Sheet, ConfigurationRefusesBadNumbersAndAnEmptySsid)
{
    Open();
    HWND page = Page(sheet_->m_pageConfig);
    struct Case {
        const char* beacon;
        const char* idle;
        const char* ssid;
        UiText message;
    } cases[] = {
        {"1001", "300", "x", IDS_BEACON_PERIOD_ERR}, {"19", "300", "x", IDS_BEACON_PERIOD_ERR},
        {"1a0", "300", "x", IDS_BEACON_PERIOD_ERR},  {"", "300", "x", IDS_BEACON_PERIOD_ERR},
        {"100", "3601", "x", IDS_IDLE_TIME_ERR},     {"100", "59", "x", IDS_IDLE_TIME_ERR},
        {"100", "300", "", IDS_ADHOCINPUTSSID},
    };
    // All three fields are typed again on every turn, so a bad value from the case before cannot
    // decide the result.
    for (const Case& c : cases) {
        ::SetDlgItemTextA(page, IDC_CFG_BEACON, c.beacon);
        ::SetDlgItemTextA(page, IDC_CFG_IDLE, c.idle);
        ::SetDlgItemTextA(page, IDC_CFG_SSID, c.ssid);
        // Created before the click, since the message box holds up Apply until it is answered.
        // Each turn has its own object and so its own text.
        MessageBoxAnswer box;
        Click(page, IDC_CFG_APPLY);
        EXPECT_EQ(g_UIStrings.Text(c.message), box.Text()) << c.beacon << " " << c.idle;
    }
    EXPECT_TRUE(CallsOf("WriteandSetConfigData").empty());
}

TEST_F(Sheet, UseMacAddressAndCancelRestoreFromTheLibrary)
{
    Open();
    HWND page = Page(sheet_->m_pageConfig);
    EXPECT_EQ("Vandek-AP", ItemText(page, IDC_CFG_SSID));
    // The name becomes "AP" followed by the adapter's own address, 02-11-22-33-44-AB, without
    // separators.
    Click(page, IDC_CFG_USE_MAC);
    EXPECT_EQ("AP0211223344AB", ItemText(page, IDC_CFG_SSID));
    ::SetDlgItemTextA(page, IDC_CFG_BEACON, "500");
    // Nothing has been applied so far, so the library still holds the first values, and Cancel
    // brings back both the name and the beacon period typed over above.
    Click(page, IDC_CFG_CANCEL);
    EXPECT_EQ("Vandek-AP", ItemText(page, IDC_CFG_SSID));
    EXPECT_EQ("100", ItemText(page, IDC_CFG_BEACON));
}

TEST_F(Sheet, AccessListRefusesGroupOwnAndDuplicateAddresses)
{
    Open();
    HWND page = Page(sheet_->m_pageAccessControl);
    ASSERT_NE(nullptr, page);
    HWND list = ::GetDlgItem(page, IDC_ACL_LIST);
    // The simulated library starts with two stored addresses, 0A1B2C3D4E5F and 00C0CAFE0102, and
    // with policy 1. Both reappear in the list written at the end.
    EXPECT_EQ(2, ::SendMessageA(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, ::SendMessageA(::GetDlgItem(page, IDC_ACL_POLICY), CB_GETCURSEL, 0, 0));
    // The group bit is the lowest bit of the first byte: 01 and FF have it set, while 02 and 0A do
    // not, so those two addresses get as far as the comparisons with the adapter's own address and
    // with the list.
    struct Case {
        const char* typed;
        UiText message;
    } cases[] = {
        {"0123456789AB", IDS_NOTACCEPTB},     // group bit
        {"FFFFFFFFFFFF", IDS_NOTACCEPTB},
        {"0211223344ab", IDS_NOTOWNADDR},     // the adapter's own, in either case
        {"0a1b2c3d4e5f", IDS_DUPLIMAC},       // listed as 0A1B2C3D4E5F
        {"0A1B2C3D4E5", IDS_INVALIDMACADDR},  // 11 digits
    };
    for (const Case& c : cases) {
        ::SetDlgItemTextA(page, IDC_ACL_MAC, c.typed);
        MessageBoxAnswer box;
        Click(page, IDC_ACL_ADD);
        EXPECT_EQ(g_UIStrings.Text(c.message), box.Text()) << c.typed;
    }
    // None of the refused addresses may have left a row behind.
    EXPECT_EQ(2, ::SendMessageA(list, LB_GETCOUNT, 0, 0));
    ::SetDlgItemTextA(page, IDC_ACL_MAC, "00aabbccddee");
    Click(page, IDC_ACL_ADD);
    ASSERT_EQ(3, ::SendMessageA(list, LB_GETCOUNT, 0, 0));
    char row[32] = "";
    ::SendMessageA(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(row));
    // The row gets dashes but keeps the letters as typed. The stored text further down keeps them
    // too, and only the binary record is free of upper and lower case.
    EXPECT_STREQ("00-aa-bb-cc-dd-ee", row);

    Click(page, IDC_ACL_APPLY);
    ASSERT_EQ(1u, CallsOf("WriteAccessPolicy").size());
    EXPECT_EQ("1", CallsOf("WriteAccessPolicy")[0]);
    std::vector<uint8_t> text = FirstRecord(CallsOf("WriteAccessList")[0]);
    // Each address is 12 digits and a zero, and one more zero closes the list: 3 * 13 + 1 = 40.
    // The length is given because the text contains zeros. The literal is split after each \0, as
    // digits straight after it would be read as part of the same octal escape.
    EXPECT_EQ(std::string("0A1B2C3D4E5F\0" "00C0CAFE0102\0" "00aabbccddee\0\0", 40), std::string(text.begin(), text.end()));
    std::vector<uint8_t> record = FirstRecord(CallsOf("Set80211ACL")[0]);
    ASSERT_EQ(sizeof(ApAclRecord), record.size());
    ApAclRecord acl;
    memcpy(&acl, record.data(), sizeof acl);
    EXPECT_EQ(1u, acl.Policy);
    EXPECT_EQ(3u, acl.Count);
    // An entry takes 8 bytes, the six of the address and two that stay zero. All 8 are compared.
    const uint8_t third[8] = {0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0, 0};
    EXPECT_EQ(0, memcmp(&acl.Entries[2], third, 8));
}

TEST_F(Sheet, AccessListWithAPolicyButNoRowsAppliesPolicyZero)
{
    Open();
    HWND page = Page(sheet_->m_pageAccessControl);
    // This empties the list while the loaded policy is still 1. Apply then explains itself in a
    // box and goes on with policy 0, where the other refusals stop.
    Click(page, IDC_ACL_REMOVE_ALL);
    {
        MessageBoxAnswer box;
        Click(page, IDC_ACL_APPLY);
        EXPECT_EQ(g_UIStrings.Text(IDS_NOACLIST), box.Text());
    }
    EXPECT_EQ("0", CallsOf("WriteAccessPolicy")[0]);
    // An empty list is stored as its closing zero alone, one byte long.
    EXPECT_EQ(std::vector<uint8_t>(1, 0), FirstRecord(CallsOf("WriteAccessList")[0]));
    std::vector<uint8_t> record = FirstRecord(CallsOf("Set80211ACL")[0]);
    // Policy, count and all entries are zero, so no address of the old list is left in the record
    // the driver gets.
    EXPECT_EQ(std::vector<uint8_t>(sizeof(ApAclRecord), 0), record);
    // With policy 0 the page no longer takes addresses.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_ACL_ADD)));
}

TEST_F(Sheet, AccessListEditsARowInPlace)
{
    Open();
    HWND page = Page(sheet_->m_pageAccessControl);
    // LB_SETCURSEL moves the selection without telling the page, so the double click is sent by
    // hand as a WM_COMMAND, with the control's identifier in the low word and the notification
    // code in the high word.
    HWND list = ::GetDlgItem(page, IDC_ACL_LIST);
    ::SendMessageA(list, LB_SETCURSEL, 1, 0);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(IDC_ACL_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, IDC_ACL_EDIT)));
    // The edit field takes the address without the dashes shown in the row.
    EXPECT_EQ("00C0CAFE0102", ItemText(page, IDC_ACL_EDIT));
    // Apply is off while a row is being edited, and comes back once the change is accepted.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_ACL_APPLY)));
    {
        MessageBoxAnswer box;  // unchanged: the row itself counts as a duplicate
        Click(page, IDC_ACL_MODIFY);
        EXPECT_EQ(g_UIStrings.Text(IDS_DUPLIMAC), box.Text());
    }
    ::SetDlgItemTextA(page, IDC_ACL_EDIT, "00C0CAFE0103");
    Click(page, IDC_ACL_MODIFY);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, IDC_ACL_EDIT)));
    char row[32] = "";
    ::SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
    // The new address stands at the old index 1, not at the end of the list.
    EXPECT_STREQ("00-C0-CA-FE-01-03", row);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_ACL_APPLY)));
}

TEST_F(Sheet, MacTableShowsTheStationsAndTheirRates)
{
    Open();
    HWND page = Page(sheet_->m_pageMacTable);
    ::SendMessageA(page, WM_TIMER, 1, 0);
    // The timer message is sent straight to the page, which refills the table before SendMessage
    // returns, so there is no need to wait for a real tick.
    auto rows = ListRows(::GetDlgItem(page, IDC_MAC_TABLE_LIST), 4);
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ((std::vector<std::string>{"00-C0-CA-FE-01-02", "1", "No", "N: MCS = 15, BW = 20, GI = 800, Rate = 130.00"}), rows[0]);
    EXPECT_EQ((std::vector<std::string>{"0A-1B-2C-3D-4E-5F", "2", "Yes", "Rate = 18.00"}), rows[1]);

    // A station joins.
    ChangeScenario({{"Stations", "Count", "3"}, {"Stations", "Sta2", "001122334455,3,0,2"}});
    ::SendMessageA(page, WM_TIMER, 1, 0);
    rows = ListRows(::GetDlgItem(page, IDC_MAC_TABLE_LIST), 4);
    ASSERT_EQ(3u, rows.size());
    // The scenario entry "001122334455,3,0,2" read column by column: the address, 3, 0 shown as
    // "No", and the rate word 2, which StationRateText turns into 5.50.
    EXPECT_EQ((std::vector<std::string>{"00-11-22-33-44-55", "3", "No", "B: Rate = 5.50"}), rows[2]);

    // Without 802.11n the table has three columns filled; an unknown model changes nothing.
    ChangeScenario({{"Device", "Model", "3"}, {"Stations", "Count", "1"}});
    ::SendMessageA(page, WM_TIMER, 1, 0);
    rows = ListRows(::GetDlgItem(page, IDC_MAC_TABLE_LIST), 4);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("", rows[0][3]);
    ChangeScenario({{"Device", "Model", "9"}, {"Stations", "Count", "0"}});
    ::SendMessageA(page, WM_TIMER, 1, 0);
    // The scenario has no stations by now, so the one row still there is from the refresh before:
    // for a model it does not know the page leaves the table alone and does not clear it.
    EXPECT_EQ(1u, ListRows(::GetDlgItem(page, IDC_MAC_TABLE_LIST), 1).size());
}

TEST_F(Sheet, EventLogAppendsNewEventsAndClears)
{
    Open();
    HWND page = Page(sheet_->m_pageEventLog);
    ApEventTable table;
    memset(&table, 0, sizeof table);
    table.Count = 3;
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    for (int i = 0; i < 3; ++i) {
        memcpy(table.Events[i].Mac, mac, 6);
        // The codes are 0, 3 and 6, one for each way a row can turn out: text alone, address and
        // text, and a code without a text.
        table.Events[i].Code = static_cast<uint16_t>(i == 0 ? 0 : i == 1 ? 3 : 6);
    }
    g_EventLog.Append(table);
    ::SendMessageA(page, WM_TIMER, 1, 0);
    auto rows = ListRows(::GetDlgItem(page, IDC_EVENT_LIST), 2);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(g_UIStrings.Text(IDS_EVENTMSG0), rows[0][1]);
    EXPECT_EQ(" 00-11-22-33-44-55 " + g_UIStrings.Text(IDS_EVENTMSG3), rows[1][1]);
    // An event without a text still takes a row, which keeps the rows in step with the log.
    EXPECT_EQ("", rows[2][1]);
    // The read index now equals the number of events, so the next tick finds nothing to add.
    EXPECT_EQ(3u, g_EventLog.ReadIndex());
    ::SendMessageA(page, WM_TIMER, 1, 0);
    EXPECT_EQ(3u, ListRows(::GetDlgItem(page, IDC_EVENT_LIST), 1).size());  // nothing new

    Click(page, IDC_EVENT_CLEAR);
    EXPECT_EQ(0u, g_EventLog.Size());
    table.Count = 1;
    g_EventLog.Append(table);
    ::SendMessageA(page, WM_TIMER, 1, 0);
    // The new event stands at index 0 of the emptied log. It shows up only because clearing also
    // put the read index back from 3 to 0.
    EXPECT_EQ(1u, ListRows(::GetDlgItem(page, IDC_EVENT_LIST), 1).size());
}

TEST_F(Sheet, StatisticsShowTheCountersAndReset)
{
    ApWlanStatus status;
    memset(&status, 0, sizeof status);
    status.Statistics.TransmittedFragmentCount = 10;
    status.Statistics.RetryCount = 3;
    status.Statistics.RTSSuccessCount = 5;
    status.Statistics.RTSFailureCount = 6;
    // 2 to the power of 32, one more than 32 bits can hold, so a value cut short would show as 0.
    // The 77 in the narrow counter tells which of the two was used: code 10 takes the wide one and
    // code 7 the narrow one.
    status.RxOk64 = 4294967296ull;
    status.RxOk32 = 77;
    std::string values[STAT_ROW_COUNT];
    StatisticTexts(status, 10, true, false, values);
    EXPECT_EQ("4294967296", values[STAT_RX_OK]);
    // Sent without a retry is the difference of two counters, 10 - 3 = 7.
    EXPECT_EQ("7", values[STAT_TX_NO_RETRY]);
    EXPECT_EQ("5", values[STAT_RTS_OK]);
    // The counter is 6, but this row is switched off by the last flag, so its text stays empty.
    EXPECT_EQ("", values[STAT_RTS_FAIL]);
    StatisticTexts(status, 7, false, false, values);
    EXPECT_EQ("77", values[STAT_RX_OK]);

    WriteScenario({{"Status", "Hex", HexOf(&status, sizeof status)}, {"System", "WinOS", "10"}});
    // Set before Open, because the label texts are checked before any timer message. The row for
    // failures is not switched on and has an empty label.
    g_ApLib.m_bRTSSuccessCount = 1;
    Open();
    HWND page = Page(sheet_->m_pageStatistic);
    EXPECT_EQ(g_UIStrings.Text(IDS_STA_RTSOK), ItemText(page, IDC_STAT_LABEL(STAT_RTS_OK)));
    EXPECT_EQ("", ItemText(page, IDC_STAT_LABEL(STAT_RTS_FAIL)));
    ::SendMessageA(page, WM_TIMER, 1, 0);
    EXPECT_EQ("10", ItemText(page, IDC_STAT_VALUE(STAT_TX_OK)));
    EXPECT_EQ("4294967296", ItemText(page, IDC_STAT_VALUE(STAT_RX_OK)));
    Click(page, IDC_STAT_RESET);
    EXPECT_EQ("0", ItemText(page, IDC_STAT_VALUE(STAT_TX_OK)));
    // A row that is switched off stays empty after a reset, where the others show "0".
    EXPECT_EQ("", ItemText(page, IDC_STAT_VALUE(STAT_RTS_FAIL)));
    EXPECT_EQ(1u, CallsOf("ResetStatisticsCounter").size());
}

TEST_F(Sheet, AboutShowsVersionsOfTheAdapter)
{
    WriteScenario({{"Device", "EEPROM", "0105"}, {"Device", "Firmware", "0105"}});
    Open();
    HWND page = Page(sheet_->m_pageAbout);
    // Both entries are the same "0105", but the two versions are put together in opposite order:
    // the EEPROM as high byte, dot, low byte (1.5), the firmware as low byte, dot, high byte
    // (5.1).
    EXPECT_EQ("1.5", ItemText(page, IDC_ABOUT_EEPROM));
    EXPECT_EQ("5.1", ItemText(page, IDC_ABOUT_FW));
    EXPECT_EQ("02-11-22-33-44-AB", ItemText(page, IDC_ABOUT_MAC));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, IDC_ABOUT_FW)));
    EXPECT_FALSE(ItemText(page, IDC_ABOUT_LIB_VERSION).empty());  // the simulated library has a version
}

TEST_F(Sheet, BlockAckLoadsTheStoredWordAndApplies)
{
    g_ApLib.m_b11nSetting = 1;
    ChangeScenario({{"Access", "BACap", "0"}});
    Open();
    // The page is not part of a newly opened sheet, so it has to be added before it can be
    // activated.
    sheet_->UpdateBlockAckPage();
    HWND page = Page(sheet_->m_pageBlockAck);
    ASSERT_NE(nullptr, page);
    // The stored word 0: aggregation off (sent as 2), manual set-up, static
    // SM power save; every agreement button is disabled.
    EXPECT_EQ(std::vector<uint8_t>({0, 0, 2, 0, 0, 0, 0, 0}), FirstRecord(CallsOf("SetBACap")[0]));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BA_ORIG_ADD)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, IDC_BA_MANUAL)));
    ::CheckDlgButton(page, IDC_BA_MPDU, BST_CHECKED);
    // CheckDlgButton sets the mark without sending a notification. The click that follows is what
    // makes the page look at the box and enable the buttons.
    Click(page, IDC_BA_MPDU);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_BA_ORIG_ADD)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, IDC_BA_MANUAL)));
    Click(page, IDC_BA_APPLY);
    ASSERT_EQ(1u, CallsOf("WriteBACap").size());
    // Aggregation on (1 in bits 17-18), manual, static SM power save (0).
    EXPECT_EQ(std::to_string(1u << 17), CallsOf("WriteBACap")[0]);
}

// The request has a single byte for the window size. 256 would arrive as 0 and 300 as 44, so the
// dialog has to refuse them, along with 0 itself. 1 and 255 are the ends of the range that is
// sent.
TEST_F(Sheet, AddBlockAckRefusesAWindowSizeItsRequestCannotCarry)
{
    g_ApLib.m_b11nSetting = 1;
    Open();
    sheet_->UpdateBlockAckPage();
    HWND page = Page(sheet_->m_pageBlockAck);
    ASSERT_NE(nullptr, page);
    struct Case {
        const char* typed;
        int sent;  // the request's window byte, or -1 when refused
    } cases[] = {{"0", -1}, {"256", -1}, {"300", -1}, {"1", 1}, {"255", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The call record keeps growing through the cases, so each one is judged by what it adds.
        const size_t before = CallsOf("SetIMMEBA").size();
        std::string message;
        {
            ModalAnswer add(g_UIStrings.Text(IDS_TAB_ADD_BLOCK_ACK), [&](HWND dialog) {
                ::SetDlgItemTextA(dialog, IDC_BAD_SIZE, c.typed);
                if (c.sent >= 0) {
                    Click(dialog, IDOK);
                    return;
                }
                // The box appears on top of the dialog that is being answered, so this answer is
                // nested in the other and must be in place before OK is pressed.
                MessageBoxAnswer box;
                Click(dialog, IDOK);  // returns once the box is answered
                message = box.Text();
                EXPECT_TRUE(::IsWindow(dialog)) << "the dialog stays for another size";
                // The dialog is still open after the refusal. It has to be closed here, or the
                // click that opened it would never return.
                Click(dialog, IDCANCEL);
            });
            Click(page, IDC_BA_ORIG_ADD);
            EXPECT_TRUE(add.Answered());
        }
        const std::vector<std::string> requests = CallsOf("SetIMMEBA");
        if (c.sent < 0) {
            EXPECT_EQ(g_UIStrings.Text(IDS_ADD_BLOCKACK_WINDOW_SIZE_ERR_MSG), message);
            EXPECT_EQ(before, requests.size());
            continue;
        }
        ASSERT_EQ(before + 1, requests.size());
        const std::vector<uint8_t> request = FirstRecord(requests.back());
        ASSERT_EQ(14u, request.size());
        EXPECT_EQ(0, request[0]);  // originator side
        EXPECT_EQ(c.sent, request[8]);
        EXPECT_EQ(0, request[12]);
    }
}
