// The WPS page in-process, inside the main dialog over the scripted Nivex
// table, driven by its controls: push-button and PIN sessions, the status
// that follows them, the automatic walk over the access points that take a
// PIN, the registrar's role and PIN, the received credentials (hostile
// counts included) and the adapter's own button.
#include "tests/lumio/pages/WpsPageFixture.h"

#include "lumio/links/LumioMessages.h"
#include "tests/support/StationProfile.h"
#include "tests/support/KitControls.h"
#include "lumio/pages/ProfileImages.h"

using namespace wpstest;

// The later tests rely on this row order: row 0 is the push-button access point with a MAC ending
// in 1, row 1 is Label-AP ending in 2, row 2 ends in 3. They select by row and recognise the
// target of a session by Bssid[5], so a change to the scripted scan shifts them too.
TEST_F(WpsPage, ListsTheAccessPointsThatAnnounceWpsWithTheirMethod)
{
    Open();
    ASSERT_EQ(3, page->m_listAp.GetItemCount());
    EXPECT_EQ("ID : 0x0004", std::string(page->m_listAp.GetItemText(0, 1)));
    EXPECT_EQ("Label-AP", std::string(page->m_listAp.GetItemText(1, 2)));
    EXPECT_EQ("00-00-00-00-00-02", std::string(page->m_listAp.GetItemText(1, 3)));
    EXPECT_EQ("36", std::string(page->m_listAp.GetItemText(2, 4)));
    // The page's buffer holds the listed entries only, in row order.
    EXPECT_EQ(3u, page->m_pScanList->NumberOfItems);
    EXPECT_EQ(1, page->m_pScanList->Bssid[0].MacAddress[5]);
    // The enrollee's PIN: eight digits whose last checks the others.
    const std::string pin = Text(IDC_WPS_PIN_EDIT);
    ASSERT_EQ(8u, pin.size());
    uint32_t value = 0;
    EXPECT_EQ(WpsPinCheck::Ok, CheckWpsPinText(pin.c_str(), &value));
    EXPECT_TRUE(Enabled(IDC_WPS_PBC));
    EXPECT_TRUE(Enabled(IDC_WPS_INFO));
    // No credential is listed yet, so Connect has nothing to work on; the push-button test sees it
    // enabled once a credential has arrived.
    EXPECT_FALSE(Enabled(IDC_WPS_CONNECT));
}

