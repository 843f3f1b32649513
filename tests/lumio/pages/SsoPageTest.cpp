// The single sign-on page and the 802.1X page's single sign-on tab
// in-process in the main dialog over the scripted Nivex table, driven by
// control id: the offered profiles, the state shown, the persistent-
// connection rule, APPLY and its refusal, unchecking, and the profile
// editor storing and loading SSOInfoInProf.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "lumio/eap/EapTabLayout.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSSODlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/resources/SsoIds.h"
#include "lumio/sso/SsoRules.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

using testsupport::AnswerMessageBoxes;

// Drives the single sign-on pages through window messages and compares the controls, and the calls
// recorded in g_script, with what each case expects. A case fills g_script with profiles built
// here and a logon key state, then calls Open, which creates the main dialog against that script.
// Clicks and selections go to the pages by control id, and the vectors and counters in g_script
// show what was written. Script values needed while the dialog is being created must be set before
// Open, which itself overwrites the system version, the administrator flag and the install flag.
VdProfile Stored(const char* name, uint32_t method, const char* ssid, uint32_t id)
{
    VdProfile p = {};
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    // The SSID is counted, not terminated, and the length set here is also the copy count on the
    // next line. The text has to fit the Ssid array, as nothing cuts it short.
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_AES;
    p.NetworkType = 1;
    p.ProfileID = id;
    p.Use8021X = 1;
    p.AuthenProtocol = method;
    p.TunnelProtocol = 26;
    lstrcpynA(p.ID, "carol", sizeof p.ID);
    lstrcpynA(p.Password, "leap-secret", sizeof p.Password);
    return p;
}

