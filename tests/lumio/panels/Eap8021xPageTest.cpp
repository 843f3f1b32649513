// The 802.1X tab and its credential tabs in-process, inside the main
// dialog's profile editor over the scripted Nivex table: controls driven by
// their ids, messages answered through their windows, the certificate
// stores and PAC lists scripted.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "lumio/eap/EapChoices.h"
#include "lumio/eap/EapTabLayout.h"
#include "lumio/language/LanguageTable.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/links/LumioMessages.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/survey/SurveyMerge.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

using testsupport::AnswerMessageBoxes;

class OwnerWindow : public CWnd {};

NivexScript::EapCert Cert(const char* subject, const char* expiry, uint8_t fill)
{
    NivexScript::EapCert c;
    c.subject = subject;
    c.issuer = "Vandek Test CA";
    c.expiry = expiry;
    c.friendly = L"Test";
    // The hash is 20 bytes of one value, so a single byte tells which certificate was stored: 0xCA
    // for the root, 0xA1 for alice, 0xB0 for bob.
    c.hash.assign(20, fill);
    return c;
}

// Returns the loaded language table's text for a slot, so a test compares a box with the table and
// does not depend on the wording.
std::string Slot(int slot)
{
    return g_LangTable[slot];
}

// Opens the main dialog with its profile page and profile editor and offers helpers that act on
// the controls as a user would. SetUp prepares the scripted stores, and a test may change them
// until it calls Open. Tests that loop over cases call SetUp and TearDown themselves, on top of
// the framework's own calls, so both must bear running twice in a row and TearDown must cope
// without a dialog.
class Eap8021xPage : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.userAdmin = 1;
        g_script.keepWritten = true;
        g_script.eapRoot = {Cert("Vandek Test CA", "2040/1/1", 0xCA)};
        g_script.eapMy = {Cert("alice", "2040/1/1", 0xA1), Cert("bob", "2040/1/1", 0xB0)};
        survey.assign(kScanListBytes, 0);
        // The survey pointer borrows the fixture's vector. TearDown clears it before the vector
        // goes, so the global is not left pointing at freed memory.
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
    }
    void TearDown() override
    {
        // Noted before the dialog is destroyed, since the hashes can be counted as returned only
        // after its tabs are gone. Without a dialog there is nothing to count.
        const bool opened = dlg != nullptr;
        testsupport::DestroyMainDialog(dlg, owner);
        // Every listed certificate's hash went back to Nivex.
        if (opened) {
            EXPECT_EQ(0, g_script.eapHashesOut);
        }
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    void Open()
    {
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        page = dlg->PageOf<CPageProfileDlg>();
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, editor);
        // The tab is a member of the profile editor and lives as long as it does. The security
        // editor has an 802.1X tab of its own, which this pointer does not reach.
        eap = &editor->m_tab8021X;
        page->RefreshProfileList(1);
    }
    // Sends the parent the notification a click would cause, without touching the button. The
    // button's check state therefore does not change, which is why Check sets it first, and a
    // disabled button does not stop the call. ASSERT_NE returns from this function only; the test
    // itself goes on.
    static void Click(CWnd* in, int id)
    {
        HWND button = ::GetDlgItem(in->m_hWnd, id);
        ASSERT_NE(nullptr, button) << id;
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    // A check box or radio as the user clicks it: checked, then told.
    static void Check(CWnd* in, int id, bool on = true)
    {
        ::CheckDlgButton(in->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(in, id);
    }
    static void Type(CWnd* in, int id, const char* text) { ::SetDlgItemTextA(in->m_hWnd, id, text); }
    static bool Enabled(CWnd* in, int id) { return ::IsWindowEnabled(::GetDlgItem(in->m_hWnd, id)) != 0; }
    static void Pick(CWnd* in, int id, int row)
    {
        HWND list = ::GetDlgItem(in->m_hWnd, id);
        ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        // CB_SETCURSEL changes the selection without notifying the parent, so the change is
        // reported by hand; otherwise the tab would keep its old choice.
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // Add with a name and SSID, the choices on the authentication tab, and
    // the 802.1X tab shown.
    void NewProfile(int auth, int encryption, bool use8021X = false)
    {
        Click(page, IDC_PROF_ADD);
        Type(&editor->m_tabSystem, IDC_SYS_NAME, "office");
        Type(&editor->m_tabSystem, IDC_SYS_SSID, "Vandek-Corp");
        // Authentication and encryption are chosen before the 802.1X tab is shown, because they
        // decide which methods the tab may offer.
        testsupport::ChooseSecurity(editor->m_tabAuth, auth, encryption);
        if (use8021X)
            Check(&editor->m_tabAuth, IDC_AUTH_8021X);
        editor->ShowTab(CProfileEditorDlg::TAB_8021X);
    }
    void Credentials(const char* identity, const char* password)
    {
        Type(&eap->m_tabIdentity, IDC_EAPID_IDENTITY, identity);
        Type(&eap->m_tabIdentity, IDC_EAPID_PASSWORD, password);
    }
    // The click is sent, not posted, so a refusal's message box opens inside this call and waits
    // for an answer. Callers that may meet a box wrap it in AnswerMessageBoxes.
    void Ok() { Click(editor, IDC_PANEL_OK); }
    bool ButtonShown(int tab) const { return eap->TabShown(tab); }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPage8021XDlg* eap = nullptr;
    std::vector<uint8_t> survey;
};

TEST_F(Eap8021xPage, APeapProfileIsStoredWithItsCredentialsAndServerValidation)
{
    for (int os : {7, 13}) {
        // The framework has already run SetUp once and will run TearDown once more after the loop.
        // The calls here give each Windows code a new dialog and a new script.
        SetUp();
        g_script.winOs = os;
        Open();
        NewProfile(5, 3);  // WPA2, AES
        // PEAP and the inner method 26 are what the tab starts with; the test does not choose
        // them, yet both must reach the stored profile below.
        EXPECT_EQ(static_cast<int>(VD_EAP_PEAP), eap->m_nMethod);
        EXPECT_EQ(26, eap->m_nInner);
        EXPECT_TRUE(ButtonShown(EAPTAB_IDENTITY));
        EXPECT_TRUE(ButtonShown(EAPTAB_SERVER_CERT));
        EXPECT_FALSE(ButtonShown(EAPTAB_FAST));
        Credentials("alice", "right-one");
        CPageServerCertificationDlg& server = eap->m_tabServer;
        Check(&server, IDC_SCERT_USE);
        EXPECT_TRUE(Enabled(&server, IDC_SCERT_NAME));
        // One root certificate is scripted but the list has two rows, so row 0 is not a
        // certificate. Row 1, picked next, is the one with the 0xCA hash.
        ASSERT_EQ(2, static_cast<int>(::SendDlgItemMessageA(server.m_hWnd, IDC_SCERT_LIST, CB_GETCOUNT, 0, 0)));
        Pick(&server, IDC_SCERT_LIST, 1);
        // Turned off and on again, the check lists the authorities it listed already.
        Check(&server, IDC_SCERT_USE, false);
        Check(&server, IDC_SCERT_USE);
        // A single entry shows two things: turning the check on again did not read the root store
        // a second time, and PEAP with server validation did not read the personal store.
        EXPECT_EQ((std::vector<std::string>{"ROOT"}), g_script.eapListed) << os;
        Type(&server, IDC_SCERT_NAME, "radius.vandek.example");
        Check(&server, IDC_SCERT_RULE + 1);  // the domain rule
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Ok(); });
        EXPECT_TRUE(boxes.empty()) << os << ": " << (boxes.empty() ? "" : boxes[0]);
        ASSERT_EQ(1u, g_script.written.size()) << os;
        const VdProfile& p = g_script.written[0];
        EXPECT_EQ(VD_EAP_PEAP, p.AuthenProtocol);
        EXPECT_EQ(26u, p.TunnelProtocol);
        EXPECT_STREQ("alice", p.ID);
        EXPECT_STREQ("right-one", p.Password);
        EXPECT_EQ(1u, p.UseServerCert);
        // The rule is stored as the radio's offset from IDC_SCERT_RULE, so the second radio gives
        // 1.
        EXPECT_EQ(1u, p.NameRule);
        EXPECT_STREQ("radius.vandek.example", p.ServerName);
        ASSERT_EQ(20u, p.ServerCertLen);
        // The last byte is checked to show that the whole 20-byte hash was copied and not just its
        // start.
        EXPECT_EQ(0xCA, p.ServerCertData[19]);
        EXPECT_EQ(0u, p.ClientCertLen);
        EXPECT_EQ(1u, p.SessionResumption);
        // Storing a PEAP profile still writes a PAC list, once and without entries.
        ASSERT_EQ(1u, g_script.eapPacWritten.size());
        EXPECT_TRUE(g_script.eapPacWritten[0].empty());
        TearDown();
    }
}

