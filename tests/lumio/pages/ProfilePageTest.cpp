// The profile list page and the profile editor in-process, inside the main
// dialog over the scripted Nivex table: controls driven by their ids, the
// marks' timer by a posted WM_TIMER, enabled states read from the windows,
// message boxes and file dialogs answered through their windows.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "tests/support/KitControls.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/links/LumioMessages.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/main/MainPanels.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/resources/EapIds.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/survey/SurveyMerge.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

// Answers the modal windows the code under test opens on this thread: each
// answer takes the next one that shows and records its text.
class ModalAnswers {
public:
    using Answer = std::function<void(HWND)>;

    // `ignore`: a dialog that is always there (the main dialog).
    explicit ModalAnswers(HWND ignore = s_ignore)
    {
        // Timer callbacks carry no object pointer, so Tick finds its object through this static.
        // One object can work at a time: a second would take the ticks over from the first, which
        // is why the tests keep each one in a narrow scope.
        s_self = this;
        s_ignore = ignore;
        // A timer without a window is delivered by whatever message loop runs on this thread. A
        // modal box opened by the code under test runs such a loop, so it gets its answer while
        // the click that opened it has not yet returned.
        m_timer = ::SetTimer(nullptr, 0, 30, Tick);
    }
    ~ModalAnswers()
    {
        ::KillTimer(nullptr, m_timer);
        // Killing a timer does not take back a WM_TIMER already in the queue. A late Tick finds
        // null here and returns instead of using a destroyed object.
        s_self = nullptr;
    }
    // Answers are used up in the order they were pushed. One that no window took is dropped with
    // the object and reported by nobody, so the tests check the number of recorded texts.
    void Push(Answer answer) { m_answers.push_back(answer); }
    // Closes the next message box with OK (1) or by its close box (2).
    void Box(int result)
    {
        // The command is posted, not sent, so that Tick returns before the box closes. The result
        // is captured by value because the answer runs long after Box has returned.
        Push([result](HWND box) { ::PostMessageA(box, WM_COMMAND, result == 1 ? IDOK : IDCANCEL, 0); });
    }
    // Types the path into the next file dialog and presses its OK.
    void File(const std::string& path)
    {
        // The path is copied into the answer, since the caller's string may be gone by the time
        // the dialog shows. Writing to both control ids does no harm: setting the text of a
        // control the dialog does not have simply fails.
        Push([path](HWND dialog) {
            ::SetDlgItemTextA(dialog, 0x480, path.c_str());  // edt1, the file name
            ::SetDlgItemTextA(dialog, 0x47c, path.c_str());  // cmb13, where that is the file name
            ::PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        });
    }
    // One entry for each window answered, file dialogs included. In a test with a file dialog
    // followed by a message box the box's text is therefore texts[1], not texts[0].
    std::vector<std::string> texts;
    // Open sets this to the main dialog's window. The constructor takes it as its default
    // argument, which is evaluated anew at each construction, so the dialog opened last is the one
    // passed over.
    static HWND s_ignore;

private:
    static BOOL CALLBACK Find(HWND window, LPARAM found)
    {
        char cls[32] = "";
        if (window == s_ignore)
            return TRUE;
        ::GetClassNameA(window, cls, sizeof cls);
        // #32770 is the window class Windows gives its dialogs. A visible one counts as modal here
        // when it has an owner; the second branch also accepts one without an owner if it holds
        // the message text control.
        if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) != nullptr)
            *reinterpret_cast<HWND*>(found) = window;
        else if (strcmp(cls, "#32770") == 0 && ::IsWindowVisible(window) && ::GetDlgItem(window, IDC_MSG_TEXT))
            *reinterpret_cast<HWND*>(found) = window;
        // The enumeration goes on after a match, so with several candidates the last one visited
        // is the one answered.
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalAnswers* self = s_self;
        // With no answer left a window that shows is not touched, and its modal call goes on
        // waiting. A test has to push an answer for each window it expects.
        if (!self || self->m_answers.empty())
            return;
        HWND found = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), Find, reinterpret_cast<LPARAM>(&found));
        // A window may still be up on the next tick, 30 ms later, because its closing command was
        // only posted. Without the check against m_last it would swallow the answer meant for the
        // window after it.
        if (!found || found == self->m_last)
            return;
        char text[512] = "";
        ::GetDlgItemTextA(found, IDC_MSG_TEXT, text, sizeof text);
        self->texts.push_back(text);
        self->m_last = found;
        // The answer is copied and taken off the queue before it runs. Erasing it would leave a
        // reference to the front dangling, and an answer that lets messages through cannot be
        // started a second time by a nested tick.
        Answer answer = self->m_answers.front();
        self->m_answers.erase(self->m_answers.begin());
        answer(found);
    }

    static ModalAnswers* s_self;
    std::vector<Answer> m_answers;
    UINT_PTR m_timer = 0;
    HWND m_last = nullptr;
};
ModalAnswers* ModalAnswers::s_self = nullptr;
HWND ModalAnswers::s_ignore = nullptr;

// The hidden window's place.
class OwnerWindow : public CWnd {};

// Makes a stored profile with everything not named here zero. The default type 1 is infrastructure
// and 0 is ad hoc, as the list's type images show. The name is cut to fit its field, but the SSID
// is copied unchecked, so it must fit the Ssid array.
VdProfile Profile(const char* name, const char* ssid, uint32_t auth, uint32_t cipher, uint32_t type = 1)
{
    VdProfile p = {};
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, p.SSID.SsidLength);
    p.AuthMode = auth;
    p.CipherMode = cipher;
    p.NetworkType = type;
    p.Channel = 2437000;
    // The profiles made here share one ID. The tests that depend on new IDs go by the script's
    // answers, not by these values.
    p.ProfileID = 1;
    return p;
}

// Reads the window's own style bit, unlike IsWindowVisible, which also wants the parents visible.
// It therefore works while the main dialog itself has not been shown.
bool Shown(CWnd* window)
{
    return window && window->m_hWnd && (window->GetStyle() & WS_VISIBLE) != 0;
}

class ProfilePage : public testing::Test {
protected:
    // Several tests call this themselves at the head of a loop, so it runs a second time right
    // after the framework's call. That works because no window is made here: the dialog comes with
    // Open.
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.userAdmin = 1;
        g_script.keepWritten = true;
        g_script.stored = {Profile("home", "Vandek-WPA2", VD_AUTH_WPA2_PSK, VD_CIPHER_AES),
                           Profile("cafe", "Vandek-Open", VD_AUTH_OPEN, VD_CIPHER_NONE),
                           Profile("party", "Vandek-Adhoc", VD_AUTH_OPEN, VD_CIPHER_NONE, 0)};
        g_script.activeProfile = "home";
        // A zeroed buffer is an empty scan list, its count being 0. The pointer set next aims into
        // this vector, so tests must copy their lists into it with memcpy; assigning another
        // vector could move the storage and leave the pointer behind.
        survey.assign(kScanListBytes, 0);
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(survey.data());
    }
    void TearDown() override
    {
        // The dialog goes first, while its pages still have the scan list and the function table
        // to turn to. Clearing either before it would leave the closing windows without them.
        testsupport::DestroyMainDialog(dlg, owner);
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    // Kept apart from SetUp so that a test can change the script, the Windows version or the
    // adapter first. A failed assertion in here ends this function, not the test that called it.
    void Open()
    {
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        // The main dialog is itself a dialog window on this thread. Unless it is passed over, a
        // visible main dialog could be taken for the modal window and swallow an answer.
        ModalAnswers::s_ignore = dlg->m_hWnd;
        page = dlg->PageOf<CPageProfileDlg>();
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, editor);
        page->RefreshProfileList(1);
    }
    // Sends the parent the notification a click would cause, without touching the button. A check
    // box is therefore not toggled, and the tests set its state first. Where the button's own
    // behaviour matters, BM_CLICK is sent to it instead.
    static void Click(CWnd* in, int id)
    {
        HWND button = ::GetDlgItem(in->m_hWnd, id);
        ASSERT_NE(nullptr, button) << id;
        in->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    // IsWindowEnabled answers 0 for a null window, so a control that does not exist reads as
    // disabled. A false result alone does not prove that the control is there.
    static bool Enabled(CWnd* in, int id) { return ::IsWindowEnabled(::GetDlgItem(in->m_hWnd, id)) != 0; }
    // Replaces the whole text in one step without any WM_CHAR, so a filter on typed characters is
    // not exercised. The key format test sends WM_CHAR itself for that reason.
    static void Type(CWnd* in, int id, const char* text) { ::SetDlgItemTextA(in->m_hWnd, id, text); }
    int Image(int row, int column) const
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        // The list is virtual and stores no images of its own. It asks for them when the item is
        // read, so the result is what the page would draw at this moment.
        page->m_listProfile.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    // The timer message is sent straight to the page, so the marks are already updated when this
    // returns and no test has to wait for the real timer.
    void Tick() { page->SendMessage(WM_TIMER, CPageProfileDlg::TIMER_MARKS, 0); }
    // Changes nothing but the script's link status; the page notices at its next Tick. A shorter
    // SSID leaves bytes of the previous one behind it, so SsidLength has to be set along with the
    // name.
    void ConnectTo(const char* ssid)
    {
        g_script.status.State = 3;
        g_script.status.Ssid.SsidLength = static_cast<ULONG>(strlen(ssid));
        memcpy(g_script.status.Ssid.Ssid, ssid, strlen(ssid));
        g_script.status.Bssid[5] = 7;
        g_script.status.Configuration.DSConfig = 2437000;
    }
    // Adds a profile through the editor: Add, name, SSID, choices, keys, OK.
    void AddProfile(const char* name, const char* ssid, int auth, int encryption)
    {
        // The editor is left open when this returns: the caller types the keys and presses OK. The
        // choices are numbers of the authentication tab, for example 6 and 3 for WPA2-PSK with
        // AES, 0 and 1 for Open with WEP, 0 and 0 for Open without encryption.
        Click(page, IDC_PROF_ADD);
        ASSERT_TRUE(Shown(editor));
        Type(&editor->m_tabSystem, IDC_SYS_NAME, name);
        Type(&editor->m_tabSystem, IDC_SYS_SSID, ssid);
        testsupport::ChooseSecurity(editor->m_tabAuth, auth, encryption);
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    std::vector<uint8_t> survey;
};

TEST_F(ProfilePage, RowsShowTheirKeyAndTypeAndTheActiveRowItsMarkOnTheNextTick)
{
    Open();
    ASSERT_EQ(3, page->m_listProfile.GetItemCount());
    EXPECT_STREQ("home", page->m_listProfile.GetItemText(0, CPageProfileDlg::COL_NAME));
    EXPECT_EQ(IMG_SECURED, Image(0, CPageProfileDlg::COL_SECURED));
    EXPECT_EQ(IMG_NONE, Image(1, CPageProfileDlg::COL_SECURED));
    EXPECT_EQ(IMG_INFRA, Image(0, CPageProfileDlg::COL_TYPE));
    EXPECT_EQ(IMG_ADHOC, Image(2, CPageProfileDlg::COL_TYPE));

    // Not connected: the active row is grey; connected to it: blue.
    Tick();
    EXPECT_EQ(IMG_ACTIVE, Image(0, CPageProfileDlg::COL_MARK));
    ConnectTo("Vandek-WPA2");
    Tick();
    EXPECT_EQ(IMG_CONNECTED, Image(0, CPageProfileDlg::COL_MARK));
    EXPECT_EQ(IMG_NONE, Image(1, CPageProfileDlg::COL_MARK));
    // Linked to another network: grey again.
    ConnectTo("Vandek-Open");
    Tick();
    // The link now carries the SSID of row 1's profile, but the active profile is still row 0. A
    // connection alone does not turn the mark blue; it has to be to the active profile's own SSID.
    EXPECT_EQ(IMG_ACTIVE, Image(0, CPageProfileDlg::COL_MARK));

    // Windows 7 marks rows only with ActiveProfileIcon on.
    g_script.winOs = 13;
    g_WlanApi.m_bActiveProfileIcon = 0;
    ConnectTo("Vandek-WPA2");
    Tick();
    EXPECT_EQ(IMG_ACTIVE, Image(0, CPageProfileDlg::COL_MARK));
    // The setting lives in the global g_WlanApi, which outlasts this test, so it is put back on
    // for the tests that follow.
    g_WlanApi.m_bActiveProfileIcon = 1;
}

TEST_F(ProfilePage, TheListIsAVirtualListWithTheColumnsSharesAndRoomForItsImages)
{
    Open();
    CQuickList& list = page->m_listProfile;
    EXPECT_NE(0, list.GetStyle() & LVS_OWNERDATA);
    CRect client;
    list.GetClientRect(&client);
    const int w = client.Width();
    // Shares in thousandths of the list's client width. At a width of 500 the name column gets 500
    // * 200 / 1000 = 100 pixels. Only that column is held to its exact share; the image and ID
    // columns may be wider.
    const int shares[] = {40, 80, 200, 560, 40, 40};
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        const int width = static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
        total += width;
        const bool image = i == 0 || i >= 4;
        if (image) {
            EXPECT_GE(width, 16 + 4) << "image column " << i;  // the 16-pixel image whole
        } else if (i == CPageProfileDlg::COL_NAME) {
            EXPECT_EQ(w * shares[i] / 1000, width);
        } else if (i == CPageProfileDlg::COL_ID) {
            // At least its share, and its header whole at the list's font.
            EXPECT_GE(width, w * shares[i] / 1000);
            HDC dc = ::GetDC(list.m_hWnd);
            // A fresh device context does not have the list's font, so the font is selected before
            // measuring; otherwise the header would be measured in the wrong one. The old font
            // goes back before the context is released.
            HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT, 0, 0)));
            SIZE header = {};
            ::GetTextExtentPoint32A(dc, "ID", 2, &header);
            ::SelectObject(dc, old);
            ::ReleaseDC(list.m_hWnd, dc);
            EXPECT_GT(width, header.cx + 6);
        }
    }
    // The image columns' room comes out of the SSID column: the columns fill the list.
    EXPECT_LE(total, w);
    // Integer division takes less than a pixel from a column, so six columns stay within the six
    // pixels allowed here. A total above w would bring up a horizontal scroll bar.
    EXPECT_GE(total, w - 6);
    EXPECT_LT(static_cast<int>(list.SendMessage(LVM_GETCOLUMNWIDTH, CPageProfileDlg::COL_SSID, 0)), w * 560 / 1000);
}

