// Lumio's hidden window end to end: the window runs on a thread of its own
// with the Nivex.dll built here and the simulated adapter, on Windows XP with
// the stand-in supplicant and on Windows 7 with the simulated Native Wi-Fi
// service, and the test drives it as the user and Windows would (the
// adapter's link, its signal, its presence, the supplicant's answer, the
// re-entry panel, the tray's exit command). The tray's state cannot be read
// back from the shell under Wine, so the window's tray records are taken
// where it hands them to the shell.
#include <gtest/gtest.h>

#include <windows.h>
#include <wtsapi32.h>

#include <string.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumio/hidden/HideDlg.h"
#include "lumio/links/HiddenWindowLink.h"
#include "tests/nivex/engine/supplicant/InstalledParmis.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/Lumio2008App.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/resources/PromptIds.h"
#include "tests/support/SimWlan.h"
#include "lumio/resources/StatusIds.h"
#include "tests/support/SimWorld.h"
#include "tests/support/StationProfile.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"
#include "platform/mfc/afxmodal.h"

using namespace testsupport;

namespace {

typedef int(__stdcall* InitialFn)(const char*, HWND);
typedef void(__stdcall* VoidFn)();
typedef int(__stdcall* WriteProfileFn)(const char*, const VdProfile*);
typedef int(__stdcall* CopyProfileFn)(const char*);

const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x10, 0x20, 0x30};
constexpr uint32_t kEapPeap = 25;

// This program runs as Windows 7 (Nivex's Native Wi-Fi engine) or as XP.
bool Windows7()
{
    static const bool seven = RunningVistaOrLater();
    return seven;
}

// Functions this Nivex.dll may not export yet answer failure.
int __stdcall NoExtAp(VdExtApConfig*) { return 0; }
int __stdcall NoExtApByValue(VdExtApConfig) { return 0; }
int __stdcall NoHostedSettings(VdHostedNetworkSettings*) { return 0; }
int __stdcall NoHostedStatus(VdHostedNetworkStatus*) { return 0; }
int __stdcall NoCall() { return 0; }

// The tray records the window handed to the shell, from any thread.
class TrayLog {
public:
    TrayLog() { InitializeCriticalSection(&m_lock); }
    ~TrayLog() { DeleteCriticalSection(&m_lock); }
    void Add(int icon, const std::string& tip)
    {
        EnterCriticalSection(&m_lock);
        m_icon = icon;
        m_tip = tip;
        m_icons.push_back(icon);
        LeaveCriticalSection(&m_lock);
    }
    int Icon()
    {
        EnterCriticalSection(&m_lock);
        const int icon = m_icon;
        LeaveCriticalSection(&m_lock);
        return icon;
    }
    std::string Tip()
    {
        EnterCriticalSection(&m_lock);
        const std::string tip = m_tip;
        LeaveCriticalSection(&m_lock);
        return tip;
    }
    bool Deleted()
    {
        EnterCriticalSection(&m_lock);
        const bool deleted = m_deleted;
        LeaveCriticalSection(&m_lock);
        return deleted;
    }
    void MarkDeleted()
    {
        EnterCriticalSection(&m_lock);
        m_deleted = true;
        LeaveCriticalSection(&m_lock);
    }

private:
    CRITICAL_SECTION m_lock;
    int m_icon = 0;
    std::string m_tip;
    std::vector<int> m_icons;
    bool m_deleted = false;
};

class TestHideDlg : public CHideDlg {
public:
    explicit TestHideDlg(TrayLog* log) : CHideDlg(&CLumio2008Dlg::Make), m_log(log) {}

protected:
    bool BindNivex(std::string* failure) override
    {
        CWlanApiDll& api = g_WlanApi;
        const std::string path = ExeDir() + "Nivex.dll";
        HMODULE module = LoadLibraryA(path.c_str());
        if (!module) {
            *failure = path;
            return false;
        }
        api.Bind(module);
        if (!api.NIVR_ReadExtAPConfig)
            api.NIVR_ReadExtAPConfig = NoExtAp;
        if (!api.NIVR_WriteExtAPConfig)
            api.NIVR_WriteExtAPConfig = NoExtApByValue;
        if (!api.NIVR_HostedNetworkSetup)
            api.NIVR_HostedNetworkSetup = NoExtApByValue;
        if (!api.NIVR_HostedNetworkQuerySettings)
            api.NIVR_HostedNetworkQuerySettings = NoHostedSettings;
        if (!api.NIVR_HostedNetworkQueryStatus)
            api.NIVR_HostedNetworkQueryStatus = NoHostedStatus;
        for (int (__stdcall** f)() : {&api.NIVR_HostedNetworkStopUsing, &api.NIVR_HostedNetworkStartICS,
                                      &api.NIVR_HostedNetworkStopICS})
            if (!*f)
                *f = NoCall;
        api.m_hNivex = module;
        api.LoadUiConfig();
        api.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(m_survey.data());
        return true;
    }

    BOOL NotifyTray(DWORD message, NOTIFYICONDATAA* data) override
    {
        if (message == NIM_DELETE)
            m_log->MarkDeleted();
        else
            m_log->Add(TrayIcon(), data->szTip);
        return TRUE;
    }

private:
    TrayLog* m_log;
    std::vector<unsigned char> m_survey = std::vector<unsigned char>(kSurveyListBytes);
};

// The hidden window on its own user-interface thread.
class HiddenWindowThread {
public:
    HiddenWindowThread(TrayLog* log, bool showMainDialog) : m_log(log), m_show(showMainDialog)
    {
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~HiddenWindowThread()
    {
        Exit();
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    // The window once its start sequence ran; null when it did not come up,
    // and then the program's windows are printed (an adapter choice, a box).
    HWND WaitStarted()
    {
        WaitForSingleObject(m_ready, 60000);
        if (!m_window)
            EnumWindows(PrintWindow, 0);
        return m_window;
    }
    static BOOL CALLBACK PrintWindow(HWND w, LPARAM)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == GetCurrentProcessId()) {
            char text[256] = "", cls[64] = "";
            GetWindowTextA(w, text, sizeof text);
            GetClassNameA(w, cls, sizeof cls);
            printf("window %s '%s' visible %d\n", cls, text, IsWindowVisible(w));
            EnumChildWindows(w, PrintChild, 0);
        }
        return TRUE;
    }
    static BOOL CALLBACK PrintChild(HWND w, LPARAM)
    {
        char text[256] = "";
        GetWindowTextA(w, text, sizeof text);
        printf("  child '%s'\n", text);
        return TRUE;
    }
    CHideDlg* Dialog() { return m_dialog; }
    // Runs a function on the window's thread and waits for it.
    void OnWindowThread(std::function<void(CHideDlg&)> call)
    {
        m_call = std::move(call);
        SendMessageA(m_window, WM_NULL, 0x4C55, reinterpret_cast<LPARAM>(this));
    }
    // Posts a function to the window's thread and returns at once: for a
    // call that runs a loop of its own (a prompt) that the test then answers.
    void PostToWindowThread(std::function<void(CHideDlg&)> call)
    {
        m_posted = std::move(call);
        PostMessageA(m_window, WM_NULL, 0x4C56, reinterpret_cast<LPARAM>(this));
    }
    // Whether the window's modal loop has been idle: it shows the window
    // (which refuses) the first time, before it kicks its idle work.
    bool Idled() const { return m_idled != 0; }
    bool Exit(DWORD ms = 60000)
    {
        if (m_window && IsWindow(m_window))
            PostMessageA(m_window, WM_COMMAND, ID_TRAY_EXIT, 0);
        return WaitForSingleObject(m_thread, ms) == WAIT_OBJECT_0;
    }

private:
    class Window : public TestHideDlg {
    public:
        Window(TrayLog* log, HiddenWindowThread* owner) : TestHideDlg(log), m_owner(owner) {}

    protected:
        BOOL OnInitDialog() override
        {
            const BOOL result = TestHideDlg::OnInitDialog();
            m_owner->m_window = m_hWnd;
            SetEvent(m_owner->m_ready);
            return result;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_NULL && wParam == 0x4C55 && lParam == reinterpret_cast<LPARAM>(m_owner)) {
                m_owner->m_call(*this);
                return 0;
            }
            if (message == WM_KICKIDLE)
                InterlockedExchange(&m_owner->m_idled, 1);
            if (message == WM_NULL && wParam == 0x4C56 && lParam == reinterpret_cast<LPARAM>(m_owner)) {
                const std::function<void(CHideDlg&)> posted = m_owner->m_posted;
                posted(*this);
                return 0;
            }
            return TestHideDlg::WindowProc(message, wParam, lParam);
        }

