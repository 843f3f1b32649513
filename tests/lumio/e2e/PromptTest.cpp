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

#include <memory>
#include <string>
#include <vector>

#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "sim/parmis/ParmisScript.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/resources/PromptIds.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "tests/support/SimWorld.h"
#include "tests/support/StationProfile.h"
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
        ASSERT_NO_FATAL_FAILURE(StartTokenProfile());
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
        VdProfile p = StationProfile(kPeapSsid, VD_AUTH_WPA2, VD_CIPHER_AES, VD_NETWORK_INFRASTRUCTURE, kProfile);
        p.Use8021X = 1;
        p.AuthenProtocol = VD_EAP_PEAP;
        p.TunnelProtocol = 26;  // EAP-MSCHAP v2
        p.PasswordMode = VD_PASSWORD_PROMPT;
        strcpy(p.ID, Network().identity.c_str());
        // An earlier answer, kept: it must never stand in for a new one.
        strcpy(p.Password, "an-earlier-answer");
        ASSERT_EQ(1, g_WlanApi.NIVR_WriteProfile(kProfile, &p));
        DWORD_PTR result = 0;
        ASSERT_TRUE(::SendMessageTimeoutA(dlg->m_hWnd, WM_VD_PROFILE_SAVED, 0, 0, SMTO_NORMAL, kBound, &result));
        int row = -1;
        ASSERT_TRUE(Eventually([&] { return (row = RowOf(kProfile)) >= 0; }, 10000)) << "the profile is not listed";
        Select(row);
        Command(page, IDC_PROF_ACTIVATE);
        auto awaiting = Parmis<ParmisSimAwaitingPasswordFn>("ParmisSim_AwaitingPassword");
        ASSERT_TRUE(awaiting);
        ASSERT_TRUE(Eventually([&] { return awaiting() == 1; }, kBound))
            << "the supplicant's exchange does not wait for a password";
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

    const demoworld::DemoNetwork& Network() const
    {
        for (const demoworld::DemoNetwork& n : networks)
            if (n.ssid == kPeapSsid)
                return n;
        ADD_FAILURE() << kPeapSsid << " is not in the world";
        return networks.front();
    }
    bool Joined() const { return world.JoinedTo(0, Network().bssid); }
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
    // The current profile's password as the hidden window keeps it.
    std::string CurrentPassword() const
    {
        CHideDlg* hidden = g_pHideDlg;
        if (!hidden || !hidden->LinkedProfile())
            return "<none>";
        hidden->LockShared();
        const VdProfile& p = *hidden->LinkedProfile();
        std::string password(p.Password, strnlen(p.Password, sizeof p.Password));
        hidden->UnlockShared();
        return password;
    }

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

}  // namespace