// The main dialog over the scripted Nivex table, made once per case after
// the case scripted what Nivex answers.
class SsoPages : public testing::Test {
protected:
    // The table is bound before any case body runs, so it is in place when Open creates the
    // dialog. A failed ASSERT here makes gtest skip the body, so no case runs without its owner
    // window.
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // The dialog goes before the owner window it was created under, and the table is cleared last
    // so that both windows close while it is still bound.
    void TearDown() override
    {
        Close();
        owner.DestroyWindow();
        g_WlanApi.ClearTable();
    }
    // Can be called at any time, also twice or before the first Open: the window is destroyed only
    // if it exists, and the pointer is reset after the delete.
    void Close()
    {
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        dlg = nullptr;
    }
    // Closing the previous dialog first lets a case open several system versions in one loop. The
    // ASSERT at the end leaves only this helper when it fails, not the calling test.
    void Open(int winOs)
    {
        Close();
        g_script.winOs = winOs;
        g_script.userAdmin = 1;
        g_script.ssoStatus.SSOInstall = 1;
        dlg = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
    }
    // BM_CLICK makes the button itself notify its parent, and SendMessage returns after that has
    // been handled, so the page can be examined at once.
    void ShowPage(int code) { ::SendMessageA(dlg->PageButton(code)->m_hWnd, BM_CLICK, 0, 0); }
    // Sends the parent the notification alone. The check state of the button does not change,
    // which is why Set changes it beforehand.
    static void Click(CWnd* in, int id)
    {
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(in->m_hWnd, id)));
    }
    // An id with no control behind it also gives false, because IsWindowEnabled fails on a null
    // handle.
    static bool Enabled(CWnd* in, int id) { return ::IsWindowEnabled(::GetDlgItem(in->m_hWnd, id)) != FALSE; }
    static std::string Text(CWnd* in, int id)
    {
        char text[256] = {};
        ::GetDlgItemTextA(in->m_hWnd, id, text, sizeof text);
        return text;
    }
    // The logon key's record: on or off, saved-password and persistent texts.
    static void LogonKey(uint32_t enable, const char* saved, const char* persistent)
    {
        g_script.ssoStatus.SSOEnable = enable;
        // The saved-password text is the credential source as a digit: "0" shows the Winlogon
        // source, "1" the profile's and "2" the prompt. The copies are cut to the field size with
        // the terminator included.
        lstrcpynA(g_script.ssoStatus.SavedPassword, saved, sizeof g_script.ssoStatus.SavedPassword);
        lstrcpynA(g_script.ssoStatus.SSOEnablePersistentConnection, persistent,
                  sizeof g_script.ssoStatus.SSOEnablePersistentConnection);
    }
    // The page belongs to the current dialog, so a case that calls Open again has to take a new
    // reference.
    CPageSSODlg& ShowSso()
    {
        ShowPage(PAGE_SSO);
        return *dlg->PageOf<CPageSSODlg>();
    }
    // A check box or radio as the user clicks it: checked, then told.
    static void Set(CWnd* in, int id, bool on)
    {
        ::CheckDlgButton(in->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED);
        // The check comes first so that the handler finds the new state when the notification
        // arrives.
        Click(in, id);
    }
    static bool Checked(CWnd* in, int id) { return ::IsDlgButtonChecked(in->m_hWnd, id) == BST_CHECKED; }
    static std::vector<std::string> Items(CWnd* in, int id)
    {
        std::vector<std::string> items;
        // If the control is missing or is no combo box the count is zero or negative, the loop
        // does not run and the list is empty.
        const int n = static_cast<int>(::SendDlgItemMessageA(in->m_hWnd, id, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size, so an item has to stay below 256 characters.
            char text[256] = {};
            ::SendDlgItemMessageA(in->m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }
    // Gives -1 (CB_ERR) when no row is selected, which the cases use to tell "nothing chosen" from
    // row 0.
    static int Selected(CWnd* in, int id)
    {
        return static_cast<int>(::SendDlgItemMessageA(in->m_hWnd, id, CB_GETCURSEL, 0, 0));
    }
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the page would not learn of the new row without the
    // second message.
    static void Pick(CWnd* in, int id, int row)
    {
        HWND list = ::GetDlgItem(in->m_hWnd, id);
        ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // True needs all five controls enabled; false says only that at least one of them is not.
    static bool ProfileInfoEnabled(CWnd* in)
    {
        for (int id : {IDC_SSO_APPLY, IDC_SSO_INFO_GROUP, IDC_SSO_NAME, IDC_SSO_SSID, IDC_SSO_METHOD})
            if (!Enabled(in, id))
                return false;
        return true;
    }
    // The profile editor opened on a stored profile (row of the list), its
    // 802.1X page shown.
    CProfileEditorDlg& Edit(int row)
    {
        CPageProfileDlg& page = *dlg->PageOf<CPageProfileDlg>();
        page.RefreshProfileList(1);
        // Index -1 addresses all rows. Clearing them first leaves exactly one selected row for the
        // edit button to act on.
        page.m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
        page.m_listProfile.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        Click(&page, IDC_PROF_EDIT);
        // Fetched after the click, since it is the click that opens the editor on the selected
        // row.
        CProfileEditorDlg& editor = *dlg->PanelOf<CProfileEditorDlg>();
        editor.ShowTab(CProfileEditorDlg::TAB_8021X);
        return editor;
    }

    CWnd owner;
    // Owned by the fixture: allocated in Open, deleted in Close and null in between.
    CLumio2008Dlg* dlg = nullptr;
};

TEST_F(SsoPages, OffersEapFastAndLeapProfilesAndShowsTheLogonKeysState)
{
    g_script.stored = {Stored("corp-peap", VD_EAP_PEAP, "Corp", 1), Stored("office-leap", VD_EAP_LEAP, "Office", 2),
                       Stored("lab-fast", VD_EAP_FAST, "Lab", 3), Stored("guest-tls", VD_EAP_TLS, "Guest", 4)};
    LogonKey(1, "0", "0");
    g_script.ssoCurrent = "lab-fast";
    g_script.ssoCurrentResult = 1;
    Open(7);
    ASSERT_TRUE(dlg->PageButton(PAGE_SSO)->IsWindowVisible());
    CPageSSODlg& sso = ShowSso();
    // PEAP and TLS profiles are left out and the stored order is kept. Rows therefore count
    // offered profiles: "lab-fast" is third in the store but row 1 here.
    EXPECT_EQ((std::vector<std::string>{"office-leap", "lab-fast"}), Items(&sso, IDC_SSO_PROFILE));
    EXPECT_EQ(1, Selected(&sso, IDC_SSO_PROFILE));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_ENABLE));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    EXPECT_FALSE(Checked(&sso, IDC_SSO_PERSISTENT));
    EXPECT_EQ("lab-fast", Text(&sso, IDC_SSO_NAME));
    EXPECT_EQ("Lab", Text(&sso, IDC_SSO_SSID));
    EXPECT_EQ(g_LangTable[IDS_8021X_EAP_EAP_FAST], Text(&sso, IDC_SSO_METHOD));
    EXPECT_TRUE(ProfileInfoEnabled(&sso));
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));

    // Another profile: its method and SSID as Nivex reads them.
    Pick(&sso, IDC_SSO_PROFILE, 0);
    // Comparing the whole vector also shows that the first display of the page added no entry; the
    // one name comes from this pick.
    EXPECT_EQ((std::vector<std::string>{"office-leap"}), g_script.ssoInfoAsked);
    EXPECT_EQ("Office", Text(&sso, IDC_SSO_SSID));
    EXPECT_EQ("LEAP", Text(&sso, IDC_SSO_METHOD));

    // Shown again, the page reads everything afresh: single sign-on off,
    // a prompt, persistent connection; the current profile no longer stored.
    LogonKey(0, "2", "1");
    g_script.ssoCurrent = "gone";
    ShowPage(PAGE_PROFILE);
    ShowSso();
    EXPECT_FALSE(Checked(&sso, IDC_SSO_ENABLE));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    // The prompt and persistent connection are shown together, as read. The rule that moves the
    // source to the profile acts when the box is clicked, not when the state is loaded.
    EXPECT_TRUE(Checked(&sso, IDC_SSO_PERSISTENT));
    // "gone" matches no offered profile, so the selection is cleared instead of falling back to a
    // row.
    EXPECT_EQ(-1, Selected(&sso, IDC_SSO_PROFILE));
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_PROFILE));
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_SOURCE));
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_APPLY));
    // Turned on, a gone current profile still leaves APPLY off until one is chosen.
    Set(&sso, IDC_SSO_ENABLE, true);
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_PROFILE));
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_APPLY));
    // Row 1 is "lab-fast" again; choosing it is what enables APPLY and the profile details.
    Pick(&sso, IDC_SSO_PROFILE, 1);
    EXPECT_TRUE(ProfileInfoEnabled(&sso));
}