TEST_F(ProfilePage, AStandardUserWithoutProfileRightsCanOnlyViewAndActivate)
{
    const int kManage[] = {IDC_PROF_ADD, IDC_PROF_EDIT, IDC_PROF_DELETE, IDC_PROF_IMPORT, IDC_PROF_EXPORT};
    // Either right is enough: an administrator without the allowance and a standard user with it
    // both manage profiles. Only the case with both at 0 loses the five buttons.
    struct {
        int admin;
        int allow;
        bool manage;
    } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SetUp();
        g_script.userAdmin = c.admin;
        g_script.allowProfiles = c.allow;
        Open();
        // Step 0 looks at the buttons as the page opens, step 1 after a row is chosen and its
        // details shown. The second look catches a refresh that would enable the buttons again for
        // a user without rights.
        for (int step = 0; step < 2; ++step) {
            for (int id : kManage)
                EXPECT_EQ(c.manage, Enabled(page, id)) << "button " << id << " admin " << c.admin << " step " << step;
            EXPECT_TRUE(Enabled(page, IDC_PROF_ACTIVATE));
            // After choosing a row, the same.
            page->m_listProfile.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            page->ShowProfileDetails();
        }
        // Activate works for everyone and marks the user's own choice.
        Click(page, IDC_PROF_ACTIVATE);
        // The count is 1 in each round, so it relies on SetUp starting the script with an empty
        // record. The name is cafe because step 0 left row 1 selected.
        ASSERT_EQ(1u, g_script.activated.size());
        EXPECT_EQ("cafe", g_script.activated[0]);
        TearDown();
        // The framework calls TearDown once more after the test body. With the pointer cleared
        // that call does not go on to a dialog already destroyed in the last round.
        dlg = nullptr;
    }
}

TEST_F(ProfilePage, AddedWpa2PskProfileIsStoredAndListedWithItsKey)
{
    Open();
    AddProfile("office", "Vandek-WPA2", 6, 3);
    Type(&editor->m_tabAuth, IDC_AUTH_PSK, "correct horse battery");
    EXPECT_FALSE(Enabled(&editor->m_tabAuth, IDC_AUTH_KEY));
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    const VdProfile& p = g_script.written[0];
    EXPECT_STREQ("office", p.ProfileName);
    EXPECT_EQ(VD_AUTH_WPA2_PSK, p.AuthMode);
    EXPECT_EQ(VD_CIPHER_AES, p.CipherMode);
    // The pass phrase has 21 characters: 7 + 1 + 5 + 1 + 7. The length and the bytes are checked
    // separately because the field is compared as raw memory, not as a terminated string.
    EXPECT_EQ(21u, p.WPAPSKLen);
    EXPECT_EQ(0, memcmp(p.WPAPSK, "correct horse battery", 21));
    EXPECT_EQ(11u, p.SSID.SsidLength);
    EXPECT_EQ(3u, p.ProfileID);  // the next free ID Nivex gave
    EXPECT_FALSE(Shown(editor));
    ASSERT_EQ(4, page->m_listProfile.GetItemCount());
    EXPECT_STREQ("office", page->m_listProfile.GetItemText(3, CPageProfileDlg::COL_NAME));
    EXPECT_EQ(IMG_SECURED, Image(3, CPageProfileDlg::COL_SECURED));
}

TEST_F(ProfilePage, TheFirstProfileIsSavedThoughNivexHasNoIdsToCompareWith)
{
    // Nivex answers 2 (not checked) while no profile is stored.
    g_script.stored.clear();
    // The same answer 2 is an error once profiles are stored: the test of refused entries expects
    // the ID check message for it. Here the stored list is empty, so the editor takes ID 1 and
    // saves.
    g_script.duplicateId = 2;
    Open();
    AddProfile("first", "Vandek-Open", 0, 0);
    EXPECT_STREQ("1", editor->m_tabSystem.m_strProfileId);
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ(1u, g_script.written[0].ProfileID);
}

TEST_F(ProfilePage, BadKeysShowTheTipBesideTheFieldAndSaveNothing)
{
    Open();
    // The first key has a wrong length and the second the right length, 10, with one character
    // that is not a hexadecimal digit. The two pass phrases are equally short but expect different
    // texts, so the tip depends on the chosen authentication as well.
    struct {
        const char* what;
        int auth;
        int encryption;
        int field;
        const char* key;
        int tip;
    } cases[] = {
        {"9-digit WEP key", 0, 1, IDC_AUTH_KEY, "123456789", IDS_MSGHEXWEPKEYINVALID},
        {"WEP key with a letter beyond F", 1, 1, IDC_AUTH_KEY, "12345678G0", IDS_MSGHEXWEPKEYINVALID},
        {"7-character WPA2 pass phrase", 6, 3, IDC_AUTH_PSK, "1234567", IDS_MSGWPA2PSKKEYINVALID},
        {"7-character WPA pass phrase", 4, 2, IDC_AUTH_PSK, "1234567", IDS_MSGPSKKEYINVALID},
    };
    for (const auto& c : cases) {
        // The editor is still open from the refusal before. Add starts a new profile in it, so
        // each case begins from fresh fields and not from the refused ones.
        AddProfile("wep", "Vandek-WEP", c.auth, c.encryption);
        ASSERT_TRUE(Enabled(&editor->m_tabAuth, c.field)) << c.what;
        Type(&editor->m_tabAuth, c.field, c.key);
        Click(editor, IDC_PANEL_OK);
        EXPECT_TRUE(g_script.written.empty()) << c.what;
        EXPECT_TRUE(Shown(editor)) << c.what;
        // AddProfile does not switch tabs, so the refusal itself must have brought the
        // authentication tab forward. Otherwise the tip would point at a field the user cannot
        // see.
        EXPECT_EQ(CProfileEditorDlg::TAB_AUTH, editor->VisibleTab()) << c.what;
        // The tip is the edit kit's popup, owned by the main dialog, just
        // below the refused field.
        CInfoWnd* tip = editor->m_tabAuth.ShownTip();
        ASSERT_NE(nullptr, tip) << c.what;
        char cls[32] = "";
        ::GetClassNameA(tip->m_hWnd, cls, sizeof cls);
        EXPECT_STREQ(CInfoWnd::kClassName, cls) << c.what;
        EXPECT_EQ(dlg->m_hWnd, ::GetWindow(tip->m_hWnd, GW_OWNER)) << c.what;
        EXPECT_NE(0, ::GetWindowLongA(tip->m_hWnd, GWL_STYLE) & WS_POPUP) << c.what;
        EXPECT_STREQ(g_LangTable[c.tip], tip->GetText()) << c.what;
        RECT field, at;
        ::GetWindowRect(::GetDlgItem(editor->m_tabAuth.m_hWnd, c.field), &field);
        tip->GetWindowRect(&at);
        // Both rectangles are in screen coordinates and can be compared directly: the tip starts
        // two pixels below the field, and its width spans the field's left edge.
        EXPECT_EQ(field.bottom + 2, at.top) << c.what;
        EXPECT_LE(at.left, field.left) << c.what;
        EXPECT_GT(at.right, field.left) << c.what;
        // The tip goes on its timer; the entries stay as typed.
        tip->SendMessage(WM_TIMER, CInfoWnd::TIMER_HIDE, 0);
        // The hide timer's message is sent by hand instead of waiting for it. ShownTip then gives
        // null, but the tip object is still used on the next lines, so hiding must not delete it.
        EXPECT_EQ(nullptr, editor->m_tabAuth.ShownTip()) << c.what;
        EXPECT_FALSE(tip->IsWindowVisible()) << c.what;
        EXPECT_STREQ(c.key, c.field == IDC_AUTH_PSK ? editor->m_tabAuth.m_strPsk : editor->m_tabAuth.m_strKey[0]);
    }
    // 26 digits pass.
    AddProfile("wep", "Vandek-WEP", 0, 1);
    Type(&editor->m_tabAuth, IDC_AUTH_KEY, "0123456789abcdef0123456789");
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ(VD_CIPHER_WEP, g_script.written[0].CipherMode);
    EXPECT_STREQ("0123456789abcdef0123456789", g_script.written[0].WEPKey[0].Key);
    EXPECT_EQ(1u, g_script.written[0].WEPKeyUse);
}