TEST_F(WpsPage, BothListsAskThePageForTheirCellsAndBothSelectorsAreTheKits)
{
    // The stored list is scripted before Open because the page reads it while opening; the two
    // rows below appear without a refresh.
    g_script.wps.Count = 2;
    g_script.wps.Credentials[0] = Credential("Open-Net", 1, 1, "");
    g_script.wps.Credentials[1] = Credential("Old-Net", 32, 8, "old-passphrase");
    Open();
    for (int id : {IDC_PAGE_LIST, IDC_PAGE_LIST2}) {
        EXPECT_TRUE(testsupport::IsKit<CQuickList>(page, id)) << id;
        // A list with LVS_OWNERDATA keeps no cell contents of its own but asks its parent for
        // them, so the texts and images read below are the page's answers and not copies held by
        // the control.
        EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(page->m_hWnd, id), GWL_STYLE) & LVS_OWNERDATA) << id;
    }
    for (int id : {IDC_WPS_ROLE, IDC_WPS_PHY}) {
        EXPECT_TRUE(testsupport::IsKit<CComboBoxSuper>(page, id)) << id;
        EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(page->m_hWnd, id), GWL_STYLE) & CBS_OWNERDRAWFIXED) << id;
    }
    // Each list sits under a separator heading.
    for (int id : {IDC_WPS_AP_LABEL, IDC_WPS_PROFILE_LABEL})
        EXPECT_TRUE(testsupport::IsKit<CSeparator>(page, id)) << id;
    // Asks the control for the image of one cell. The struct starts zeroed and the mask names the
    // image alone, so the control has no text buffer to fill.
    auto image = [this](CListCtrl& list, int row, int column) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    };
    ASSERT_EQ(2, page->m_listCredential.GetItemCount());
    EXPECT_EQ("Old-Net", std::string(page->m_listCredential.GetItemText(1, WPS_CRED_COL_SSID)));
    EXPECT_EQ(I_IMAGENONE, image(page->m_listCredential, 0, WPS_CRED_COL_SECURED));
    EXPECT_EQ(IMG_SECURED, image(page->m_listCredential, 1, WPS_CRED_COL_SECURED));
    EXPECT_EQ(I_IMAGENONE, image(page->m_listAp, 0, WPS_AP_COL_SECURED));  // Button-AP, open
    EXPECT_EQ(IMG_SECURED, image(page->m_listAp, 1, WPS_AP_COL_SECURED));  // Label-AP, private
    // One row carries the link's mark at a time; a refreshed list none.
    page->MarkCredentialRow(1, 1);
    EXPECT_EQ(I_IMAGENONE, image(page->m_listCredential, 0, WPS_CRED_COL_MARK));
    EXPECT_EQ(IMG_ACTIVE, image(page->m_listCredential, 1, WPS_CRED_COL_MARK));
    // The second argument picks the image: 1 gave IMG_ACTIVE above, 0 gives IMG_CONNECTED. Marking
    // row 0 must also take the mark off row 1, or two rows would claim the link.
    page->MarkCredentialRow(0, 0);
    EXPECT_EQ(IMG_CONNECTED, image(page->m_listCredential, 0, WPS_CRED_COL_MARK));
    EXPECT_EQ(I_IMAGENONE, image(page->m_listCredential, 1, WPS_CRED_COL_MARK));
    page->RefreshCredentialList();
    EXPECT_EQ(I_IMAGENONE, image(page->m_listCredential, 0, WPS_CRED_COL_MARK));
}

TEST_F(WpsPage, PushButtonWalksTheStatusToSuccessAndKeepsTheCredentials)
{
    g_script.wps.Count = 1;
    g_script.wps.Credentials[0] = Credential("Old-Net", 32, 8, "old-passphrase");
    Open();
    ASSERT_EQ(1, page->m_listCredential.GetItemCount());
    // A status tick takes one word in order: 2 shows the scan at 10, 3 the association at 15, 18
    // M1 at 40, 26 M8 at 85, 27 the last response at 90, and 15 ends the session with success at
    // 100.
    g_script.wpsStatusWords = {2, 3, 18, 26, 27, 15};
    // This is the list the page fetches when the success word arrives. It stays apart from
    // g_script.wps, the stored list, so the checks can tell received entries from old ones.
    g_script.wpsReceived.Count = 1;
    g_script.wpsReceived.Credentials[0] = Credential("Vandek-WPS", 32, 8, "received-passphrase");
    g_script.wpsApChannel = 6;
    Click(IDC_WPS_PBC);
    // As enrollee the old credentials are gone, and stored so, before the
    // session starts; the session asks for the push button as enrollee.
    ASSERT_EQ(1u, g_script.wpsModes.size());
    // wpsSessionLists keeps the stored list as it stood when a session began. A count of 0 here
    // proves that the clearing came first; the written list alone would show that it was emptied,
    // but not when.
    EXPECT_EQ(0u, g_script.wpsSessionLists[0].Count);
    EXPECT_EQ(0u, g_script.wpsWritten.back().Count);
    EXPECT_EQ(uint32_t(VD_WPS_MODE_PBC), g_script.wpsModes[0].Mode);
    EXPECT_EQ(1, g_script.wpsModes[0].ConfigMode);
    EXPECT_EQ(1, g_script.wpsFlag);
    EXPECT_EQ(1, g_script.disassociations);
    EXPECT_EQ("Start PBC connection", Text(IDC_WPS_STATUS));
    // Rescan stays disabled for as long as the session runs, and comes back with the success
    // further down.
    EXPECT_FALSE(Enabled(IDC_WPS_RESCAN));

    const struct {
        const char* text;
        int progress;
    } steps[] = {{"PBC - Scanning AP", 10},
                 {"PBC - Begin associating to WPS AP", 15},
                 {"PBC - Sending M1", 40},
                 {"PBC - Received M8", 85},
                 {"PBC - Sending EAP Response (Done)", 90}};
    for (const auto& step : steps) {
        Tick(CPageWPSDlg::TIMER_STATUS);
        EXPECT_EQ(step.text, Text(IDC_WPS_STATUS));
        EXPECT_EQ(step.progress, Progress());
    }
    Tick(CPageWPSDlg::TIMER_STATUS);
    EXPECT_EQ("PBC - Get WPS profile successfully.", Text(IDC_WPS_STATUS));
    EXPECT_EQ(100, Progress());
    // One row, not two: Old-Net was removed at the start, so the received entry stands alone both
    // in the list and in the store.
    ASSERT_EQ(1, page->m_listCredential.GetItemCount());
    EXPECT_EQ("Vandek-WPS", std::string(page->m_listCredential.GetItemText(0, 1)));
    EXPECT_EQ(1u, g_script.wps.Count);
    // The channel scripted in wpsApChannel ends up in the stored configuration together with the
    // credential.
    EXPECT_EQ(6, g_script.wpsConfig.Channel);
    EXPECT_TRUE(Enabled(IDC_WPS_RESCAN));
    EXPECT_TRUE(Enabled(IDC_WPS_CONNECT));
}

