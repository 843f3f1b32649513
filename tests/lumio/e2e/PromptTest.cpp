// The identity prompt end to end as Windows XP: Lumio's hidden window on a
// thread of its own with the configuration window open, over the Nivex.dll
// built here, the stand-in supplicant in the system folder and the
// demonstration world's PEAP network, which the test gives the stand-in's
// server (no world file beside it: the test raises the requests itself). A
// profile of that network whose password mode asks the user starts to
// connect; the supplicant's exchange waits until the test raises its
// password request; the prompt shows the
// one-time-password texts and the answer (or its absence) goes back in the
// request's reply, which the stand-in's server checks. Every wait is
// bounded: a prompt that never ends fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "sim/parmis/ParmisScript.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "lumio/dialogs/InvalidIDPW.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/resources/PromptIds.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "tests/support/SimWorld.h"
#include "tests/support/StationProfile.h"
#include "lumio/survey/SurveyRows.h"
#include "tests/support/TestSupport.h"
#include "tests/lumio/e2e/UserHands.h"
#include "lumio/binding/WlanApiDll.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

const char kPeapSsid[] = "CorpNet";  // the world's PEAP network: alice, right-one
const char kProfile[] = "Token";
const DWORD kBound = 30000;

// The supplicant's password request, raised on a thread of the test's own
// as the supplicant raises it: the host's callback holds it until the user
// has answered.
class PasswordRequest {
public:
    explicit PasswordRequest(ParmisSimRaiseEventFn raise) : m_raise(raise)
    {
        m_thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    // Lumio has ended first (the fixture's order): a request it still held
    // was let go with its hidden window.
    ~PasswordRequest()
    {
        if (m_thread) {
            WaitForSingleObject(m_thread, kBound);
            CloseHandle(m_thread);
        }
    }
    bool Answered(DWORD ms = kBound) const { return m_thread && WaitForSingleObject(m_thread, ms) == WAIT_OBJECT_0; }
    std::string Reply() const { return std::string(m_reply, strnlen(m_reply, sizeof m_reply)); }
    int raised = -1;

private:
    static DWORD WINAPI Run(void* self)
    {
        PasswordRequest* r = static_cast<PasswordRequest*>(self);
        r->raised = r->m_raise(PARMIS_EVENT_PASSWORD_REQUEST, nullptr, r->m_reply);
        return 0;
    }
    ParmisSimRaiseEventFn m_raise;
    HANDLE m_thread;
    char m_reply[256] = {};
};

class PromptE2e : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A world file left beside the stand-in would have it raise the
        // requests itself.
        DeleteFileA((SystemFolder() + demoworld::kWorldFileName).c_str());
        std::string error;
        if (!demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error))
            setupError = error;
    }
    static void TearDownTestSuite()
    {
        if (!parmis.empty())
            DeleteFileA(parmis.c_str());
    }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Prepare());
        ASSERT_NO_FATAL_FAILURE(StartTokenProfile());
    }
    // Lumio running with the configuration window open, the network's
    // account with the stand-in's server.
    void Prepare()
    {
        if (!RunsAsXp())
            GTEST_SKIP() << "the supplicant's password request is the driver path's";
        ASSERT_TRUE(setupError.empty()) << setupError;
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        std::string error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        parmis = SystemFolder() + "Parmis.dll";
        // Still loaded from an earlier test of this program: the same file.
        ASSERT_TRUE(CopyFileA(WindowsPath(PARMIS_UNIX_PATH).c_str(), parmis.c_str(), FALSE) ||
                    GetModuleHandleA(parmis.c_str()));
        lumio.reset(new RunningLumio);
        dlg = lumio->MainDialog();
        ASSERT_NE(nullptr, dlg);
        page = dlg->PageOf<CPageProfileDlg>();
        prompt = dlg->PanelOf<CPeapSettingDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, prompt);
        list = ::GetDlgItem(page->m_hWnd, IDC_PAGE_LIST);
        ASSERT_NO_FATAL_FAILURE(AddServerAccount());
    }
    void TearDown() override
    {
        lumio.reset();
        request.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // The network's account with the stand-in's server.
    void AddServerAccount()
    {
        ParmisSimNetwork net = {};
        const demoworld::DemoNetwork& corp = Network();
        strcpy(net.Ssid, kPeapSsid);
        net.EapMethod = 25;  // PEAP
        strncpy(net.Identity, corp.identity.c_str(), sizeof net.Identity - 1);
        strncpy(net.Password, corp.password.c_str(), sizeof net.Password - 1);
        auto add = Parmis<ParmisSimAddNetworkFn>("ParmisSim_AddNetwork");
        ASSERT_TRUE(add && add(&net));
    }

    // A PEAP profile of the network with the account's identity and no
    // password, which the user is asked for; activated on the profile page,
    // it starts the supplicant's exchange, which waits for the password.
    void StartTokenProfile()
    {
        VdProfile p = PeapProfile(kProfile);
        p.PasswordMode = VD_PASSWORD_PROMPT;
        // An earlier answer, kept: it must never stand in for a new one.
        strcpy(p.Password, "an-earlier-answer");
        ASSERT_NO_FATAL_FAILURE(StoreProfile(p));
        ASSERT_NO_FATAL_FAILURE(Activate(kProfile));
        auto awaiting = Parmis<ParmisSimAwaitingPasswordFn>("ParmisSim_AwaitingPassword");
        ASSERT_TRUE(awaiting);
        ASSERT_TRUE(Eventually([&] { return awaiting() == 1; }, kBound))
            << "the supplicant's exchange does not wait for a password";
    }

    // A PEAP profile of the network with the account's identity.
    VdProfile PeapProfile(const char* name) const
    {
        VdProfile p = StationProfile(kPeapSsid, VD_AUTH_WPA2, VD_CIPHER_AES, VD_NETWORK_INFRASTRUCTURE, name);
        p.Use8021X = 1;
        p.AuthenProtocol = VD_EAP_PEAP;
        p.TunnelProtocol = 26;  // EAP-MSCHAP v2
        strcpy(p.ID, Network().identity.c_str());
        return p;
    }
    // The profile stored and listed on the profile page.
    void StoreProfile(const VdProfile& p)
    {
        ASSERT_EQ(1, g_WlanApi.NIVR_WriteProfile(p.ProfileName, &p));
        DWORD_PTR result = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(dlg->m_hWnd, WM_VD_PROFILE_SAVED, 0, 0, SMTO_NORMAL, kBound, &result));
        ASSERT_TRUE(Eventually([&] { return RowOf(p.ProfileName) >= 0; }, 10000)) << "not listed: " << p.ProfileName;
    }
    // The profile activated on the profile page; posted, where its run shows
    // a prompt modally and so holds the click until the prompt ends.
    void Activate(const char* name, bool posted = false)
    {
        Select(RowOf(name));
        if (!posted) {
            Command(page, IDC_PROF_ACTIVATE);
            return;
        }
        ::PostMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PROF_ACTIVATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, IDC_PROF_ACTIVATE)));
    }
    // The site survey's Connect on the world's open network, with the
    // survey page opened for it.
    void ConnectFromSurvey(const char* ssid)
    {
        CPageSiteSurveyDlg* survey = dlg->PageOf<CPageSiteSurveyDlg>();
        ASSERT_NE(nullptr, survey);
        DWORD_PTR result = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(dlg->PageButton(PAGE_SITESURVEY)->m_hWnd, BM_CLICK, 0, 0, SMTO_NORMAL,
                                          kBound, &result));
        HWND rows = ::GetDlgItem(survey->m_hWnd, IDC_PAGE_LIST);
        int row = -1;
        ASSERT_TRUE(Eventually([&] { return (row = ListRowOf(rows, ssid, SCOL_SSID)) >= 0; }, kBound))
            << ssid << " is not listed";
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(rows, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
        HWND connect = ::GetDlgItem(survey->m_hWnd, IDC_SURVEY_CONNECT);
        ASSERT_TRUE(Eventually([&] { return ::IsWindowEnabled(connect) != 0; }, kBound));
        Command(survey, IDC_SURVEY_CONNECT);
    }

    // The request raised, and the prompt shown with the one-time-password
    // texts and the profile's identity.
    void Ask()
    {
        auto raise = Parmis<ParmisSimRaiseEventFn>("ParmisSim_RaiseEvent");
        ASSERT_TRUE(raise);
        request.reset(new PasswordRequest(raise));
        EXPECT_TRUE(Eventually([&] { return Shown(prompt); }, kBound)) << "the prompt does not show";
        EXPECT_TRUE(Answers(dlg->m_hWnd));
        EXPECT_EQ("Peap Setting - One Time Password", Text(prompt, IDC_PAGE_TITLE));
        EXPECT_EQ("Description : Peap Setting - One Time Password", Text(prompt, IDC_PROMPT_DESCRIPTION));
        EXPECT_EQ("Tunnel Identity", Text(prompt, IDC_PROMPT_ID_LABEL));
        EXPECT_EQ("Tunnel Password", Text(prompt, IDC_PROMPT_PASSWORD_LABEL));
        EXPECT_EQ(Network().identity, Text(prompt, IDC_PROMPT_ID));
        EXPECT_FALSE(request->Answered(0));
    }

    // ---- the user's hands, on windows of Lumio's thread --------------------

    static void Command(CWnd* window, int id)
    {
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutA(window->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(::GetDlgItem(window->m_hWnd, id)), SMTO_NORMAL, kBound,
                                   &result))
            ADD_FAILURE() << "command " << id << " is not handled";
    }
    static std::string Text(CWnd* window, int id)
    {
        char text[256] = "";
        ::GetDlgItemTextA(window->m_hWnd, id, text, sizeof text);
        return text;
    }

    int RowOf(const char* name) const { return ListRowOf(list, name, 2); }  // the profile list's name column
    int Image(int row) const { return ListImage(list, row); }
    void Select(int row) { ClickListRow(page, list, row); }

    // ---- what the air, the stand-in and the hidden window hold -------------

    const demoworld::DemoNetwork& Network(const char* ssid = kPeapSsid) const
    {
        for (const demoworld::DemoNetwork& n : networks)
            if (n.ssid == ssid)
                return n;
        ADD_FAILURE() << ssid << " is not in the world";
        return networks.front();
    }
    bool Joined(const char* ssid = kPeapSsid) const { return world.JoinedTo(0, Network(ssid).bssid); }
    template <typename Fn>
    Fn Parmis(const char* name) const
    {
        HMODULE module = GetModuleHandleA(parmis.c_str());
        Fn fn = module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
        EXPECT_NE(nullptr, fn) << name;
        return fn;
    }
    // The server's verdict on the exchange: 1 accepted, 0 refused or abandoned.
    int Verdict() const
    {
        auto wait = Parmis<ParmisSimWaitExchangeFn>("ParmisSim_WaitExchange");
        return wait ? wait(kBound) : -2;
    }
    // The current profile's name, identity and password as the hidden
    // window keeps them.
    struct Current {
        std::string name, id, password;
    };
    Current CurrentProfile() const
    {
        CHideDlg* hidden = g_pHideDlg;
        if (!hidden || !hidden->LinkedProfile())
            return {"<none>", "", ""};
        hidden->LockShared();
        const VdProfile& p = *hidden->LinkedProfile();
        Current c{std::string(p.ProfileName, strnlen(p.ProfileName, sizeof p.ProfileName)),
                  std::string(p.ID, strnlen(p.ID, sizeof p.ID)),
                  std::string(p.Password, strnlen(p.Password, sizeof p.Password))};
        hidden->UnlockShared();
        return c;
    }
    std::string CurrentPassword() const { return CurrentProfile().password; }

    static std::string setupError;
    static std::string parmis;
    static std::vector<demoworld::DemoNetwork> networks;

    SimWorld world;
    std::unique_ptr<RunningLumio> lumio;
    std::unique_ptr<PasswordRequest> request;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CPeapSettingDlg* prompt = nullptr;
    HWND list = nullptr;
};