TEST_F(ProfilePage, TheKeyTipLeavesTheFocusInTheFieldAndGoesWithTheEditor)
{
    Open();
    // Shown and active, as a user sees it.
    dlg->ShowWindow(SW_SHOW);
    // Lets the messages of showing and activating the dialog run before anything is typed. The
    // focus checks below need an active window, since focus cannot settle in one that is still
    // coming up.
    testsupport::PumpMessagesFor(300);
    CPageAuthEncryDlg& auth = editor->m_tabAuth;
    AddProfile("wep", "Vandek-WEP", 0, 1);
    Type(&auth, IDC_AUTH_KEY, "123456789");
    Click(editor, IDC_PANEL_OK);
    CInfoWnd* first = auth.ShownTip();
    ASSERT_NE(nullptr, first);
    HWND key1 = ::GetDlgItem(auth.m_hWnd, IDC_AUTH_KEY);
    // The typed text and the OK notification are sent without moving the focus, so it is the
    // refusal that puts the focus in the first key field.
    EXPECT_EQ(key1, ::GetFocus());
    // While the tab shows, the tip stays (it follows the field) and never
    // takes the focus. (Other programs' windows share the session's display
    // and may take the activation meanwhile, so the focus is not asked to
    // stay in the field here, only never to be the tip's.)
    testsupport::PumpMessagesFor(300);
    EXPECT_EQ(first, auth.ShownTip());
    EXPECT_NE(first->m_hWnd, ::GetFocus());
    EXPECT_NE(first->m_hWnd, ::GetActiveWindow());

    // One tip at a time: key 1 mended, key 3 refused.
    Type(&auth, IDC_AUTH_KEY, "0123456789");
    // The control ids of the four keys follow one another, so + 2 is key 3. Key 1 now has ten
    // digits and passes, and OK goes on to refuse the single digit in key 3: a key other than the
    // first is checked too.
    Type(&auth, IDC_AUTH_KEY + 2, "1");
    Click(editor, IDC_PANEL_OK);
    CInfoWnd* third = auth.ShownTip();
    ASSERT_NE(nullptr, third);
    // The second refusal shows a different tip object and the first one is hidden. The first
    // pointer is still used on the next line, so a tip that was replaced has to stay a valid
    // object.
    EXPECT_NE(first, third);
    EXPECT_FALSE(first->IsWindowVisible());
    EXPECT_STREQ(g_LangTable[IDS_MSGHEXWEPKEYINVALID], third->GetText());
    EXPECT_EQ(::GetDlgItem(auth.m_hWnd, IDC_AUTH_KEY + 2), ::GetFocus());

    // The editor closed within the four seconds: its tip goes with it.
    Click(editor, IDC_PANEL_CANCEL);
    ASSERT_FALSE(Shown(editor));
    // The wait is much shorter than the tip's own four seconds, so a tip that is gone after it
    // went because the editor closed and not because its time ran out.
    testsupport::PumpMessagesFor(300);
    EXPECT_EQ(nullptr, auth.ShownTip());
    EXPECT_TRUE(g_script.written.empty());

    // And the tip's window is destroyed with the editor's (the main dialog,
    // its owner, stays).
    AddProfile("wep", "Vandek-WEP", 0, 1);
    Type(&auth, IDC_AUTH_KEY, "123456789");
    Click(editor, IDC_PANEL_OK);
    ASSERT_NE(nullptr, auth.ShownTip());
    // The plain window handle is kept because the tip's object cannot be relied on once the
    // editor's window is destroyed. IsWindow then tells whether the window itself went.
    HWND tip = auth.ShownTip()->m_hWnd;
    editor->DestroyWindow();
    EXPECT_FALSE(::IsWindow(tip));
}

TEST_F(ProfilePage, AKeyRefusedBeforeTheSecurityChangedIsNotStored)
{
    Open();
    // A short WEP key is refused; the user then chooses WPA2-PSK instead.
    AddProfile("home", "Vandek-WPA2", 0, 1);
    Type(&editor->m_tabAuth, IDC_AUTH_KEY, "123456789");
    Click(editor, IDC_PANEL_OK);
    ASSERT_TRUE(g_script.written.empty());
    // The choice is changed in the editor that the refusal left open, so the rejected WEP text is
    // still in its field at the next OK. The record must be made from the fields of the new choice
    // alone.
    testsupport::ChooseSecurity(editor->m_tabAuth, 6, 3);
    Type(&editor->m_tabAuth, IDC_AUTH_PSK, "correct horse battery");
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ("", g_script.written[0].WEPKey[i].Key) << "key " << i + 1;
    EXPECT_EQ(21u, g_script.written[0].WPAPSKLen);

    // The other way round: a refused pass phrase stays out of a WEP profile.
    g_script.written.clear();
    AddProfile("cafe", "Vandek-WEP", 6, 3);
    Type(&editor->m_tabAuth, IDC_AUTH_PSK, "1234567");
    Click(editor, IDC_PANEL_OK);
    ASSERT_TRUE(g_script.written.empty());
    testsupport::ChooseSecurity(editor->m_tabAuth, 0, 1);
    Type(&editor->m_tabAuth, IDC_AUTH_KEY, "0123456789");
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_STREQ("0123456789", g_script.written[0].WEPKey[0].Key);
    // Length and first byte are both checked: a length of 0 with the refused characters still in
    // the buffer would carry them into the stored profile unnoticed.
    EXPECT_EQ(0u, g_script.written[0].WPAPSKLen);
    EXPECT_EQ(0, g_script.written[0].WPAPSK[0]);
}

TEST_F(ProfilePage, RefusedEntriesKeepTheEditorOpenWithTheirText)
{
    Open();
    struct {
        const char* what;
        // Runs after the office profile has been typed and before OK, and spoils one thing, so the
        // message that follows can come from nothing else. The missing channels are the exception:
        // they are removed before the editor opens.
        std::function<void(CProfileEditorDlg&)> make;
        int text;
        bool stays;
    } cases[] = {
        {"duplicate name", [](CProfileEditorDlg&) { g_script.duplicateName = -16; }, IDS_DUPLIPROF, true},
        {"empty name", [](CProfileEditorDlg& e) { Type(&e.m_tabSystem, IDC_SYS_NAME, ""); }, IDS_INPUTPROFILENAME, true},
        {"RTS left empty",
         [](CProfileEditorDlg& e) {
             ::CheckDlgButton(e.m_tabSystem.m_hWnd, IDC_SYS_USE_RTS, BST_CHECKED);
             // CheckDlgButton changes the box but notifies nobody, and Click notifies without
             // changing it. Both are needed, in this order, for the tab to enable the threshold
             // field.
             Click(&e.m_tabSystem, IDC_SYS_USE_RTS);
             Type(&e.m_tabSystem, IDC_SYS_RTS, "");
         },
         IDS_INVALIDRTSTHRE, true},
        {"fragment below 256",
         [](CProfileEditorDlg& e) {
             ::CheckDlgButton(e.m_tabSystem.m_hWnd, IDC_SYS_USE_FRAG, BST_CHECKED);
             Click(&e.m_tabSystem, IDC_SYS_USE_FRAG);
             Type(&e.m_tabSystem, IDC_SYS_FRAG, "100");
         },
         IDS_INVALIDFRAGTHRE, true},
        {"taken profile ID", [](CProfileEditorDlg&) { g_script.duplicateId = 0; }, IDS_DUPLIPROFID, true},
        {"no free profile ID", [](CProfileEditorDlg&) { g_script.duplicateId = 3; }, IDS_PROF_IDOVERFLOW, false},
        {"ID check failed", [](CProfileEditorDlg&) { g_script.duplicateId = 2; }, IDS_PROF_IDCHECKFAIL, true},
        {"no channel", [](CProfileEditorDlg&) {}, IDS_SYSCONFIG_NO_CHANN_4_ADHOC, true},
        {"Nivex refuses to store", [](CProfileEditorDlg&) { g_script.writeAnswer = 0; }, IDS_PROF_WRITEFAIL, true},
    };
    for (const auto& c : cases) {
        // The script is global and keeps what the previous case changed, so the answers, the
        // record and the channels are reset here. Without that, one refusal would run on into the
        // next case.
        g_script.duplicateName = 0;
        g_script.duplicateId = 1;
        g_script.writeAnswer = 1;
        g_script.written.clear();
        g_script.channels = {1, 6, 11};
        if (std::string(c.what) == "no channel")
            g_script.channels.clear();
        AddProfile("office", "Vandek-Open", 0, 0);
        c.make(*editor);
        // Created after the editor is filled, so its timer runs just for the message box that OK
        // opens. It is destroyed at the end of the round, before the next case types anything.
        ModalAnswers answers;
        answers.Box(1);
        Click(editor, IDC_PANEL_OK);
        ASSERT_EQ(1u, answers.texts.size()) << c.what;
        EXPECT_EQ(g_LangTable[c.text], answers.texts[0]) << c.what;
        // Of these refusals only the one for no free profile ID closes the editor: nothing the
        // user could type there would help. The others leave it open to be corrected.
        EXPECT_EQ(c.stays, Shown(editor)) << c.what;
        // In this case the profile passed the editor's checks and was handed to Nivex, which then
        // refused it. The script's record of writes is therefore not required to be empty.
        if (c.text != IDS_PROF_WRITEFAIL) {
            EXPECT_TRUE(g_script.written.empty()) << c.what;
        }
        if (c.stays && c.text != IDS_SYSCONFIG_NO_CHANN_4_ADHOC) {
            CString name;
            editor->m_tabSystem.GetDlgItemText(IDC_SYS_NAME, name);
            EXPECT_STREQ(std::string(c.what) == "empty name" ? "" : "office", name) << c.what;
        }
    }
}