TEST_F(Eap8021xPage, RefusalsKeepTheEditorOpenWithTheirText)
{
    // Each row breaks one rule and names the language slot of its refusal. The Windows code
    // matters where the rule does: 7 stands before Vista, 13 from Vista on. In "radius." the one
    // dot is the last character, so it separates nothing and does not count as an inner dot.
    struct Case {
        const char* what;
        int os;
        int auth, encryption;
        bool use8021X;
        int method;
        const char* identity;
        const char* password;
        const char* server;  // verify the server with this name under the domain rule
        int text;
    } cases[] = {
        {"empty identity", 7, 5, 3, false, VD_EAP_PEAP, "", "pw", nullptr, IDS_IDREQUIRED},
        {"md5 without a password before Vista", 7, 0, 1, true, VD_EAP_MD5, "alice", "", nullptr, IDS_CHECKRULE4},
        {"a server name without an inner dot", 7, 5, 3, false, VD_EAP_PEAP, "alice", "pw", "radius.", IDS_CHECKRULE7},
        {"an empty server name from Vista on", 13, 5, 3, false, VD_EAP_PEAP, "alice", "pw", "", IDS_SERVER_NAME_REQUIRED},
    };
    for (const Case& c : cases) {
        SetUp();
        g_script.winOs = c.os;
        Open();
        NewProfile(c.auth, c.encryption, c.use8021X);
        eap->ChooseMethod(c.method);
        Credentials(c.identity, c.password);
        // A null name leaves server validation off. The pointer is tested, not the text, so the
        // row with an empty name still turns validation on.
        if (c.server) {
            Check(&eap->m_tabServer, IDC_SCERT_USE);
            Type(&eap->m_tabServer, IDC_SCERT_NAME, c.server);
            Check(&eap->m_tabServer, IDC_SCERT_RULE + 1);
        }
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Ok(); });
        ASSERT_EQ(1u, boxes.size()) << c.what;
        EXPECT_EQ(Slot(c.text), boxes[0]) << c.what;
        EXPECT_TRUE(g_script.written.empty()) << c.what;
        // A refusal must store nothing and leave the editor on the 802.1X tab, where the user can
        // correct the entry.
        EXPECT_EQ(CProfileEditorDlg::TAB_8021X, editor->VisibleTab()) << c.what;
        TearDown();
    }
}