TEST_F(WpsPage, AReceivedListBeyondItsFieldsIsClampedBeforeItIsListedOrStored)
{
    Open();
    g_script.wpsStatusWords = {15};
    g_script.wpsReceived.Count = 200;
    for (VdWpsCredential& c : g_script.wpsReceived.Credentials)
        c = Credential("Net", 32, 8, "passphrase");
    // The counts arrive with the received data and may exceed the arrays they describe, so they
    // are cut before use: 200 entries become 8, an SSID length of 4000 becomes 32 and the key
    // length becomes 64. Without the cut, listing or storing would run past the fields.
    g_script.wpsReceived.Credentials[0].SSID.SsidLength = 4000;
    // The largest unsigned value also catches a comparison made in signed arithmetic, where it
    // would read as -1 and slip under an upper limit of 64.
    g_script.wpsReceived.Credentials[0].KeyLength = 0xFFFFFFFFu;
    Click(IDC_WPS_PBC);
    Tick(CPageWPSDlg::TIMER_STATUS);
    EXPECT_EQ(8, page->m_listCredential.GetItemCount());
    EXPECT_EQ(8u, g_script.wps.Count);
    EXPECT_EQ(32u, g_script.wps.Credentials[0].SSID.SsidLength);
    EXPECT_EQ(64u, g_script.wps.Credentials[0].KeyLength);
}

TEST_F(WpsPage, StatusWordsShowTheirTextsAndFailuresStopNothingButTheWalk)
{
    Open();
    const struct {
        uint32_t word;
        const char* text;
    } rows[] = {
        {VD_WPS_STATUS_PIN_SESSION | 19, "PIN - Received M2"},
        {8, "PBC - "},
        {257, "PBC - Too many PBC AP available"},
        {258, "PBC - No PBC AP available"},
    };
    // Each round starts with the push button, yet the first row reads "PIN - ": the prefix follows
    // the VD_WPS_STATUS_PIN_SESSION bit in the word, not the button that was clicked. Word 8 has
    // no text of its own, so the prefix stands alone.
    for (const auto& r : rows) {
        g_script.wpsStatusWords = {r.word};
        Click(IDC_WPS_PBC);
        Tick(CPageWPSDlg::TIMER_STATUS);
        EXPECT_EQ(r.text, Text(IDC_WPS_STATUS)) << r.word;
    }
    // A failed status query changes nothing that tick.
    g_script.wpsStatusWords.clear();
    // With no words left the scripted status query fails, and the text of the previous word, 258,
    // has to survive the tick.
    Tick(CPageWPSDlg::TIMER_STATUS);
    EXPECT_EQ("PBC - No PBC AP available", Text(IDC_WPS_STATUS));
}