// The items of a menu button's menu as the tab prepares them before it opens.
struct PreparedMenu {
    HMENU menu = nullptr;
    HMENU popup = nullptr;
    PreparedMenu(CWnd* tab, UINT menuId, int button)
    {
        menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(menuId));
        popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
        // The tab fills in captions and greying when it gets this message, so the checks see the
        // menu as the user would, without opening it. A menu left on screen would run its own loop
        // and hold up the test.
        tab->SendMessage(WM_VD_SYS_MENU, reinterpret_cast<WPARAM>(popup), button);
    }
    // Destroying the menu takes its popup with it, so the popup must not be destroyed separately
    // or used after this object is gone.
    ~PreparedMenu() { ::DestroyMenu(menu); }
    // GetMenuState gives -1 for an item the menu does not have, and that value has the grey bit
    // set too. A missing item therefore reads as greyed; the check of its text tells the two
    // apart.
    bool Grayed(UINT id) const { return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }
    std::string Text(UINT id) const
    {
        char text[64] = "";
        ::GetMenuStringA(popup, id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
};

std::string TextOf(CWnd* in, int id)
{
    char text[128] = "";
    ::GetDlgItemTextA(in->m_hWnd, id, text, sizeof text);
    return text;
}

TEST_F(ProfilePage, ThePagesButtonsAndTheEditorsOkAndCancelAreShadedUnderASeparatorHeading)
{
    Open();
    // Shaded is a matter of how the button is drawn, so these checks say nothing about whether it
    // works. That is why two real clicks follow, sent to the buttons and not to their parents.
    for (int id : {IDC_PROF_ADD, IDC_PROF_EDIT, IDC_PROF_DELETE, IDC_PROF_ACTIVATE, IDC_PROF_IMPORT, IDC_PROF_EXPORT})
        EXPECT_TRUE(testsupport::IsShadedButton(page, id)) << id;
    EXPECT_TRUE(testsupport::IsKit<CSeparator>(page, IDC_PAGE_TITLE));
    EXPECT_STREQ(g_LangTable[IDS_PROFILE_LIST], TextOf(page, IDC_PAGE_TITLE).c_str());
    EXPECT_STREQ(g_LangTable[IDS_PROF_ACTIVATE], TextOf(page, IDC_PROF_ACTIVATE).c_str());
    for (int id : {IDC_PANEL_OK, IDC_PANEL_CANCEL})
        EXPECT_TRUE(testsupport::IsShadedButton(editor, id)) << id;
    // The shaded buttons still answer the user's clicks.
    ::SendMessageA(::GetDlgItem(page->m_hWnd, IDC_PROF_ADD), BM_CLICK, 0, 0);
    EXPECT_TRUE(Shown(editor));
    ::SendMessageA(::GetDlgItem(editor->m_hWnd, IDC_PANEL_CANCEL), BM_CLICK, 0, 0);
    EXPECT_FALSE(Shown(editor));
}

TEST_F(ProfilePage, TheEditorsTabButtonsAreShadedAndMarkTheShownTab)
{
    Open();
    Click(page, IDC_PROF_ADD);
    // The button types are values within one masked field, not separate bits, so the style is
    // masked and compared whole. Testing the owner-draw bits alone would also match other types.
    for (int tab = 0; tab < CProfileEditorDlg::TAB_COUNT; ++tab)
        EXPECT_EQ(BS_OWNERDRAW, editor->m_btnTab[tab].GetStyle() & BS_TYPEMASK) << tab;
    // Gives one digit for each tab, 1 where its button is marked, so a single comparison shows
    // that the right tab is marked and that no second one is. 0100 is the authentication tab
    // alone.
    auto marked = [this]() {
        std::string s;
        for (int tab = 0; tab < CProfileEditorDlg::TAB_COUNT; ++tab)
            s += editor->m_btnTab[tab].m_bSelected ? '1' : '0';
        return s;
    };
    EXPECT_EQ("1000", marked());
    EXPECT_TRUE(editor->m_tabSystem.GetStyle() & WS_VISIBLE);
    // The user's click on a tab button: that tab alone shows, its button marked.
    Click(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_AUTH);
    EXPECT_EQ("0100", marked());
    EXPECT_TRUE(editor->m_tabAuth.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(editor->m_tabSystem.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(CProfileEditorDlg::TAB_AUTH, editor->VisibleTab());
    // A refusal brings the first tab back, marked.
    Type(&editor->m_tabSystem, IDC_SYS_NAME, "");
    {
        ModalAnswers answers;
        answers.Box(1);
        Click(editor, IDC_PANEL_OK);
        ASSERT_EQ(1u, answers.texts.size());
    }
    // OK was pressed with the authentication tab in front, but the empty name is on the system
    // tab. The refusal has to switch back, and the marks must follow that switch as they follow a
    // click.
    EXPECT_EQ("1000", marked());
    EXPECT_TRUE(editor->m_tabSystem.GetStyle() & WS_VISIBLE);
    Click(editor, IDC_PANEL_CANCEL);
}

TEST_F(ProfilePage, TheSystemTabsRadiosAndCheckBoxesAreTheKitsAndAnswerClicks)
{
    Open();
    Click(page, IDC_PROF_ADD);
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    // An owner-drawn button no longer has the automatic check box or radio type, so Windows keeps
    // no checked state for it. The checks after the clicks show that the kit's controls keep and
    // report it themselves.
    for (int id : {IDC_SYS_CAM, IDC_SYS_PSM, IDC_SYS_USE_RTS, IDC_SYS_USE_FRAG, IDC_SYS_DIAGNOSTIC})
        EXPECT_EQ(BS_OWNERDRAW, ::GetWindowLongPtrA(::GetDlgItem(sys.m_hWnd, id), GWL_STYLE) & BS_TYPEMASK) << id;
    // The user's clicks: the RTS box turns its threshold on and off; PSM clears CAM.
    ::SendMessageA(::GetDlgItem(sys.m_hWnd, IDC_SYS_USE_RTS), BM_CLICK, 0, 0);
    EXPECT_TRUE(Enabled(&sys, IDC_SYS_RTS));
    ::SendMessageA(::GetDlgItem(sys.m_hWnd, IDC_SYS_USE_RTS), BM_CLICK, 0, 0);
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_RTS));
    ::SendMessageA(::GetDlgItem(sys.m_hWnd, IDC_SYS_PSM), BM_CLICK, 0, 0);
    EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_PSM));
    EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_CAM));
    Click(editor, IDC_PANEL_CANCEL);
}

TEST_F(ProfilePage, TheSystemTabsPowerSaveRadiosShowTheirTextsWholeSideBySide)
{
    // The dialog is built once for each Windows version, because the version has to be in the
    // script before Open. At the end of the round only the dialog is destroyed; the bound table
    // and the script stay for the next one.
    for (int winOs : {7, 13}) {
        g_script.winOs = winOs;
        Open();
        Click(page, IDC_PROF_ADD);
        CPageSystemConfigDlg& sys = editor->m_tabSystem;
        RECT rects[2] = {};
        const int ids[2] = {IDC_SYS_CAM, IDC_SYS_PSM};
        for (int i = 0; i < 2; ++i) {
            HWND radio = ::GetDlgItem(sys.m_hWnd, ids[i]);
            ASSERT_NE(nullptr, radio);
            ::GetWindowRect(radio, &rects[i]);
            char text[64] = {};
            ::GetWindowTextA(radio, text, sizeof text);
            ASSERT_NE('\0', text[0]) << ids[i];
            HDC dc = ::GetDC(radio);
            // The text is measured in the font the radio button really uses, as that font decides
            // whether the caption fits. A caption 60 pixels wide needs 1 + 13 + 4 + 60 + 3 = 81
            // pixels of button.
            HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(radio, WM_GETFONT, 0, 0)));
            SIZE size = {};
            ::GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
            ::SelectObject(dc, old);
            ::ReleaseDC(radio, dc);
            // The kit draws the 13-pixel circle one pixel in, the caption four
            // pixels after it, and keeps three pixels free at the right, the
            // top and the bottom.
            EXPECT_LE(1 + 13 + 4 + size.cx + 3, rects[i].right - rects[i].left) << text << " on " << winOs;
            EXPECT_LE(3 + size.cy + 3, rects[i].bottom - rects[i].top) << text << " on " << winOs;
        }
        RECT both = {};
        EXPECT_FALSE(::IntersectRect(&both, &rects[0], &rects[1])) << "on " << winOs;
        // Stricter than the intersection test above it: rectangles that merely touch do not
        // intersect, yet would leave the two captions with no space between them.
        EXPECT_LT(rects[0].right, rects[1].left) << "on " << winOs;  // a gap between them
        // Both stay inside the tab.
        RECT tab = {};
        ::GetWindowRect(sys.m_hWnd, &tab);
        EXPECT_LE(rects[1].right, tab.right) << "on " << winOs;
        Click(editor, IDC_PANEL_CANCEL);
        testsupport::DestroyMainDialog(dlg, owner);
    }
}

TEST_F(ProfilePage, TheSystemTabsMenuButtonsChooseNetworkTypeTransmitPowerAndPreamble)
{
    Open();
    Click(page, IDC_PROF_ADD);
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    // Ad hoc is offered while the adapter is a station, greyed while it serves.
    for (int opMode : {0, 1}) {
        g_script.opMode = opMode;
        // Built anew for each mode, because the greying is worked out when the tab prepares the
        // menu. A menu prepared before the mode changed would still show the old state.
        PreparedMenu types(&sys, IDM_SYS_NETTYPE, IDC_SYS_NETTYPE);
        ASSERT_NE(nullptr, types.popup);
        EXPECT_EQ(opMode == 1, types.Grayed(ID_SYS_ADHOC));
        EXPECT_FALSE(types.Grayed(ID_SYS_INFRA));
        EXPECT_EQ(g_LangTable[IDS_ADHOC], types.Text(ID_SYS_ADHOC));
    }
    PreparedMenu powers(&sys, IDM_SYS_TXPOWER, IDC_SYS_TXPOWER);
    EXPECT_EQ(g_LangTable[IDS_LOWEST], powers.Text(ID_SYS_TXPOWER + 6));

    // A new profile: infrastructure, automatic power and preamble, the
    // preamble fixed by the access point.
    EXPECT_EQ(g_LangTable[IDS_INFRA], TextOf(&sys, IDC_SYS_NETTYPE));
    EXPECT_EQ(g_LangTable[IDS_AUTO], TextOf(&sys, IDC_SYS_TXPOWER));
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_PREAMBLE));
    sys.SendMessage(WM_COMMAND, ID_SYS_TXPOWER + 3, 0);
    // The command's distance from ID_SYS_TXPOWER is the choice itself: + 3 becomes 3, shown as 50
    // percent and later stored as 3. The menu can therefore not be reordered without changing the
    // stored meaning.
    EXPECT_EQ(3, sys.m_nTxPower);
    EXPECT_EQ(g_LangTable[IDS_50PERCENT], TextOf(&sys, IDC_SYS_TXPOWER));

    // Ad hoc: the channel and the preamble can be chosen; back to
    // infrastructure, the preamble goes back to automatic.
    sys.SendMessage(WM_COMMAND, ID_SYS_ADHOC, 0);
    EXPECT_EQ(0, sys.m_nNetworkType);
    EXPECT_EQ(g_LangTable[IDS_ADHOC], TextOf(&sys, IDC_SYS_NETTYPE));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(sys.m_hWnd, IDC_SYS_CHANNEL)));
    EXPECT_TRUE(Enabled(&sys, IDC_SYS_PREAMBLE));
    sys.SendMessage(WM_COMMAND, ID_SYS_PREAMBLE_LONG, 0);
    EXPECT_EQ(1, sys.m_nPreamble);
    EXPECT_EQ(g_LangTable[IDS_SYS_LONG], TextOf(&sys, IDC_SYS_PREAMBLE));
    sys.SendMessage(WM_COMMAND, ID_SYS_INFRA, 0);
    // Long was chosen a moment ago. Switching to infrastructure must reset the number and not
    // merely grey the button, or the hidden choice would be stored with the profile.
    EXPECT_EQ(0, sys.m_nPreamble);
    EXPECT_EQ(g_LangTable[IDS_SYS_AUTO], TextOf(&sys, IDC_SYS_PREAMBLE));
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_PREAMBLE));

    // Stored as chosen, and shown again when edited.
    sys.SendMessage(WM_COMMAND, ID_SYS_ADHOC, 0);
    sys.SendMessage(WM_COMMAND, ID_SYS_PREAMBLE_LONG, 0);
    Type(&sys, IDC_SYS_NAME, "meeting");
    Type(&sys, IDC_SYS_SSID, "Vandek-Adhoc");
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ(VD_NETWORK_ADHOC, g_script.written[0].NetworkType);
    EXPECT_EQ(3u, g_script.written[0].TXPower);
    // The tab and the stored profile count differently: long is 1 in m_nPreamble and 0 in
    // PreambleType. The edit that follows checks the way back, from the stored 0 to the caption
    // for long.
    EXPECT_EQ(0u, g_script.written[0].PreambleType);  // long
    page->m_listProfile.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    Click(page, IDC_PROF_EDIT);
    ASSERT_TRUE(Shown(editor));
    EXPECT_EQ(g_LangTable[IDS_50PERCENT], TextOf(&sys, IDC_SYS_TXPOWER));
    EXPECT_EQ(g_LangTable[IDS_SYS_LONG], TextOf(&sys, IDC_SYS_PREAMBLE));
    EXPECT_EQ(g_LangTable[IDS_ADHOC], TextOf(&sys, IDC_SYS_NETTYPE));
}