TEST_F(SsoPages, NoCurrentProfileNamedSelectsTheFirst)
{
    g_script.stored = {Stored("office-leap", VD_EAP_LEAP, "Office", 2), Stored("lab-fast", VD_EAP_FAST, "Lab", 3)};
    LogonKey(1, "1", "0");
    g_script.ssoCurrentResult = 1;  // read, and empty
    Open(7);
    CPageSSODlg& sso = ShowSso();
    // An empty name selects row 0, unlike a name that is set but not found, which leaves no
    // selection.
    EXPECT_EQ(0, Selected(&sso, IDC_SSO_PROFILE));
    EXPECT_EQ("office-leap", Text(&sso, IDC_SSO_NAME));
    EXPECT_TRUE(ProfileInfoEnabled(&sso));
}

TEST_F(SsoPages, AStateThatCannotBeReadLeavesThePageAsItWas)
{
    g_script.stored = {Stored("office-leap", VD_EAP_LEAP, "Office", 2)};
    LogonKey(1, "0", "1");
    Open(7);
    CPageSSODlg& sso = ShowSso();
    ASSERT_TRUE(Checked(&sso, IDC_SSO_ENABLE));
    ShowPage(PAGE_PROFILE);
    g_script.ssoStatusResult = 2;  // the logon key did not open
    // All three values differ from those on the page: on to off, source 0 to 2, persistent 1 to 0.
    // If the page took over any of them despite the failed read, one of the checks below would
    // fail.
    LogonKey(0, "2", "0");
    ShowSso();
    EXPECT_TRUE(Checked(&sso, IDC_SSO_ENABLE));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_PERSISTENT));
}