TEST_F(WpsPage, APinSessionTakesTheSelectedAccessPointAndThePagesPin)
{
    Open();
    SelectAp(1);
    Click(IDC_WPS_PIN);
    ASSERT_EQ(1u, g_script.wpsModes.size());
    // The reference points into the vector of recorded sessions, so it is read before the tick
    // below; another session would append to the vector and could move its elements.
    const VdWpsConfig& c = g_script.wpsModes[0];
    EXPECT_EQ(uint32_t(VD_WPS_MODE_PIN), c.Mode);
    // PinCode is read as exactly eight characters and the SSID by its stored length, so neither
    // comparison depends on a terminating zero.
    EXPECT_EQ(std::string(Text(IDC_WPS_PIN_EDIT)), std::string(c.PinCode, 8));
    EXPECT_EQ(std::string("Label-AP"), std::string(reinterpret_cast<const char*>(c.ApSsid.Ssid), c.ApSsid.SsidLength));
    EXPECT_EQ(2, c.Bssid[5]);
    EXPECT_EQ(6, c.Channel);
    EXPECT_EQ(1, c.ConfigMode);
    EXPECT_EQ("Start PIN connection - Label-AP", Text(IDC_WPS_STATUS));
    // A wrong PIN: the access point is forgotten and nothing is stored.
    g_script.wpsStatusWords = {VD_WPS_STATUS_PIN_SESSION | 262};
    // In the automatic walk the same word moves on to the next access point. Here one was selected
    // by hand, so no second session may follow.
    Tick(CPageWPSDlg::TIMER_STATUS);
    EXPECT_EQ("PIN - Error PIN Code (R-Hash mismatch)", Text(IDC_WPS_STATUS));
    EXPECT_EQ(-1, page->WalkIndex());
    EXPECT_EQ(0, page->m_listCredential.GetItemCount());
    EXPECT_EQ(1u, g_script.wpsModes.size());
}

TEST_F(WpsPage, APinSessionWithoutAnAccessPointTouchesNeitherLinkNorFlag)
{
    // A zeroed scan buffer has an entry count of 0, so the page opens with an empty access point
    // list.
    scan.assign(kScanListBytes, 0);
    Open();
    ASSERT_EQ(0, page->m_listAp.GetItemCount());
    Check(IDC_WPS_AUTO_SELECT, false);
    ::EnableWindow(::GetDlgItem(page->m_hWnd, IDC_WPS_PIN), TRUE);
    // The button was enabled by hand so that the click reaches the handler and the page's own
    // check has to refuse it. That check must come before the flag is written and the link
    // dropped, or a session that cannot start would still cost the user the connection.
    Click(IDC_WPS_PIN);
    EXPECT_TRUE(g_script.wpsModes.empty());
    EXPECT_TRUE(g_script.wpsFlagsWritten.empty());
    EXPECT_EQ(0, g_script.disassociations);
    EXPECT_EQ(CPageWPSDlg::SESSION_NONE, page->SessionKind());
}