TEST_F(ProfilePage, EachThresholdsSliderAndEditKeepOneNumber)
{
    Open();
    Click(page, IDC_PROF_ADD);
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    HWND rtsSlider = ::GetDlgItem(sys.m_hWnd, IDC_SYS_RTS_SLIDER);
    HWND fragSlider = ::GetDlgItem(sys.m_hWnd, IDC_SYS_FRAG_SLIDER);
    auto pos = [](HWND slider) { return static_cast<int>(::SendMessageA(slider, TBM_GETPOS, 0, 0)); };
    EXPECT_FALSE(::IsWindowEnabled(rtsSlider));
    ::CheckDlgButton(sys.m_hWnd, IDC_SYS_USE_RTS, BST_CHECKED);
    Click(&sys, IDC_SYS_USE_RTS);
    ::CheckDlgButton(sys.m_hWnd, IDC_SYS_USE_FRAG, BST_CHECKED);
    Click(&sys, IDC_SYS_USE_FRAG);
    EXPECT_TRUE(::IsWindowEnabled(rtsSlider));
    // Typed numbers move the slider; above the range they become its top.
    const struct {
        int edit;
        HWND slider;
        const char* typed;
        const char* shown;
        int at;
    } steps[] = {
        {IDC_SYS_RTS, rtsSlider, "1000", "1000", 1000},
        {IDC_SYS_RTS, rtsSlider, "2348", "2347", 2347},
        {IDC_SYS_RTS, rtsSlider, "0", "0", 0},
        {IDC_SYS_FRAG, fragSlider, "700", "700", 700},
        {IDC_SYS_FRAG, fragSlider, "9999", "2346", 2346},
        // Below the range the slider rests at its lowest; OK refuses the number.
        {IDC_SYS_FRAG, fragSlider, "100", "100", 256},
    };
    for (const auto& step : steps) {
        Type(&sys, step.edit, step.typed);
        EXPECT_EQ(step.shown, TextOf(&sys, step.edit)) << step.typed;
        EXPECT_EQ(step.at, pos(step.slider)) << step.typed;
    }
    // A moved slider writes its number.
    ::SendMessageA(rtsSlider, TBM_SETPOS, TRUE, 1500);
    // Setting a slider's position by message does not notify its parent. The scroll message a
    // user's drag would cause is therefore sent by hand, with the slider's handle telling the tab
    // which of the two moved.
    sys.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 1500), reinterpret_cast<LPARAM>(rtsSlider));
    EXPECT_EQ("1500", TextOf(&sys, IDC_SYS_RTS));
    // Unchecked: the top value in both, and both greyed.
    ::CheckDlgButton(sys.m_hWnd, IDC_SYS_USE_RTS, BST_UNCHECKED);
    Click(&sys, IDC_SYS_USE_RTS);
    EXPECT_EQ("2347", TextOf(&sys, IDC_SYS_RTS));
    EXPECT_EQ(2347, pos(rtsSlider));
    EXPECT_FALSE(::IsWindowEnabled(rtsSlider));
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_RTS));
}

TEST_F(ProfilePage, TheShowPasswordBoxShowsKeysOnlyWhereLumioIniAllowsIt)
{
    for (int allowed : {0, 1}) {
        SetUp();
        // Set after SetUp and before Open, so the dialog is made with the setting in place. The
        // global keeps the last value, and the end of the test puts it back to 0.
        g_WlanApi.m_bShowPassword = allowed;
        Open();
        AddProfile("office", "Vandek-WPA2", 6, 3);
        CPageAuthEncryDlg& auth = editor->m_tabAuth;
        Type(&auth, IDC_AUTH_PSK, "pass phrase of office");
        // IsWindowVisible also asks whether the parents are visible, so the tab holding the box
        // has to be in front before the box can count as shown.
        editor->ShowTab(CProfileEditorDlg::TAB_AUTH);
        HWND psk = ::GetDlgItem(auth.m_hWnd, IDC_AUTH_PSK);
        HWND box = ::GetDlgItem(auth.m_hWnd, IDC_AUTH_SHOWKEYS);
        EXPECT_EQ(allowed == 1, ::IsWindowVisible(box) != 0);
        EXPECT_EQ('*', ::SendMessageA(psk, EM_GETPASSWORDCHAR, 0, 0)) << allowed;
        ::CheckDlgButton(auth.m_hWnd, IDC_AUTH_SHOWKEYS, BST_CHECKED);
        // The notification is sent in the round where the box is hidden as well. There the keys
        // must stay masked, so it is the setting that protects them and not just the missing box.
        Click(&auth, IDC_AUTH_SHOWKEYS);
        EXPECT_EQ(allowed == 1 ? 0 : '*', ::SendMessageA(psk, EM_GETPASSWORDCHAR, 0, 0)) << allowed;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(allowed == 1 ? 0 : '*',
                      ::SendMessageA(::GetDlgItem(auth.m_hWnd, IDC_AUTH_KEY + i), EM_GETPASSWORDCHAR, 0, 0));
        // The next profile opens with the keys hidden again.
        Click(editor, IDC_PANEL_OK);
        Click(page, IDC_PROF_EDIT);
        // The stored profile is opened again straight after one whose keys may have been shown.
        // The flag is checked along with the mask, since a flag left at 1 would show the keys at
        // the next update.
        EXPECT_EQ(0, auth.m_bShowKeys);
        EXPECT_EQ('*', ::SendMessageA(psk, EM_GETPASSWORDCHAR, 0, 0)) << allowed;
        TearDown();
        dlg = nullptr;
    }
    g_WlanApi.m_bShowPassword = 0;
}

TEST_F(ProfilePage, AWepKeysFormatButtonSetsItsCaptionCharactersAndLength)
{
    Open();
    AddProfile("cafe", "Vandek-WEP", 0, 1);
    CPageAuthEncryDlg& auth = editor->m_tabAuth;
    editor->ShowTab(CProfileEditorDlg::TAB_AUTH);
    EXPECT_EQ(g_LangTable[IDS_HEXA], TextOf(&auth, IDC_AUTH_KEY_FORMAT));
    // The pre-shared key's format is a WAPI matter only.
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(auth.m_hWnd, IDC_AUTH_PSK_FORMAT)));
    {
        // The menu of key 1's button, captioned before it opens; ASCII chosen.
        HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_AUTH_KEY_FORMAT));
        HMENU popup = ::GetSubMenu(menu, 0);
        // This asks the tab to caption the menu of key 1's button. The choice sent afterwards
        // carries no key number, so this message is what names the key; keep it ahead of the
        // command.
        auth.SendMessage(WM_VD_AUTH_FORMAT_MENU, reinterpret_cast<WPARAM>(popup), IDC_AUTH_KEY_FORMAT);
        char text[64] = "";
        ::GetMenuStringA(popup, 0, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(g_LangTable[IDS_ASCII], std::string(text));
        ::DestroyMenu(menu);
    }
    auth.SendMessage(WM_COMMAND, ID_AUTH_FORMAT_ASCII, 0);
    EXPECT_EQ(1, auth.m_nKeyFormat[0]);
    EXPECT_EQ(0, auth.m_nKeyFormat[1]);
    EXPECT_EQ(g_LangTable[IDS_ASCII], TextOf(&auth, IDC_AUTH_KEY_FORMAT));
    HWND key1 = ::GetDlgItem(auth.m_hWnd, IDC_AUTH_KEY);
    HWND key2 = ::GetDlgItem(auth.m_hWnd, IDC_AUTH_KEY + 1);
    // Both limits stand for 13 bytes of key: 13 characters as text, or 26 hexadecimal digits at
    // two to the byte. Key 2 keeps 26, so a format belongs to one key and not to the whole tab.
    EXPECT_EQ(13, ::SendMessageA(key1, EM_GETLIMITTEXT, 0, 0));
    EXPECT_EQ(26, ::SendMessageA(key2, EM_GETLIMITTEXT, 0, 0));
    // An ASCII key takes any character; a hexadecimal one refuses a "z".
    for (HWND key : {key1, key2})
        ::SendMessageA(key, WM_CHAR, 'z', 1);
    EXPECT_EQ("z", TextOf(&auth, IDC_AUTH_KEY));
    EXPECT_EQ("", TextOf(&auth, IDC_AUTH_KEY + 1));
    Type(&auth, IDC_AUTH_KEY, "abcde");
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    // Five characters are enough for an ASCII key, and the text is stored as typed, not turned
    // into digits. KeyType 1 is what tells a reader of the profile how to take it.
    EXPECT_EQ(1u, g_script.written[0].WEPKey[0].KeyType);
    EXPECT_STREQ("abcde", g_script.written[0].WEPKey[0].Key);
}

TEST_F(ProfilePage, DeletingTheActiveProfileAsksFirstAndAnswersKeepIt)
{
    Open();
    {
        ModalAnswers answers;
        // Closing the box by its close button must count as a no. The checks that follow look at
        // all three effects of a deletion: the call to Nivex, the connection setting and the row.
        answers.Box(2);
        Click(page, IDC_PROF_DELETE);  // row 0, the active one
        ASSERT_EQ(1u, answers.texts.size());
        EXPECT_EQ(g_LangTable[IDS_DELCURRENTPROF], answers.texts[0]);
    }
    EXPECT_TRUE(g_script.deleted.empty());
    EXPECT_EQ(0, g_script.connectionResets);
    EXPECT_EQ(3, page->m_listProfile.GetItemCount());
    {
        ModalAnswers answers;
        answers.Box(1);
        Click(page, IDC_PROF_DELETE);
        EXPECT_EQ(1u, answers.texts.size());
    }
    ASSERT_EQ(1u, g_script.deleted.size());
    EXPECT_EQ("home", g_script.deleted[0]);
    EXPECT_EQ(1, g_script.connectionResets);
    EXPECT_EQ(2, page->m_listProfile.GetItemCount());
    // Another row goes without a question.
    page->m_listProfile.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // No answer is waiting at this point, so a question here would leave the test hanging in the
    // box. After the first deletion row 1 is the party profile, which is not the active one.
    Click(page, IDC_PROF_DELETE);
    EXPECT_EQ(2u, g_script.deleted.size());
    EXPECT_EQ(1, page->m_listProfile.GetItemCount());
}