    private:
        HiddenWindowThread* m_owner;
    };

    static DWORD WINAPI Run(void* self)
    {
        auto* t = static_cast<HiddenWindowThread*>(self);
        Window window(t->m_log, t);
        window.SetShowOnStart(t->m_show);
        t->m_dialog = &window;
        window.DoModal();
        t->m_dialog = nullptr;
        SetEvent(t->m_ready);
        return 0;
    }

    TrayLog* m_log;
    bool m_show;
    HANDLE m_ready;
    HANDLE m_thread;
    HWND m_window = nullptr;
    volatile LONG m_idled = 0;
    CHideDlg* m_dialog = nullptr;
    std::function<void(CHideDlg&)> m_call;
    std::function<void(CHideDlg&)> m_posted;
};

template <typename Condition>
bool WaitFor(Condition condition, DWORD ms = 60000)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100))
        if (condition())
            return true;
    return condition();
}

// The open network "HomeNet" as the stored profile "Home".
VdProfile HomeProfile()
{
    return StationProfile("HomeNet", VD_AUTH_OPEN, VD_CIPHER_NONE, VD_NETWORK_INFRASTRUCTURE, "Home");
}

// Queues a connect to "Home" and runs `during` on the window's thread inside
// the connect's pause: it is posted before the run starts, so the pause's own
// message loop runs it, however loaded the machine. True once it ran there.
bool DuringConnectPause(HiddenWindowThread& hidden, std::function<void(CHideDlg&)> during)
{
    auto ran = std::make_shared<std::atomic<int>>(0);  // 1 inside the pause, 2 outside
    hidden.PostToWindowThread([&hidden, during, ran](CHideDlg& d) {
        VdProfile home = HomeProfile();
        if (!d.QueueAction(ACTION_PROFILE, &home)) {
            *ran = 2;
            return;
        }
        hidden.PostToWindowThread([during, ran](CHideDlg& window) {
            const bool pausing = window.Queue().Running();
            if (pausing)
                during(window);
            *ran = pausing ? 1 : 2;
        });
        d.RunAction();
    });
    return WaitFor([&] { return *ran != 0; }) && *ran == 1;
}

VdProfile PeapProfile(const char* password)
{
    VdProfile p = StationProfile("CorpNet", VD_AUTH_WPA2, VD_CIPHER_AES, VD_NETWORK_INFRASTRUCTURE, "Corp");
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_PEAP;
    p.TunnelProtocol = 2;
    p.PasswordMode = VD_PASSWORD_PROFILE;
    strcpy(p.ID, "alice");
    strcpy(p.Password, password);
    return p;
}

// A service of ours installed under a name Lumio controls, removed again.
class InstalledService {
public:
    InstalledService(const char* name, bool running) : m_name(name)
    {
        m_manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        Remove();
        const std::string binary = "\"" + ExeDir() + "ServiceStandIn.exe\"";
        m_service = CreateServiceA(m_manager, name, name, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                   SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, binary.c_str(), nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
        if (m_service && running)
            StartServiceA(m_service, 0, nullptr);
    }
    ~InstalledService()
    {
        Remove();
        if (m_manager)
            CloseServiceHandle(m_manager);
    }
    bool Ready() const { return m_service != nullptr; }
    DWORD State() const
    {
        SERVICE_STATUS status = {};
        return QueryServiceStatus(m_service, &status) ? status.dwCurrentState : 0;
    }
    DWORD StartType() const
    {
        DWORD needed = 0;
        QueryServiceConfigA(m_service, nullptr, 0, &needed);
        std::vector<unsigned char> buffer(needed ? needed : 1);
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
        return QueryServiceConfigA(m_service, config, needed, &needed) ? config->dwStartType : 0xFFFFFFFF;
    }

private:
    void Remove()
    {
        if (!m_service && m_manager)
            m_service = OpenServiceA(m_manager, m_name.c_str(), SERVICE_ALL_ACCESS);
        if (!m_service)
            return;
        SERVICE_STATUS status = {};
        ControlService(m_service, SERVICE_CONTROL_STOP, &status);
        for (int i = 0; i < 100 && QueryServiceStatus(m_service, &status) && status.dwCurrentState != SERVICE_STOPPED; ++i)
            Sleep(100);
        DeleteService(m_service);
        CloseServiceHandle(m_service);
        m_service = nullptr;
    }

    std::string m_name;
    SC_HANDLE m_manager = nullptr;
    SC_HANDLE m_service = nullptr;
};

std::string InterfaceKey(const std::string& guid)
{
    return "SOFTWARE\\Microsoft\\WZCSVC\\Parameters\\Interfaces\\" + guid;
}

DWORD ControlFlags(const std::string& guid)
{
    DWORD flags = 0, size = sizeof flags;
    RegGetValueA(HKEY_LOCAL_MACHINE, InterfaceKey(guid).c_str(), "ControlFlags", RRF_RT_REG_DWORD, nullptr, &flags,
                 &size);
    return flags;
}

std::string ReadFileText(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    char text[4096] = "";
    DWORD read = 0;
    ReadFile(file, text, sizeof text - 1, &read, nullptr);
    CloseHandle(file);
    return std::string(text, read);
}

class HiddenWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        WriteNivexIni("[Settings]\r\nDebugMode=0\r\n");
        // Lumio's settings beside the program: connections are checked every 2 s.
        SetRetrySeconds(2);
        // Only the USB adapter is the maker's here, so no adapter choice comes up.
        ASSERT_TRUE(SimWorld::WriteHwidIni("[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n"));
        if (Windows7()) {
            wlan.reset(new SimWlan());
            ASSERT_TRUE(wlan->Loaded()) << "the simulated wlanapi.dll is not in the system folder";
            iface = wlan->AddStandardInterface(world, 0);
            AddServiceNetworks();
            SetSignal(-40);
            return;
        }
        installed.reset(new InstalledParmis(SupplicantPresent()));
        ASSERT_TRUE(installed->Ready());
        nivexsim::SimControl& control = world.Control();
        ASSERT_TRUE(control.AddNetwork(index, "HomeNet", kBssid, VD_AUTH_OPEN, VD_CIPHER_NONE));
        ASSERT_TRUE(control.AddSecuredNetwork(index, "CorpNet", kBssid, VD_AUTH_WPA2, VD_CIPHER_AES, NIVEXSIM_KEY_PORT,
                                              0, nullptr, 0));
        if (SupplicantPresent()) {
            ASSERT_TRUE(installed->AddNetwork(EapNetwork("CorpNet", kEapPeap, "alice", "right-one")));
        }
        SetSignal(-40);
    }

    void TearDown() override
    {
        g_bAutoReconnect = 1;
        g_nAuthFailState = 3;
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    // The networks the service's interface sees.
    void AddServiceNetworks()
    {
        ASSERT_TRUE(wlan->AddNetwork(iface, SimWlan::Network("HomeNet", kBssid, wlan::kAuthOpen, wlan::kCipherNone)));
    }

    // What the access-point switch starts from: no VdSwap log (its file
    // given back), a program file for Ostra beside Lumio, the home profile
    // active.
    void PrepareAccessPointSwitch(std::string* vdSwapLog)
    {
        *vdSwapLog = ExeDir() + "VdSwap.log";
        DeleteFileIfAny(*vdSwapLog);
        WriteTextFile(ExeDir() + "Ostra.exe", "MZ");
        StoreActiveProfile(HomeProfile());
    }

    // Stores the profile and makes it the active one, as the profile page would.
    void StoreActiveProfile(const VdProfile& profile)
    {
        NivexLibrary lib;
        ASSERT_TRUE(lib.Loaded());
        ASSERT_EQ(1, lib.Get<InitialFn>("NIVR_Initial")(NIVR_CALLER_TAG, nullptr));
        // Without the supplicant the adapter is selected all the same (-12).
        const int selected = SelectStandardAdapter(lib, "0007");
        ASSERT_TRUE(selected == 1 || (!SupplicantPresent() && selected == -12)) << selected;
        ASSERT_EQ(1, lib.Get<WriteProfileFn>("NIVR_WriteProfile")(profile.ProfileName, &profile));
        ASSERT_EQ(1, lib.Get<CopyProfileFn>("NIVR_CopyProfileToCurrentSetting")(profile.ProfileName));
        lib.Get<VoidFn>("NIVR_DeInitial")();
    }

    void SetRetrySeconds(int seconds)
    {
        char exe[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string ini = exe;
        ini = ini.substr(0, ini.rfind('.')) + ".ini";
        WriteTextFile(ini, "[Advance]\r\nRetryConnectTimer=" + std::to_string(seconds) + "\r\n");
    }

    void SetSignal(int dBm)
    {
        NivexSimLink link = {};
        link.StatusLength = 16;
        link.Status[0] = 108;
        link.Status[1] = 90;
        link.LastTxRate = 108;
        link.LastRxRate = 108;
        link.Rssi = dBm;
        ASSERT_TRUE(world.Control().SetLink(index, link));
        if (Windows7()) {
            ASSERT_TRUE(wlan->SetSignal(iface, dBm));
        }
    }

    void DropLink()
    {
        if (Windows7()) {
            // The access point goes away: the service reports the link lost.
            ASSERT_TRUE(wlan->DropLink(iface, wlan::kReasonNetworkNotAvailable));
            return;
        }
        // The access point goes away: the adapter is disassociated.
        HANDLE control = CreateFileA(NIVEXSIM_CONTROL_DEVICE_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, control);
        NivexSimLinkState state = {};
        state.Adapter = static_cast<unsigned>(index);
        DWORD returned = 0;
        EXPECT_TRUE(DeviceIoControl(control, NIVEXSIM_IOCTL_LINK_STATE, &state, sizeof state, nullptr, 0, &returned,
                                    nullptr));
        CloseHandle(control);
    }

    // After a lost link the network is still in range: before Vista Lumio
    // connects again by itself; from Vista on the service's automatic
    // configuration does, with the profile Nivex stored for automatic use.
    void ServiceReconnects()
    {
        if (Windows7()) {
            ASSERT_TRUE(wlan->AutoConnect(iface));
        }
    }

    // The adapter is unplugged (false) or plugged in again (true); on Windows 7
    // its interface leaves the service and comes back.
    void SetPresent(bool present)
    {
        ASSERT_TRUE(world.Control().SetPresent(index, present));
        if (!Windows7())
            return;
        if (!present) {
            ASSERT_TRUE(wlan->RemoveInterface(iface));
            return;
        }
        iface = wlan->AddStandardInterface(world, 0);
        AddServiceNetworks();
        SetSignal(-40);
    }

    virtual bool SupplicantPresent() const { return true; }

    SimWorld world;
    std::unique_ptr<SimWlan> wlan;
    GUID iface = {};
    std::unique_ptr<InstalledParmis> installed;
    TrayLog tray;
    int index = 0;
};

TEST_F(HiddenWindowTest, StartsInTheTrayAndTheIconFollowsTheSignal)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    // Connected to the active profile's network with a strong signal.
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    EXPECT_NE(std::string::npos, tray.Tip().find("HomeNet")) << tray.Tip();
    // -75 dBm is 37 %: the weak icon.
    SetSignal(-75);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_WEAK; })) << tray.Icon();
    SetSignal(-95);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_WEAK; })) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
    EXPECT_TRUE(tray.Deleted());
}