TEST_F(Eap8021xPage, TlsTakesTheChosenClientCertificateAndRefusesAnExpiredOneFromVista)
{
    g_script.winOs = 13;
    // Added after SetUp's two and before Open, so carol is at index 2 when the tab lists the
    // store.
    g_script.eapMy.push_back(Cert("carol", "2001/1/1", 0xC0));
    g_script.eapGrowBy = 1;  // a certificate added between counting and listing is not listed
    Open();
    NewProfile(5, 3);
    eap->ChooseMethod(VD_EAP_TLS);
    CPageClientCertificationDlg& client = eap->m_tabClient;
    EXPECT_EQ(1, client.m_bUseClientCert);
    // TLS cannot do without a client certificate, so the check is on and greyed and the user
    // cannot turn it off.
    EXPECT_FALSE(Enabled(&client, IDC_CCERT_USE));
    // Three rows for three certificates: unlike the server list this one has no extra first row,
    // and the certificate that turned up after counting is left out. The first, alice, is chosen
    // without a pick.
    ASSERT_EQ(3, static_cast<int>(::SendDlgItemMessageA(client.m_hWnd, IDC_CCERT_LIST, CB_GETCOUNT, 0, 0)));
    EXPECT_EQ(CString("alice"), client.m_strIssuedTo);
    // The password stays blank on purpose; TLS is stored without one, since the certificate takes
    // its place.
    Credentials("alice", "");

    // An expired certificate is refused.
    Pick(&client, IDC_CCERT_LIST, 2);
    EXPECT_EQ(CString("2001/1/1"), client.m_strExpiry);
    {
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Ok(); });
        ASSERT_EQ(1u, boxes.size());
        // The refusal leaves the editor open, so the next pick and OK go on in the same editor
        // with the same entries.
        EXPECT_EQ(Slot(IDS_ERROR_CERT_INVALID_EXPDAT), boxes[0]);
    }
    Pick(&client, IDC_CCERT_LIST, 1);
    // The tab shown again keeps the certificate the user picked.
    eap->ShowWindow(SW_HIDE);
    // Showing the tab again must not fall back to the first certificate. If it did, alice would be
    // named here and her 0xA1 hash stored below.
    eap->ShowWindow(SW_SHOW);
    EXPECT_EQ(CString("bob"), client.m_strIssuedTo);
    const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Ok(); });
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(1u, g_script.written.size());
    const VdProfile& p = g_script.written[0];
    EXPECT_EQ(VD_EAP_TLS, p.AuthenProtocol);
    EXPECT_EQ(1u, p.UseClientCert);
    ASSERT_EQ(20u, p.ClientCertLen);
    EXPECT_EQ(0xB0, p.ClientCertData[0]);
}