TEST_F(ProfilePage, ExportAndImportGoThroughTheFileDialogs)
{
    Open();
    const std::string dir = testsupport::ExeDir();
    const std::string path = dir + "profile-page-export.prof";
    ::DeleteFileA(path.c_str());
    {
        // A written file is the whole answer: no box follows the file dialog.
        ModalAnswers answers;
        answers.File(path);
        answers.Box(1);  // a box, were one shown, is answered
        Click(page, IDC_PROF_EXPORT);
        // The file dialog's own entry is the one counted. The second answer was never taken, which
        // is the proof that no message box followed, and pushing it keeps an unexpected box from
        // blocking the test.
        EXPECT_EQ(1u, answers.texts.size());
    }
    ASSERT_EQ(1u, g_script.exportedTo.size());
    EXPECT_EQ(path, g_script.exportedTo[0]);
    // A failed export removes the file it made and says so.
    g_script.exportAnswer = 0;
    {
        ModalAnswers answers;
        answers.File(path);
        answers.Box(1);  // the result
        ::DeleteFileA(path.c_str());
        Click(page, IDC_PROF_EXPORT);
        ASSERT_EQ(2u, answers.texts.size());
        EXPECT_EQ(g_LangTable[IDS_IM_EXPORT_PROFILE_FAIL], answers.texts[1]);
    }
    // The script answers the export with failure, so a file found here would be one the page made
    // and forgot to remove. The same path is deleted just before the click, so an old file cannot
    // confuse the result.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str()));

    // Import: refusals leave the list; a new profile gets the next ID before Vista.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // An empty file is enough: what the import brings is decided by the script's answer and
    // profile, not by the file's contents.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ::CloseHandle(file);
    // Three of the codes have a text of their own. 0 and -1 both end in the message that there is
    // no profile, which makes it the answer for failures without a code of their own here.
    const struct {
        int answer;
        int text;
    } refusals[] = {{-14, IDS_IM_EXPORT_PROFILE_MORE_THAN_ONE},
                    {-15, IDS_IM_EXPORT_PROFILE_NO_PROFILE},
                    {-16, IDS_IM_EXPORT_PROFILE_PROFILE_EXIST},
                    {0, IDS_IM_EXPORT_PROFILE_NO_PROFILE},
                    {-1, IDS_IM_EXPORT_PROFILE_NO_PROFILE}};
    for (const auto& r : refusals) {
        g_script.importAnswer = r.answer;
        ModalAnswers answers;
        answers.File(path);
        answers.Box(1);
        Click(page, IDC_PROF_IMPORT);
        ASSERT_EQ(2u, answers.texts.size());
        EXPECT_EQ(g_LangTable[r.text], answers.texts[1]);
        EXPECT_EQ(3, page->m_listProfile.GetItemCount());
    }
    g_script.importAnswer = 1;
    g_script.importProfile = Profile("moved", "Vandek-WPA2", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    {
        ModalAnswers answers;
        answers.File(path);
        Click(page, IDC_PROF_IMPORT);
    }
    EXPECT_EQ(4, page->m_listProfile.GetItemCount());
    ASSERT_EQ(1u, g_script.idsWritten.size());
    // The record shows the ID and then the name. The profile comes in with ID 1, which the stored
    // ones already use, and is given 3, the next free ID the script hands out.
    EXPECT_EQ("3 moved", g_script.idsWritten[0]);
    ::DeleteFileA(path.c_str());
}

TEST_F(ProfilePage, EditingKeepsTheStoredSettingsAndRenamingTheActiveOneResetsTheConnection)
{
    // Changes the script's stored profile before Open, so the page loads it this way. The
    // reference is not used after that, when saving could change the vector beneath it.
    VdProfile& home = g_script.stored[0];
    home.UseRts = 1;
    home.RtsThresh = 9999;  // clamped on load
    const char key[] = "stored pass phrase";
    memcpy(home.WPAPSK, key, sizeof key - 1);
    // sizeof counts the terminating zero, so one is taken off: 18 characters are stored. The pass
    // phrase is kept by length and would otherwise end in a zero byte.
    home.WPAPSKLen = sizeof key - 1;
    lstrcpynA(home.UserCertPath, "C:\\certs\\user.cer", sizeof home.UserCertPath);
    Open();
    Click(page, IDC_PROF_EDIT);
    ASSERT_TRUE(Shown(editor));
    EXPECT_EQ(0, editor->m_bNewProfile);
    EXPECT_EQ(6, editor->m_tabAuth.m_nAuthMode);
    EXPECT_EQ(kRtsMax, editor->m_tabSystem.m_nRtsValue);
    // Saved under the same name: no reset; renamed: the connection setting goes.
    Click(editor, IDC_PANEL_OK);
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ(0, g_script.connectionResets);
    EXPECT_EQ(0, memcmp(g_script.written[0].WPAPSK, key, sizeof key - 1));
    // The certificate path was not typed or touched in this edit. That it comes back shows that
    // saving starts from the stored profile and changes the edited fields, instead of building a
    // new record that would lose the rest.
    EXPECT_STREQ("C:\\certs\\user.cer", g_script.written[0].UserCertPath);
    EXPECT_EQ(kRtsMax, static_cast<int>(g_script.written[0].RtsThresh));

    Click(page, IDC_PROF_EDIT);
    Type(&editor->m_tabSystem, IDC_SYS_NAME, "home2");
    // A rename that could not be saved keeps the connection; the editor
    // stays open as typed and saves it the next time.
    g_script.writeAnswer = 0;
    {
        ModalAnswers answers;
        answers.Box(1);
        Click(editor, IDC_PANEL_OK);
        ASSERT_EQ(1u, answers.texts.size());
        EXPECT_EQ(std::string(g_LangTable[IDS_PROF_WRITEFAIL]), answers.texts[0]);
    }
    // The new name was refused by Nivex, so the active profile still exists under its old name.
    // Resetting the connection before the write succeeded would cut the user off for a rename that
    // did not happen.
    EXPECT_EQ(0, g_script.connectionResets);
    ASSERT_TRUE(Shown(editor));
    g_script.writeAnswer = 1;
    Click(editor, IDC_PANEL_OK);
    EXPECT_EQ(1, g_script.connectionResets);
    // A prefix of the active name is no rename of it.
    g_script.activeProfile = "cafe-long";
    // Row -1 addresses all rows at once and clears their selection, so the row chosen next is the
    // only selected one. Without it Edit could open the row left selected before.
    page->m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
    page->m_listProfile.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    Click(page, IDC_PROF_EDIT);
    Type(&editor->m_tabSystem, IDC_SYS_NAME, "cafe2");
    Click(editor, IDC_PANEL_OK);
    // The active name is cafe-long and the renamed profile was cafe. The count stays at 1, so the
    // names are compared whole; a comparison over the shorter length would have reset the
    // connection.
    EXPECT_EQ(1, g_script.connectionResets);
}

TEST_F(ProfilePage, TheSecurityEditorsOkCopiesThe8021XSettingsToTheSiteSurvey)
{
    Open();
    std::vector<uint8_t> list(kScanListBytes, 0);
    // The first entry lies at the Bssid offset within the list, not at its start. Its Length must
    // cover the fixed part and the information bytes, because it is also the step to the next
    // entry.
    auto* e = reinterpret_cast<NDIS_WLAN_BSSID_EX*>(&list[offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid)]);
    e->Length = static_cast<ULONG>(offsetof(NDIS_WLAN_BSSID_EX, IEs) + 8);
    e->Ssid.SsidLength = 3;
    memcpy(e->Ssid.Ssid, "ent", 3);
    e->InfrastructureMode = Ndis802_11Infrastructure;
    list[0] = 1;
    memcpy(survey.data(), list.data(), list.size());
    CPageSiteSurveyDlg& site = *dlg->PageOf<CPageSiteSurveyDlg>();
    site.RefreshList();
    ASSERT_TRUE(site.SelectEntry(0));
    // The security class is set by hand, since the bare scan entry carries no information about
    // it. The survey and the tab number their choices differently: class 4 here opens the editor
    // with authentication choice 5.
    site.m_bSecured = 1;
    site.m_nAuthClass = 4;  // WPA2
    site.m_strCipherText = "AES";
    dlg->SendMessage(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
    CSecurityEditorDlg& security = *dlg->PanelOf<CSecurityEditorDlg>();
    ASSERT_EQ(5, security.m_tabAuth.m_nAuthMode);
    // The 802.1X tab's settings, as typed there.
    CPage8021XDlg& eap = security.m_tab8021X;
    Click(&security, IDC_EDITOR_TAB + 1);
    eap.ChooseMethod(VD_EAP_TTLS);
    Type(&eap.m_tabIdentity, IDC_EAPID_IDENTITY, "alice");
    Type(&eap.m_tabIdentity, IDC_EAPID_PASSWORD, "right-one");
    Click(&security, IDC_PANEL_OK);
    EXPECT_STREQ("alice", site.Draft().ID);
    // The method and the identity were typed into the editor's own tab and are read here from the
    // site survey's draft. OK is the step that carries them across.
    EXPECT_EQ(static_cast<int>(VD_EAP_TTLS), site.Draft().AuthenProtocol);
}

// A scan list of networks (SSID, last BSSID byte) in the merged list's form.
std::vector<uint8_t> ScanList(const std::vector<std::pair<std::string, uint8_t>>& networks)
{
    // A buffer of the full list size, zeroed, so whatever lies behind the last entry reads as
    // zeros. Entries are written without a bounds check, so the networks given must fit into
    // kScanListBytes.
    std::vector<uint8_t> list(kScanListBytes, 0);
    size_t at = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);
    const size_t length = offsetof(NDIS_WLAN_BSSID_EX, IEs) + 8;
    for (const auto& n : networks) {
        auto* e = reinterpret_cast<NDIS_WLAN_BSSID_EX*>(&list[at]);
        e->Length = static_cast<ULONG>(length);
        e->Ssid.SsidLength = static_cast<ULONG>(n.first.size());
        memcpy(e->Ssid.Ssid, n.first.data(), n.first.size());
        const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0xA1, 0xB2, n.second};
        memcpy(e->MacAddress, mac, 6);
        e->InfrastructureMode = Ndis802_11Infrastructure;
        // Entries lie one behind the other, each Length bytes long. Advancing by that same length
        // is what lets a reader walk from one to the next.
        at += length;
    }
    // Writes the lowest byte of the entry count, the rest being zero already. That is enough on
    // little-endian Windows for up to 255 networks.
    list[0] = static_cast<uint8_t>(networks.size());
    return list;
}

TEST_F(ProfilePage, TheSsidListShowsEveryNetworkWithItsBssidAndSelectsTheProfilesOwn)
{
    // Two networks share an SSID and differ in the last BSSID byte, and one has an empty SSID. A
    // list that merged equal names or dropped the hidden network would not reach three rows.
    const std::vector<uint8_t> list = ScanList({{"Vandek-Open", 0x01}, {"", 0x02}, {"Vandek-Open", 0x0F}});
    memcpy(survey.data(), list.data(), list.size());
    Open();
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    CComboBoxSuper& combo = sys.m_comboSsid;
    // A new profile: every network, the hidden one too, none chosen.
    Click(page, IDC_PROF_ADD);
    ASSERT_EQ(3, combo.GetCount());
    EXPECT_EQ(2, combo.GetColumnCount());
    const struct {
        const char* ssid;
        const char* bssid;
    } rows[] = {{"Vandek-Open", "000C43A1B201"}, {"", "000C43A1B202"}, {"Vandek-Open", "000C43A1B20F"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(rows[i].ssid, combo.GetItemText(i, 0)) << i;
        EXPECT_STREQ(rows[i].bssid, combo.GetItemText(i, 1)) << i;
    }
    EXPECT_EQ(-1, combo.GetCurSel());
    // The list is wider than the box, and its SSID column the wider one.
    CRect box;
    combo.GetWindowRect(&box);
    EXPECT_EQ(box.Width() * 2, static_cast<int>(combo.SendMessage(CB_GETDROPPEDWIDTH)));
    EXPECT_GT(combo.GetColumnWidth(0), combo.GetColumnWidth(1));
    Click(editor, IDC_PANEL_CANCEL);

    // Editing: the last network of the profile's SSID is chosen; an SSID out
    // of range is offered as one more item.
    const struct {
        int row;
        const char* ssid;
        int count;
        // Row 1's SSID is at indexes 0 and 2 of the scan, and the later one is chosen.
        // Vandek-Adhoc is not in the scan, so it is appended as a fourth item and chosen at index
        // 3.
        int selected;
    } edits[] = {{1, "Vandek-Open", 3, 2}, {2, "Vandek-Adhoc", 4, 3}};
    for (const auto& e : edits) {
        page->m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
        page->m_listProfile.SetItemState(e.row, LVIS_SELECTED, LVIS_SELECTED);
        Click(page, IDC_PROF_EDIT);
        ASSERT_TRUE(Shown(editor)) << e.ssid;
        EXPECT_EQ(e.count, combo.GetCount()) << e.ssid;
        EXPECT_EQ(e.selected, combo.GetCurSel()) << e.ssid;
        EXPECT_EQ(e.ssid, TextOf(&sys, IDC_SYS_SSID));
        Click(editor, IDC_PANEL_CANCEL);
    }
    // Outside bytes: a list that claims more entries than it holds gives the ones it holds.
    std::vector<uint8_t> claimed = ScanList({{"one", 1}, {"two", 2}});
    // The count now says 200 while two entries are filled and zeros follow. The reader is given
    // the buffer's size as well, and must stop at the entries themselves instead of trusting the
    // count.
    claimed[0] = 200;
    const std::vector<SsidListRow> read = SsidListRows(claimed.data(), claimed.size());
    ASSERT_EQ(2u, read.size());
    EXPECT_STREQ("two", read[1].ssid);
    EXPECT_EQ(1, SsidRowToSelect(read, "two"));
    EXPECT_EQ(-1, SsidRowToSelect(read, "three"));
}

TEST_F(ProfilePage, PowerSaveAndTheDiagnosticCapabilityAreChosenStoredAndShownAgain)
{
    Open();
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    const struct {
        const char* name;
        bool psm;
        bool diagnostic;
    } cases[] = {{"diag-psm", true, true}, {"plain-cam", false, false}, {"diag-cam", false, true}};
    // The three stored profiles take rows 0 to 2, and a saved one is added at the end. The number
    // goes up once in each round, so it names the row of the profile just saved.
    int row = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_script.written.clear();
        Click(page, IDC_PROF_ADD);
        ASSERT_TRUE(Shown(editor));
        EXPECT_EQ(g_LangTable[IDS_PROF_DIAGNOSTIC_CAP], TextOf(&sys, IDC_SYS_DIAGNOSTIC));
        EXPECT_EQ(g_LangTable[IDS_SYS_PSM], TextOf(&sys, IDC_SYS_PSM));
        // A new profile starts without the capability, constantly awake.
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_DIAGNOSTIC));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_CAM));
        EXPECT_TRUE(Enabled(&sys, IDC_SYS_PSM));
        Type(&sys, IDC_SYS_NAME, c.name);
        Type(&sys, IDC_SYS_SSID, "Vandek-Open");
        ::CheckRadioButton(sys.m_hWnd, IDC_SYS_CAM, IDC_SYS_PSM, c.psm ? IDC_SYS_PSM : IDC_SYS_CAM);
        ::CheckDlgButton(sys.m_hWnd, IDC_SYS_DIAGNOSTIC, c.diagnostic ? BST_CHECKED : BST_UNCHECKED);
        Click(editor, IDC_PANEL_OK);
        ASSERT_EQ(1u, g_script.written.size());
        // The cases alternate between set and clear, so a choice left over from the profile before
        // would show in the next one. The number written is compared first, then what the editor
        // shows when it reads it back.
        EXPECT_EQ(c.diagnostic ? 1u : 0u, g_script.written[0].UseDiagnostic);
        EXPECT_EQ(c.psm ? 1u : 0u, g_script.written[0].ProfilePSMode);
        // Edited again: the stored choices are shown.
        page->m_listProfile.SetItemState(-1, 0, LVIS_SELECTED);
        page->m_listProfile.SetItemState(row++, LVIS_SELECTED, LVIS_SELECTED);
        Click(page, IDC_PROF_EDIT);
        ASSERT_TRUE(Shown(editor));
        EXPECT_EQ(c.diagnostic ? BST_CHECKED : BST_UNCHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_DIAGNOSTIC));
        EXPECT_EQ(c.psm ? BST_CHECKED : BST_UNCHECKED, ::IsDlgButtonChecked(sys.m_hWnd, IDC_SYS_PSM));
        Click(editor, IDC_PANEL_CANCEL);
    }
    // Ad hoc stays awake: the power-save radios are off limits there.
    Click(page, IDC_PROF_ADD);
    sys.SendMessage(WM_COMMAND, ID_SYS_ADHOC, 0);
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_CAM));
    EXPECT_FALSE(Enabled(&sys, IDC_SYS_PSM));
}