std::string PromptE2e::setupError;
std::string PromptE2e::parmis;
std::vector<demoworld::DemoNetwork> PromptE2e::networks;

TEST_F(PromptE2e, TheTypedOneTimePasswordReachesTheServerAndTheLinkComesUp)
{
    ASSERT_NO_FATAL_FAILURE(Ask());
    Type(prompt, IDC_PROMPT_PASSWORD, Network().password.c_str());
    Command(prompt, IDC_PANEL_OK);
    ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
    EXPECT_EQ(1, request->raised);
    EXPECT_EQ(Network().password, request->Reply());
    EXPECT_EQ(Network().password, CurrentPassword());
    EXPECT_EQ(1, Verdict());
    EXPECT_TRUE(Eventually([&] { return Joined(); }, kBound));
    EXPECT_TRUE(Eventually([&] { return Image(RowOf(kProfile)) == IMG_CONNECTED; }, kBound));
    EXPECT_FALSE(Shown(prompt));
}

TEST_F(PromptE2e, CancelAbandonsTheAttempt)
{
    ASSERT_NO_FATAL_FAILURE(Ask());
    Type(prompt, IDC_PROMPT_PASSWORD, Network().password.c_str());
    Command(prompt, IDC_PANEL_CANCEL);
    ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
    EXPECT_EQ("", request->Reply());
    EXPECT_EQ(0, Verdict());
    EXPECT_FALSE(Shown(prompt));
    Sleep(500);
    EXPECT_FALSE(Joined());
}