// Four timers drive the walk: TIMER_STATUS moves on after a failure, TIMER_WALK_STEP after an
// access point has used up its time, TIMER_SCAN picks up new scan results, and TIMER_WALK ends the
// whole. Bssid[5] of the recorded sessions shows the path: 2, 3, then 2 again after the rescan.
TEST_F(WpsPage, TheAutomaticWalkTriesOnlyAccessPointsThatTakeAPinThenRescans)
{
    Open();
    Check(IDC_WPS_AUTO_SELECT, true);
    Click(IDC_WPS_PIN);
    // The push-button access point in row 0 is passed over.
    ASSERT_EQ(1u, g_script.wpsModes.size());
    EXPECT_EQ(2, g_script.wpsModes[0].Bssid[5]);
    g_script.wpsStatusWords = {VD_WPS_STATUS_PIN_SESSION | 262};
    Tick(CPageWPSDlg::TIMER_STATUS);
    ASSERT_EQ(2u, g_script.wpsModes.size());
    EXPECT_EQ(3, g_script.wpsModes[1].Bssid[5]);
    // The walk's step time runs out on the last one: none is left, a new
    // scan comes and the walk starts again with its result.
    const int scans = g_script.scans;
    // Row 2 is the last row, so the step's end finds no further candidate: the session count stays
    // at 2, a scan is requested and the walk index goes back to -1.
    Tick(CPageWPSDlg::TIMER_WALK_STEP);
    EXPECT_EQ(2u, g_script.wpsModes.size());
    EXPECT_EQ(scans + 1, g_script.scans);
    EXPECT_EQ(-1, page->WalkIndex());
    EXPECT_EQ(g_LangTable[IDS_RESCANNING], Text(IDC_WPS_STATUS));
    ::InterlockedExchange(&g_bWpsScanReady, 1);
    // The ready flag was set in place of a finished scan. The tick sees it and the walk begins
    // again, passing over row 0 as before.
    Tick(CPageWPSDlg::TIMER_SCAN);
    ASSERT_EQ(3u, g_script.wpsModes.size());
    EXPECT_EQ(2, g_script.wpsModes[2].Bssid[5]);
    // The walk's limit ends it all.
    Tick(CPageWPSDlg::TIMER_WALK);
    EXPECT_EQ(CPageWPSDlg::SESSION_NONE, page->SessionKind());
    // The session had set the flag to 1; ending the walk must put it back to 0, not just stop the
    // timers.
    EXPECT_EQ(0, g_script.wpsFlag);
}

// The walk checks the PIN in the edit control again before the next access point. A refusal found
// by the status timer goes to the status line alone, since a message box runs its own message
// loop, in which the timer would go on firing.
TEST_F(WpsPage, APinChangedDuringTheWalkEndsItWithoutABoxFromTheStatusPoll)
{
    Open();
    Check(IDC_WPS_AUTO_SELECT, true);
    Click(IDC_WPS_PIN);
    ASSERT_EQ(1u, g_script.wpsModes.size());
    // The user types a PIN whose check digit is wrong while the walk runs;
    // the next access point would take it.
    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_PIN_EDIT, "12345678");
    g_boxes.clear();
    g_script.wpsStatusWords = {VD_WPS_STATUS_PIN_SESSION | 262};
    Tick(CPageWPSDlg::TIMER_STATUS);
    // The second tick shows that the walk has really ended: the failure word is still scripted,
    // but it neither starts a session nor brings a box.
    Tick(CPageWPSDlg::TIMER_STATUS);
    // The streamed text is evaluated only if the check fails, which is when g_boxes has an entry,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    EXPECT_EQ(1u, g_script.wpsModes.size());
    EXPECT_EQ("Pin Code error", Text(IDC_WPS_STATUS));
    // From the PIN button the same PIN is refused with the box.
    Click(IDC_WPS_PIN);
    EXPECT_EQ(std::vector<std::string>{"Pin Code error"}, g_boxes);
    EXPECT_EQ(1u, g_script.wpsModes.size());
}