TEST_F(HiddenWindowTest, ReconnectsToTheActiveProfileAfterTheLinkDrops)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    DropLink();
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_LOST; })) << tray.Icon();
    ServiceReconnects();
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, SurvivesTheAdapterBeingRemovedAndComingBack)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    SetPresent(false);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_NOTEXIST; })) << tray.Icon();
    SetPresent(true);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() != IDI_TRAY_NOTEXIST; })) << tray.Icon();
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, AWrongPasswordBringsUpTheReentryPanelWhoseAnswerReconnects)
{
    if (Windows7())
        GTEST_SKIP() << "the re-entry panel answers the supplicant, which Windows 7 does not use";
    StoreActiveProfile(PeapProfile("wrong-one"));
    HiddenWindowThread hidden(&tray, true);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    HWND panel = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hidden.OnWindowThread([&panel](CHideDlg& dlg) {
            auto* main = dynamic_cast<CLumio2008Dlg*>(dlg.ConfigWindow());
            CWnd* reentry = main ? main->Panel(PANEL_INVALID_IDPW) : nullptr;
            panel = reentry && reentry->m_hWnd && reentry->IsWindowVisible() ? reentry->m_hWnd : nullptr;
        });
        return panel != nullptr;
    }));
    EXPECT_NE(IDI_TRAY_GOOD, tray.Icon());
    // Automatic re-connection waits for the answer, and says why.
    const auto autoReconnect = [&hidden] {
        std::pair<int, AutoReconnectReason> state;
        hidden.OnWindowThread([&state](CHideDlg&) {
            state = {g_bAutoReconnect, IHiddenWindowLink::AutoReconnectChangedBy()};
        });
        return state;
    };
    EXPECT_EQ(std::make_pair(0, AutoReconnectReason::CredentialsRefused), autoReconnect());
    // The user types the right identity and password and presses OK.
    SetDlgItemTextA(panel, IDC_IDPW_ID, "alice");
    SetDlgItemTextA(panel, IDC_IDPW_PASSWORD, "right-one");
    SendMessageA(panel, WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_PANEL_OK)));
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    EXPECT_EQ(std::make_pair(1, AutoReconnectReason::ReentryAnswered), autoReconnect());
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, ZeroConfigurationAndThisUtilityTakeTheAdapterInTurn)
{
    if (Windows7())
        GTEST_SKIP() << "Wireless Zero Configuration is Windows XP's service";
    InstalledService wzc("WZCSVC", false);
    ASSERT_TRUE(wzc.Ready());
    const std::string guid = world.Adapters()[0].guid;
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, InterfaceKey(guid).c_str(), 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    const DWORD none = 0x0100;
    RegSetValueExA(key, "ControlFlags", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&none), sizeof none);
    RegCloseKey(key);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);

    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_ZEROCONFIG, 0);
    EXPECT_TRUE(WaitFor([&] { return ControlFlags(guid) == 0x8100; })) << std::hex << ControlFlags(guid);
    EXPECT_TRUE(WaitFor([&] { return wzc.State() == SERVICE_RUNNING; })) << wzc.State();
    EXPECT_TRUE(WaitFor([&] { return wzc.StartType() == SERVICE_AUTO_START; })) << wzc.StartType();

    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_UTILITY, 0);
    EXPECT_TRUE(WaitFor([&] { return wzc.State() == SERVICE_STOPPED; })) << wzc.State();
    EXPECT_TRUE(WaitFor([&] { return wzc.StartType() == SERVICE_DEMAND_START; })) << wzc.StartType();
    EXPECT_TRUE(hidden.Exit());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, InterfaceKey(guid).c_str());
}

TEST_F(HiddenWindowTest, TheAccessPointSwitchEndsLumioAndStartsVdSwapWithTheAdapter)
{
    if (Windows7())
        GTEST_SKIP() << "from Windows 7 on the access point is the hosted network, not VdSwap";
    std::string log;
    ASSERT_NO_FATAL_FAILURE(PrepareAccessPointSwitch(&log));
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_AP, 0);
    // The hidden window's loop ends by itself.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_TRUE(WaitFor([&] { return !ReadFileText(log).empty(); }));
    const std::string line = ReadFileText(log);
    EXPECT_EQ(0u, line.find("\"VdSwap.exe\" ON Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" "
                            "\"USB\\VID_1D6A&PID_3071"))
        << line;
    EXPECT_TRUE(tray.Deleted());
    DeleteFileIfAny(ExeDir() + "Ostra.exe");
}

// Asked for while a connect pauses, the switch comes once the pause is
// over, as Exit does.
TEST_F(HiddenWindowTest, TheAccessPointSwitchAskedDuringAConnectPauseComesAfterIt)
{
    if (Windows7())
        GTEST_SKIP() << "the connect pause and VdSwap come before Vista only";
    std::string log;
    ASSERT_NO_FATAL_FAILURE(PrepareAccessPointSwitch(&log));
    SetRetrySeconds(600);
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    // Asked while the run is on: the window handles messages in its pause.
    ASSERT_TRUE(DuringConnectPause(hidden, [](CHideDlg& d) { d.SendMessage(WM_COMMAND, ID_TRAY_SWITCH_AP, 0); }));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); })) << "the switch asked during the pause was dropped";
    EXPECT_TRUE(WaitFor([&] { return !ReadFileText(log).empty(); }));
    EXPECT_EQ(0u, ReadFileText(log).find("\"VdSwap.exe\" ON Lumio Ostra"));
    DeleteFileIfAny(ExeDir() + "Ostra.exe");
}

int __stdcall AnotherUserLoggedOn()
{
    return 1;
}