TEST_F(PromptE2e, ClosingTheMainDialogWhileThePromptWaitsEndsTheWait)
{
    ASSERT_NO_FATAL_FAILURE(Ask());
    Type(prompt, IDC_PROMPT_PASSWORD, Network().password.c_str());
    // Exit from the tray: the hidden window closes the main dialog with the
    // prompt in it, and ends.
    ::PostMessageA(g_pHideDlg->m_hWnd, WM_COMMAND, ID_TRAY_EXIT, 0);
    ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
    EXPECT_EQ("", request->Reply());
    EXPECT_EQ(0, Verdict());
    EXPECT_TRUE(Eventually([&] { return !g_pHideDlg; }, kBound)) << "Lumio does not end";
    EXPECT_FALSE(Joined());
}

// A connect from the site survey while a prompt is up ends the prompt as
// cancelled and reaches the driver: the supplicant's password request (its
// thread let go with no password) and the one-time password a profile's own
// run asks for (its modal loop ended, the queue going on).
TEST_F(PromptE2e, TheSurveysConnectEndsEitherPromptAndJoinsTheNetwork)
{
    const char guest[] = "Vandek-Guest";
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "one-time password" : "supplicant's password request");
        if (!modal) {
            ASSERT_NO_FATAL_FAILURE(Ask());
        } else {
            VdProfile otp = PeapProfile("Otp");
            otp.TunnelProtocol = 6;  // GTC: a token's one-time password
            otp.PasswordMode = VD_PASSWORD_TOKEN;
            ASSERT_NO_FATAL_FAILURE(StoreProfile(otp));
            ASSERT_NO_FATAL_FAILURE(Activate("Otp", true));
            ASSERT_TRUE(Eventually([&] { return Shown(prompt); }, kBound)) << "the prompt does not show";
            EXPECT_EQ("Peap Setting - One Time Password", Text(prompt, IDC_PAGE_TITLE));
        }
        Type(prompt, IDC_PROMPT_PASSWORD, "typed-but-not-sent");
        ASSERT_NO_FATAL_FAILURE(ConnectFromSurvey(guest));
        if (!modal) {
            ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
            EXPECT_EQ("", request->Reply());
        }
        EXPECT_FALSE(Shown(prompt));
        EXPECT_TRUE(Eventually([&] { return Joined(guest); }, kBound)) << "the survey's connect never ran";
        EXPECT_EQ("", Text(prompt, IDC_PROMPT_PASSWORD));
        EXPECT_FALSE(Joined());
    }
}

