// The identity prompt panel in-process, inside the main dialog over the
// scripted Nivex table: its texts by method, the refusals of empty fields,
// the answer handed to Nivex, to its own profile and to the waiting thread,
// and the waits ended by Cancel and by the windows going away.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lumio/eap/IdentityPrompt.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/resources/PageIds.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/resources/PromptIds.h"
#include "lumio/links/PromptWait.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

using testsupport::AnswerMessageBoxes;

class OwnerWindow : public CWnd {};

// Emptied in SetUp, and again for each row where a test counts one call per row. The recorder is a
// plain function in the Nivex table and has no object to reach, so the record is a global.
std::vector<std::pair<std::string, std::string>> g_written;  // NIVR_WriteIDnPasswd

// Copies both texts into strings during the call, so a test can still compare them after the
// caller has wiped or reused its buffers.
int __stdcall RecordWriteIDnPasswd(const char* identity, const char* password)
{
    g_written.emplace_back(identity, password);
    return 1;
}

// A thread that waits on the prompt's answer, as the supplicant's does.
class Waiter {
public:
    // The tests construct the Waiter before Ask calls Begin, so Wait may already be running when
    // the question starts. The thread is created in the constructor body, after the result and the
    // two buffers have their starting values, because Run writes to them.
    explicit Waiter(PromptWait& wait) : m_wait(wait)
    {
        m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // The thread writes into this object's members, so it is joined before they go. Abandon is
    // called only for a wait that is still running, which lets the join end soon instead of
    // lasting out the 30 seconds given to Wait.
    ~Waiter()
    {
        // A test that expects the end checks it; any other wait is let go.
        if (!Ended(0))
            m_wait.Abandon();
        ::WaitForSingleObject(m_thread, 10000);
        ::CloseHandle(m_thread);
    }
    // Whether the wait ended within the time, with every message of this
    // thread handled meanwhile.
    bool Ended(DWORD ms)
    {
        // Each pass waits up to 20 ms for the thread, then empties this thread's message queue.
        // The prompt's windows belong to the test thread, so anything sent or posted to them is
        // handled only while it pumps. The end is tested before the time, so even Ended(0) takes
        // one real look. The unsigned difference of tick counts stays right when the counter
        // wraps.
        for (DWORD start = ::GetTickCount();;) {
            if (::WaitForSingleObject(m_thread, 20) == WAIT_OBJECT_0)
                return true;
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            if (::GetTickCount() - start > ms)
                return false;
        }
    }
    // Stays -1 until Wait returns, so an unfinished wait can't be taken for an answer. The waiting
    // thread writes this and the two buffers; the tests read them after Ended has returned true,
    // when that thread is finished with them.
    int result = -1;
    char identity[PromptWait::kTextBytes] = "";
    char password[PromptWait::kTextBytes] = "";

private:
    static DWORD WINAPI Run(void* self)
    {
        Waiter* w = static_cast<Waiter*>(self);
        // The 30 seconds are well above the 5 seconds the tests allow for an expected end, so a
        // wait that merely ran out of time fails the Ended check instead of passing as an answer.
        w->result = w->m_wait.Wait(w->identity, w->password, 30000);
        return 0;
    }
    // Held by reference: the PromptWait must outlive the Waiter. Here it is a fixture member and
    // each Waiter is a local of the test body, so the thread is joined first.
    PromptWait& m_wait;
    HANDLE m_thread;
};

class PromptPanel : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_written.clear();
        // Replaces one entry of the table just bound, before the dialog exists, so whatever
        // identity and password the prompt hands over lands in g_written.
        g_WlanApi.NIVR_WriteIDnPasswd = RecordWriteIDnPasswd;
        // A failed assertion here skips the test body, but googletest still calls TearDown, which
        // therefore may meet a dialog that was not fully created.
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        prompt = dlg->PanelOf<CPeapSettingDlg>();
        ASSERT_NE(nullptr, prompt);
        ASSERT_TRUE(prompt->m_hWnd);
    }
    void TearDown() override
    {
        // The dialog is destroyed while the Nivex table is still bound; the table is cleared
        // afterwards, so window shutdown doesn't run against emptied entries.
        testsupport::DestroyMainDialog(dlg, owner);
        g_WlanApi.ClearTable();
    }

    // Zero-filled first, so fields not set here are 0 or empty. The stored password "stored-one"
    // differs from all the texts typed in the tests, so a check can tell the profile's own
    // password from an answer. The id is copied without a length check and must fit the profile's
    // field.
    static VdProfile Profile(uint32_t method, const char* id, uint32_t idMode = VD_ID_USER)
    {
        VdProfile p = {};
        p.Use8021X = 1;
        p.AuthenProtocol = method;
        p.PasswordMode = VD_PASSWORD_PROMPT;
        p.IDMode = idMode;
        strcpy(p.ID, id);
        strcpy(p.Password, "stored-one");
        return p;
    }
    // The prompt shown for a thread that waits on it.
    void Ask(const VdProfile& profile)
    {
        // Begin opens the question on the wait object before the panel is given its address. The
        // assertions return from Ask only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // the test as well.
        ASSERT_TRUE(wait.Begin(profile));
        ASSERT_TRUE(dlg->ShowIdentityPrompt(profile, &wait));
        ASSERT_TRUE(Shown());
    }
    // Reads the panel's own style bit. IsWindowVisible would also need every parent to be visible,
    // and most of these tests never show the main dialog themselves.
    bool Shown() const { return (prompt->GetStyle() & WS_VISIBLE) != 0; }
    std::string Text(int id) const
    {
        char text[256] = "";
        ::GetDlgItemTextA(prompt->m_hWnd, id, text, sizeof text);
        return text;
    }
    // Setting the text directly works on a disabled field too, and the edit control's input limit
    // applies to what a user enters, not to text set this way.
    void Type(const char* identity, const char* password)
    {
        ::SetDlgItemTextA(prompt->m_hWnd, IDC_PROMPT_ID, identity);
        ::SetDlgItemTextA(prompt->m_hWnd, IDC_PROMPT_PASSWORD, password);
    }
    // Sent, not posted: the panel's handler has finished when Click returns. The button's handle
    // goes along in the LPARAM, as with a real click, but the button needn't be visible or
    // enabled.
    void Click(int id)
    {
        prompt->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(::GetDlgItem(prompt->m_hWnd, id)));
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    CPeapSettingDlg* prompt = nullptr;
    PromptWait wait;
};