std::string WindowText(HWND window)
{
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BOOL CALLBACK CollectBox(HWND window, LPARAM found)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window) && GetDlgItem(window, IDC_MSG_TEXT))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// Lumio's message boxes shown in this process.
std::vector<HWND> MessageBoxes()
{
    std::vector<HWND> found;
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

BOOL CALLBACK CollectStandardBox(HWND window, LPARAM found)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char name[16] = "";
    GetClassNameA(window, name, sizeof name);
    if (pid == GetCurrentProcessId() && IsWindowVisible(window) && strcmp(name, "#32770") == 0 &&
        GetDlgItem(window, 0xFFFF))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The system's standard message boxes shown in this process (their text
// is static 0xFFFF).
std::vector<HWND> StandardBoxes()
{
    std::vector<HWND> found;
    EnumWindows(CollectStandardBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The icon a standard box shows, or null.
HICON BoxIcon(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            return reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    return nullptr;
}

TEST_F(HiddenWindowTest, WithAnotherUserLoggedOnTheAccessPointSwitchOnlySaysTheUtilityIsLocked)
{
    if (Windows7())
        GTEST_SKIP() << "from Windows 7 on the command starts the hosted network beside the station";
    std::string log;
    ASSERT_NO_FATAL_FAILURE(PrepareAccessPointSwitch(&log));
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.NIVR_DetectMoreThanOneUser = AnotherUserLoggedOn; });

    // The system's standard box with the exclamation icon, under Lumio's
    // caption, owned by the window that asked.
    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_AP, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return !StandardBoxes().empty() && (box = StandardBoxes()[0]) != nullptr; }))
        << "no notice";
    EXPECT_TRUE(MessageBoxes().empty()) << "Lumio's own box instead of the standard one";
    EXPECT_EQ(std::string(g_LangTable[IDS_UI_LOCKED]), WindowText(GetDlgItem(box, 0xFFFF)));
    EXPECT_EQ(kMainDialogCaption, WindowText(box));
    EXPECT_EQ(window, GetWindow(box, GW_OWNER));
    EXPECT_EQ(LoadIconA(nullptr, IDI_EXCLAMATION), BoxIcon(box));

    // The command again while the notice waits: handled, no second notice.
    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_AP, 0);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result));
    EXPECT_EQ(1u, StandardBoxes().size());

    // Answered: Lumio stays in the tray and no switch program starts.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return StandardBoxes().empty(); }));
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(tray.Deleted());
    EXPECT_EQ("", ReadFileText(log));
    EXPECT_TRUE(hidden.Exit());
    DeleteFileIfAny(ExeDir() + "Ostra.exe");
}

int g_hostedSetups = 0;
int g_storedMode = -1;
int __stdcall StationMode() { return 0; }
int __stdcall EmptyExtAp(VdExtApConfig* config)
{
    memset(config, 0, sizeof *config);
    return 1;
}
int __stdcall RefuseHostedNetwork(VdExtApConfig)
{
    ++g_hostedSetups;
    return 0;
}
int __stdcall StoreMode(uint32_t mode)
{
    g_storedMode = static_cast<int>(mode);
    return 1;
}

TEST_F(HiddenWindowTest, OnWindows7TheAccessPointCommandWithoutANetworkTriesTheHostedNetworkAndSaysItFailed)
{
    if (!Windows7())
        GTEST_SKIP() << "before Windows 7 the command hands the adapter to VdSwap";
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    g_hostedSetups = 0;
    g_storedMode = -1;
    hidden.OnWindowThread([](CHideDlg&) {
        CWlanApiDll& api = g_WlanApi;
        api.NIVR_QueryOPMode = StationMode;
        api.NIVR_ReadExtAPConfig = EmptyExtAp;  // no SSID, no key
        api.NIVR_HostedNetworkSetup = RefuseHostedNetwork;
        api.NIVR_SetAndWriteOPMode = StoreMode;
    });
    PostMessageA(window, WM_COMMAND, ID_TRAY_SWITCH_AP, 0);
    // No settings dialog: the hosted network is tried, refused, and said so.
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return !MessageBoxes().empty() && (box = MessageBoxes()[0]) != nullptr; }))
        << "the refusal is not told";
    EXPECT_EQ(std::string(g_LangTable[IDS_MSG_SWITCH_APCLIENT_MODE_FAIL]), WindowText(GetDlgItem(box, IDC_MSG_TEXT)));
    EXPECT_EQ(1, g_hostedSetups);
    // While it waits the tray waits too, as for every notice of this window.
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_TRAY_EXIT, 0, SMTO_NORMAL, 10000, &result));
    EXPECT_FALSE(tray.Deleted()) << "Exit ran behind the notice";
    EXPECT_TRUE(IsWindowVisible(box));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return MessageBoxes().empty(); }));
    // The stored mode stays the station's and the mode is ready again.
    EXPECT_TRUE(WaitFor([&] { return g_storedMode == 0; })) << g_storedMode;
    int ready = -1;
    hidden.OnWindowThread([&ready](CHideDlg& dlg) { ready = dlg.ModeReady() ? 1 : 0; });
    EXPECT_EQ(1, ready);
    EXPECT_TRUE(hidden.Exit());
}

volatile LONG g_disassociations = 0;
void(__stdcall* g_realDisassociate)() = nullptr;

void __stdcall CountDisassociate()
{
    ::InterlockedIncrement(&g_disassociations);
    if (g_realDisassociate)
        g_realDisassociate();
}

// From now on the window's disassociations are counted (and still made).
void CountDisassociations(HiddenWindowThread& hidden)
{
    g_disassociations = 0;
    hidden.OnWindowThread([](CHideDlg&) {
        g_realDisassociate = g_WlanApi.NIVR_Disassociate;
        g_WlanApi.NIVR_Disassociate = CountDisassociate;
    });
}

// "Home PSK" on WPA2-PSK with a pass phrase the network refuses.
VdProfile RefusedPskProfile()
{
    VdProfile psk = StationProfile("HomeNet", VD_AUTH_WPA2_PSK, VD_CIPHER_AES, VD_NETWORK_INFRASTRUCTURE, "Home PSK");
    strcpy(reinterpret_cast<char*>(psk.WPAPSK), "not-the-phrase");
    psk.WPAPSKLen = 14;
    return psk;
}

// A refused pass phrase is no identity and password: with the
// configuration window open the adapter is taken off the network and the
// user told, with the profile's name, in a notice that stays in front of
// that window and holds the tray while it waits, as the other notices do;
// a refusal meanwhile is told in it. The re-entry panel stays closed.
TEST_F(HiddenWindowTest, ARefusedPassPhraseIsToldWithTheProfilesNameAndAsksForNoIdentity)
{
    if (Windows7())
        GTEST_SKIP() << "the supplicant's refusal is the driver path's";
    StoreActiveProfile(RefusedPskProfile());
    HiddenWindowThread hidden(&tray, true);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    CountDisassociations(hidden);
    char reply[256] = "";
    ASSERT_EQ(1, installed->RaiseEvent(16, nullptr, reply));
    // Posted after the event: once it ran, the refusal was handled (the
    // profile's own connect at the start may have told one already).
    std::atomic<bool> handled(false);
    hidden.PostToWindowThread([&handled](CHideDlg&) { handled = true; });
    ASSERT_TRUE(WaitFor([&] { return handled.load(); })) << "the refusal is not handled";
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return !MessageBoxes().empty() && (box = MessageBoxes()[0]) != nullptr; }))
        << "the refusal is not told";
    const std::string text = WindowText(GetDlgItem(box, IDC_MSG_TEXT));
    EXPECT_NE(std::string::npos, text.find("\"Home PSK\"")) << text;
    EXPECT_NE(std::string::npos, text.find("pass phrase")) << text;
    bool panel = true;
    std::pair<int, AutoReconnectReason> reconnect;
    hidden.OnWindowThread([&](CHideDlg& dlg) {
        auto* main = dynamic_cast<CLumio2008Dlg*>(dlg.ConfigWindow());
        CWnd* reentry = main ? main->Panel(PANEL_INVALID_IDPW) : nullptr;
        panel = reentry && reentry->m_hWnd && reentry->IsWindowVisible();
        reconnect = {g_bAutoReconnect, IHiddenWindowLink::AutoReconnectChangedBy()};
    });
    EXPECT_FALSE(panel) << "the identity and password panel asks for a pass phrase";
    EXPECT_GE(g_disassociations, 1);
    EXPECT_EQ(std::make_pair(0, AutoReconnectReason::CredentialsRefused), reconnect);

    // In front of the configuration window, also once that is brought up.
    HWND config = nullptr;
    hidden.OnWindowThread([&config](CHideDlg& dlg) {
        config = dlg.ConfigWindow() ? dlg.ConfigWindow()->Window().m_hWnd : nullptr;
    });
    ASSERT_NE(nullptr, config);
    EXPECT_EQ(config, GetWindow(box, GW_OWNER));
    // Brought up as a window that its notice disables is: raised, not made
    // active (a click on it activates the notice).
    SetWindowPos(config, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(Above(box, config)) << "the configuration window covers the notice";

    // The tray waits for the answer: Exit and the tray's clicks do nothing.
    HWND window = hidden.WaitStarted();
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_COMMAND, ID_TRAY_EXIT, 0, SMTO_NORMAL, 10000, &result));
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_VD_TRAYNOTIFY, 0, WM_RBUTTONDOWN, SMTO_NORMAL, 10000, &result));
    EXPECT_FALSE(tray.Deleted()) << "Exit ran behind the notice";
    EXPECT_TRUE(IsWindow(config));
    EXPECT_TRUE(IsWindowVisible(box));

    // Another profile refused meanwhile: the notice tells the newest.
    hidden.OnWindowThread([](CHideDlg& dlg) {
        dlg.LockShared();
        strcpy(dlg.LinkedProfile()->ProfileName, "Office PSK");
        dlg.UnlockShared();
    });
    ASSERT_EQ(1, installed->RaiseEvent(16, nullptr, reply));
    EXPECT_TRUE(WaitFor([&] {
        return WindowText(GetDlgItem(box, IDC_MSG_TEXT)).find("\"Office PSK\"") != std::string::npos;
    })) << WindowText(GetDlgItem(box, IDC_MSG_TEXT));
    EXPECT_EQ(1u, MessageBoxes().size());

    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitFor([&] { return MessageBoxes().empty(); }));
    hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.NIVR_Disassociate = g_realDisassociate; });
    EXPECT_TRUE(hidden.Exit());
}

