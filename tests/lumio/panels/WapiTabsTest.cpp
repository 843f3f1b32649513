// The WAPI tab and its certificate sub-tabs in-process, inside the main
// dialog's editors over the scripted Nivex table: the sub-tabs driven by
// their control ids, the WAPI module scripted here (what it installs, lists
// and deletes, and every call it is given).
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "lumio/language/LanguageTable.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/links/LumioMessages.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/survey/SurveyMerge.h"
#include "tests/support/TestSupport.h"
#include "lumio/resources/WapiIds.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

using testsupport::AnswerMessageBoxes;

class OwnerWindow : public CWnd {};

// The WAPI module as the tabs reach it through Nivex.
struct ScriptedWapi {
    struct Cert {
        uint32_t kind;
        std::string subject, issuer, from, to;
    };
    std::map<std::string, Cert> files;  // what each path installs
    std::vector<Cert> installed;
    // Written on entry to each scripted call, before its answer is chosen, so refused calls appear
    // too and tests can compare the exact order.
    std::vector<std::string> calls;
    // 0 lets the call do its work; any other value is returned at once, with nothing loaded,
    // installed or listed.
    int loadAnswer = 0, setupAnswer = 0, enumAnswer = 0;
    int countExtra = 0;  // the listing claims this many more than it has
};
// The table entries are plain functions without a context argument, so they share this global.
// Assigning a fresh ScriptedWapi resets the files, the installed certificates, the log and the
// answers together.
ScriptedWapi g_wapi;

// The length is kept in 8 bits and the copy isn't checked, so the text must be at most 255 bytes
// and fit the field. It may hold raw bytes as well as characters, since the length and not a
// terminator marks its end.
void SetField(WapiCertField* field, const std::string& text)
{
    memset(field, 0, sizeof *field);
    field->Length = static_cast<uint8_t>(text.size());
    memcpy(field->Text, text.data(), text.size());
}