TEST_F(PromptPanel, ShowsTheTextsOfTheProfilesMethod)
{
    // The editable flag decides two expectations: whether the identity field is enabled, and
    // whether the password label reads "Tunnel Password" or "Password". For MD5 the identity is
    // shown but can't be changed.
    const struct {
        uint32_t method;
        const char* title;
        const char* identityLabel;
        bool editable;
    } rows[] = {
        {VD_EAP_PEAP, "Peap Setting - One Time Password", "Tunnel Identity", true},
        {VD_EAP_FAST, "EapFast Setting - One Time Password", "Tunnel Identity", true},
        {VD_EAP_MD5, "Enter your new password", "Identity", false},
    };
    // The same PromptWait and panel serve all the rows, so each pass also checks that a cancelled
    // question leaves both ready for the next one.
    for (const auto& r : rows) {
        Waiter waiter(wait);
        ASSERT_NO_FATAL_FAILURE(Ask(Profile(r.method, "alice")));
        EXPECT_EQ(r.title, Text(IDC_PAGE_TITLE)) << r.method;
        EXPECT_EQ(r.title, std::string(prompt->GetWindowText())) << r.method;
        EXPECT_EQ(std::string("Description : ") + r.title, Text(IDC_PROMPT_DESCRIPTION)) << r.method;
        EXPECT_EQ(r.identityLabel, Text(IDC_PROMPT_ID_LABEL)) << r.method;
        EXPECT_EQ(r.editable ? "Tunnel Password" : "Password", Text(IDC_PROMPT_PASSWORD_LABEL)) << r.method;
        EXPECT_EQ("alice", Text(IDC_PROMPT_ID)) << r.method;
        // The profile carries "stored-one", yet the field must start empty: the stored password is
        // never offered as the answer.
        EXPECT_EQ("", Text(IDC_PROMPT_PASSWORD)) << r.method;
        EXPECT_EQ(r.editable, ::IsWindowEnabled(::GetDlgItem(prompt->m_hWnd, IDC_PROMPT_ID)) != 0) << r.method;
        // 127 characters and the terminator fill 128 bytes, the size of the buffers the modal
        // tests below pass for the answer.
        for (int id : {IDC_PROMPT_ID, IDC_PROMPT_PASSWORD})
            EXPECT_EQ(127, ::SendDlgItemMessageA(prompt->m_hWnd, id, EM_GETLIMITTEXT, 0, 0)) << id;
        Click(IDC_PANEL_CANCEL);
        ASSERT_TRUE(waiter.Ended(5000));
        EXPECT_EQ(PROMPT_CANCELLED, waiter.result);
        EXPECT_FALSE(Shown());
    }
    // Checked after all three rows: none of the cancelled prompts may have passed anything to
    // Nivex.
    EXPECT_TRUE(g_written.empty());
}