// Without the configuration window a refused credential is only written to
// the log: the link stays as it is and nothing is shown.
TEST_F(HiddenWindowTest, WithoutTheConfigurationWindowARefusalIsOnlyLogged)
{
    if (Windows7())
        GTEST_SKIP() << "the supplicant's refusal is the driver path's";
    const VdProfile rows[] = {RefusedPskProfile(), PeapProfile("wrong-one")};
    for (const VdProfile& profile : rows) {
        SCOPED_TRACE(profile.ProfileName);
        StoreActiveProfile(profile);
        HiddenWindowThread hidden(&tray, false);
        ASSERT_NE(nullptr, hidden.WaitStarted());
        CountDisassociations(hidden);
        char reply[256] = "";
        for (uint32_t event : {16u, 17u})
            ASSERT_EQ(1, installed->RaiseEvent(event, nullptr, reply));
        // Posted after the events: once it ran, they were handled.
        std::atomic<bool> handled(false);
        hidden.PostToWindowThread([&handled](CHideDlg&) { handled = true; });
        ASSERT_TRUE(WaitFor([&] { return handled.load(); }));
        hidden.OnWindowThread([](CHideDlg& dlg) {
            EXPECT_EQ(nullptr, dlg.ConfigWindow()) << "the window was opened";
        });
        const std::vector<HWND> boxes = MessageBoxes();
        EXPECT_TRUE(boxes.empty()) << "a notice was shown";
        for (HWND box : boxes)
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(WaitFor([&] { return MessageBoxes().empty(); }));
        EXPECT_EQ(0, g_disassociations) << "the link was taken down";
        hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.NIVR_Disassociate = g_realDisassociate; });
        EXPECT_TRUE(hidden.Exit());
    }
}

TEST_F(HiddenWindowTest, SupplicantTextsAreTakenBoundedAndAPasswordRequestIsAnswered)
{
    if (Windows7())
        GTEST_SKIP() << "the supplicant runs before Windows Vista only";
    StoreActiveProfile(PeapProfile("right-one"));
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();

    // A PAC identity without a terminator, far longer than its buffer.
    std::vector<char> identity(1000, 'A');
    char reply[256] = "";
    ASSERT_EQ(1, installed->RaiseEvent(21, identity.data(), reply));
    std::string kept;
    hidden.OnWindowThread([&kept](CHideDlg& d) {
        d.LockShared();
        kept = d.PacIdentity();
        d.UnlockShared();
    });
    EXPECT_EQ(std::string(127, 'A'), kept);

    // Only the low byte is the event: a long text for the log is no harm.
    std::vector<char> text(5000, 'x');
    text.back() = 0;
    ASSERT_EQ(1, installed->RaiseEvent(0x11A, text.data(), reply));

    // Without a prompt to show, the supplicant gets the profile's password.
    memset(reply, 0x55, sizeof reply);
    ASSERT_EQ(1, installed->RaiseEvent(20, nullptr, reply));
    EXPECT_STREQ("right-one", reply);
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, AfterStandbyTheCurrentProfileIsConnectedAgain)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    SendMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    DropLink();
    SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_LOST; })) << tray.Icon();
    ServiceReconnects();
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    // Only what runs at rest was armed again: the common tick carries the
    // checks, and no timer beside it ticks with nothing to do.
    struct {
        UINT_PTR id;
        bool armed;
        bool seen;
    } timers[] = {{TIMER_LINK, true, false}, {TIMER_ADAPTER_RETRY, false, true}, {TIMER_RESUME_OLD, false, true}};
    hidden.OnWindowThread([&timers](CHideDlg& dlg) {
        for (auto& t : timers) {
            t.seen = ::KillTimer(dlg.m_hWnd, t.id) != FALSE;
            if (t.seen)
                ::SetTimer(dlg.m_hWnd, t.id, 1000, nullptr);
        }
    });
    for (const auto& t : timers)
        EXPECT_EQ(t.armed, t.seen) << "timer " << t.id;
    EXPECT_TRUE(hidden.Exit());
}

volatile LONG g_buttonPolls = 0;

int __stdcall CountButtonPoll(uint32_t* pressed)
{
    ::InterlockedIncrement(&g_buttonPolls);
    *pressed = 0;
    return 1;
}

// The polls of the hardware WPS button within ms milliseconds.
LONG ButtonPollsWithin(DWORD ms)
{
    const LONG before = g_buttonPolls;
    Sleep(ms);
    return g_buttonPolls - before;
}

// The one-second ticks of the hidden window that ran: a tick of timer 11
// taken from the window's queue that went on to read the link status (one
// that a step of the window in progress holds back does nothing). Counted on
// the window's thread.
class LinkTicks {
public:
    explicit LinkTicks(HiddenWindowThread& hidden) : m_hidden(hidden)
    {
        s_window = hidden.WaitStarted();
        s_thread = GetWindowThreadProcessId(s_window, nullptr);
        s_taken = false;
        s_ran = 0;
        m_hook = SetWindowsHookExA(WH_GETMESSAGE, Taken, nullptr, s_thread);
        hidden.OnWindowThread([](CHideDlg&) {
            s_query = g_WlanApi.NIVR_QueryWLANStatus;
            g_WlanApi.NIVR_QueryWLANStatus = Query;
        });
    }
    ~LinkTicks()
    {
        m_hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.NIVR_QueryWLANStatus = s_query; });
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }
    bool Hooked() const { return m_hook != nullptr; }

    // Whether each of the next `count` ticks that run polls the button: the
    // counts are read on the window's thread, between its messages.
    ::testing::AssertionResult PollEachTick(LONG count)
    {
        LONG ticks0 = 0, polls0 = 0, ticks1 = 0, polls1 = 0;
        m_hidden.OnWindowThread([&](CHideDlg&) {
            ticks0 = s_ran;
            polls0 = g_buttonPolls;
        });
        if (!WaitFor([&] { return s_ran >= ticks0 + count; }))
            return ::testing::AssertionFailure() << "the tick stopped: " << s_ran - ticks0 << " ticks ran";
        m_hidden.OnWindowThread([&](CHideDlg&) {
            ticks1 = s_ran;
            polls1 = g_buttonPolls;
        });
        // A tick whose poll was still to come when the counts were read is
        // the only one allowed without it.
        const LONG ticks = ticks1 - ticks0, polls = polls1 - polls0;
        if (polls < ticks - 1 || polls > ticks)
            return ::testing::AssertionFailure() << polls << " polls in " << ticks << " ticks";
        return ::testing::AssertionSuccess();
    }

private:
    static LRESULT CALLBACK Taken(int code, WPARAM removed, LPARAM message)
    {
        if (code == HC_ACTION && removed == PM_REMOVE) {
            const MSG* m = reinterpret_cast<const MSG*>(message);
            s_taken = m->hwnd == s_window && m->message == WM_TIMER && m->wParam == TIMER_LINK;
        }
        return CallNextHookEx(nullptr, code, removed, message);
    }
    static int __stdcall Query(VdWlanStatus* status, VdStatusQuery query)
    {
        if (GetCurrentThreadId() == s_thread && s_taken) {
            s_taken = false;
            ::InterlockedIncrement(&s_ran);
        }
        return s_query(status, query);
    }

    HiddenWindowThread& m_hidden;
    HHOOK m_hook = nullptr;
    static HWND s_window;
    static DWORD s_thread;
    static bool s_taken;
    static volatile LONG s_ran;
    static decltype(g_WlanApi.NIVR_QueryWLANStatus) s_query;
};

HWND LinkTicks::s_window;
DWORD LinkTicks::s_thread;
bool LinkTicks::s_taken;
volatile LONG LinkTicks::s_ran;
decltype(g_WlanApi.NIVR_QueryWLANStatus) LinkTicks::s_query;