// Puts the path itself into the record as the certificate's data, so that Setup can recognise a
// record that came from loading the same path.
int Load(const char* kind, const char* path, WapiCertFile* certificate)
{
    g_wapi.calls.push_back(std::string("load ") + kind + " " + path);
    if (g_wapi.loadAnswer != 0)
        return g_wapi.loadAnswer;
    memset(certificate, 0, sizeof *certificate);
    certificate->Length = static_cast<uint16_t>(strlen(path));
    memcpy(certificate->Data, path, certificate->Length);
    return 0;
}
// Compares the record's data with the path and adds " (another record)" to the log line on a
// mismatch, so a caller that loads one file and installs another record fails the comparison of
// calls. The key is logged only when there is one; the AS variant has none.
int Setup(const char* kind, const char* path, const WapiCertFile* certificate, const char* key)
{
    // The record is the one the load filled.
    const std::string loaded(reinterpret_cast<const char*>(certificate->Data), certificate->Length);
    g_wapi.calls.push_back(std::string("setup ") + kind + " " + path + (loaded == path ? "" : " (another record)") +
                           (key ? std::string(" key=") + key : std::string()));
    if (g_wapi.setupAnswer != 0)
        return g_wapi.setupAnswer;
    // A path that isn't in files is still accepted, but installs nothing. One test uses this to
    // get a listing that stays empty after a successful setup.
    const auto file = g_wapi.files.find(path);
    if (file != g_wapi.files.end())
        g_wapi.installed.push_back(file->second);
    return 0;
}
int __stdcall LoadUser(const char* path, WapiCertFile* certificate, char* key)
{
    const int result = Load("user", path, certificate);
    // The key text is made from the path: "C:\certs\alice.cer" gives "C:\certs\alice.cer.key".
    // Seeing it again in the setup line shows that the tab passes on what the load returned. At
    // most 260 bytes are written, terminator included.
    if (result == 0)
        lstrcpynA(key, (std::string(path) + ".key").c_str(), 260);
    return result;
}
int __stdcall LoadAs(const char* path, WapiCertFile* certificate)
{
    return Load("as", path, certificate);
}
int __stdcall SetupUser(const char* path, WapiCertFile* certificate, char* key)
{
    return Setup("user", path, certificate, key);
}
int __stdcall SetupAs(const char* path, WapiCertFile* certificate)
{
    return Setup("as", path, certificate, nullptr);
}
// Fills one caller-supplied slot per installed certificate without knowing how many slots there
// are, so the tests keep the list short. The count reported may be larger than the slots filled,
// by countExtra.
int __stdcall Enumerate(int* count, WapiCertSlot** slots)
{
    g_wapi.calls.push_back("enum");
    if (g_wapi.enumAnswer != 0)
        return g_wapi.enumAnswer;
    int n = 0;
    for (const ScriptedWapi::Cert& c : g_wapi.installed) {
        memset(slots[n], 0, sizeof *slots[n]);
        slots[n]->Kind = c.kind;
        // References count from 1, so the first certificate is 1 and a zeroed slot refers to
        // nothing; Describe refuses 0.
        const uint32_t reference = static_cast<uint32_t>(n) + 1;
        memcpy(slots[n]->Reference, &reference, sizeof reference);
        ++n;
    }
    *count = n + g_wapi.countExtra;
    return 0;
}
// Turns the reference back into a position: 1 is installed[0]. Zero and values past the end are
// refused without touching the output fields, but the call has been logged by then.
int __stdcall Describe(const void* reference, char*, WapiCertField* subject, WapiCertField* issuer, uint8_t*,
                       WapiCertField* from, WapiCertField* to)
{
    uint32_t index = 0;
    memcpy(&index, reference, sizeof index);
    g_wapi.calls.push_back("describe " + std::to_string(index));
    if (index == 0 || index > g_wapi.installed.size())
        return 1;
    const ScriptedWapi::Cert& c = g_wapi.installed[index - 1];
    SetField(subject, c.subject);
    SetField(issuer, c.issuer);
    SetField(from, c.from);
    SetField(to, c.to);
    return 0;
}
// Takes a position counted from 0, unlike the references. Erasing moves the later certificates
// down by one, so a caller removing several by their listed positions must start from the last. An
// index outside the list is refused but still logged.
int __stdcall Delete(int index)
{
    g_wapi.calls.push_back("delete " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(g_wapi.installed.size()))
        return 1;
    g_wapi.installed.erase(g_wapi.installed.begin() + index);
    return 0;
}
int __stdcall WapiSupported()
{
    return 1;
}

const char kUserPath[] = "C:\\certs\\alice.cer";
// The mixed-case extension is deliberate test input: the tab must accept "Cer" as well as "cer".
const char kAsPath[] = "C:\\certs\\as.Cer";