TEST_F(PromptPanel, EmptyFieldsAreRefusedAndThePromptStays)
{
    Waiter waiter(wait);
    ASSERT_NO_FATAL_FAILURE(Ask(Profile(VD_EAP_PEAP, "alice")));
    // The middle row leaves both fields empty and expects only the identity message, which fixes
    // the order of the checks: identity first, password second, one box per click.
    const struct {
        const char* identity;
        const char* password;
        const char* box;
    } rows[] = {
        {"", "otp-1", "Must input Identity"},
        {"", "", "Must input Identity"},
        {"alice", "", "Must input Password"},
    };
    for (const auto& r : rows) {
        Type(r.identity, r.password);
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(IDC_PANEL_OK); });
        ASSERT_EQ(1u, boxes.size()) << r.box;
        EXPECT_EQ(r.box, boxes[0]);
        EXPECT_TRUE(Shown());
        // A refusal must not release the waiting thread; 100 ms of pumping gives a wrong release
        // time to show.
        EXPECT_FALSE(waiter.Ended(100)) << r.box;
    }
    // Enter and Escape do nothing, pressed in either field of the shown
    // window as its message loop hands them on, nor a command that names
    // them: only the prompt's buttons answer, and the window stays.
    dlg->ShowWindow(SW_SHOW);
    // Both fields are filled so that a key wrongly taken as OK would pass the empty-field checks
    // and show up as an ended wait, a hidden prompt or a recorded answer.
    Type("alice", "otp-1");
    for (int field : {IDC_PROMPT_ID, IDC_PROMPT_PASSWORD}) {
        for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            SCOPED_TRACE(testing::Message() << "field " << field << " key " << key);
            HWND edit = ::GetDlgItem(prompt->m_hWnd, field);
            ::SetFocus(edit);
            // Focus can be set only on a window that is visible and enabled along with its
            // parents, which is why the main dialog is shown first.
            ASSERT_EQ(edit, ::GetFocus());
            MSG msg = {edit, WM_KEYDOWN, key, 0, 0, {0, 0}};
            const std::vector<std::string> boxes = AnswerMessageBoxes([&] {
                // Follows the order of an MFC message loop: the windows get to translate the key
                // first, and it is dispatched only if none of them took it. Calling
                // DispatchMessage alone would miss dialog handling of Enter and Escape, which
                // happens in the translation step.
                if (!AfxPreTranslateMessage(&msg)) {
                    ::TranslateMessage(&msg);
                    ::DispatchMessageA(&msg);
                }
            });
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(Shown());
            EXPECT_TRUE(dlg->IsWindowVisible());
            EXPECT_TRUE(prompt->Asking());
            EXPECT_FALSE(waiter.Ended(100));
            EXPECT_EQ("otp-1", Text(IDC_PROMPT_PASSWORD));
        }
    }
    // The default command ids are sent directly, with no control handle. The stock dialog handlers
    // for them would close the window, so the panel must swallow both.
    for (int id : {IDOK, IDCANCEL}) {
        prompt->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        EXPECT_TRUE(Shown()) << id;
        EXPECT_TRUE(dlg->IsWindowVisible()) << id;
        EXPECT_FALSE(waiter.Ended(100)) << id;
    }
    EXPECT_TRUE(g_written.empty());
    // The refused attempts and ignored keys leave the panel's copy of the asking profile as it
    // came: the typed "otp-1" has not replaced "stored-one".
    EXPECT_STREQ("alice", prompt->AskingProfile().ID);
    EXPECT_STREQ("stored-one", prompt->AskingProfile().Password);
    // Cancel still ends it, and nothing typed goes with it.
    Type("alice", "otp-1");
    Click(IDC_PANEL_CANCEL);
    ASSERT_TRUE(waiter.Ended(5000));
    EXPECT_EQ(PROMPT_CANCELLED, waiter.result);
    EXPECT_STREQ("", waiter.password);
    EXPECT_TRUE(g_written.empty());
}