// Enter and Escape in the prompt answer nothing: only its buttons do.
// Closing or hiding the window in any way ends either prompt as cancelled:
// the activation that waited behind it reaches the driver. Closed, the
// window shows again for the next prompt.
TEST_F(PromptE2e, ClosingTheWindowEndsEitherPromptAndWhatWaitedRunsEnterAndEscapeDoNothing)
{
    const char guest[] = "Vandek-Guest";
    VdProfile otp = PeapProfile("Otp");
    otp.TunnelProtocol = 6;  // GTC: a token's one-time password
    otp.PasswordMode = VD_PASSWORD_TOKEN;
    ASSERT_NO_FATAL_FAILURE(StoreProfile(otp));
    ASSERT_NO_FATAL_FAILURE(
        StoreProfile(StationProfile(guest, VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Guest")));
    const struct {
        const char* how;
        std::function<void()> act;
    } ways[] = {
        {"close box",
         [&] {
             DWORD_PTR result = 0;
             ASSERT_TRUE(::SendMessageTimeoutA(dlg->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL, kBound, &result));
         }},
        {"window hidden", [&] { ::ShowWindow(dlg->m_hWnd, SW_HIDE); }},
        {"small-screen Close", [&] { Command(dlg, IDC_MAIN_CLOSE); }},
    };
    bool first = true;
    for (bool modal : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(modal ? "one-time password, " : "supplicant's password request, ") + way.how);
            if (!modal) {
                if (!first) {
                    ASSERT_NO_FATAL_FAILURE(StartTokenProfile());
                }
                ASSERT_NO_FATAL_FAILURE(Ask());
            } else {
                ASSERT_NO_FATAL_FAILURE(Activate("Otp", true));
                ASSERT_TRUE(Eventually([&] { return Shown(prompt); }, kBound)) << "the prompt does not show";
            }
            first = false;
            Type(prompt, IDC_PROMPT_PASSWORD, "typed-but-not-sent");
            // Enter and Escape in its fields, then a letter: once the letter
            // is typed the keys before it were handled, and answered nothing.
            for (int field : {IDC_PROMPT_ID, IDC_PROMPT_PASSWORD})
                for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
                    ::PostMessageA(::GetDlgItem(prompt->m_hWnd, field), WM_KEYDOWN, key, 0x00010001);
                    ::PostMessageA(::GetDlgItem(prompt->m_hWnd, field), WM_KEYUP, key, 0xC0010001);
                }
            ::SendMessageA(::GetDlgItem(prompt->m_hWnd, IDC_PROMPT_PASSWORD), EM_SETSEL, 18, 18);
            ::PostMessageA(::GetDlgItem(prompt->m_hWnd, IDC_PROMPT_PASSWORD), WM_CHAR, 'z', 0x00010001);
            EXPECT_TRUE(Eventually([&] { return Text(prompt, IDC_PROMPT_PASSWORD) == "typed-but-not-sentz"; }, kBound))
                << "Enter or Escape ended the prompt";
            EXPECT_TRUE(Shown(prompt));
            EXPECT_TRUE(Shown(dlg));
            if (!modal) {
                EXPECT_FALSE(request->Answered(0)) << "Enter or Escape answered the supplicant's request";
            }
            // An activation waits behind the question.
            ASSERT_NO_FATAL_FAILURE(Activate("Guest"));
            EXPECT_TRUE(Shown(prompt));
            EXPECT_NE("Guest", CurrentProfile().name);
            way.act();
            if (!modal) {
                ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
                EXPECT_EQ("", request->Reply());
            }
            // It runs: its profile becomes current and joins its network.
            EXPECT_TRUE(Eventually([&] { return CurrentProfile().name == "Guest"; }, kBound))
                << "the activation that waited never ran; current: " << CurrentProfile().name;
            EXPECT_TRUE(Eventually([&] { return Joined(guest); }, kBound));
            EXPECT_TRUE(Answers(dlg->m_hWnd));
            EXPECT_FALSE(Shown(prompt));
            EXPECT_FALSE(Shown(dlg));
            EXPECT_EQ("", Text(prompt, IDC_PROMPT_PASSWORD));
        }
    }
}