class WapiTabs : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.userAdmin = 1;
        g_wapi = ScriptedWapi();
        // The two kinds carry their validity differently: kind 0 as digits in the order year,
        // month, day, hour, minute, second; kind 1 as four raw bytes for each end.
        g_wapi.files[kUserPath] = {0, "alice", "Vandek WAPI CA", "100101000000Z", "120531235959Z"};
        g_wapi.files[kAsPath] = {1, "as.vandek.example", "Vandek WAPI CA", "\x01\x02\x03\x04", "\x0A\x0B\x0C\x0D"};
        CWlanApiDll& api = g_WlanApi;
        api.NIVR_IsWAPISupported = WapiSupported;
        api.NIVR_LoadX509UserCertificate = LoadUser;
        api.NIVR_LoadX509ASCertificate = LoadAs;
        api.NIVR_SetupX509UserCertificate = SetupUser;
        api.NIVR_SetupX509ASCertificate = SetupAs;
        api.NIVR_EnumSystemCertificate = Enumerate;
        api.NIVR_GetCertificateManagerParam = Describe;
        api.NIVR_DeleteCertificate = Delete;
        // A zeroed buffer reads as a scan list with no networks. The fixture owns it and the
        // global API object only borrows the pointer, so the vector must not be resized while the
        // dialog is in use.
        survey.assign(kScanListBytes, 0);
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        page = dlg->PageOf<CPageProfileDlg>();
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, editor);
        // Points at a member of the editor panel, so it is valid only as long as that panel is and
        // is never freed here.
        wapi = &editor->m_tabWapi;
        page->RefreshProfileList(1);
    }
    void TearDown() override
    {
        testsupport::DestroyMainDialog(dlg, owner);
        // Dropped after the dialog is gone but before the fixture frees the buffer, so the global
        // isn't left pointing at freed memory for the next test.
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    static void Click(CWnd* in, int id)
    {
        HWND button = ::GetDlgItem(in->m_hWnd, id);
        // A missing button fails the test and sends nothing, but the assertion returns only from
        // Click; the calling test goes on.
        ASSERT_NE(nullptr, button) << id;
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    static void Type(CWnd* in, int id, const char* text) { ::SetDlgItemTextA(in->m_hWnd, id, text); }
    static std::string Text(CWnd* in, int id)
    {
        char text[512] = "";
        ::GetDlgItemTextA(in->m_hWnd, id, text, sizeof text);
        return text;
    }
    // A file chosen on a sub-tab, the message boxes it showed.
    static std::vector<std::string> Choose(CWapiCertTab& tab, const char* path)
    {
        // Hands the path straight to the tab's handling of a chosen file, so no file dialog has to
        // be driven.
        return AnswerMessageBoxes([&] { tab.ChooseFile(path); });
    }
    // Expected messages are looked up in the same language table the panels use, so the tests
    // don't depend on the wording.
    static std::string Slot(int slot) { return g_LangTable[slot]; }
    // The texts a sub-tab shows: path, subject, issuer, validity.
    static std::vector<std::string> Shown(CWapiCertTab& tab)
    {
        return {Text(&tab, IDC_WAPI_PATH), Text(&tab, IDC_WAPI_ISSUED_TO), Text(&tab, IDC_WAPI_ISSUED_BY),
                Text(&tab, IDC_WAPI_EXPIRY)};
    }
    // A WAPI certificate profile on the profile editor's first tabs.
    void NewWapiProfile()
    {
        // Add comes first because it starts a new profile with emptied tabs, which would wipe
        // anything typed earlier. The mode picked as 9 is the one the store test later finds
        // written as VD_AUTH_WAPI_CERT.
        Click(page, IDC_PROF_ADD);
        Type(&editor->m_tabSystem, IDC_SYS_NAME, "wapi-office");
        Type(&editor->m_tabSystem, IDC_SYS_SSID, "Vandek-WAPI");
        testsupport::ChooseAuthMode(editor->m_tabAuth, 9);
        editor->ShowTab(CProfileEditorDlg::TAB_WAPI);
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPageWAPIDlg* wapi = nullptr;
    std::vector<uint8_t> survey;
};

TEST_F(WapiTabs, ChoosingAFileReplacesTheInstalledCertificatesAndShowsTheNewOne)
{
    // Two left from before: both go, the last first, before the new one is loaded.
    g_wapi.installed = {{0, "old-1", "x", "", ""}, {0, "old-2", "x", "", ""}};
    EXPECT_TRUE(Choose(wapi->m_tabUser, kUserPath).empty());
    // With two installed, "delete 1" then "delete 0" removes both. In the other order, deleting 0
    // would move the second one to position 0 and "delete 1" would miss it. The new certificate is
    // then alone in the list, so it is described by reference 1.
    EXPECT_EQ((std::vector<std::string>{"enum", "delete 1", "delete 0", "load user C:\\certs\\alice.cer",
                                        "setup user C:\\certs\\alice.cer key=C:\\certs\\alice.cer.key", "enum",
                                        "describe 1"}),
              g_wapi.calls);
    // Only the end of the validity is shown for kind 0: "120531235959Z" becomes "2012/05/31
    // 23:59:59".
    EXPECT_EQ((std::vector<std::string>{kUserPath, "alice", "Vandek WAPI CA", "2012/05/31 23:59:59"}),
              Shown(wapi->m_tabUser));

    // The AS certificate (extension "Cer") replaces the user certificate in
    // the module; its kind shows the validity's bytes.
    g_wapi.calls.clear();
    wapi->ShowTab(CPageWAPIDlg::TAB_AS);
    EXPECT_TRUE(Choose(wapi->m_tabAs, kAsPath).empty());
    EXPECT_EQ((std::vector<std::string>{"enum", "delete 0", "load as C:\\certs\\as.Cer", "setup as C:\\certs\\as.Cer",
                                        "enum", "describe 1"}),
              g_wapi.calls);
    // Both ends are shown for kind 1, each byte as two hex digits: 01 02 03 04 gives "01020304"
    // and 0A 0B 0C 0D gives "0A0B0C0D".
    EXPECT_EQ((std::vector<std::string>{kAsPath, "as.vandek.example", "Vandek WAPI CA", "01020304-0A0B0C0D"}),
              Shown(wapi->m_tabAs));
    // The user sub-tab keeps its path and texts.
    EXPECT_EQ(kUserPath, Shown(wapi->m_tabUser)[0]);
    // The paths are remembered by the sub-tabs, not read from the module, where only the AS
    // certificate is installed by now.
    EXPECT_EQ(CString(kUserPath), wapi->UserCertPath());
    EXPECT_EQ(CString(kAsPath), wapi->AsCertPath());
}

TEST_F(WapiTabs, RefusalsShowTheirTextAndKeepWhatTheyMust)
{
    // The outcomes follow from the order of steps. A wrong extension is refused before the module
    // is called, so the old certificate and path stay. Load and setup failures come after the
    // removal, so the old one is gone and the new path is shown. When the listing fails nothing
    // can be removed, yet the new file is still loaded and installed without a message.
    const struct {
        const char* what;
        const char* path;
        int load, setup, enumerate;
        int text;                 // 0: no message
        const char* shownPath;    // the path box afterwards
        bool removed;             // the previous certificate was removed
    } cases[] = {
        {"not a .cer file", "C:\\certs\\alice.crt", 0, 0, 0, IDS_ERROR_CER_EXT_NAME, "C:\\before.cer", false},
        {"the module cannot load it (or is missing)", kUserPath, NIVR_ERROR_OTHER, 0, 0, IDS_ERROR_LOAD_CER, kUserPath,
         true},
        {"the module cannot install it", kUserPath, 0, 3, 0, IDS_ERROR_SETUP_CER, kUserPath, true},
        {"the listing fails", kUserPath, 0, 0, 1, 0, kUserPath, false},
    };
    for (const auto& c : cases) {
        g_wapi.calls.clear();
        g_wapi.installed = {{0, "before", "x", "", ""}};
        // Puts a known path and subject on the tab for every case, so a text that stays can be
        // told from one that was cleared or replaced.
        wapi->m_tabUser.ShowPath("C:\\before.cer");
        wapi->m_tabUser.m_strIssuedTo = "before";
        wapi->m_tabUser.UpdateControls();
        g_wapi.loadAnswer = c.load;
        g_wapi.setupAnswer = c.setup;
        g_wapi.enumAnswer = c.enumerate;
        const std::vector<std::string> boxes = Choose(wapi->m_tabUser, c.path);
        if (c.text) {
            ASSERT_EQ(1u, boxes.size()) << c.what;
            EXPECT_EQ(Slot(c.text), boxes[0]) << c.what;
        } else {
            EXPECT_TRUE(boxes.empty()) << c.what;
        }
        EXPECT_EQ(c.shownPath, Shown(wapi->m_tabUser)[0]) << c.what;
        // In the last case the list holds both "before" and the newly installed certificate, so it
        // isn't empty.
        EXPECT_EQ(c.removed, g_wapi.installed.empty()) << c.what;
        // The texts stay until a certificate is listed.
        EXPECT_EQ("before", Shown(wapi->m_tabUser)[1]) << c.what;
    }
}

TEST_F(WapiTabs, TheRemovalReachesOnlyListedIndexes)
{
    // A listing that claims more than its 32 slots, and one that lists none.
    for (int i = 0; i < 3; ++i)
        g_wapi.installed.push_back({0, "c" + std::to_string(i), "x", "", ""});
    // Three certificates are installed but the listing reports 103. The tab must stop at its own
    // 32 slots instead of trusting the count, which would take it past the end of its array.
    g_wapi.countExtra = 100;
    // The setup is refused so that nothing new is installed after the removal; the message box it
    // brings is answered by Choose and not checked.
    g_wapi.setupAnswer = 5;
    Choose(wapi->m_tabUser, kUserPath);
    std::vector<std::string> deletes;
    for (const std::string& call : g_wapi.calls)
        if (call.compare(0, 7, "delete ") == 0)
            deletes.push_back(call);
    // Counts attempts, not successes: the module holds only positions 0 to 2 and refuses 31 down
    // to 3, but it logs each call. The range 31 to 0 shows both the limit and the direction.
    ASSERT_EQ(32u, deletes.size());
    EXPECT_EQ("delete 31", deletes.front());
    EXPECT_EQ("delete 0", deletes.back());

    // The fresh script knows no files, so the setup succeeds without installing anything. The
    // second listing is then empty, and no "describe" may follow it.
    g_wapi = ScriptedWapi();
    Choose(wapi->m_tabUser, kUserPath);
    EXPECT_EQ((std::vector<std::string>{"enum", "load user C:\\certs\\alice.cer",
                                        "setup user C:\\certs\\alice.cer key=C:\\certs\\alice.cer.key", "enum"}),
              g_wapi.calls);
    // Nothing listed: the texts stay as they were.
    EXPECT_EQ("", Shown(wapi->m_tabUser)[1]);
}

TEST_F(WapiTabs, ClearEmptiesBothSubTabsAndBringsTheUserOneToTheFront)
{
    Choose(wapi->m_tabUser, kUserPath);
    Choose(wapi->m_tabAs, kAsPath);
    // The AS sub-tab is put in front first, so that Clear really has to switch back to the user
    // one.
    wapi->ShowTab(CPageWAPIDlg::TAB_AS);
    // Forgets the calls made by the two choices, so the final check covers Clear alone.
    g_wapi.calls.clear();
    wapi->Clear();
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), Shown(wapi->m_tabUser));
    EXPECT_EQ((std::vector<std::string>{"", "", "", ""}), Shown(wapi->m_tabAs));
    EXPECT_EQ(CPageWAPIDlg::TAB_USER, wapi->FrontTab());
    EXPECT_TRUE(wapi->m_tabUser.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(wapi->m_tabAs.GetStyle() & WS_VISIBLE);
    // The module keeps what it installed.
    EXPECT_TRUE(g_wapi.calls.empty());
}

TEST_F(WapiTabs, TheProfileEditorStoresBothPathsAndKeepsThemOnEdit)
{
    // Needed for the second half: the profile written by OK must come back as the one row in the
    // list after the refresh.
    g_script.keepWritten = true;
    NewWapiProfile();
    // Without the AS certificate the editor refuses on the WAPI tab.
    Choose(wapi->m_tabUser, kUserPath);
    {
        // The user certificate is already chosen, so the AS one is the only thing missing; the
        // editor must bring its sub-tab forward.
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(editor, IDC_PANEL_OK); });
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(Slot(IDS_NO_AS_CERT), boxes[0]);
        EXPECT_EQ(CProfileEditorDlg::TAB_WAPI, editor->VisibleTab());
        EXPECT_EQ(CPageWAPIDlg::TAB_AS, wapi->FrontTab());
    }
    Choose(wapi->m_tabAs, kAsPath);
    {
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(editor, IDC_PANEL_OK); });
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    }
    // Exactly one profile after two presses of OK: the refused one wrote nothing.
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ(static_cast<uint32_t>(VD_AUTH_WAPI_CERT), g_script.written[0].AuthMode);
    EXPECT_STREQ(kUserPath, g_script.written[0].UserCertPath);
    EXPECT_STREQ(kAsPath, g_script.written[0].ASCertPath);

    // Edited again, the sub-tabs show the stored files, and OK keeps them.
    page->RefreshProfileList(1);
    ASSERT_EQ(1, page->m_listProfile.GetItemCount());
    // Edit works on the selected row, so the row is selected and focused before the button is
    // pressed.
    page->m_listProfile.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Click(page, IDC_PROF_EDIT);
    EXPECT_EQ(kUserPath, Shown(wapi->m_tabUser)[0]);
    EXPECT_EQ(kAsPath, Shown(wapi->m_tabAs)[0]);
    {
        // Nothing is changed before this OK, so the paths written must come from what the sub-tabs
        // were loaded with.
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(editor, IDC_PANEL_OK); });
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
    }
    // The edit is written as a second record, so index 1 holds what it stored.
    ASSERT_EQ(2u, g_script.written.size());
    EXPECT_STREQ(kUserPath, g_script.written[1].UserCertPath);
    EXPECT_STREQ(kAsPath, g_script.written[1].ASCertPath);

    // A new profile starts with empty sub-tabs.
    Click(page, IDC_PROF_ADD);
    // Without the clearing, the paths of the profile edited just before would carry over into the
    // new one.
    EXPECT_EQ("", Shown(wapi->m_tabUser)[0]);
    EXPECT_EQ("", Shown(wapi->m_tabAs)[0]);
}