TEST_F(PromptPanel, OkHandsTheAnswerToNivexTheProfileAndTheWaitingThread)
{
    // Both rows type "bob" over "host/laptop". What Nivex and the waiting thread receive is the
    // same in both; only the identity that ends up in the profile depends on the mode.
    const struct {
        const char* what;
        uint32_t idMode;
        const char* keptId;
    } rows[] = {
        {"user identity", VD_ID_USER, "bob"},
        {"machine identity", VD_ID_MACHINE, "host/laptop"},
    };
    for (const auto& r : rows) {
        // Cleared for each row, so the count of 1 below means exactly one hand-over per OK.
        g_written.clear();
        Waiter waiter(wait);
        ASSERT_NO_FATAL_FAILURE(Ask(Profile(VD_EAP_PEAP, "host/laptop", r.idMode)));
        Type("bob", "otp-246810");
        const std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(IDC_PANEL_OK); });
        EXPECT_TRUE(boxes.empty()) << r.what;
        ASSERT_TRUE(waiter.Ended(5000)) << r.what;
        EXPECT_EQ(PROMPT_OK, waiter.result);
        EXPECT_STREQ("bob", waiter.identity);
        EXPECT_STREQ("otp-246810", waiter.password);
        // The typed identity goes to Nivex even where the profile keeps its own.
        ASSERT_EQ(1u, g_written.size()) << r.what;
        EXPECT_EQ("bob", g_written[0].first);
        EXPECT_EQ("otp-246810", g_written[0].second);
        // The waiting side applies the answer to its profile: a machine
        // identity keeps its own.
        VdProfile applied = Profile(VD_EAP_PEAP, "host/laptop", r.idMode);
        // For the user row the ID goes from "host/laptop" to "bob"; for the machine row it stays
        // "host/laptop". The password goes from "stored-one" to "otp-246810" in both.
        ApplyPromptAnswer(applied, waiter.identity, waiter.password);
        EXPECT_STREQ(r.keptId, applied.ID) << r.what;
        EXPECT_STREQ("otp-246810", applied.Password) << r.what;
        // The panel's copy of the profile that asked keeps nothing of it.
        EXPECT_STREQ("", prompt->AskingProfile().ID) << r.what;
        EXPECT_STREQ("", prompt->AskingProfile().Password) << r.what;
        EXPECT_FALSE(Shown()) << r.what;
        // The typed password must not stay in the hidden edit field either, where the next
        // question would find it.
        EXPECT_EQ("", Text(IDC_PROMPT_PASSWORD));
        EXPECT_FALSE(prompt->PasswordTyped());
    }
}

TEST_F(PromptPanel, DestroyingTheMainDialogEndsTheWaitAsCancelled)
{
    Waiter waiter(wait);
    ASSERT_NO_FATAL_FAILURE(Ask(Profile(VD_EAP_PEAP, "alice")));
    Type("alice", "typed-but-not-sent");
    // No button is pressed: the window's destruction alone must release the thread. The empty
    // password below shows that the typed text was dropped, not sent as a last answer.
    dlg->DestroyWindow();
    ASSERT_TRUE(waiter.Ended(5000));
    EXPECT_EQ(PROMPT_CANCELLED, waiter.result);
    EXPECT_STREQ("", waiter.password);
    EXPECT_TRUE(g_written.empty());
}

// Any panel the lower frame shows in the prompt's place: the question ends
// as cancelled, with nothing typed handed on.
const int kPanelsInItsPlace[] = {PANEL_PROFILE_EDITOR, PANEL_APDETAIL, PANEL_LINKSTATUS};

TEST_F(PromptPanel, AnotherPanelInItsPlaceEndsTheWaitAsCancelled)
{
    // Each pass asks again after another panel took the place, so the prompt must also be able to
    // return to the front and reuse the same wait.
    for (int panel : kPanelsInItsPlace) {
        Waiter waiter(wait);
        ASSERT_NO_FATAL_FAILURE(Ask(Profile(VD_EAP_PEAP, "alice")));
        Type("alice", "typed-but-not-sent");
        dlg->ShowPanel(panel);
        EXPECT_TRUE(dlg->PanelShown(panel)) << panel;
        EXPECT_FALSE(Shown()) << panel;
        ASSERT_TRUE(waiter.Ended(5000)) << "the waiting thread is still held, panel " << panel;
        EXPECT_EQ(PROMPT_CANCELLED, waiter.result) << panel;
        EXPECT_STREQ("", waiter.password) << panel;
        // Being hidden isn't enough: the panel must also have let go of the question and of the
        // typed password, or a later click could still answer a wait that has ended.
        EXPECT_FALSE(prompt->Asking()) << panel;
        EXPECT_FALSE(prompt->PasswordTyped()) << panel;
    }
    EXPECT_TRUE(g_written.empty());
}