// A PIN cut short while the walk runs starts no session at the status
// poll's restart; the poll, a timer, leaves the active window and the focus
// where the user has them.
TEST_F(WpsPage, APinCutShortDuringTheWalkEndsItAndLeavesTheActiveWindowAndTheFocus)
{
    Open();
    dlg->ShowWindow(SW_SHOWNOACTIVATE);
    Check(IDC_WPS_AUTO_SELECT, true);
    Click(IDC_WPS_PIN);
    ASSERT_EQ(1u, g_script.wpsModes.size());
    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_PIN_EDIT, "1234");
    // The window belongs to the test's own thread because GetActiveWindow and GetFocus report the
    // calling thread's windows only.
    HWND other = ::CreateWindowExA(0, "STATIC", "in front", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    ::SetActiveWindow(other);
    ASSERT_EQ(other, ::GetActiveWindow());
    g_script.wpsStatusWords = {VD_WPS_STATUS_PIN_SESSION | 262};
    Tick(CPageWPSDlg::TIMER_STATUS);
    EXPECT_EQ(1u, g_script.wpsModes.size()) << "a session started with the PIN cut short";
    EXPECT_TRUE(g_boxes.empty());
    EXPECT_EQ(other, ::GetActiveWindow());
    // Default handling of activation gives a window the focus, so the focus is expected on the
    // same window as the activation.
    EXPECT_EQ(other, ::GetFocus());
    ::DestroyWindow(other);
}

TEST_F(WpsPage, AWrongNonceRestartsTheSameAccessPointThreeTimesAtMost)
{
    Open();
    SelectAp(2);
    Click(IDC_WPS_PIN);
    g_script.wpsStatusWords = {VD_WPS_STATUS_PIN_SESSION | 260};
    for (int i = 0; i < 5; ++i)
        Tick(CPageWPSDlg::TIMER_STATUS);
    // Four sessions are the first start and three restarts. The fourth tick gives up and the fifth
    // adds nothing, although the wrong-nonce word is still being answered.
    ASSERT_EQ(4u, g_script.wpsModes.size());
    for (const VdWpsConfig& c : g_script.wpsModes)
        EXPECT_EQ(3, c.Bssid[5]);
    EXPECT_EQ(-1, page->WalkIndex());
}

TEST_F(WpsPage, TheRegistrarHandsOutItsOwnCredentialAndChecksTheTypedPin)
{
    Open();
    ChooseRole(WPS_ROLE_REGISTRAR);
    EXPECT_EQ(WPS_ROLE_REGISTRAR, page->ConfigMode());
    ASSERT_EQ(1, page->m_listCredential.GetItemCount());
    EXPECT_EQ("ExRegNW123456", std::string(page->m_listCredential.GetItemText(0, 1)));
    // The reference reads the stored entry as it stands at the time of use, so the key comparison
    // further down sets the session's list against the current store.
    const VdWpsCredential& own = g_script.wps.Credentials[0];
    EXPECT_EQ(64u, own.KeyLength);
    // Choosing the role leaves 1 in the stored configuration; the registrar's 2 is seen in the
    // session started below.
    EXPECT_EQ(1, g_script.wpsConfig.ConfigMode);
    EXPECT_FALSE(Enabled(IDC_WPS_PBC));
    EXPECT_FALSE(Visible(IDC_WPS_DELETE));
    EXPECT_FALSE(Enabled(IDC_WPS_RENEW));

    SelectAp(1);
    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_PIN_EDIT, "1234567");
    Click(IDC_WPS_PIN);
    EXPECT_TRUE(g_script.wpsModes.empty());
    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_PIN_EDIT, "12345678");
    Click(IDC_WPS_PIN);
    Pump();
    EXPECT_TRUE(g_script.wpsModes.empty());
    // Two refusals but one box: the seven-digit PIN is turned away without a box, the eight-digit
    // one with a wrong check digit brings it.
    ASSERT_EQ(1u, g_boxes.size());
    EXPECT_EQ("Pin Code error", g_boxes[0]);

    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_PIN_EDIT, "12345670");
    // The check digit weighs the first seven digits by 3 and 1 in turn: 3+2+9+4+15+6+21 = 60, a
    // multiple of ten, so the eighth digit must be 0. That is why 12345670 passes where 12345678
    // failed.
    Click(IDC_WPS_PIN);
    ASSERT_EQ(1u, g_script.wpsModes.size());
    EXPECT_EQ(2, g_script.wpsModes[0].ConfigMode);
    EXPECT_EQ("12345670", std::string(g_script.wpsModes[0].PinCode, 8));
    ASSERT_EQ(1u, g_script.wpsSessionLists.back().Count);
    EXPECT_EQ(0, memcmp(g_script.wpsSessionLists.back().Credentials[0].Key, own.Key, 64));
    // The PIN is stored and read back as the registrar's.
    EXPECT_EQ("12345670", std::string(g_script.wpsConfig.PinCode, 8));
    EXPECT_EQ(12345670u, StoredWpsPin(g_script.wpsConfig.PinCode));

    // Back to enrollee: the generated PIN and no credential.
    ChooseRole(WPS_ROLE_ENROLLEE);
    EXPECT_EQ(0, page->m_listCredential.GetItemCount());
    EXPECT_TRUE(Enabled(IDC_WPS_PBC));
    EXPECT_NE("12345670", Text(IDC_WPS_PIN_EDIT));
    // Choosing the role it has changes nothing.
    const size_t written = g_script.wpsWritten.size();
    ChooseRole(WPS_ROLE_ENROLLEE);
    EXPECT_EQ(written, g_script.wpsWritten.size());
}