TEST_F(HiddenWindowTest, AfterStandbyTheWpsButtonIsPolledEachSecondAgain)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.NIVR_QueryWPSHwPbc = CountButtonPoll; });
    {
        LinkTicks ticks(hidden);
        ASSERT_TRUE(ticks.Hooked());
        // The button (and the radio) are looked at on the one-second tick.
        EXPECT_TRUE(ticks.PollEachTick(4));
        SendMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        EXPECT_EQ(0, ButtonPollsWithin(2500));
        const LONG atResume = g_buttonPolls;
        SendMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        // What the resume does first: before Vista the supplicant is started
        // again and the profile connected, which takes a few seconds; the
        // first poll comes after them. Then the tick goes on as before.
        EXPECT_TRUE(WaitFor([&] { return g_buttonPolls > atResume; })) << "no poll after the resume";
        EXPECT_TRUE(ticks.PollEachTick(4));
    }
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, OnlyALogOffThatHappensReleasesNivex)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    auto loaded = [&hidden] {
        bool result = false;
        hidden.OnWindowThread([&result](CHideDlg&) { result = g_WlanApi.m_hNivex != nullptr; });
        return result;
    };
    EXPECT_TRUE(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    EXPECT_TRUE(loaded());
    // Another program refused: the session goes on.
    SendMessageA(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(loaded());
    SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    // Before Vista the log-off releases Nivex; from Vista on it keeps it.
    EXPECT_EQ(Windows7(), loaded());
    // Nothing calls into the released library afterwards: timers, tray
    // clicks and commands are quiet, and the window still ends by itself.
    SendMessageA(window, WM_VD_TRAYNOTIFY, 0, WM_LBUTTONDBLCLK);
    SendMessageA(window, WM_COMMAND, ID_TRAY_LAUNCH_CONFIG, 0);
    Sleep(2500);
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, ALogOffDuringTheConnectPauseEndsTheConnectQuietly)
{
    if (Windows7())
        GTEST_SKIP() << "the connect pause and the release at log-off come before Vista only";
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    // A connect starts its 1.5 s pause; the session is logged off meanwhile
    // and Nivex is released.
    LRESULT mayEnd = 0;
    ASSERT_TRUE(DuringConnectPause(hidden, [&mayEnd](CHideDlg& d) {
        mayEnd = d.SendMessage(WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
        d.SendMessage(WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    }));
    EXPECT_TRUE(mayEnd);
    // The connect ends without calling into the released library (which
    // would end this program).
    Sleep(2500);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(hidden.Exit());
}

// The configuration window while it is open, else null.
HWND ConfigWindowOf(HiddenWindowThread& hidden)
{
    HWND config = nullptr;
    hidden.OnWindowThread([&config](CHideDlg& d) {
        config = d.ConfigWindow() ? d.ConfigWindow()->Window().m_hWnd : nullptr;
    });
    return config;
}

// Runs a loop inside the window, as a page's file dialog or box does, until
// the event is set.
void HoldWindow(HWND window, HANDLE release)
{
    CModalScope hold(window);
    while (WaitForSingleObject(release, 0) == WAIT_TIMEOUT)
        WaitHandlingMessages(window, 50);
}

volatile LONG g_lateCalls = 0;

int __stdcall CountLateCall()
{
    ::InterlockedIncrement(&g_lateCalls);
    return 0;
}

TEST_F(HiddenWindowTest, ALogOffClosesTheConfigurationWindowWhosePagesThenCallNoMore)
{
    if (Windows7())
        GTEST_SKIP() << "from Vista on a log-off keeps Nivex";
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    // Free to close at once, or held by a box of a page until it is answered.
    for (bool held : {false, true}) {
        HiddenWindowThread hidden(&tray, true);
        HWND window = hidden.WaitStarted();
        ASSERT_NE(nullptr, window);
        HWND config = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (config = ConfigWindowOf(hidden)) != nullptr; }));
        HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        if (held) {
            // The CCX diagnostic test runs: the page's destruction, once the
            // box lets the window go, would stop it through Nivex.
            bool running = false;
            hidden.OnWindowThread([&running](CHideDlg& d) {
                auto* main = d.ConfigWindow() ? dynamic_cast<CLumio2008Dlg*>(d.ConfigWindow()) : nullptr;
                CPageCCXConfigDlg* ccx = main ? main->PageOf<CPageCCXConfigDlg>() : nullptr;
                running = ccx && ccx->StartDiagnostic("CorpNet") && ccx->DiagnosticRunning();
            });
            ASSERT_TRUE(running);
            // What is sent to the window from here is handled inside the box.
            HANDLE holding = CreateEventA(nullptr, TRUE, FALSE, nullptr);
            hidden.PostToWindowThread([config, release, holding](CHideDlg&) {
                SetEvent(holding);
                HoldWindow(config, release);
            });
            EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holding, 30000));
            CloseHandle(holding);
        }
        EXPECT_TRUE(SendMessageA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
        SendMessageA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        EXPECT_EQ(held, IsWindow(config) != FALSE) << "held " << held;
        // Nivex is released: a call through the cleared table would fail
        // (unseen inside a window's message); the calls the pages could
        // still make are counted instead.
        g_lateCalls = 0;
        hidden.OnWindowThread([](CHideDlg&) {
            g_WlanApi.NIVR_GetWinOS = CountLateCall;
            g_WlanApi.NIVR_StopDiagTest = CountLateCall;
            g_WlanApi.NIVR_WlanSendClientAbort = CountLateCall;
        });
        // The pages' timers (the WPS page's each second) find Nivex gone.
        Sleep(3000);
        SetEvent(release);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(config); }, 10000)) << "held " << held;
        EXPECT_EQ(0, g_lateCalls) << "a page called Nivex after its release, held " << held;
        hidden.OnWindowThread([](CHideDlg&) { g_WlanApi.ClearTable(); });
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(hidden.Exit());
        CloseHandle(release);
    }
}

TEST_F(HiddenWindowTest, NoSecondConfigurationWindowOpensBesideOneThatIsClosing)
{
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, true);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    HWND first = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (first = ConfigWindowOf(hidden)) != nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    // A file dialog of the profile page holds the window while the adapter
    // is unplugged, which closes it, and plugged in again.
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    hidden.PostToWindowThread([first, release](CHideDlg&) { HoldWindow(first, release); });
    SetPresent(false);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_NOTEXIST; })) << tray.Icon();
    SetPresent(true);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() != IDI_TRAY_NOTEXIST; })) << tray.Icon();
    EXPECT_TRUE(IsWindow(first));
    // The tray's double-clicks meanwhile (a connect's pause lets one pass
    // unanswered) open no second window beside it.
    const auto doubleClickOpens = [&] {
        for (int i = 0; i < 10; ++i) {
            SendMessageA(window, WM_VD_TRAYNOTIFY, 0, WM_LBUTTONDBLCLK);
            if (ConfigWindowOf(hidden))
                return true;
            Sleep(300);
        }
        return false;
    };
    EXPECT_FALSE(doubleClickOpens());
    SetEvent(release);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(first); }, 10000));
    // Once it is gone, one opens again.
    EXPECT_TRUE(doubleClickOpens());
    EXPECT_TRUE(hidden.Exit());
    CloseHandle(release);
}

TEST_F(HiddenWindowTest, WithoutAnActiveProfileAReconnectQueuesNothing)
{
    if (Windows7())
        GTEST_SKIP() << "the active profile is cleared here through the adapter key, as before Vista";
    // No retry of its own within the test.
    SetRetrySeconds(600);
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    world.Control().ClearLog();
    if (wlan)
        wlan->ClearCalls();
    hidden.OnWindowThread([](CHideDlg& d) {
        // No active profile, as after a connection from the site survey.
        g_WlanApi.NIVR_WriteRegValue("CurProfile", REG_SZ, "", 0);
        g_bAutoReconnect = 1;
        d.ReconnectCurrent(1, 1);
    });
    // Nothing joined: no SSID went to the driver.
    EXPECT_TRUE(world.LogOf(index, 0x0D810102).empty());
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, ReapplyingWithoutAnActiveProfileJoinsNothing)
{
    if (Windows7())
        GTEST_SKIP() << "the active profile is cleared here through the adapter key, as before Vista";
    SetRetrySeconds(600);
    HiddenWindowThread hidden(&tray, true);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    const auto profilePage = [&hidden] {
        CPageProfileDlg* page = nullptr;
        hidden.OnWindowThread([&page](CHideDlg& d) {
            if (auto* main = dynamic_cast<CLumio2008Dlg*>(d.ConfigWindow()))
                page = main->PageOf<CPageProfileDlg>();
        });
        return page;
    };
    CPageProfileDlg* page = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (page = profilePage()) != nullptr; }));
    world.Control().ClearLog();
    hidden.OnWindowThread([page](CHideDlg&) {
        // The profile in use was deleted: no active profile is left.
        g_WlanApi.NIVR_WriteRegValue("CurProfile", REG_SZ, "", 0);
        g_WlanApi.NIVR_WriteWPSFlag(0);
        g_bAutoReconnect = 1;
        page->ApplyActiveProfileSettings(0);
    });
    // Nothing joined: no SSID, not even an empty one, went to the driver.
    EXPECT_TRUE(world.LogOf(index, 0x0D810102).empty());
    EXPECT_TRUE(hidden.Exit());
}

// A PEAP profile whose tunnel takes a one-time password from a token card:
// every connect asks for it.
VdProfile TokenProfile()
{
    VdProfile p = PeapProfile("");
    p.TunnelProtocol = 6;  // GTC
    p.PasswordMode = VD_PASSWORD_TOKEN;
    return p;
}