// Starts from the prompt source so that the move to the profile's credentials is visible. Checking
// the box changes only the page, while unchecking it and choosing a radio button write straight
// away.
TEST_F(SsoPages, PersistentConnectionLeavesOnlyTheProfilesCredentialsUntilApply)
{
    g_script.stored = {Stored("office-leap", VD_EAP_LEAP, "Office", 2)};
    LogonKey(1, "2", "0");
    Open(7);
    CPageSSODlg& sso = ShowSso();
    Set(&sso, IDC_SSO_PERSISTENT, true);
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROFILE));
    EXPECT_FALSE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    // Each radio button's id is IDC_SSO_SOURCE plus its SSO_CREDS value, so the credential
    // constants serve as offsets here.
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROFILE));
    // The radio buttons' labels beside them follow them.
    EXPECT_FALSE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT + IDC_SSO_LABEL_OFFSET));
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROFILE + IDC_SSO_LABEL_OFFSET));
    EXPECT_EQ(g_LangTable[IDS_SSO_USE_ID_PASSWORD_IN_PROFILE],
              Text(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROFILE + IDC_SSO_LABEL_OFFSET));
    // Both logs are still empty: checking the box moved the source on the page, but neither the
    // source nor the persistent flag has been written.
    EXPECT_TRUE(g_script.ssoPersistent.empty());
    EXPECT_TRUE(g_script.ssoSavePassword.empty());

    // Unchecked: the other sources come back and persistent connection is written off.
    Set(&sso, IDC_SSO_PERSISTENT, false);
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    EXPECT_TRUE(Enabled(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    // Exactly one entry, the 0 from unchecking; the earlier checking added none.
    EXPECT_EQ((std::vector<int>{0}), g_script.ssoPersistent);

    // A radio writes its source at once.
    ::CheckRadioButton(sso.m_hWnd, IDC_SSO_SOURCE, IDC_SSO_SOURCE + 2, IDC_SSO_SOURCE + SSO_CREDS_PROMPT);
    // CheckRadioButton moves the check without notifying the page, so the click is sent separately
    // to make it write.
    Click(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT);
    EXPECT_EQ((std::vector<int>{SSO_CREDS_PROMPT}), g_script.ssoSavePassword);
    // Clicked as the user clicks it, a radio takes the check from the others.
    ::SendDlgItemMessageA(sso.m_hWnd, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    EXPECT_FALSE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROFILE));
    EXPECT_FALSE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    // The log gained one entry for the second click. The radio buttons that lost their check wrote
    // nothing of their own.
    EXPECT_EQ((std::vector<int>{SSO_CREDS_PROMPT, SSO_CREDS_WINLOGON}), g_script.ssoSavePassword);
}

TEST_F(SsoPages, ApplyWritesTheRecordAndConnectsWithTheChosenProfile)
{
    g_script.stored = {Stored("corp-peap", VD_EAP_PEAP, "Corp", 1), Stored("office-leap", VD_EAP_LEAP, "Office", 2)};
    // Set before Open, and used again below to build the expected record.
    g_script.driverDesc = "Vandek 802.11n USB Wireless LAN Card";
    LogonKey(1, "1", "1");
    Open(7);
    CPageSSODlg& sso = ShowSso();
    // The helper runs the click and returns the texts of the message boxes that came up, so an
    // empty list means APPLY raised none.
    const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(&sso, IDC_SSO_APPLY); });
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(1u, g_script.ssoSettings.size());
    // The expected record comes from the shared rule function, with + 1 counting the terminator of
    // the description. Comparing whole records with memcmp covers bytes beyond the end of the
    // strings too, so unused space has to be filled the same way.
    const VdSsoRecord expected =
        SsoApplyRecord(1, g_script.driverDesc.c_str(), g_script.driverDesc.size() + 1, "office-leap");
    EXPECT_EQ(0, memcmp(&expected, &g_script.ssoSettings[0], sizeof expected));
    // Checked against a literal because the comparison above would still pass if SsoApplyRecord
    // itself produced another name.
    EXPECT_STREQ("VandekGina.DLL", g_script.ssoSettings[0].GinaDLL);
    EXPECT_EQ((std::vector<int>{SSO_CREDS_PROFILE}), g_script.ssoSavePassword);
    EXPECT_EQ((std::vector<int>{1}), g_script.ssoPersistent);
    // The PEAP profile is stored first but not offered, so the connection goes to the first
    // offered one, "office-leap".
    EXPECT_EQ((std::vector<std::string>{"office-leap"}), g_script.ssoConnected);
}

TEST_F(SsoPages, ApplyWithAProfileDeletedBehindThePageWritesNothingAndSaysSo)
{
    g_script.stored = {Stored("office-leap", VD_EAP_LEAP, "Office", 2)};
    LogonKey(1, "1", "0");
    Open(7);
    CPageSSODlg& sso = ShowSso();
    ASSERT_EQ("office-leap", Text(&sso, IDC_SSO_NAME));
    // Emptied only after the page was filled. The page still shows the name while the store no
    // longer has it, so APPLY has to look the profile up again to notice.
    g_script.stored.clear();
    const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(&sso, IDC_SSO_APPLY); });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(kSsoProfileGoneText, boxes[0]);
    // None of the four effects of a successful APPLY may occur: record, source, persistent flag
    // and connection.
    EXPECT_TRUE(g_script.ssoSettings.empty());
    EXPECT_TRUE(g_script.ssoSavePassword.empty());
    EXPECT_TRUE(g_script.ssoPersistent.empty());
    EXPECT_TRUE(g_script.ssoConnected.empty());
}