namespace {

// The owner's connect requests: the hidden window's part in a role switch.
int g_connectRequests;
// The window procedure that was in place before. The counting procedure hands every message on to
// it, so the owner behaves as usual while its requests are counted; a callback has no room for a
// pointer to the test, hence the globals.
WNDPROC g_ownerProc;
LRESULT CALLBACK CountConnectRequests(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VD_CONNECT_REQUEST)
        ++g_connectRequests;
    return ::CallWindowProcA(g_ownerProc, window, message, wParam, lParam);
}

}  // namespace

TEST_F(WpsPage, ARoleSwitchEndsTheLinkAndTheActiveProfileConnectsAgainOnBothVersions)
{
    for (int winOs : {7, 12}) {
        g_script.winOs = winOs;
        g_script.stored = {testsupport::StationProfile("HomeNet", VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Home")};
        g_script.activeProfile = "Home";
        Open();
        g_connectRequests = 0;
        // The procedure is replaced after Open, so a request made while the dialog opens is not
        // counted as part of a role switch.
        g_ownerProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            owner.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountConnectRequests)));
        const int disconnects = g_script.wpsDisconnects;
        ChooseRole(WPS_ROLE_REGISTRAR);
        ASSERT_EQ(WPS_ROLE_REGISTRAR, page->ConfigMode()) << winOs;
        // The separate disconnect is expected for code 12 but not checked for code 7; the single
        // connect request per switch is required for both.
        if (winOs >= 10) {
            EXPECT_EQ(disconnects + 1, g_script.wpsDisconnects);
        }
        EXPECT_EQ(1, g_connectRequests) << "Windows code " << winOs;
        ChooseRole(WPS_ROLE_ENROLLEE);
        EXPECT_EQ(2, g_connectRequests) << "Windows code " << winOs;
        ::SetWindowLongPtrA(owner.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_ownerProc));
        // The owner has its own procedure back by now. The dialog goes before its owner, and the
        // pointers are cleared so that nothing reaches the deleted dialog when the next round
        // opens a new one.
        dlg->DestroyWindow();
        delete dlg;
        dlg = nullptr;
        page = nullptr;
        owner.DestroyWindow();
    }
}