TEST_F(Eap8021xPage, StoredProfilesComeBackWithTheirMethodsCredentialsAndCertificate)
{
    VdProfile ttls = {};
    lstrcpynA(ttls.ProfileName, "ttls", sizeof ttls.ProfileName);
    // The SSID is counted, not terminated: four bytes and a length of 4.
    ttls.SSID.SsidLength = 4;
    memcpy(ttls.SSID.Ssid, "corp", 4);
    ttls.AuthMode = VD_AUTH_WPA2;
    ttls.CipherMode = VD_CIPHER_AES;
    ttls.NetworkType = 1;
    ttls.ProfileID = 1;
    ttls.Use8021X = 1;
    ttls.AuthenProtocol = VD_EAP_TTLS;
    ttls.TunnelProtocol = 73;  // PAP
    lstrcpynA(ttls.ID, "carol", sizeof ttls.ID);
    lstrcpynA(ttls.Password, "ttls-secret", sizeof ttls.Password);
    ttls.UseClientCert = 1;
    // The other two profiles start as copies of the first and differ only in the fields set here,
    // so they keep carol's name and password.
    VdProfile leap = ttls;
    lstrcpynA(leap.ProfileName, "leap", sizeof leap.ProfileName);
    leap.ProfileID = 2;
    leap.AuthenProtocol = VD_EAP_LEAP;
    leap.TunnelProtocol = 25;  // no inner method of ours: the choice stays
    leap.UseClientCert = 0;
    VdProfile odd = ttls;
    lstrcpynA(odd.ProfileName, "odd", sizeof odd.ProfileName);
    odd.ProfileID = 3;
    odd.AuthenProtocol = 9;  // no method of ours: the choice stays
    g_script.stored = {ttls, leap, odd};
    // The client certificate's identifier as the profile keeps it, its length out of bounds.
    g_script.eapCertRead = 1;
    g_script.eapCertBlob.Length = 500;
    memset(g_script.eapCertBlob.Data, 0xB0, sizeof g_script.eapCertBlob.Data);
    // The scripted length of 500 is cut to the 152 bytes checked below. Bob's hash is given that
    // same size and content, so the match succeeds only after the cut; comparing with a length of
    // 500 would find no certificate.
    g_script.eapMy[1].hash.assign(152, 0xB0);
    Open();
    page->m_listProfile.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Click(page, IDC_PROF_EDIT);
    EXPECT_EQ(static_cast<int>(VD_EAP_TTLS), eap->m_nMethod);
    EXPECT_EQ(static_cast<int>(EAP_TTLS_PAP), eap->m_nTtlsInner);
    EXPECT_EQ(CString("carol"), eap->m_tabIdentity.m_strIdentity);
    EXPECT_EQ(CString("bob"), eap->m_tabClient.m_strIssuedTo);
    // Each store was read once for the loading, however many choices it served.
    EXPECT_EQ((std::vector<std::string>{"MY", "ROOT"}), g_script.eapListed);
    // The whole sequence runs inside the helper, so an unexpected box at any step is answered and
    // collected instead of blocking the test. An ASSERT in here leaves the lambda, not the test.
    const std::vector<std::string> boxes = AnswerMessageBoxes([&] {
        Ok();
        ASSERT_EQ(1u, g_script.written.size());
        EXPECT_EQ(73u, g_script.written[0].TunnelProtocol);
        EXPECT_STREQ("ttls-secret", g_script.written[0].Password);
        EXPECT_EQ(152u, g_script.written[0].ClientCertLen);

        // Index -1 addresses all rows at once. The old selection is cleared first, so that Edit
        // finds just the newly selected row.
        page->m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
        page->m_listProfile.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Click(page, IDC_PROF_EDIT);
        EXPECT_EQ(static_cast<int>(VD_EAP_LEAP), eap->m_nMethod);
        // The profile asks for tunnel 25, which is not taken over, so the inner method keeps the
        // value 26.
        EXPECT_EQ(26, eap->m_nInner);
        Ok();
        ASSERT_EQ(2u, g_script.written.size());
        EXPECT_EQ(VD_EAP_LEAP, g_script.written[1].AuthenProtocol);
        EXPECT_STREQ("carol", g_script.written[1].ID);

        page->m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
        page->m_listProfile.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        Click(page, IDC_PROF_EDIT);
        // Method 9 is not known to the tab, so it still shows LEAP from the profile edited before.
        // The tab object is reused from one edit to the next and keeps its choice when a profile
        // brings none it can use.
        EXPECT_EQ(static_cast<int>(VD_EAP_LEAP), eap->m_nMethod);
    });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Eap8021xPage, EapFastListsImportsAndRemovesPacFiles)
{
    // The provisioned PAC files lie in the current folder.
    char temp[MAX_PATH] = {};
    ::GetTempPathA(sizeof temp, temp);
    const std::string folder = std::string(temp) + "lumio-pac-test";
    const std::string elsewhere = std::string(temp) + "lumio-pac-import";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    ::CreateDirectoryA(elsewhere.c_str(), nullptr);
    // Two files go where the tab looks for provisioned ones and two go elsewhere, to be imported.
    // CREATE_ALWAYS replaces what an earlier run may have left.
    for (const std::string& path :
         {folder + "\\one.pac", folder + "\\two.pac", elsewhere + "\\three.pac", elsewhere + "\\four.pac"}) {
        HANDLE f = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::CloseHandle(f);
    }
    // The current folder belongs to the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    char before[MAX_PATH] = {};
    ::GetCurrentDirectoryA(sizeof before, before);
    ::SetCurrentDirectoryA(folder.c_str());
    g_script.winOs = 7;
    Open();
    NewProfile(5, 3);
    eap->ChooseMethod(VD_EAP_FAST);
    EXPECT_TRUE(ButtonShown(EAPTAB_FAST));
    EXPECT_FALSE(ButtonShown(EAPTAB_CLIENT_CERT));
    CPageEAPFastDlg& fast = eap->m_tabFast;
    // The two files in the current folder are listed without an import.
    ASSERT_EQ(2u, fast.m_PacEntries.size());
    EXPECT_TRUE(fast.ImportFile((elsewhere + "\\three.pac").c_str()));
    EXPECT_TRUE(fast.ImportFile((elsewhere + "\\four.pac").c_str()));
    EXPECT_TRUE(fast.ImportFile((elsewhere + "\\four.pac").c_str()));
    // Importing four.pac twice succeeds both times but adds one row: 2 provisioned and 2 imported
    // make 4.
    ASSERT_EQ(4u, fast.m_PacEntries.size());
    // An imported file goes from the list only; a provisioned one from the disk too.
    EXPECT_TRUE(fast.RemoveRow(2));
    // The provisioned files hold rows 0 and 1, so row 2 was the first import, three.pac. It
    // belongs to the user and must still be on the disk.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((elsewhere + "\\three.pac").c_str()));
    int provisioned = -1;
    // The order in which a folder lists its files is not relied on, so one.pac is looked up by
    // name.
    for (size_t i = 0; i < fast.m_PacEntries.size(); ++i)
        if (fast.m_PacEntries[i].Name == "one.pac")
            provisioned = static_cast<int>(i);
    ASSERT_GE(provisioned, 0);
    EXPECT_TRUE(fast.RemoveRow(provisioned));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((folder + "\\one.pac").c_str()));
    // With three.pac and one.pac removed, two.pac is left in row 0 and four.pac in row 1, which is
    // marked as selected. Removing row -1, meaning no selection, must return false with a box and
    // leave both rows in place.
    fast.m_PacEntries[1].Selected = 1;
    EXPECT_EQ(Slot(IDS_NOSELECTEDITEM), AnswerMessageBoxes([&] { EXPECT_FALSE(fast.RemoveRow(-1)); }).at(0));
    Credentials("alice", "pw");
    const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Ok(); });
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    ASSERT_EQ(1u, g_script.eapPacWritten.size());
    ASSERT_EQ(2u, g_script.eapPacWritten[0].size());
    EXPECT_STREQ("four.pac", g_script.eapPacWritten[0][1].FileName);
    // The Selected mark set on the row arrives in the stored entry as InUse.
    EXPECT_EQ(1u, g_script.eapPacWritten[0][1].InUse);
    EXPECT_EQ(VD_EAP_FAST, g_script.written.at(0).AuthenProtocol);
    ::SetCurrentDirectoryA(before);
    // The folders can be removed now that the process has left the current one and the files are
    // deleted; RemoveDirectory takes neither a folder in use nor one with files in it. one.pac is
    // not named because RemoveRow deleted it.
    for (const std::string& path : {folder + "\\two.pac", elsewhere + "\\three.pac", elsewhere + "\\four.pac"})
        ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
    ::RemoveDirectoryA(elsewhere.c_str());
}