TEST_F(ProfilePage, ANewProfileStartsFromTheInfrastructureRulesAfterAnAdhocAttempt)
{
    Open();
    CPageSystemConfigDlg& sys = editor->m_tabSystem;
    // An ad hoc attempt, given up.
    Click(page, IDC_PROF_ADD);
    sys.SendMessage(WM_COMMAND, ID_SYS_ADHOC, 0);
    // Makes sure the attempt really changed the authentication tab. Without this the later check
    // for 1 would pass even if Add reset nothing.
    ASSERT_EQ(0, editor->m_tabAuth.m_bInfrastructure);
    Click(editor, IDC_PANEL_CANCEL);
    // The next new profile shows infrastructure, offers its choices and
    // checks its keys by them.
    AddProfile("office", "Vandek-WPA2", 6, 3);
    EXPECT_EQ(g_LangTable[IDS_INFRA], TextOf(&sys, IDC_SYS_NETTYPE));
    EXPECT_EQ(1, editor->m_tabAuth.m_bInfrastructure);
    EXPECT_EQ(6, editor->m_tabAuth.m_nAuthMode);
    Type(&editor->m_tabAuth, IDC_AUTH_PSK, "1234567");
    Click(editor, IDC_PANEL_OK);
    // Seven characters are refused here as they are in any new infrastructure profile. Had the tab
    // kept the ad hoc state, the visible network type and the rules applied to the key could
    // disagree.
    EXPECT_TRUE(g_script.written.empty());
    EXPECT_TRUE(Shown(editor));
}

// Enter and Escape typed in the editor's tabs do nothing (the tabs swallow
// them); typed on the editor's own controls they are its OK and Cancel.
TEST_F(ProfilePage, TheSecurityEditorResetsTheSurveysDraftAndTakesEnterAndEscape)
{
    Open();
    dlg->ShowWindow(SW_SHOW);
    const std::vector<uint8_t> list = ScanList({{"psk", 0x01}});
    memcpy(survey.data(), list.data(), list.size());
    CPageSiteSurveyDlg& site = *dlg->PageOf<CPageSiteSurveyDlg>();
    CSecurityEditorDlg& security = *dlg->PanelOf<CSecurityEditorDlg>();
    site.RefreshList();
    ASSERT_TRUE(site.SelectEntry(0));
    // A key pressed on a control, as the window's message loop hands it on.
    auto press = [&](HWND box, WPARAM key) {
        ::SetFocus(box);
        MSG msg = {box, WM_KEYDOWN, key, 0, 0, {0, 0}};
        // Enter and Escape are caught before a message is dispatched, so sending WM_KEYDOWN
        // straight to the control would miss that step. As in the MFC message loop, a key not used
        // up there is translated and dispatched.
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    };
    // These look the windows up when called and not when the table of cases is built, because the
    // editor is not opened until the case runs.
    const auto pskBox = [&] { return ::GetDlgItem(security.m_tabAuth.m_hWnd, IDC_AUTH_PSK); };
    const auto okButton = [&] { return ::GetDlgItem(security.m_hWnd, IDC_PANEL_OK); };
    const auto tabButton = [&] { return ::GetDlgItem(security.m_hWnd, IDC_EDITOR_TAB); };
    const struct {
        const char* on;
        std::function<HWND()> where;
        WPARAM key;
        const char* psk;
        // 0 means that nothing reached the survey. The one case that connects gives 6, the tab's
        // number for WPA2-PSK, so the choice is handed over in the editor's numbering and not as
        // the survey's class 5.
        int choice;  // what reaches the site survey
        bool editorStays;
    } cases[] = {
        {"key box", pskBox, VK_RETURN, "correct horse battery", 0, true},
        {"key box", pskBox, VK_ESCAPE, "correct horse battery", 0, true},
        {"OK", okButton, VK_RETURN, "correct horse battery", 6, false},
        {"OK", okButton, VK_RETURN, "1234567", 0, true},  // refused: the tip shows, nothing connects
        {"tab button", tabButton, VK_ESCAPE, "correct horse battery", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.on) + ", " + c.psk);
        // Left over from an earlier connection: gone once the editor shows.
        ConnectChoicesUpdate stale;
        stale.choices.auth = 9;
        stale.draft = true;
        ProfileDraft staleDraft;
        staleDraft.ID = "stale";
        site.TakeConnectChoices(stale, staleDraft);
        site.m_bSecured = 1;
        site.m_nAuthClass = 5;  // WPA2-PSK
        site.m_strCipherText = "AES";
        dlg->SendMessage(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
        ASSERT_TRUE(Shown(&security));
        // The stale choice 9 and the stale identity were put in just above. Opening the editor has
        // to clear both, or a cancelled editor would leave the survey with settings from an
        // earlier connection.
        EXPECT_EQ(0, site.Choices().auth);
        EXPECT_STREQ("", site.Draft().ID);
        ASSERT_EQ(6, security.m_tabAuth.m_nAuthMode);
        Type(&security.m_tabAuth, IDC_AUTH_PSK, c.psk);
        press(c.where(), c.key);
        EXPECT_EQ(c.editorStays, Shown(&security));
        EXPECT_EQ(c.choice, site.Choices().auth);
        // The configuration window stays; Enter and Escape were the editor's.
        EXPECT_TRUE(::IsWindowVisible(dlg->m_hWnd));
        if (Shown(&security))
            Click(&security, IDC_PANEL_CANCEL);
    }
}

TEST_F(ProfilePage, ASiteSurveyConnectionTakesTheActiveRowsConnectedMarkUntilAProfileIsActivated)
{
    Open();
    ConnectTo("Vandek-WPA2");
    Tick();
    ASSERT_EQ(IMG_CONNECTED, Image(0, CPageProfileDlg::COL_MARK));
    // The hidden window tells the configuration window of a survey connect:
    // the same network joined that way is not the profile's link.
    dlg->NoteSurveyConnect();
    Tick();
    // The script's link status is the same as for the blue mark above: same state, same SSID. The
    // note of the survey connect is the sole difference, so the mark depends on how the link was
    // made too.
    EXPECT_EQ(IMG_ACTIVE, Image(0, CPageProfileDlg::COL_MARK));
    // Activating the stored profile gives the mark back.
    page->m_listProfile.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Click(page, IDC_PROF_ACTIVATE);
    Tick();
    EXPECT_EQ(IMG_CONNECTED, Image(0, CPageProfileDlg::COL_MARK));
}

// Takes the place of entries in the function table that answer yes or no. Its calling convention
// has to match the table's pointers, since the callee clears the stack under __stdcall.
int __stdcall Answer1()
{
    return 1;
}

// A menu's items as "0 1 3*": their choices in order, greyed ones starred.
std::string MenuChoices(CButtonST& button, UINT firstCommand)
{
    // The first command is subtracted, so the string shows choice numbers instead of resource ids.
    // Order is kept and greyed items carry a star, so one comparison covers what is offered, where
    // it stands and what can be picked.
    std::string s;
    for (const testsupport::ShownMenuItem& item : testsupport::ShownMenu(button))
        s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(item.command - firstCommand)) +
             (item.greyed ? "*" : "");
    return s;
}

// The choices the menu marks as current, as "3" or "0 2".
std::string CheckedChoices(CButtonST& button, UINT firstCommand)
{
    std::string s;
    for (const testsupport::ShownMenuItem& item : testsupport::ShownMenu(button))
        if (item.checked)
            s += (s.empty() ? "" : " ") + std::to_string(static_cast<int>(item.command - firstCommand));
    return s;
}

// A menu item's text; "" when the menu does not hold it.
std::string MenuText(CButtonST& button, UINT command)
{
    for (const testsupport::ShownMenuItem& item : testsupport::ShownMenu(button))
        if (item.command == command)
            return item.text;
    // An empty result differs from each caption the tests look for, so a missing item fails the
    // comparison by itself.
    return "";
}

