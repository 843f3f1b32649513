/*
 * Checks the rules behind the WPS page: status words to text, progress and follow-up action,
 * access point rows and list cells, the credential-to-link match, button states and the step taken
 * on a link-wait tick. The tests fill plain structs by hand, call one function and compare what it
 * returns, so no window or adapter is set up. Input structs are often reused between calls, so an
 * expectation can depend on fields set several lines earlier.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/wps/WpsPageRules.h"
#include "lumio/wps/WpsStatus.h"

TEST(WpsStatus, TextsProgressAndActions)
{
    struct Row {
        uint32_t word;
        const char* text;
        int progress;
        WpsStatusAction action;
    };
    // Bit 0x10000000 in a word selects the "PIN - " prefix instead of "PBC - ", and the remaining
    // bits pick the row. Progress -1 and 0 are different answers: 514 gives 0, while 8, which has
    // no row, gives -1.
    const Row rows[] = {
        {2, "PBC - Scanning AP", 10, WpsStatusAction::None},
        {0x10000000u | 18, "PIN - Sending M1", 40, WpsStatusAction::None},
        {15, "PBC - Get WPS profile successfully.", 100, WpsStatusAction::Success},
        {37, "PBC - Received M3", 60, WpsStatusAction::None},
        {8, "PBC - ", -1, WpsStatusAction::None},  // no row of its own: the prefix alone
        {0, "PBC - WPS status is not used", -1, WpsStatusAction::StopPolling},
        {257, "PBC - Too many PBC AP available", -1, WpsStatusAction::None},
        {0x10000000u | 260, "PIN - Receive EAP with wrong NONCE", -1, WpsStatusAction::RetrySameAp},
        {0x10000000u | 262, "PIN - Error PIN Code (R-Hash mismatch)", -1, WpsStatusAction::MoveOn},
        {514, "PBC - Receive EAP-Req with wrong WPS SMI Vendor Id", 0, WpsStatusAction::EndAndMoveOn},
        {516, "PBC - WPS Eap process failed", 0, WpsStatusAction::EapFailed},
        {0x10000000u | 517, "PIN - ", -1, WpsStatusAction::RestartWalk},
        {0xFFFFFFFFu, "PIN - ", -1, WpsStatusAction::None},
    };
    for (const Row& r : rows) {
        EXPECT_STREQ(r.text, WpsStatusText(r.word)) << r.word;
        // The row is looked up without the PIN bit, since progress and action do not depend on the
        // method; the text call above needs the whole word. 0xFFFFFFFF becomes 0xEFFFFFFF here and
        // still finds no row.
        const WpsStatusRow row = WpsStatusRowOf(r.word & ~0x10000000u);
        EXPECT_EQ(r.progress, row.progress) << r.word;
        EXPECT_EQ(r.action, row.action) << r.word;
    }
}

TEST(WpsStatus, MoveOnRule)
{
    struct Row {
        int kind;
        bool autoSelect;
        int walk, rows;
        WpsMoveOn result;
    };
    // For kind 1 with auto-select, walk is an index checked against rows: with three rows, 0 and 2
    // give NextAp, while 3 and -1 fall outside and give ForgetAp. Without auto-select even the
    // valid index 1 gives ForgetAp.
    const Row rows[] = {
        {2, true, 0, 3, WpsMoveOn::Nothing},   // push button
        {0, false, -1, 0, WpsMoveOn::Nothing},
        {1, true, 0, 3, WpsMoveOn::NextAp},
        {1, true, 2, 3, WpsMoveOn::NextAp},
        {1, true, 3, 3, WpsMoveOn::ForgetAp},  // past the last row
        {1, true, -1, 3, WpsMoveOn::ForgetAp},
        {1, false, 1, 3, WpsMoveOn::ForgetAp},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.result, WpsMoveOnRule(r.kind, r.autoSelect, r.walk, r.rows)) << r.kind << r.walk;
}

TEST(WpsPageRules, AccessPointRows)
{
    NDIS_WLAN_BSSID_EX e = {};
    // The claimed length is larger than the 32-byte SSID array. The row has to cut it to 32, or it
    // would read past the field.
    e.Ssid.SsidLength = 200;
    memset(e.Ssid.Ssid, 'W', sizeof e.Ssid.Ssid);
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0xAB, 0xCD, 0xEF};
    memcpy(e.MacAddress, mac, 6);
    VdIeInfo info = {};
    // Seven bytes are the six characters and their terminator; "Unknown" further down takes eight
    // and fills the field exactly.
    memcpy(info.WpsDevicePasswordId, "0x0004", 7);
    WpsApRow row = WpsApRowOf(e, 36, info);
    EXPECT_EQ(32, row.ssid.GetLength());
    EXPECT_STREQ("00-0C-43-AB-CD-EF", row.bssid);
    EXPECT_STREQ("36", row.channel);
    EXPECT_STREQ("0x0004", row.id);
    EXPECT_FALSE(row.secured);
    EXPECT_FALSE(WpsApTakesPin(row.id));  // push button
    memcpy(info.WpsDevicePasswordId, "0x0000", 7);
    EXPECT_TRUE(WpsApTakesPin(WpsApRowOf(e, 36, info).id));
    // "Unknown" becomes an empty id instead of being shown. The secured flag follows CipherBits:
    // the zeroed info gave false above, and 8 gives true here.
    memcpy(info.WpsDevicePasswordId, "Unknown", 8);
    info.CipherBits = 8;
    row = WpsApRowOf(e, 1, info);
    EXPECT_STREQ("", row.id);
    EXPECT_TRUE(row.secured);
    // An identifier filling its field without a terminator stays inside it.
    memset(info.WpsDevicePasswordId, 'x', sizeof info.WpsDevicePasswordId);
    EXPECT_EQ(8, WpsApRowOf(e, 1, info).id.GetLength());

    struct F {
        int filter;
        uint32_t channel;
        bool kept;
    };
    // Filter 0 keeps channel 14 and drops 36, filter 1 does the opposite, and filter 2 keeps both
    // 1 and 165.
    for (const F& f : {F{0, 1, true}, F{0, 14, true}, F{0, 36, false}, F{1, 14, false}, F{1, 36, true},
                       F{2, 165, true}, F{2, 1, true}})
        EXPECT_EQ(f.kept, WpsPhyFilterKeeps(f.filter, f.channel)) << f.filter << " " << f.channel;
}

TEST(WpsPageRules, CredentialToLinkMatch)
{
    VdWpsCredential c = {};
    c.SSID.SsidLength = 4;
    memcpy(c.SSID.Ssid, "Home", 4);
    VdWlanStatus link = {};
    // These rows can match only in State 3; the last check of the test sets 2 and fails although
    // SSID and security still agree.
    link.State = 3;
    link.Ssid = c.SSID;
    struct Row {
        uint32_t auth, encr, linkAuth, linkEnc;
        bool match;
    };
    // Credential and link number their security differently. Credential pair 32 and 8 needs link
    // authentication 7 and accepts encryption 6 or 7, but not 4. The combined pair 34 and 12
    // matches 4 and 5, and the unlisted authentication 99 is matched like 1.
    const Row rows[] = {
        {32, 8, 7, 6, true},  {32, 8, 7, 7, true},  {32, 8, 7, 4, false}, {32, 8, 6, 6, false},
        {2, 4, 4, 4, true},   {34, 12, 4, 5, true}, {16, 8, 6, 6, true},  {8, 4, 3, 4, true},
        {4, 2, 1, 0, true},   {1, 2, 0, 2, true},   {1, 1, 0, 1, true},   {1, 1, 0, 2, true},
        {1, 1, 0, 0, false},  {99, 1, 0, 1, true},
    };
    // The SSID and State set above stay the same for each row, so the four security values alone
    // decide the result.
    for (const Row& r : rows) {
        c.AuthType = r.auth;
        c.EncryType = r.encr;
        link.AuthMode = r.linkAuth;
        link.EncryptionStatus = r.linkEnc;
        EXPECT_EQ(r.match, WpsLinkMatches(link, c)) << r.auth << "/" << r.encr;
    }
    // Brings back the values of the first, matching row, so the checks below turn on the SSID and
    // the state.
    c.AuthType = 32;
    c.EncryType = 8;
    link.AuthMode = 7;
    link.EncryptionStatus = 6;
    link.Ssid.SsidLength = 0;  // a link without an SSID matches by its security
    EXPECT_TRUE(WpsLinkMatches(link, c));
    // "Home" is a prefix of "Home2", so comparing just the credential's four bytes would accept
    // this link; the lengths must count too.
    link.Ssid.SsidLength = 5;
    memcpy(link.Ssid.Ssid, "Home2", 5);
    EXPECT_FALSE(WpsLinkMatches(link, c));
    link.Ssid = c.SSID;
    link.State = 2;
    EXPECT_FALSE(WpsLinkMatches(link, c));
}

TEST(WpsPageRules, ButtonStates)
{
    WpsButtonInputs in;
    WpsButtonStates s = WpsButtons(in);
    EXPECT_FALSE(s.information || s.pin || s.detail || s.connect || s.remove || s.rotate || s.import);
    EXPECT_TRUE(s.pbc);
    in.autoSelect = true;
    EXPECT_TRUE(WpsButtons(in).pin);
    // The inputs accumulate: autoSelect stays true for the remaining checks.
    in.credentialSelected = true;
    in.credentials = 2;
    s = WpsButtons(in);
    EXPECT_TRUE(s.detail && s.connect && s.rotate);
    EXPECT_FALSE(s.remove || s.import);  // a standard user who may not change profiles
    // Permission and role change in one step, and the expectations describe the combination:
    // remove and import come on while the push button goes off.
    in.mayEditProfiles = true;
    in.role = 1;
    s = WpsButtons(in);
    EXPECT_TRUE(s.remove && s.import);
    EXPECT_FALSE(s.pbc);
}

TEST(WpsPageRules, LinkWaitSteps)
{
    WpsLinkWaitInputs in;
    // With nothing to wait for, the step asks to stop, yet the tick is still counted.
    WpsLinkWaitStep s = WpsLinkWait(in);  // no credentials
    EXPECT_TRUE(s.stop);
    EXPECT_EQ(1, s.ticks);

    in.credentials = 1;
    in.wpsFlag = true;
    in.linked = true;
    in.sessionActive = true;
    in.ticks = 4;
    // Marks use the numbering that ListCells draws: 0 is connected, 1 is connecting. Reaching the
    // link also ends the active session.
    s = WpsLinkWait(in);
    EXPECT_EQ(0, s.mark);
    EXPECT_FALSE(s.sessionActive);
    EXPECT_FALSE(s.askConnect);
    EXPECT_EQ(5, s.ticks);

    in.linked = false;
    in.sessionActive = false;
    // The incoming tick decides askConnect: 5, 10 and 15 ask, while 4 does not although it returns
    // 5. The input session stays inactive throughout, so each pass has to arm it again.
    for (int tick = 1; tick <= 15; ++tick) {
        in.ticks = tick;
        s = WpsLinkWait(in);
        EXPECT_EQ(1, s.mark);
        EXPECT_TRUE(s.sessionActive);
        EXPECT_EQ(tick % 5 == 0, s.askConnect) << tick;
        EXPECT_EQ(tick + 1, s.ticks);
    }
    // While Windows manages the adapter the session is not re-armed here.
    in.windowsManages = true;
    // Tick 5 asked for a connect in the loop above, so a false here is due to windowsManages and
    // not to the count.
    in.ticks = 5;
    s = WpsLinkWait(in);
    EXPECT_FALSE(s.sessionActive);
    EXPECT_FALSE(s.askConnect);
    // Nor does a session still marked active save the credentials again.
    in.sessionActive = true;
    s = WpsLinkWait(in);
    EXPECT_FALSE(s.askConnect);
    // With the stored flag off the tick ends at once, uncounted.
    in.wpsFlag = false;
    // windowsManages and sessionActive are still true from the checks above; the cleared flag
    // takes precedence over both.
    s = WpsLinkWait(in);
    EXPECT_TRUE(s.clearStatus);
    EXPECT_EQ(5, s.ticks);
}

TEST(WpsPageRules, ListCells)
{
    WpsApRow row;
    row.ssid = "Label-AP";
    row.bssid = "00-00-00-00-00-02";
    row.channel = "6";
    row.id = "0x0004";
    row.secured = true;
    struct {
        int column;
        const char* text;
        WpsCellImage image;
    } ap[] = {
        {WPS_AP_COL_MARK, "", WPS_CELL_NO_IMAGE},        {WPS_AP_COL_ID, "ID : 0x0004", WPS_CELL_TEXT},
        {WPS_AP_COL_SSID, "Label-AP", WPS_CELL_TEXT},    {WPS_AP_COL_BSSID, "00-00-00-00-00-02", WPS_CELL_TEXT},
        {WPS_AP_COL_CHANNEL, "6", WPS_CELL_TEXT},        {WPS_AP_COL_SECURED, "", WPS_CELL_SECURED},
        {WPS_AP_COL_COUNT, "", WPS_CELL_NO_IMAGE},
    };
    for (const auto& c : ap) {
        const WpsCell cell = WpsApCell(row, c.column);
        EXPECT_STREQ(c.text, cell.text) << c.column;
        EXPECT_EQ(c.image, cell.image) << c.column;
    }
    // The text of this column is empty in both states, so the image is what tells secured from
    // unsecured.
    row.secured = false;
    EXPECT_EQ(WPS_CELL_NO_IMAGE, WpsApCell(row, WPS_AP_COL_SECURED).image);

    VdWpsCredential open = {};
    open.AuthType = VD_WPS_AUTH_OPEN;
    open.EncryType = VD_WPS_ENCR_NONE;
    memcpy(open.SSID.Ssid, "Cafe", 4);
    open.SSID.SsidLength = 4;
    // The copy differs from the open credential in its encryption alone, so the secured image
    // expected for it must follow from EncryType.
    VdWpsCredential wep = open;
    wep.EncryType = 2;
    // A mark of -1 means the row has none. The zeroed MAC address is expected as an empty text
    // cell, not as a row of zeros.
    struct {
        const VdWpsCredential* credential;
        int mark;
        int column;
        const char* text;
        WpsCellImage image;
    } credentials[] = {
        {&open, -1, WPS_CRED_COL_MARK, "", WPS_CELL_NO_IMAGE},
        {&open, 0, WPS_CRED_COL_MARK, "", WPS_CELL_CONNECTED},
        {&open, 1, WPS_CRED_COL_MARK, "", WPS_CELL_CONNECTING},
        {&open, -1, WPS_CRED_COL_SSID, "Cafe", WPS_CELL_TEXT},
        {&open, -1, WPS_CRED_COL_BSSID, "", WPS_CELL_TEXT},
        {&open, -1, WPS_CRED_COL_SECURED, "", WPS_CELL_NO_IMAGE},
        {&wep, -1, WPS_CRED_COL_SECURED, "", WPS_CELL_SECURED},
    };
    for (const auto& c : credentials) {
        const WpsCell cell = WpsCredentialCell(*c.credential, c.mark, c.column);
        EXPECT_STREQ(c.text, cell.text) << c.column;
        EXPECT_EQ(c.image, cell.image) << c.column << " " << c.mark;
    }
}