// The supplicant's password question belongs to the profile that asked:
// another profile activated while it waits stays behind it, then runs with
// its own record, and the typed answer reaches the request alone.
TEST_F(PromptE2e, TheAnswerGoesToTheProfileThatAskedNotToOneActivatedMeanwhile)
{
    const char guest[] = "Vandek-Guest";
    ASSERT_NO_FATAL_FAILURE(Ask());
    VdProfile other = StationProfile(guest, VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Guest");
    ASSERT_NO_FATAL_FAILURE(StoreProfile(other));
    ASSERT_NO_FATAL_FAILURE(Activate("Guest"));
    EXPECT_TRUE(Shown(prompt));
    EXPECT_EQ(kProfile, CurrentProfile().name) << "a profile became current while the question waits";
    Type(prompt, IDC_PROMPT_ID, "bob");
    Type(prompt, IDC_PROMPT_PASSWORD, "otp-typed-for-token");
    Command(prompt, IDC_PANEL_OK);
    ASSERT_TRUE(request->Answered()) << "the supplicant's request is still held";
    EXPECT_EQ("otp-typed-for-token", request->Reply());
    // The waiting activation runs next, with its own record.
    EXPECT_TRUE(Eventually([&] { return CurrentProfile().name == "Guest"; }, kBound)) << CurrentProfile().name;
    const Current now = CurrentProfile();
    EXPECT_EQ("", now.id);
    EXPECT_EQ("", now.password);
    EXPECT_TRUE(Eventually([&] { return Joined(guest); }, kBound)) << "the activation that waited never ran";
}

// A token's one-time password as a user meets it: the stand-in raises its
// own password requests, as with the demonstration world. Activating the
// token profile asks for the password once; the right one connects, and a
// refused one is asked for again in the re-entry panel, which connects.
class OneTimePasswordE2e : public PromptE2e {
protected:
    void SetUp() override
    {
        // As Lumio starts: no refusal behind it (an earlier test's refusal
        // would spare the next one-time password its prompt once).
        g_nAuthFailState = 3;
        ASSERT_NO_FATAL_FAILURE(Prepare());
        auto asks = Parmis<ParmisSimSetAsksItselfFn>("ParmisSim_SetAsksItself");
        ASSERT_TRUE(asks);
        asks(1);
        VdProfile token = PeapProfile(kProfile);
        token.TunnelProtocol = 6;  // GTC
        token.PasswordMode = VD_PASSWORD_TOKEN;
        // The editor asks for a password; a one-time password replaces it.
        strcpy(token.Password, "token");
        ASSERT_NO_FATAL_FAILURE(StoreProfile(token));
    }

    // The profile activated and its one-time password answered in the
    // prompt, which shows the one-time-password texts.
    void ActivateAnswering(const char* password)
    {
        ASSERT_NO_FATAL_FAILURE(Activate(kProfile, true));
        ASSERT_TRUE(Eventually([&] { return Shown(prompt); }, kBound)) << "the prompt does not show";
        EXPECT_EQ("Peap Setting - One Time Password", Text(prompt, IDC_PAGE_TITLE));
        EXPECT_EQ(Network().identity, Text(prompt, IDC_PROMPT_ID));
        Type(prompt, IDC_PROMPT_PASSWORD, password);
        Command(prompt, IDC_PANEL_OK);
    }
    int PasswordRequests() const
    {
        auto requests = Parmis<ParmisSimPasswordRequestsFn>("ParmisSim_PasswordRequests");
        return requests ? requests() : -1;
    }
    bool Reentry() const
    {
        CInvalidIDPW* panel = dlg->PanelOf<CInvalidIDPW>();
        return panel && panel->m_hWnd && Shown(panel);
    }
};

TEST_F(OneTimePasswordE2e, OnePromptPerActivationAndTheRightPasswordConnects)
{
    ASSERT_NO_FATAL_FAILURE(ActivateAnswering(Network().password.c_str()));
    // The server decides on the password typed in the prompt: the
    // supplicant asks for nothing more.
    EXPECT_TRUE(Eventually([&] { return Joined(); }, kBound)) << "not connected; password requests "
                                                              << PasswordRequests();
    EXPECT_EQ(1, Verdict());
    EXPECT_EQ(0, PasswordRequests()) << "the one-time password was asked for a second time";
    EXPECT_TRUE(Eventually([&] { return Image(RowOf(kProfile)) == IMG_CONNECTED; }, kBound));
    EXPECT_FALSE(Shown(prompt));
    EXPECT_FALSE(Reentry());
}

TEST_F(OneTimePasswordE2e, ARefusedPasswordIsAskedAgainInTheReentryPanel)
{
    ASSERT_NO_FATAL_FAILURE(ActivateAnswering("not-the-one"));
    ASSERT_TRUE(Eventually([&] { return Reentry(); }, kBound))
        << "the refusal asks for nothing; password requests " << PasswordRequests();
    EXPECT_EQ(0, Verdict());
    EXPECT_EQ(0, PasswordRequests()) << "the one-time password was asked for a second time";
    EXPECT_FALSE(Shown(prompt));
    EXPECT_FALSE(Joined());
    // Answered there, the profile connects without another prompt.
    CInvalidIDPW* reentry = dlg->PanelOf<CInvalidIDPW>();
    Type(reentry, IDC_IDPW_ID, Network().identity.c_str());
    Type(reentry, IDC_IDPW_PASSWORD, Network().password.c_str());
    Command(reentry, IDC_PANEL_OK);
    EXPECT_TRUE(Eventually([&] { return Joined(); }, kBound));
    EXPECT_EQ(1, Verdict());
    EXPECT_FALSE(Shown(prompt));
    EXPECT_EQ(0, PasswordRequests());
}

}  // namespace