TEST_F(Eap8021xPage, TheMethodMenuGreysWhatTheChoicesRuleOut)
{
    struct Case {
        int os, auth, encryption;
        bool use8021X;
        int eapHost;
        // offered lists what stays in the menu and grayed the part of it that cannot be chosen. In
        // the last case methods 2 and 4 are missing from the menu altogether, while 3 and 5 stay
        // but are greyed.
        std::vector<int> offered, grayed;
    } cases[] = {
        {7, 5, 3, false, 1, {0, 1, 2, 3, 4, 5}, {4}},    // WPA2: no MD5-Challenge
        {7, 0, 1, true, 1, {0, 1, 2, 3, 4, 5}, {}},      // open WEP with 802.1X: MD5 too
        {13, 5, 3, false, 0, {0, 1, 3, 5}, {3, 5}},      // Windows 7 without EapHost
    };
    for (const Case& c : cases) {
        SetUp();
        g_script.winOs = c.os;
        g_script.eapHost = c.eapHost;
        Open();
        NewProfile(c.auth, c.encryption, c.use8021X);
        HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_8021X_METHOD));
        HMENU popup = ::GetSubMenu(menu, 0);
        // The tab edits the popup it is handed, so the test can read the result without opening
        // the menu, which would wait for a choice.
        eap->SendMessage(WM_VD_8021X_METHOD_MENU, reinterpret_cast<WPARAM>(popup), IDC_8021X_METHOD);
        std::vector<int> offered, grayed;
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            // An item's command is ID_8021X_METHOD plus the method, so the subtraction gives the
            // numbers used in the table: ID_8021X_METHOD + 4 reads as 4.
            const int method = static_cast<int>(::GetMenuItemID(popup, i)) - ID_8021X_METHOD;
            offered.push_back(method);
            if (::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED)
                grayed.push_back(method);
        }
        ::DestroyMenu(menu);
        EXPECT_EQ(c.offered, offered) << c.os << " " << c.auth;
        EXPECT_EQ(c.grayed, grayed) << c.os << " " << c.auth;
        TearDown();
    }
}