// The prompt run modally on the window's own thread: a step posted to run
// inside the loop answers it.
class ModalPrompt : public PromptPanel {
protected:
    // The timer has no window, so the id passed in is the one to kill. It is killed before the
    // step runs, so the step happens once even if it pumps messages itself.
    static void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        s_step();
    }
    // The timer callback takes no context, so the step is kept in a static and set before the
    // timer starts. The timer fires only when this thread dispatches messages, which after
    // SetTimer happens inside RunIdentityPrompt, so the step runs within the modal loop while the
    // call below is still in progress.
    int Run(std::function<void()> step, char* identity, char* password)
    {
        s_step = std::move(step);
        ::SetTimer(nullptr, 0, 50, Step);
        return dlg->RunIdentityPrompt(Profile(VD_EAP_FAST, "alice"), identity, password);
    }
    // Notes that it ran, then presses Cancel so that a stuck modal loop returns and the test can
    // report the failure instead of hanging.
    static void CALLBACK FallBack(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        s_fellBack = true;
        s_prompt->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANEL_CANCEL, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(s_prompt->m_hWnd, IDC_PANEL_CANCEL)));
    }
    static std::function<void()> s_step;
    // Static for the same reason as the step; the test sets it before starting the fallback timer.
    static CPeapSettingDlg* s_prompt;
    static bool s_fellBack;
};
std::function<void()> ModalPrompt::s_step;
CPeapSettingDlg* ModalPrompt::s_prompt = nullptr;
bool ModalPrompt::s_fellBack = false;

TEST_F(ModalPrompt, EndsWithOkCancelOrTheWindowGoingAway)
{
    // A WPS session running meanwhile is none of the prompt's business.
    g_bWpsSessionActive = 1;
    char identity[128] = "", password[128] = "";
    EXPECT_EQ(PROMPT_OK, Run([&] {
        // These checks run inside the modal loop, when the panel is up; after Run returns it is
        // hidden again.
        EXPECT_EQ("EapFast Setting - One Time Password", Text(IDC_PAGE_TITLE));
        Type("carol", "otp-1357");
        Click(IDC_PANEL_OK);
    }, identity, password));
    EXPECT_STREQ("carol", identity);
    EXPECT_STREQ("otp-1357", password);
    ASSERT_EQ(1u, g_written.size());
    EXPECT_FALSE(Shown());

    EXPECT_EQ(PROMPT_CANCELLED, Run([&] { Click(IDC_PANEL_CANCEL); }, identity, password));
    // Comes last because the main window is gone afterwards. The loop must notice this and return,
    // since no button can end it any more.
    EXPECT_EQ(PROMPT_CANCELLED, Run([&] { ::DestroyWindow(dlg->m_hWnd); }, identity, password));
    // Still the one entry from the OK run: neither Cancel nor the destroyed window added another.
    EXPECT_EQ(1u, g_written.size());
    EXPECT_EQ(1, g_bWpsSessionActive);
    // The flag is a global, so it is put back for the tests that run later in this process.
    g_bWpsSessionActive = 0;
}

TEST_F(ModalPrompt, AnotherPanelInItsPlaceEndsTheLoopAsCancelled)
{
    for (int panel : kPanelsInItsPlace) {
        // Should the loop run on unseen, Cancel ends it after a while and
        // the test says so.
        s_fellBack = false;
        s_prompt = prompt;
        // Set well beyond the 50 ms step, so it fires only if the loop is still running long after
        // the panel was swapped.
        const UINT_PTR fallback = ::SetTimer(nullptr, 0, 3000, FallBack);
        char identity[128] = "", password[128] = "";
        EXPECT_EQ(PROMPT_CANCELLED, Run([&] {
            Type("carol", "otp-1357");
            dlg->ShowPanel(panel);
        }, identity, password)) << panel;
        ::KillTimer(nullptr, fallback);
        // The result is PROMPT_CANCELLED whether the swap or the fallback's Cancel ended the loop,
        // so this flag is what tells the two apart.
        EXPECT_FALSE(s_fellBack) << "the modal loop ran on unseen, panel " << panel;
        EXPECT_TRUE(dlg->PanelShown(panel)) << panel;
        EXPECT_FALSE(Shown()) << panel;
        EXPECT_STREQ("", password) << panel;
        EXPECT_FALSE(prompt->Asking()) << panel;
    }
    EXPECT_TRUE(g_written.empty());
}

}  // namespace