TEST_F(WpsPage, WithoutRandomBytesTheRoleStaysEnrollee)
{
    Open();
    page->m_pRandom = NoRandom;
    ChooseRole(WPS_ROLE_REGISTRAR);
    Pump();
    // The failed switch has to leave the role and the selector in agreement: the combo box already
    // showed the new choice and must be set back to row 0. Nothing is written, so the stored
    // credentials survive the failure.
    EXPECT_EQ(WPS_ROLE_ENROLLEE, page->ConfigMode());
    EXPECT_EQ(0, static_cast<int>(::SendDlgItemMessageA(page->m_hWnd, IDC_WPS_ROLE, CB_GETCURSEL, 0, 0)));
    EXPECT_EQ(1u, g_boxes.size());
    EXPECT_TRUE(g_script.wpsWritten.empty());
    // Nor does Renew change the PIN shown.
    const std::string pin = Text(IDC_WPS_PIN_EDIT);
    Click(IDC_WPS_RENEW);
    EXPECT_EQ(pin, Text(IDC_WPS_PIN_EDIT));
}

TEST_F(WpsPage, DeletingTheLastCredentialEmptiesTheStatus)
{
    g_script.wps.Count = 2;
    g_script.wps.Credentials[0] = Credential("First", 32, 8, "passphrase-1");
    g_script.wps.Credentials[1] = Credential("Second", 1, 1, "");
    Open();
    ::SetDlgItemTextA(page->m_hWnd, IDC_WPS_STATUS, "PBC - Get WPS profile successfully.");
    Click(IDC_WPS_DELETE);
    // The test selects no row and the first entry goes. The second moves down to index 0 and the
    // slot it leaves is emptied, so no stale entry stays behind the count.
    ASSERT_EQ(1u, g_script.wps.Count);
    EXPECT_EQ("Second", std::string(reinterpret_cast<const char*>(g_script.wps.Credentials[0].SSID.Ssid), 6));
    EXPECT_EQ(0u, g_script.wps.Credentials[1].SSID.SsidLength);
    EXPECT_EQ("PBC - Get WPS profile successfully.", Text(IDC_WPS_STATUS));
    Click(IDC_WPS_DELETE);
    EXPECT_EQ(0u, g_script.wps.Count);
    EXPECT_EQ("", Text(IDC_WPS_STATUS));
    EXPECT_FALSE(Enabled(IDC_WPS_DELETE));
}

TEST_F(WpsPage, TheAdaptersButtonIsHandedToThePageWhileItExists)
{
    g_script.wps.Count = 1;
    g_script.wps.Credentials[0] = Credential("Old-Net", 32, 8, "old-passphrase");
    Open(&hidden);
    // The page is converted to its watcher interface first, because the registered pointers are of
    // that type and a base's address can differ from the object's own. The count of 1 also rules
    // out a double registration.
    IHiddenWindowWatcher* watcher = page;
    ASSERT_EQ(1, std::count(hidden.watchers.begin(), hidden.watchers.end(), watcher));
    ASSERT_TRUE(watcher->WpsButtonPressed());
    EXPECT_EQ("Start PBC connection", Text(IDC_WPS_STATUS));
    EXPECT_EQ(0, page->m_listCredential.GetItemCount());
    EXPECT_EQ(0u, g_script.wps.Count);
    // The adapter's own button started the session: nothing is asked of it.
    EXPECT_TRUE(g_script.wpsModes.empty());
    // 5 is the progress of a session that has just begun, below the 10 that the first status word
    // brings.
    EXPECT_EQ(5, Progress());
}

TEST_F(WpsPage, AFailedScanGivesTheButtonsBack)
{
    Open();
    // The scan disables the buttons until it is over. A failed one brings no result to release
    // them, so the failure message has to.
    Click(IDC_WPS_RESCAN);
    EXPECT_FALSE(Enabled(IDC_WPS_RESCAN));
    EXPECT_FALSE(Enabled(IDC_WPS_PBC));
    ::SendMessageA(page->m_hWnd, NIVRM_SCAN_FAILED, 0, 0);
    EXPECT_TRUE(Enabled(IDC_WPS_RESCAN));
    EXPECT_TRUE(Enabled(IDC_WPS_PBC));
}