// The commands a menu button's menu marks as the current choice.
std::vector<UINT> Marked(CButtonST& button)
{
    std::vector<UINT> marked;
    for (const testsupport::ShownMenuItem& item : testsupport::ShownMenu(button))
        if (item.checked)
            marked.push_back(item.command);
    return marked;
}

// The method and protocol menus mark the current choice, as the
// authentication and encryption menus do.
TEST_F(Eap8021xPage, TheMethodAndProtocolMenusMarkTheCurrentChoice)
{
    Open();
    NewProfile(5, 3);  // WPA2 with AES
    // The rows run in order in one dialog, and the fourth depends on the third: PAP was chosen
    // there, and choosing TTLS again without a protocol puts the mark back on CHAP.
    const struct {
        int method;
        int tunnel;  // EapTunnel for PEAP, EapTtlsInner for TTLS, -1: none chosen
        std::vector<UINT> protocolMarked;
    } rows[] = {
        {VD_EAP_PEAP, EAP_TUNNEL_MSCHAPV2, {ID_8021X_TUNNEL + EAP_TUNNEL_MSCHAPV2}},
        {VD_EAP_PEAP, EAP_TUNNEL_TLS, {ID_8021X_TUNNEL + EAP_TUNNEL_TLS}},
        {VD_EAP_TTLS, EAP_TTLS_PAP, {ID_8021X_TTLS + EAP_TTLS_PAP}},
        {VD_EAP_TTLS, -1, {ID_8021X_TTLS + EAP_TTLS_CHAP}},
        {VD_EAP_TLS, -1, {}},
    };
    for (const auto& r : rows) {
        ASSERT_TRUE(testsupport::ChooseMenuItem(eap, eap->MethodButton(), ID_8021X_METHOD + r.method)) << r.method;
        if (r.tunnel >= 0) {
            // PEAP and TTLS number their inner methods separately and have separate command
            // ranges, so the base has to follow the method.
            const UINT first = r.method == VD_EAP_TTLS ? ID_8021X_TTLS : ID_8021X_TUNNEL;
            ASSERT_TRUE(testsupport::ChooseMenuItem(eap, eap->ProtocolButton(), first + r.tunnel)) << r.method;
        }
        EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(ID_8021X_METHOD + r.method)}, Marked(eap->MethodButton()))
            << r.method;
        // TLS has no inner protocol and its button is disabled, so there is no menu to read; the
        // row must then expect no mark.
        if (eap->ProtocolButton().IsWindowEnabled())
            EXPECT_EQ(r.protocolMarked, Marked(eap->ProtocolButton())) << r.method << " " << r.tunnel;
        else
            EXPECT_TRUE(r.protocolMarked.empty()) << r.method;
    }
}