// The identity prompt while it is shown, else null.
HWND PromptShown(HiddenWindowThread& hidden)
{
    HWND panel = nullptr;
    hidden.OnWindowThread([&panel](CHideDlg& dlg) {
        auto* main = dynamic_cast<CLumio2008Dlg*>(dlg.ConfigWindow());
        CWnd* prompt = main ? main->Panel(PANEL_PEAP_PROMPT) : nullptr;
        panel = prompt && prompt->m_hWnd && prompt->IsWindowVisible() ? prompt->m_hWnd : nullptr;
    });
    return panel;
}

// Connects the token profile from a posted call, whose prompt then waits
// for the test's answer; the prompt once shown, else null.
HWND ConnectTokenProfile(HiddenWindowThread& hidden)
{
    hidden.PostToWindowThread([](CHideDlg& d) {
        VdProfile token = TokenProfile();
        if (d.QueueAction(ACTION_PROFILE, &token))
            d.RunAction();
        SecureZeroMemory(&token, sizeof token);
    });
    HWND panel = nullptr;
    WaitFor([&] { return (panel = PromptShown(hidden)) != nullptr; }, 30000);
    return panel;
}

struct CurrentProfile {
    std::string name, id, password;
};

CurrentProfile ReadCurrent(HiddenWindowThread& hidden)
{
    CurrentProfile current;
    hidden.OnWindowThread([&current](CHideDlg& d) {
        d.LockShared();
        current.name = d.LinkedProfile()->ProfileName;
        current.id = d.LinkedProfile()->ID;
        current.password = d.LinkedProfile()->Password;
        d.UnlockShared();
    });
    return current;
}

TEST_F(HiddenWindowTest, TheOneTimePasswordAnswersTheRequestThatAskedForIt)
{
    if (Windows7())
        GTEST_SKIP() << "Lumio asks for the one-time password before Windows Vista only";
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, true);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    HWND prompt = ConnectTokenProfile(hidden);
    ASSERT_NE(nullptr, prompt);
    // While the prompt is up, a connect to another profile arrives: it
    // waits, and the current profile stays the one that asked.
    hidden.OnWindowThread([](CHideDlg& d) {
        VdProfile home = HomeProfile();
        if (d.QueueAction(ACTION_PROFILE, &home))
            d.RunAction();
    });
    EXPECT_EQ("Corp", ReadCurrent(hidden).name);
    SetDlgItemTextA(prompt, IDC_PROMPT_ID, "alice");
    SetDlgItemTextA(prompt, IDC_PROMPT_PASSWORD, "otp-4711");
    PostMessageA(prompt, WM_COMMAND, MAKEWPARAM(IDC_PANEL_OK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(prompt, IDC_PANEL_OK)));
    // The request that waited runs next with its own identity: the answer
    // went to the profile that asked, not into it.
    EXPECT_TRUE(WaitFor([&] { return ReadCurrent(hidden).name == "Home"; }, 30000)) << ReadCurrent(hidden).name;
    const CurrentProfile home = ReadCurrent(hidden);
    EXPECT_EQ("", home.id);
    EXPECT_EQ("", home.password);
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, TheAdapterUnpluggedDuringThePromptClosesTheMainDialogAfterIt)
{
    if (Windows7())
        GTEST_SKIP() << "Lumio asks for the one-time password before Windows Vista only";
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, true);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    HWND prompt = ConnectTokenProfile(hidden);
    ASSERT_NE(nullptr, prompt);
    SetPresent(false);
    // The prompt ends and the main dialog goes; the hidden window lives on.
    EXPECT_TRUE(WaitFor([&] {
        bool open = true;
        hidden.OnWindowThread([&open](CHideDlg& d) { open = d.ConfigWindow() != nullptr; });
        return !open;
    }));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(prompt); }));
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_NOTEXIST; })) << tray.Icon();
    EXPECT_TRUE(IsWindow(window));
    SetPresent(true);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() != IDI_TRAY_NOTEXIST; })) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
}

// Once the hidden window has started (*window) and its tray shows a good
// link, the tray's diagnostic test opened: its dialog once shown, else null.
HWND OpenDiagnostics(HiddenWindowThread& hidden, TrayLog& tray, HWND* window)
{
    *window = hidden.WaitStarted();
    if (!*window) {
        ADD_FAILURE() << "the hidden window did not start";
        return nullptr;
    }
    if (!WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) {
        ADD_FAILURE() << "the tray shows icon " << tray.Icon();
        return nullptr;
    }
    PostMessageA(*window, WM_COMMAND, ID_TRAY_DIAGNOSTIC, 0);
    HWND diagnostics = nullptr;
    const bool shown = WaitFor([&] {
        diagnostics = FindWindowA("#32770", g_LangTable[IDS_DIAGNOSTIC_TEST]);
        return diagnostics && IsWindowVisible(diagnostics);
    });
    return shown ? diagnostics : nullptr;
}

TEST_F(HiddenWindowTest, TheDiagnosticsDialogStopsNoneOfTheLinkWatch)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = nullptr;
    HWND diagnostics = OpenDiagnostics(hidden, tray, &window);
    ASSERT_NE(nullptr, diagnostics);
    // While it is open the link is still watched: its loss shows in the tray.
    DropLink();
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_LOST; })) << tray.Icon();
    EXPECT_TRUE(IsWindow(diagnostics));
    PostMessageA(diagnostics, WM_COMMAND, MAKEWPARAM(IDC_DIAG_CLOSE, BN_CLICKED), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(diagnostics); }));
    EXPECT_TRUE(hidden.Exit());
}

// The configuration window opened from the tray and shown.
HWND OpenConfigurationWindow(HiddenWindowThread& hidden, HWND window)
{
    PostMessageA(window, WM_COMMAND, ID_TRAY_LAUNCH_CONFIG, 0);
    HWND config = nullptr;
    if (!WaitFor([&] { return (config = ConfigWindowOf(hidden)) && IsWindowVisible(config); })) {
        ADD_FAILURE() << "the configuration window did not open";
        return nullptr;
    }
    return config;
}

// The site survey page of the open configuration window, on the window's
// thread.
CPageSiteSurveyDlg* SurveyOf(CHideDlg& d)
{
    auto* main = d.ConfigWindow() ? dynamic_cast<CLumio2008Dlg*>(d.ConfigWindow()) : nullptr;
    return main ? main->PageOf<CPageSiteSurveyDlg>() : nullptr;
}

// A rescan the queue runs (timer 8's, the link watch's, the mode set-up's)
// scans as Rescan would, and leaves the active window and the focus where
// the user has them: here in the diagnostic test opened over the
// configuration window.
TEST_F(HiddenWindowTest, AQueuedRescanLeavesTheActiveWindowAndTheFocusWhereTheyAre)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    HWND config = OpenConfigurationWindow(hidden, window);
    ASSERT_NE(nullptr, config);
    HWND diagnostics = OpenDiagnostics(hidden, tray, &window);
    ASSERT_NE(nullptr, diagnostics);
    const HWND localTest = GetDlgItem(diagnostics, IDC_DIAG_LOCAL);
    ASSERT_NE(nullptr, localTest);
    struct Seen {
        HWND active = nullptr;
        HWND focus = nullptr;
        int scanning = 0;
    };
    Seen before, after;
    // Asked once Rescan can be pressed (the page's own first scan is over);
    // all of it on the window's thread, whose active window and focus these
    // are.
    ASSERT_TRUE(WaitFor([&] {
        bool ran = false;
        hidden.OnWindowThread([&](CHideDlg& d) {
            CPageSiteSurveyDlg* survey = SurveyOf(d);
            if (!survey || !survey->m_btnRescan.IsWindowEnabled())
                return;
            ::SetActiveWindow(diagnostics);
            ::SetFocus(localTest);
            before = {::GetActiveWindow(), ::GetFocus(), survey->m_bScanning};
            d.RunQueueRescan();
            after = {::GetActiveWindow(), ::GetFocus(), survey->m_bScanning};
            ran = true;
        });
        return ran;
    }));
    ASSERT_EQ(diagnostics, before.active);
    ASSERT_EQ(localTest, before.focus);
    ASSERT_EQ(0, before.scanning);
    EXPECT_EQ(1, after.scanning) << "the queued rescan did not scan";
    EXPECT_EQ(diagnostics, after.active) << "the queued rescan activated the configuration window";
    EXPECT_EQ(localTest, after.focus) << "the queued rescan moved the focus";
    PostMessageA(diagnostics, WM_COMMAND, MAKEWPARAM(IDC_DIAG_CLOSE, BN_CLICKED), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(diagnostics); }));
    EXPECT_TRUE(hidden.Exit());
}