TEST_F(SsoPages, UncheckingResetsAndBeforeVistaReleasesTheSupplicant)
{
    // Version 7 stands for the systems before Vista, where one release is expected, and 13 for
    // Vista on, where there is none. The reset is expected on both.
    struct Case {
        int winOs;
        int releases;
    } cases[] = {{7, 1}, {13, 0}};
    for (const Case& c : cases) {
        g_script.stored = {Stored("office-leap", VD_EAP_LEAP, "Office", 2)};
        LogonKey(1, "1", "0");
        // g_script outlives each pass, so without this the second pass would add to the counts of
        // the first.
        g_script.ssoResets = g_script.ssoReleases = 0;
        Open(c.winOs);
        CPageSSODlg& sso = ShowSso();
        Set(&sso, IDC_SSO_ENABLE, false);
        EXPECT_EQ(1, g_script.ssoResets) << c.winOs;
        EXPECT_EQ(c.releases, g_script.ssoReleases) << c.winOs;
        // Turning single sign-on off has to disable the profile list, APPLY and the persistent box
        // alike.
        EXPECT_FALSE(Enabled(&sso, IDC_SSO_PROFILE)) << c.winOs;
        EXPECT_FALSE(Enabled(&sso, IDC_SSO_APPLY)) << c.winOs;
        EXPECT_FALSE(Enabled(&sso, IDC_SSO_PERSISTENT)) << c.winOs;
    }
}

TEST_F(SsoPages, TheProfileEditorStoresTheSingleSignOnBitsFromVistaOn)
{
    // The first row starts at 0 and sets everything on the tab, giving 1 (on) + 2 (machine
    // authentication) + 4 (after logon) = 7. The second starts at 7 on a system without the tab
    // and expects 0, so old bits are dropped rather than carried through.
    struct Case {
        int winOs;
        uint32_t stored;
        bool tabShown;
        uint32_t written;
    } cases[] = {{13, 0, true, 7}, {7, 7, false, 0}};
    for (const Case& c : cases) {
        VdProfile leap = Stored("office-leap", VD_EAP_LEAP, "Office", 2);
        leap.SSOInfoInProf = c.stored;
        g_script.stored = {leap};
        // Cleared in each pass because the check below wants exactly one written profile.
        g_script.written.clear();
        Open(c.winOs);
        CProfileEditorDlg& editor = Edit(0);
        CPage8021XDlg& eap = editor.m_tab8021X;
        // An ASSERT, since the steps below would work on a tab that is not offered if this went
        // wrong.
        ASSERT_EQ(c.tabShown, eap.TabShown(EAPTAB_SSO)) << c.winOs;
        if (c.tabShown) {
            eap.ShowTab(EAPTAB_SSO);
            CPageProfileSSODlg& tab = eap.m_tabSso;
            EXPECT_FALSE(Checked(&tab, IDC_PSSO_ENABLE));
            // With the enable box off, its dependent controls are disabled; the click below has to
            // bring them back.
            EXPECT_FALSE(Enabled(&tab, IDC_PSSO_MACHINE));
            EXPECT_FALSE(Enabled(&tab, IDC_PSSO_POST_LOGON));
            Set(&tab, IDC_PSSO_ENABLE, true);
            EXPECT_TRUE(Enabled(&tab, IDC_PSSO_MACHINE));
            EXPECT_TRUE(Enabled(&tab, IDC_PSSO_PRE_LOGON));
            EXPECT_TRUE(Enabled(&tab, IDC_PSSO_POST_LOGON));
            Set(&tab, IDC_PSSO_MACHINE, true);
            ::CheckRadioButton(tab.m_hWnd, IDC_PSSO_PRE_LOGON, IDC_PSSO_POST_LOGON, IDC_PSSO_POST_LOGON);
            // Enter in the tab closes nothing.
            tab.SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(editor.IsWindowVisible());
        }
        // Accepting the editor is what writes the profile. Any box it raises is collected, and its
        // text goes into the failure message.
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(&editor, IDC_PANEL_OK); });
        EXPECT_TRUE(boxes.empty()) << c.winOs << ": " << (boxes.empty() ? "" : boxes[0]);
        ASSERT_EQ(1u, g_script.written.size()) << c.winOs;
        // The 4 in the expected 7 comes from the radio button's checked state: the case sent no
        // click for it, so the value has to be read from the control.
        EXPECT_EQ(c.written, g_script.written[0].SSOInfoInProf) << c.winOs;
    }
}