TEST_F(ProfilePage, TheAuthenticationTabsMenusHoldWhatTheWindowsVersionWapiAndTheAdapterOffer)
{
    // A new infrastructure profile (Open, no encryption): the menus of the
    // Windows version, WAPI and the chip family, greyed by the rules. Both
    // editors carry the same tab.
    const struct {
        // Read by column, the rows show three separate rules: Windows 7 offers choice 10 in place
        // of 7, WAPI adds 8 and 9 with encryption 4, and encryptions 5 and 6 appear for the
        // families 4, 5 and 8 but not for 2, 3 and 9.
        int os;
        bool wapi;
        int chipFamily;
        const char* auth;
        const char* encryption;
    } rows[] = {
        {VD_OS_WINXP, false, 2, "0 1 3 4 5 6 7*", "0 1 2* 3*"},
        {VD_OS_WINXP, true, 5, "0 1 3 4 5 6 7* 8 9", "0 1 2* 3* 5* 6* 4*"},
        {VD_OS_WINXP, false, 8, "0 1 3 4 5 6 7*", "0 1 2* 3* 5* 6*"},
        {VD_OS_WIN7, false, 3, "0 1 3 4 5 6 10", "0 1 2* 3*"},
        {VD_OS_WIN7, true, 4, "0 1 3 4 5 6 10 8 9", "0 1 2* 3* 5* 6* 4*"},
        {VD_OS_WIN7, true, 9, "0 1 3 4 5 6 10 8 9", "0 1 2* 3* 4*"},
    };
    // The adapter's family is kept in the global g_WlanApi and is changed in each round, so the
    // value found here is put back after the loop for later tests.
    const int family = g_WlanApi.m_CurrentAdapter.ChipFamily;
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "os " << r.os << " wapi " << r.wapi << " family " << r.chipFamily);
        SetUp();
        g_script.winOs = r.os;
        g_WlanApi.m_CurrentAdapter.ChipFamily = r.chipFamily;
        if (r.wapi)
            g_WlanApi.NIVR_IsWAPISupported = Answer1;
        Open();
        Click(page, IDC_PROF_ADD);
        CPageAuthEncryDlg& tab = editor->m_tabAuth;
        EXPECT_EQ(r.auth, MenuChoices(tab.m_btnAuthMode, ID_AUTH_MODE));
        EXPECT_EQ(r.encryption, MenuChoices(tab.m_btnEncryption, ID_ENCRYPTION));
        CPageAuthEncryDlg& security = dlg->PanelOf<CSecurityEditorDlg>()->m_tabAuth;
        // The menus are compared by their resource id, which shows that both editors picked the
        // same one for this Windows version, adapter and WAPI answer.
        EXPECT_EQ(tab.m_btnAuthMode.GetMenuId(), security.m_btnAuthMode.GetMenuId());
        EXPECT_EQ(tab.m_btnEncryption.GetMenuId(), security.m_btnEncryption.GetMenuId());
        TearDown();
        dlg = nullptr;
    }
    g_WlanApi.m_CurrentAdapter.ChipFamily = family;
}

TEST_F(ProfilePage, AChosenAuthenticationForcesItsEncryptionAndTheButtonsShowTheChoices)
{
    const struct {
        const char* what;
        int os;
        bool adhoc;
        int firstAuth, firstEncryption;  // chosen first
        int auth;                        // then this
        // What the tab must hold after the second choice. The encryption chosen first is kept
        // where the new authentication allows it, as AES is under WPA2 on XP, and is replaced
        // where it does not, as WEP is under WPA-PSK.
        int wantAuth, wantEncryption, want8021X;
    } cases[] = {
        {"7: WPA2 over open WEP takes TKIP and 802.1X", VD_OS_WIN7, false, 0, 1, 5, 5, 2, 1},
        {"7: Shared takes WEP", VD_OS_WIN7, false, 0, 0, 1, 1, 1, 0},
        {"7: Open after WPA2-PSK drops AES", VD_OS_WIN7, false, 6, 3, 0, 0, 0, 0},
        {"7: WAPI-PSK takes SMS4", VD_OS_WIN7, false, 0, 0, 8, 8, 4, 0},
        {"7: CCKM over open takes WEP", VD_OS_WIN7, false, 0, 0, 10, 10, 1, 1},
        {"7 ad hoc: WPA2-PSK takes AES", VD_OS_WIN7, true, 0, 0, 6, 6, 3, 0},
        {"XP: WPA-PSK over WEP takes TKIP", VD_OS_WINXP, false, 0, 1, 4, 4, 2, 0},
        {"XP: WPA2 keeps AES", VD_OS_WINXP, false, 6, 3, 5, 5, 3, 1},
        {"XP ad hoc: WPA-None takes TKIP", VD_OS_WINXP, true, 0, 0, 7, 7, 2, 0},
    };
    // One main dialog per Windows version (the menus are picked when the
    // tab is made); each case a new profile.
    int openOs = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.os != openOs) {
            // The first case uses the framework's own SetUp. When the version changes, the old
            // dialog is torn down and the fixture prepared again, which also takes the two answers
            // out of the table; they are bound again below.
            if (dlg) {
                TearDown();
                dlg = nullptr;
                SetUp();
            }
            g_script.winOs = c.os;
            g_WlanApi.NIVR_IsWAPISupported = Answer1;
            g_WlanApi.NIVR_WlanIsAdhocSupportWPA2AES = Answer1;
            Open();
            openOs = c.os;
        }
        Click(page, IDC_PROF_ADD);
        ASSERT_TRUE(testsupport::ChooseMenuItem(&editor->m_tabSystem, editor->m_tabSystem.m_btnNetworkType,
                                                c.adhoc ? ID_SYS_ADHOC : ID_SYS_INFRA));
        // The network type is chosen before the security, because it decides which choices are
        // offered: WPA-None, choice 7, is greyed in the infrastructure menus and is picked here
        // under ad hoc.
        CPageAuthEncryDlg& tab = editor->m_tabAuth;
        ASSERT_TRUE(testsupport::ChooseSecurity(tab, c.firstAuth, c.firstEncryption));
        // Only the authentication is chosen in this step. Whatever happens to the encryption and
        // the 802.1X flag after it is the tab's own doing, which is what the case checks.
        ASSERT_TRUE(testsupport::ChooseAuthMode(tab, c.auth));
        EXPECT_EQ(c.wantAuth, tab.m_nAuthMode);
        EXPECT_EQ(c.wantEncryption, tab.m_nEncryption);
        EXPECT_EQ(c.want8021X, tab.m_bUse8021X);
        EXPECT_EQ(std::string(AuthChoiceCaption(c.wantAuth, c.os)), TextOf(&tab, IDC_AUTH_AUTH));
        EXPECT_EQ(std::string(g_LangTable[EncryptionChoiceText(c.wantEncryption)]), TextOf(&tab, IDC_AUTH_ENCRY));
        // The menus mark the choices the buttons show.
        EXPECT_EQ(std::to_string(c.wantAuth), CheckedChoices(tab.m_btnAuthMode, ID_AUTH_MODE));
        EXPECT_EQ(std::to_string(c.wantEncryption), CheckedChoices(tab.m_btnEncryption, ID_ENCRYPTION));
        Click(editor, IDC_PANEL_CANCEL);
    }
}

TEST_F(ProfilePage, TheAuthenticationTabsCaptionsAndItsEightOhTwoBoxFollowTheWindowsVersion)
{
    // The captions are copied into strings of their own, because SetUp loads the language table
    // again in each round below.
    const std::string wpa = g_LangTable[IDS_WPA], wpa2 = g_LangTable[IDS_WPA2], psk = g_LangTable[IDS_WPAPSK];
    const struct {
        int os;
        std::string wpa, wpa2, psk;
    } captions[] = {
        {VD_OS_WINXP, wpa + "(CCKM capable)", wpa2 + "(CCKM capable)", psk},
        {VD_OS_WIN7, wpa, wpa2, psk},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.os);
        SetUp();
        g_script.winOs = c.os;
        Open();
        Click(page, IDC_PROF_ADD);
        CPageAuthEncryDlg& tab = editor->m_tabAuth;
        EXPECT_EQ(c.wpa, MenuText(tab.m_btnAuthMode, ID_AUTH_MODE + 3));
        EXPECT_EQ(c.wpa2, MenuText(tab.m_btnAuthMode, ID_AUTH_MODE + 5));
        EXPECT_EQ(c.psk, MenuText(tab.m_btnAuthMode, ID_AUTH_MODE + 4));
        // The button shows the chosen item's caption.
        ASSERT_TRUE(testsupport::ChooseAuthMode(tab, 5));
        // The button's caption must carry the same addition as the menu item, so on XP it includes
        // the CCKM text. A caption built separately for the button could leave it out.
        EXPECT_EQ(c.wpa2, TextOf(&tab, IDC_AUTH_AUTH));
        TearDown();
        dlg = nullptr;
    }

    // The 802.1X box: from Vista on only for an open WEP network; before
    // it for Open and Shared whatever their encryption.
    const struct {
        int os;
        int auth, encryption;
        bool offered;
    } boxes[] = {
        {VD_OS_WIN7, 0, 1, true},   {VD_OS_WIN7, 0, 0, false}, {VD_OS_WIN7, 1, 1, false},
        {VD_OS_WIN7, 6, 3, false},  {VD_OS_WINXP, 0, 0, true}, {VD_OS_WINXP, 0, 1, true},
        {VD_OS_WINXP, 1, 1, true},  {VD_OS_WINXP, 4, 2, false},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(testing::Message() << "os " << b.os << " choices " << b.auth << "/" << b.encryption);
        SetUp();
        g_script.winOs = b.os;
        Open();
        AddProfile("office", "Vandek-Corp", b.auth, b.encryption);
        CPageAuthEncryDlg& auth = editor->m_tabAuth;
        // Confirms that the tab took the pair as given. If a rule had changed the encryption, the
        // check of the box would be testing another row than the one named.
        ASSERT_EQ(b.auth, auth.m_nAuthMode);
        ASSERT_EQ(b.encryption, auth.m_nEncryption);
        for (int id : {IDC_AUTH_8021X, IDC_AUTH_8021X_LABEL})
            EXPECT_EQ(b.offered, (::GetWindowLongA(::GetDlgItem(auth.m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0) << id;
        // Checked and then moved to a choice without it, the box clears.
        if (b.offered && b.encryption == 1 && b.os == VD_OS_WIN7) {
            ::CheckDlgButton(auth.m_hWnd, IDC_AUTH_8021X, BST_CHECKED);
            Click(&auth, IDC_AUTH_8021X);
            // Without a flag that is really set, the clearing below would prove nothing. The move
            // to no encryption takes Windows 7 from a pair that offers the box to one that does
            // not, and a flag left at 1 would be stored although the user can no longer see it.
            ASSERT_EQ(1, auth.m_bUse8021X);
            testsupport::ChooseEncryption(auth, 0);
            EXPECT_EQ(0, auth.m_bUse8021X);
        }
        TearDown();
        dlg = nullptr;
    }
}

TEST_F(ProfilePage, TheSurveysConnectClosesTheIdentityPromptAndShowsTheLinkForAnOpenNetwork)
{
    Open();
    const std::vector<uint8_t> list = ScanList({{"Vandek-Open", 0x01}});
    memcpy(survey.data(), list.data(), list.size());
    CPageSiteSurveyDlg& site = *dlg->PageOf<CPageSiteSurveyDlg>();
    site.RefreshList();
    ASSERT_EQ(1, site.m_listScan.GetItemCount());
    // Selected and focused together, as a click on the row would leave it. The entry is an open
    // network, so Connect has no key to ask for and can go ahead at once.
    site.m_listScan.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    for (int shown : {PANEL_PEAP_PROMPT, PANEL_AUTH_STATUS}) {
        SCOPED_TRACE(shown);
        // Each round starts with a panel that an earlier connection could have left open.
        // Connecting must close it and bring up the link status, since a leftover prompt would
        // belong to the previous network.
        dlg->ShowPanel(shown);
        ASSERT_TRUE(dlg->PanelShown(shown));
        Click(&site, IDC_SURVEY_CONNECT);
        EXPECT_FALSE(dlg->PanelShown(shown));
        EXPECT_TRUE(dlg->PanelShown(PANEL_LINKSTATUS));
    }
}

TEST_F(ProfilePage, TheSurveyAndIdentityCaptionsComeFromTheLanguageTable)
{
    Open();
    CPageSiteSurveyDlg& site = *dlg->PageOf<CPageSiteSurveyDlg>();
    EXPECT_EQ(g_LangTable[IDS_SITESUR_AP_LIST], TextOf(&site, IDC_PAGE_TITLE));
    Click(page, IDC_PROF_ADD);
    editor->ShowTab(CProfileEditorDlg::TAB_8021X);
    // The identity page is reached only through the 802.1X tab, so that tab is shown first.
    // Without a window the text would read as empty and the failure would look like a missing
    // translation.
    ASSERT_NE(nullptr, editor->m_tab8021X.m_tabIdentity.m_hWnd);
    EXPECT_EQ(g_LangTable[IDS_AUTH_ID_PASSWD], TextOf(&editor->m_tab8021X.m_tabIdentity, IDC_EAPID_SEPARATOR));
}

} // namespace