TEST_F(WapiTabs, TheSecurityEditorTakesBothPaths)
{
    dlg->SendMessage(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
    CSecurityEditorDlg* security = dlg->PanelOf<CSecurityEditorDlg>();
    ASSERT_NE(nullptr, security);
    CPageWAPIDlg& tab = security->m_tabWapi;
    // Sets the path texts directly, without going through a file choice, so no certificate is
    // loaded or installed for these refusals.
    tab.SetPaths(kUserPath, "");
    security->m_tabAuth.m_nAuthMode = 9;
    {
        // Without the AS certificate: refused, the WAPI tab and its AS
        // sub-tab brought forward.
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(security, IDC_PANEL_OK); });
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(Slot(IDS_NO_AS_CERT), boxes[0]);
        EXPECT_TRUE(tab.GetStyle() & WS_VISIBLE);
        // The authentication tab must be hidden as the WAPI tab comes up, or the two would lie
        // over each other.
        EXPECT_FALSE(security->m_tabAuth.GetStyle() & WS_VISIBLE);
        EXPECT_EQ(CPageWAPIDlg::TAB_AS, tab.FrontTab());
    }
    {
        // Without the user certificate: its sub-tab.
        tab.SetPaths("", kAsPath);
        Click(security, IDC_EDITOR_TAB);
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(security, IDC_PANEL_OK); });
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(Slot(IDS_NO_USER_CERT), boxes[0]);
        EXPECT_TRUE(tab.GetStyle() & WS_VISIBLE);
        EXPECT_EQ(CPageWAPIDlg::TAB_USER, tab.FrontTab());
    }
    // Each choice empties the module's list first, so only the user certificate is installed at
    // the end, yet both paths must reach the editor's result.
    Choose(tab.m_tabAs, kAsPath);
    Choose(tab.m_tabUser, kUserPath);
    AnswerMessageBoxes([&] { Click(security, IDC_PANEL_OK); });
    // The outcome is read from the editor's choices; the boxes shown by this last OK, if any, are
    // answered and not checked.
    EXPECT_EQ(CString(kUserPath), security->Choices().wapiUserCert);
    EXPECT_EQ(CString(kAsPath), security->Choices().wapiAsCert);
}

}  // namespace