// The user's open from the tray while the diagnostic test runs brings the
// configuration window up in front, the active window of Lumio.
TEST_F(HiddenWindowTest, ATrayOpenBesideTheDiagnosticTestBringsTheConfigurationWindowForward)
{
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = nullptr;
    HWND diagnostics = OpenDiagnostics(hidden, tray, &window);
    ASSERT_NE(nullptr, diagnostics);
    PostMessageA(window, WM_VD_TRAYNOTIFY, 0, WM_LBUTTONDBLCLK);
    HWND config = OpenConfigurationWindow(hidden, window);
    ASSERT_NE(nullptr, config);
    HWND active = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        hidden.OnWindowThread([&active](CHideDlg&) { active = ::GetActiveWindow(); });
        return active == config;
    })) << "the active window is " << active << ", the diagnostic test " << diagnostics;
    EXPECT_TRUE(IsWindowVisible(diagnostics));
    PostMessageA(diagnostics, WM_COMMAND, MAKEWPARAM(IDC_DIAG_CLOSE, BN_CLICKED), 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(diagnostics); }));
    EXPECT_TRUE(hidden.Exit());
}

// The adapter choice of this process while it is shown, else null.
struct ChoiceFound {
    DWORD process;
    HWND choice;
};

BOOL CALLBACK FindAdapterChoice(HWND w, LPARAM data)
{
    auto* f = reinterpret_cast<ChoiceFound*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == f->process && IsWindowVisible(w) && GetDlgItem(w, IDC_SELCARD_COMBO)) {
        f->choice = w;
        return FALSE;
    }
    return TRUE;
}

HWND ShownAdapterChoice()
{
    ChoiceFound found = {GetCurrentProcessId(), nullptr};
    EnumWindows(FindAdapterChoice, reinterpret_cast<LPARAM>(&found));
    return found.choice;
}

// A click of the mouse on a button, as a user gives it: once the button is
// in view and enabled, pressed and let go over its middle.
bool ClickAsUser(HWND button)
{
    if (!WaitFor([&] { return IsWindowVisible(button) && IsWindowEnabled(button); }))
        return false;
    RECT r = {};
    GetClientRect(button, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(button, WM_LBUTTONUP, 0, middle);
    return true;
}

// The configuration window that opens by itself at start is the active
// window, in the foreground, with the focus where a tray open puts it, and
// stays so once the hidden window's loop runs: with one adapter, and after
// the user's click on OK in the adapter choice that two adapters bring up.
TEST_F(HiddenWindowTest, TheConfigurationWindowOpenedAtStartIsTheActiveWindow)
{
    StoreActiveProfile(HomeProfile());
    const struct {
        const char* how;
        const char* hwid;
        bool choice;
    } starts[] = {
        {"one adapter", "[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n", false},
        {"two adapters, the choice's OK clicked",
         "[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n[VNK40]\r\nDeviceID_1=PCI\\VEN_1D6A&DEV_0781\r\n", true},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.how);
        ASSERT_TRUE(SimWorld::WriteHwidIni(start.hwid));
        HiddenWindowThread hidden(&tray, true);
        if (start.choice) {
            HWND choice = nullptr;
            ASSERT_TRUE(WaitFor([&] { return (choice = ShownAdapterChoice()) != nullptr; }))
                << "no adapter choice came up";
            ASSERT_TRUE(ClickAsUser(GetDlgItem(choice, IDOK)));
        }
        HWND window = hidden.WaitStarted();
        ASSERT_NE(nullptr, window);
        ASSERT_TRUE(WaitFor([&] { return hidden.Idled(); }));
        HWND config = ConfigWindowOf(hidden);
        ASSERT_NE(nullptr, config);
        struct Seen {
            HWND active = nullptr;
            HWND foreground = nullptr;
            HWND focus = nullptr;
        };
        const auto look = [&hidden] {
            Seen seen;
            hidden.OnWindowThread([&seen](CHideDlg&) {
                seen = {::GetActiveWindow(), ::GetForegroundWindow(), ::GetFocus()};
            });
            return seen;
        };
        const Seen atStart = look();
        EXPECT_TRUE(IsWindowVisible(config));
        EXPECT_EQ(config, atStart.active) << "the hidden window " << window << " is active";
        EXPECT_EQ(config, atStart.foreground);
        EXPECT_TRUE(atStart.focus && IsChild(config, atStart.focus) && IsWindowVisible(atStart.focus))
            << "the focus is on " << atStart.focus;
        // The tray open of the window already open.
        Seen afterTrayOpen;
        hidden.OnWindowThread([&afterTrayOpen](CHideDlg& d) {
            d.OpenMainDialog();
            afterTrayOpen = {::GetActiveWindow(), ::GetForegroundWindow(), ::GetFocus()};
        });
        EXPECT_EQ(config, afterTrayOpen.active);
        EXPECT_EQ(afterTrayOpen.focus, atStart.focus);
        EXPECT_TRUE(hidden.Exit());
    }
}

TEST_F(HiddenWindowTest, ExitAndTheAccessPointSwitchCloseAnOpenDiagnosticsDialogAndEndLumio)
{
    const struct {
        UINT command;
        const char* name;
        bool switchesToAccessPoint;
    } cases[] = {{ID_TRAY_EXIT, "exit", false}, {ID_TRAY_SWITCH_AP, "access-point switch", true}};
    for (const auto& c : cases) {
        if (c.switchesToAccessPoint && Windows7())
            continue;  // from Windows 7 on the access point is the hosted network, and Lumio stays
        std::string log;
        ASSERT_NO_FATAL_FAILURE(PrepareAccessPointSwitch(&log));
        TrayLog caseTray;
        HiddenWindowThread hidden(&caseTray, false);
        HWND window = nullptr;
        HWND diagnostics = OpenDiagnostics(hidden, caseTray, &window);
        ASSERT_NE(nullptr, diagnostics);
        PostMessageA(window, WM_COMMAND, c.command, 0);
        // Lumio ends, the dialog with it; the switch program starts only then.
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }, 15000)) << c.name;
        EXPECT_FALSE(IsWindow(diagnostics)) << c.name;
        EXPECT_TRUE(caseTray.Deleted()) << c.name;
        if (c.switchesToAccessPoint) {
            EXPECT_TRUE(WaitFor([&] { return !ReadFileText(log).empty(); })) << c.name;
            EXPECT_EQ(0u, ReadFileText(log).find("\"VdSwap.exe\" ON Lumio Ostra")) << ReadFileText(log);
        } else {
            EXPECT_EQ("", ReadFileText(log)) << c.name;
        }
        if (IsWindow(diagnostics))
            PostMessageA(diagnostics, WM_COMMAND, MAKEWPARAM(IDC_DIAG_CLOSE, BN_CLICKED), 0);
    }
    DeleteFileIfAny(ExeDir() + "Ostra.exe");
}

class HiddenWindowWithoutSupplicantTest : public HiddenWindowTest {
protected:
    bool SupplicantPresent() const override { return false; }
};

TEST_F(HiddenWindowWithoutSupplicantTest, OpenNetworksConnectAndTheModeIsSetUpOnce)
{
    if (Windows7())
        GTEST_SKIP() << "the supplicant runs before Windows Vista only";
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    ASSERT_NE(nullptr, hidden.WaitStarted());
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    // A supplicant that never came up is not waited for by selecting the
    // adapter and setting up the mode (which opens the window) every second.
    Sleep(3000);
    bool mainDialog = true;
    hidden.OnWindowThread([&mainDialog](CHideDlg& d) { mainDialog = d.ConfigWindow() != nullptr; });
    EXPECT_FALSE(mainDialog);
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, RadioOnFromNivexConnectsTheCurrentProfileAgain)
{
    // No retry of its own within the test: only the radio message reconnects.
    SetRetrySeconds(600);
    StoreActiveProfile(HomeProfile());
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    DropLink();
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_LOST; })) << tray.Icon();
    PostMessageA(window, NIVRM_RADIO_ON, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; }, 30000)) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
}

TEST_F(HiddenWindowTest, ALockedSessionReleasesTheSupplicantWhichComesBackAfterwards)
{
    if (Windows7())
        GTEST_SKIP() << "the supplicant runs before Windows Vista only";
    StoreActiveProfile(PeapProfile("right-one"));
    HiddenWindowThread hidden(&tray, false);
    HWND window = hidden.WaitStarted();
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    const size_t before = installed->Calls().size();
    SendMessageA(window, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
    // The adapter is selected again, which starts the supplicant once more.
    EXPECT_TRUE(WaitFor([&] { return installed->Calls().size() > before; })) << installed->Calls();
    int capable = 0;
    EXPECT_TRUE(WaitFor([&] {
        hidden.OnWindowThread([&capable](CHideDlg&) { capable = g_WlanApi.NIVR_IsWpaCapable(); });
        return capable == 1;
    }));
    EXPECT_TRUE(WaitFor([&] { return tray.Icon() == IDI_TRAY_GOOD; })) << tray.Icon();
    EXPECT_TRUE(hidden.Exit());
}

} // namespace