TEST_F(SsoPages, AStoredProfilesBitsComeBackOnTheTab)
{
    VdProfile leap = Stored("office-leap", VD_EAP_LEAP, "Office", 2);
    leap.SSOInfoInProf = 5;  // on, no machine authentication, after logon
    g_script.stored = {leap};
    Open(13);
    CPage8021XDlg& eap = Edit(0).m_tab8021X;
    eap.ShowTab(EAPTAB_SSO);
    CPageProfileSSODlg& tab = eap.m_tabSso;
    // The members are checked first and the controls after them, so a value that was loaded but
    // not passed on to the window would be noticed.
    EXPECT_EQ(1, tab.m_bSsoEnable);
    EXPECT_EQ(0, tab.m_bAllowMachineAuth);
    // Counts within the radio group: 0 is before logon and 1 after it, which is the 4 in the
    // stored 5 = 1 + 4.
    EXPECT_EQ(1, tab.m_nLogonType);
    EXPECT_TRUE(Checked(&tab, IDC_PSSO_ENABLE));
    EXPECT_FALSE(Checked(&tab, IDC_PSSO_MACHINE));
    EXPECT_TRUE(Checked(&tab, IDC_PSSO_POST_LOGON));
    EXPECT_FALSE(Checked(&tab, IDC_PSSO_PRE_LOGON));
    // Enabled though unchecked: whether it can be used depends on the enable box, not on its own
    // stored bit.
    EXPECT_TRUE(Enabled(&tab, IDC_PSSO_MACHINE));
}

}  // namespace

TEST_F(SsoPages, AKitRadioOrCheckBoxsLabelTogglesNothing)
{
    g_script.stored = {Stored("lab-fast", VD_EAP_FAST, "Lab", 3)};
    LogonKey(1, "0", "0");
    g_script.ssoCurrent = "lab-fast";
    g_script.ssoCurrentResult = 1;
    Open(7);
    CPageSSODlg& sso = ShowSso();
    ASSERT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    // Remembered instead of written as constants, so the checks below test for no change whatever
    // the page loaded.
    const bool persistent = Checked(&sso, IDC_SSO_PERSISTENT);
    const bool enabled = Checked(&sso, IDC_SSO_ENABLE);
    // Takes the id of the box, finds its label at the fixed offset and clicks there with a button
    // press and release.
    auto clickLabel = [&sso](int box) {
        RECT r = {};
        ::GetWindowRect(::GetDlgItem(sso.m_hWnd, box + IDC_SSO_LABEL_OFFSET), &r);
        // A point 4 pixels inside the left edge at half height: a label from y 100 to 120 is hit
        // at 110. GetWindowRect gives screen coordinates, but mouse messages carry client ones,
        // hence the conversion before they are sent to the page.
        POINT p = {r.left + 4, (r.top + r.bottom) / 2};
        ::ScreenToClient(sso.m_hWnd, &p);
        ::SendMessageA(sso.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        ::SendMessageA(sso.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    };
    // The prompt is the unchecked choice, so a label that acted as its button would show twice:
    // the prompt would gain the check and the Winlogon source would lose it.
    clickLabel(IDC_SSO_SOURCE + SSO_CREDS_PROMPT);
    EXPECT_FALSE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_PROMPT));
    EXPECT_TRUE(Checked(&sso, IDC_SSO_SOURCE + SSO_CREDS_WINLOGON));
    clickLabel(IDC_SSO_PERSISTENT);
    EXPECT_EQ(persistent, Checked(&sso, IDC_SSO_PERSISTENT));
    clickLabel(IDC_SSO_ENABLE);
    EXPECT_EQ(enabled, Checked(&sso, IDC_SSO_ENABLE));
}