TEST_F(Eap8021xPage, FromVistaEapFastInTheSecurityEditorShowsNoCredentialTab)
{
    g_script.winOs = 13;
    Open();
    dlg->SendMessage(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
    // The local name hides the fixture's editor, which is the profile editor. The tab taken from
    // it below is likewise a different object from eap.
    CSecurityEditorDlg& editor = *dlg->PanelOf<CSecurityEditorDlg>();
    // Its 802.1X tab, by its button.
    Click(&editor, IDC_EDITOR_TAB + 1);
    CPage8021XDlg& security = editor.m_tab8021X;
    ASSERT_TRUE(security.TabShown(EAPTAB_IDENTITY));
    security.ChooseMethod(VD_EAP_FAST);
    for (int tab = 0; tab < CPage8021XDlg::kTabButtons; ++tab)
        EXPECT_FALSE(security.TabShown(tab)) << tab;
    // Going back to PEAP must bring the identity tab back, so hiding the tabs for EAP-FAST is tied
    // to the method and is not lasting.
    security.ChooseMethod(VD_EAP_PEAP);
    EXPECT_TRUE(security.TabShown(EAPTAB_IDENTITY));
}

TEST_F(Eap8021xPage, ThePasswordModeRadiosAreTheKitsAndAClickMovesTheMode)
{
    Open();
    NewProfile(AUTH_CHOICE_WPA2, ENCRYPTION_CHOICE_AES);
    CPageNamePasswordDlg& tab = eap->m_tabIdentity;
    for (int i = 0; i < 4; ++i) {
        HWND radio = ::GetDlgItem(tab.m_hWnd, IDC_EAPID_MODE + i);
        ASSERT_NE(nullptr, radio);
        // Owner draw takes the place of the radio type in the style bits, so Windows no longer
        // checks one button and clears the others. The kit's button and the tab have to keep that
        // state, which the clicks below test.
        EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongPtrA(radio, GWL_STYLE) & BS_TYPEMASK) << i;
        EXPECT_TRUE(tab.m_btnMode[i].IsRadio()) << i;
    }
    // The user's click on soft token, then on static password.
    for (int mode : {0, 1}) {
        ::SendMessageA(::GetDlgItem(tab.m_hWnd, IDC_EAPID_MODE + mode), BM_CLICK, 0, 0);
        // BM_CLICK goes through the button itself, unlike the fixture's Click, so this covers the
        // way from the control to the tab's mode.
        EXPECT_EQ(mode, tab.m_nPasswordMode);
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(tab.m_hWnd, IDC_EAPID_MODE + mode));
        // 1 - mode names the other of the two radios: 1 for mode 0 and 0 for mode 1. The second
        // round therefore checks that the radio set in the first was cleared.
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(tab.m_hWnd, IDC_EAPID_MODE + 1 - mode));
    }
    // Cancel closes the editor without storing the half-filled profile.
    Click(editor, IDC_PANEL_CANCEL);
}

}  // namespace
