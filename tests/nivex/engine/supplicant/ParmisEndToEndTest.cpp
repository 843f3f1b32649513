// Windows XP with the default engine, through Nivex.dll's exports alone:
// 802.1X and WPA2-PSK networks of the simulated adapter connect once the
// stand-in supplicant has accepted the credentials and opened the port, WEP
// and open networks through the driver path, and without Parmis.dll only
// the networks that need no supplicant.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdapterKey.h"
#include "InstalledParmis.h"
#include "Nivex.h"
#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "StationProfile.h"

using namespace testsupport;

namespace {


constexpr uint32_t kEapPeap = 25;
const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x10, 0x20, 0x30};

// The events the supplicant reported, in order, from whatever thread.
struct EventLog {
    CRITICAL_SECTION lock;
    std::vector<uint32_t> events;
    std::vector<DWORD> threads;
    EventLog() { InitializeCriticalSection(&lock); }
    ~EventLog() { DeleteCriticalSection(&lock); }
    void Clear()
    {
        EnterCriticalSection(&lock);
        events.clear();
        threads.clear();
        LeaveCriticalSection(&lock);
    }
    std::vector<uint32_t> Events()
    {
        EnterCriticalSection(&lock);
        std::vector<uint32_t> copy = events;
        LeaveCriticalSection(&lock);
        return copy;
    }
};
EventLog g_events;

void __cdecl OnSupplicantEvent(uint32_t eventType, const void* data, void* reply)
{
    EnterCriticalSection(&g_events.lock);
    g_events.events.push_back(eventType & 0xFF);
    g_events.threads.push_back(GetCurrentThreadId());
    LeaveCriticalSection(&g_events.lock);
    // The host's answer to a request for a file path (code 23).
    if ((eventType & 0xFF) == 23 && reply && data)
        strcpy(static_cast<char*>(reply), static_cast<const char*>(data));
}

bool Has(const std::vector<uint32_t>& events, uint32_t event)
{
    for (uint32_t e : events)
        if (e == event)
            return true;
    return false;
}

VdProfile PeapProfile(const char* password)
{
    VdProfile p = StationProfile("CorpNet", VD_AUTH_WPA2, VD_CIPHER_AES);
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_PEAP;
    strcpy(p.DomainName, "CORP");
    strcpy(p.ID, "alice");
    strcpy(p.Password, password);
    return p;
}

VdProfile PskProfile(const std::string& passPhrase)
{
    VdProfile p = StationProfile("HomeNet", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&p, passPhrase);
    return p;
}

class ParmisEndToEndTest : public SimNivexTest {
protected:
    // Windows XP's default engine (no Supplicant setting), the USB adapter
    // selected with the event log's callback: NIVR_AdapterSelect's result.
    int Start()
    {
        g_events.Clear();
        LoadNivex("[Settings]\r\nDebugMode=0\r\n");
        if (!lib || !lib->Loaded())
            return -1000;
        if (NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr) != 1)
            return -1001;
        index = world.Index(0);
        return SelectStandardAdapter(*lib, "0007", &usb, OnSupplicantEvent, &g_events);
    }

    void AddNetworks()
    {
        nivexsim::SimControl& control = world.Control();
        ASSERT_TRUE(control.AddSecuredNetwork(index, "CorpNet", kBssid, VD_AUTH_WPA2, VD_CIPHER_AES, NIVEXSIM_KEY_PORT,
                                              0, nullptr, 0));
        ASSERT_TRUE(control.AddSecuredNetwork(index, "HomeNet", kBssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES,
                                              NIVEXSIM_KEY_PORT, 0, nullptr, 0));
        const unsigned char wepKey[5] = {'v', 'd', 'k', '4', '2'};
        ASSERT_TRUE(control.AddSecuredNetwork(index, "WepNet", kBssid, VD_AUTH_OPEN, VD_CIPHER_WEP, NIVEXSIM_KEY_WEP, 0,
                                              wepKey, sizeof wepKey));
        ASSERT_TRUE(control.AddNetwork(index, "OpenNet", kBssid, VD_AUTH_OPEN, VD_CIPHER_NONE));
    }

    int Connect(VdProfile p) { return NIVEX_EXPORT(*lib, NIVR_SetWLANProfile)(&p); }

    int State()
    {
        VdWlanStatus status;
        memset(&status, 0, sizeof status);
        const VdStatusQuery query = {0, 1, 0, 0, 0};
        if (NIVEX_EXPORT(*lib, NIVR_QueryWLANStatus)(&status, query) != 1)
            return -1;
        return status.State;
    }

    int SsidSets()
    {
        return static_cast<int>(world.LogOf(index, NIVEXSIM_OID_SSID | 0x00800000u).size());
    }

    // The stand-in goes after the library has let it go (TearDown).
    InstalledParmis& Install(bool present)
    {
        installed.reset(new InstalledParmis(present));
        return *installed;
    }

    VdAdapterInfo usb;
    std::unique_ptr<InstalledParmis> installed;
};

TEST_F(ParmisEndToEndTest, PeapConnectsWithTheRightPasswordOnly)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_TRUE(parmis.AddNetwork(EapNetwork("CorpNet", kEapPeap, "CORP\\alice", "right")));
    ASSERT_EQ(Start(), 1);
    AddNetworks();

    ParmisSimInit init;
    ASSERT_TRUE(parmis.LastInit(&init));
    EXPECT_STREQ(init.KernelDeviceName, usb.KernelDeviceName);
    EXPECT_STREQ(init.NetCfgInstanceId, usb.NetCfgInstanceId);
    EXPECT_NE(init.Callback, nullptr) << "the host's callback, reached through the library";
    EXPECT_EQ(init.Context, &g_events);
    EXPECT_EQ(parmis.Calls(), "VdSupplicantExit,VdSupplicantInit");
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWpaCapable)(), 1);

    world.Control().ClearLog();
    EXPECT_EQ(Connect(PeapProfile("right")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 1);
    EXPECT_EQ(State(), VdStatus_Connected);
    const std::vector<uint32_t> events = g_events.Events();
    EXPECT_TRUE(Has(events, PARMIS_EVENT_AUTHENTICATED));
    EXPECT_FALSE(Has(events, PARMIS_EVENT_INVALID_CREDENTIALS));
    EXPECT_NE(g_events.threads.at(0), GetCurrentThreadId()) << "events come from the supplicant's thread";
    EXPECT_EQ(SsidSets(), 1);

    VsProfile vs;
    uint32_t size = 0;
    ASSERT_TRUE(parmis.LastProfile(&vs, &size));
    EXPECT_EQ(size, kVsProfileSize);
    EXPECT_EQ(vs.infoSecurity.Dot1XInfo.EapMethod, kEapPeap);
    EXPECT_EQ(std::string(vs.infoSecurity.Dot1XInfo.ID, vs.infoSecurity.Dot1XInfo.IDLen), "CORP\\alice");

    g_events.Clear();
    EXPECT_EQ(Connect(PeapProfile("wrong")), 1) << "the supplicant decides later, through the callback";
    EXPECT_EQ(parmis.WaitExchange(), 0);
    EXPECT_TRUE(Has(g_events.Events(), PARMIS_EVENT_INVALID_CREDENTIALS));
    EXPECT_FALSE(Has(g_events.Events(), PARMIS_EVENT_AUTHENTICATED));
    EXPECT_EQ(State(), VdStatus_Disconnected);

    // A profile the supplicant refuses is no connect: the driver is not told.
    parmis.SetConfigAnswer(0);
    world.Control().ClearLog();
    EXPECT_EQ(Connect(PeapProfile("right")), 0);
    EXPECT_EQ(SsidSets(), 0);
}

TEST_F(ParmisEndToEndTest, Wpa2PskThroughTheSupplicant)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_TRUE(parmis.AddNetwork(PskNetwork("HomeNet", "pass phrase of home")));
    ASSERT_EQ(Start(), 1);
    AddNetworks();

    EXPECT_EQ(Connect(PskProfile("pass phrase of home")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 1);
    EXPECT_EQ(State(), VdStatus_Connected);

    EXPECT_EQ(Connect(PskProfile("pass phrase of work")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 0);
    EXPECT_EQ(State(), VdStatus_Disconnected) << "a wrong pass phrase is caught by the supplicant";
}

VdWpsCredential PskCredential(const char* ssid, const std::string& key)
{
    VdWpsCredential c;
    memset(&c, 0, sizeof c);
    c.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(c.SSID.Ssid, ssid, c.SSID.SsidLength);
    c.AuthType = VD_WPS_AUTH_WPA2_PSK;
    c.EncryType = VD_WPS_ENCR_AES;
    c.KeyLength = static_cast<uint32_t>(key.size());
    memcpy(c.Key, key.data(), key.size());
    memcpy(c.MacAddress, kBssid, 6);
    return c;
}

// A WPS credential is joined through the supplicant, by SSID; its answer is
// the connect's.
TEST_F(ParmisEndToEndTest, WpsCredentialJoinsThroughTheSupplicant)
{
        InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_TRUE(parmis.AddNetwork(PskNetwork("HomeNet", "pass phrase of home")));
    ASSERT_TRUE(SetRegText(AdapterKeyPath("0007", "WscProfile"), "NumberofProfile", "1"));
    ASSERT_EQ(Start(), 1);
    AddNetworks();
    auto connectWps = NIVEX_EXPORT(*lib, NIVR_ConnectWPSProfile);

    world.Control().ClearLog();
    EXPECT_EQ(connectWps(PskCredential("HomeNet", "pass phrase of home")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 1);
    EXPECT_EQ(State(), VdStatus_Connected);
    VsProfile vs;
    uint32_t size = 0;
    ASSERT_TRUE(parmis.LastProfile(&vs, &size));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(vs.SSID.Ssid), vs.SSID.SsidLength), "HomeNet");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(vs.infoSecurity.infoPskKey.PskKey),
                          vs.infoSecurity.infoPskKey.PskKeyLen),
              "pass phrase of home");
    EXPECT_EQ(vs.bBssid, 0) << "the supplicant joins a WPS credential by SSID";

    EXPECT_EQ(connectWps(PskCredential("HomeNet", "pass phrase of work")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 0);
    EXPECT_EQ(State(), VdStatus_Disconnected);

    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_Release)(), 1);
    EXPECT_EQ(connectWps(PskCredential("HomeNet", "pass phrase of home")), 0)
        << "a credential the supplicant cannot take is not reported joined";
    DeleteRegTree(AdapterKeyPath("0007", "WscProfile"));
}

TEST_F(ParmisEndToEndTest, WepAndOpenNetworksNeedNoSupplicant)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_EQ(Start(), 1);
    AddNetworks();

    VdProfile wep = StationProfile("WepNet", VD_AUTH_OPEN, VD_CIPHER_WEP);
    strcpy(wep.WEPKey[0].Key, "vdk42");
    wep.WEPKey[0].KeyType = 1;
    wep.WEPKeyUse = 1;
    EXPECT_EQ(Connect(wep), 1);
    EXPECT_EQ(State(), VdStatus_Connected);

    EXPECT_EQ(Connect(StationProfile("OpenNet", VD_AUTH_OPEN, VD_CIPHER_NONE)), 1);
    EXPECT_EQ(State(), VdStatus_Connected);
    EXPECT_EQ(parmis.Calls(), "VdSupplicantExit,VdSupplicantInit") << "the supplicant was not configured";
}

TEST_F(ParmisEndToEndTest, WithoutParmisOnlyOpenNetworksConnect)
{
    ASSERT_TRUE(Install(false).Ready());
    ASSERT_EQ(Start(), NIVR_ERROR_SUPPLICANT_UNAVAILABLE);
    AddNetworks();
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWpaCapable)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StartDiagTest)(), 0);

    EXPECT_EQ(Connect(StationProfile("OpenNet", VD_AUTH_OPEN, VD_CIPHER_NONE)), 1);
    EXPECT_EQ(State(), VdStatus_Connected);

    world.Control().ClearLog();
    EXPECT_EQ(Connect(PeapProfile("right")), 0);
    EXPECT_EQ(SsidSets(), 0) << "the driver is not told to connect";
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StopAuth)(), 0);
}

TEST_F(ParmisEndToEndTest, SupplicantNotReadyAndReleased)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    parmis.SetInitAnswer(0);
    ASSERT_EQ(Start(), NIVR_ERROR_SUPPLICANT_UNAVAILABLE);
    EXPECT_EQ(Connect(PeapProfile("right")), 0);

    parmis.SetInitAnswer(7);  // any non-zero answer is ready
    ASSERT_EQ(SelectStandardAdapter(*lib, "0007", nullptr, OnSupplicantEvent, &g_events), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWpaCapable)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StartDiagTest)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StopDiagTest)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StopAuth)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_Release)(), 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWpaCapable)(), 0) << "released whatever the ready value was";
    EXPECT_EQ(Connect(PeapProfile("right")), 0);
    EXPECT_EQ(parmis.Calls(),
              "VdSupplicantExit,VdSupplicantInit,VdSupplicantExit,VdSupplicantInit,VdStartDiagTest,"
              "VdStopDiagTest,VdSupplicantStopPAE,VdSupplicantExit");
}

// An export that another thread of the host runs while this one goes on.
class Lasting {
public:
    explicit Lasting(std::function<int()> call) : m_call(std::move(call))
    {
        m_thread = CreateThread(nullptr, 0, &Lasting::Run, this, 0, nullptr);
    }
    ~Lasting() { Join(); }
    Lasting(const Lasting&) = delete;
    Lasting& operator=(const Lasting&) = delete;

    bool Started() const { return m_thread != nullptr; }
    // Waits for the export's answer (a generous bound); -100 when it did not come.
    int Join()
    {
        if (m_thread) {
            if (WaitForSingleObject(m_thread, 60000) != WAIT_OBJECT_0)
                return -100;
            CloseHandle(m_thread);
            m_thread = nullptr;
        }
        return m_result;
    }

private:
    static DWORD WINAPI Run(void* self)
    {
        auto* lasting = static_cast<Lasting*>(self);
        InterlockedExchange(&lasting->m_result, lasting->m_call());
        return 0;
    }

    std::function<int()> m_call;
    HANDLE m_thread = nullptr;
    volatile LONG m_result = -100;
};

// Another thread's export lasts inside the supplicant (handing it a profile,
// or stopping it) while this thread releases the engine, ends it, or ends it
// and makes and selects the next one. The profile the supplicant reads is
// the whole one (or the export answers its failure), and each end ends the
// supplicant once: the last hold of the ended engine, which goes after the
// next engine started its supplicant, leaves that supplicant running.
TEST_F(ParmisEndToEndTest, AnEndBesideALastingExportLeavesTheProfileAndEndsTheSupplicantOnce)
{
    enum class End { Release, DeInitial, Restart };
    const struct {
        const char* what;
        const char* entry;  // where the other thread's export lasts
        End end;
        const char* calls;  // the supplicant's calls from the lasting one on
    } cases[] = {
        {"profile, NIVR_Release", "VdSupplicantConfig", End::Release, "VdSupplicantConfig,VdSupplicantExit"},
        {"profile, NIVR_DeInitial", "VdSupplicantConfig", End::DeInitial, "VdSupplicantConfig,VdSupplicantExit"},
        {"profile, restart", "VdSupplicantConfig", End::Restart,
         "VdSupplicantConfig,VdSupplicantExit,VdSupplicantExit,VdSupplicantInit"},
        {"stop, restart", "VdSupplicantStopPAE", End::Restart,
         "VdSupplicantStopPAE,VdSupplicantExit,VdSupplicantExit,VdSupplicantInit"},
    };
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    LoadNivex("[Settings]\r\nDebugMode=0\r\n");
    const NivexLibrary& nivex = *lib;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, NIVEX_EXPORT(nivex, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        ASSERT_EQ(1, SelectStandardAdapter(nivex, "0007", &usb, OnSupplicantEvent, &g_events));
        const bool profile = strcmp(c.entry, "VdSupplicantConfig") == 0;
        const std::string before = parmis.Calls();
        parmis.HoldNext(c.entry);
        Lasting lasting([&]() -> int {
            if (!profile)
                return NIVEX_EXPORT(nivex, NIVR_StopAuth)();
            VdProfile p = PeapProfile("right");
            return NIVEX_EXPORT(nivex, NIVR_SetWLANProfile)(&p);
        });
        ASSERT_TRUE(lasting.Started());
        if (!parmis.WaitHeld()) {
            parmis.LetGo();
            FAIL() << "the export never reached the supplicant";
        }
        if (c.end == End::Release) {
            EXPECT_EQ(1, NIVEX_EXPORT(nivex, NIVR_Release)());
        } else {
            NIVEX_EXPORT(nivex, NIVR_DeInitial)();
        }
        if (c.end == End::Restart) {
            EXPECT_EQ(1, NIVEX_EXPORT(nivex, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
            EXPECT_EQ(1, SelectStandardAdapter(nivex, "0007", &usb, OnSupplicantEvent, &g_events));
        }
        parmis.LetGo();
        const int answer = lasting.Join();
        if (profile) {
            parmis.WaitExchange();
            VsProfile vs;
            uint32_t size = 0;
            if (answer == 1) {
                ASSERT_TRUE(parmis.LastProfile(&vs, &size));
                const VsDot1XInfo& d = vs.infoSecurity.Dot1XInfo;
                EXPECT_EQ("CorpNet", std::string(reinterpret_cast<const char*>(vs.SSID.Ssid),
                                                 vs.SSID.SsidLength <= 32 ? vs.SSID.SsidLength : 0));
                EXPECT_EQ("CORP\\alice", std::string(d.ID, d.IDLen <= sizeof d.ID ? d.IDLen : 0));
                EXPECT_EQ("right", std::string(d.Password, d.PasswordLen <= sizeof d.Password ? d.PasswordLen : 0));
                EXPECT_EQ(kEapPeap, d.EapMethod);
            } else {
                EXPECT_EQ(0, answer) << "neither the whole profile nor a failure";
            }
        } else {
            EXPECT_EQ(1, answer);
        }
        const std::string after = parmis.Calls();
        ASSERT_EQ(before, after.substr(0, before.size()));
        EXPECT_EQ(c.calls, after.substr(before.size() + (before.empty() ? 0 : 1)));
        if (c.end == End::Restart) {
            // The next engine's supplicant still reports through the host's callback.
            g_events.Clear();
            EXPECT_EQ(1, parmis.RaiseEvent(PARMIS_EVENT_NOT_CONNECTED, nullptr, nullptr));
            EXPECT_EQ(std::vector<uint32_t>{PARMIS_EVENT_NOT_CONNECTED}, g_events.Events());
            EXPECT_EQ(1, NIVEX_EXPORT(nivex, NIVR_IsWpaCapable)());
        }
        NIVEX_EXPORT(nivex, NIVR_DeInitial)();
    }
}

TEST_F(ParmisEndToEndTest, CallbackAnswersTheSupplicantsRequests)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_EQ(Start(), 1);
    char reply[256] = {};
    ASSERT_EQ(parmis.RaiseEvent(0x1700 | 23, "C:\\pac\\alice.pac", reply), 1);
    EXPECT_STREQ(reply, "C:\\pac\\alice.pac");
    EXPECT_EQ(g_events.Events(), std::vector<uint32_t>{23});
}

// The host answers the supplicant's PAC requests from the supplicant's
// thread, as the client utility does: code 23 asks for the stored PAC file,
// code 2 brings a provisioned PAC to be saved.
const NivexLibrary* g_pacLib;
char g_pacPath[256];

void __cdecl OnPacEvent(uint32_t eventType, const void* data, void* reply)
{
    if ((eventType & 0xFF) == 23) {
        NIVEX_EXPORT(*g_pacLib, NIVR_FastPacLoad)(g_pacPath, sizeof g_pacPath, "CORP\\alice", 1);
        strcpy(static_cast<char*>(reply), g_pacPath);
    } else if ((eventType & 0xFF) == 2) {
        NIVEX_EXPORT(*g_pacLib, NIVR_FastPacSave)(static_cast<const VdPacRecord*>(data), g_pacPath, "alice");
    }
}

TEST_F(ParmisEndToEndTest, PacFilesFromTheSupplicantsThread)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    LoadNivex("[Settings]\r\n");
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
    ASSERT_EQ(SelectStandardAdapter(*lib, "0007", nullptr, OnPacEvent, nullptr), 1);
    g_pacLib = lib.get();
    strcpy(g_pacPath, "stale");

    char reply[256] = "untouched";
    ASSERT_EQ(parmis.RaiseEvent(23, nullptr, reply), 1);
    EXPECT_STREQ(reply, "") << "no stored PAC: the supplicant provisions one";

    VdPacRecord pac;
    memset(&pac, 0, sizeof pac);
    pac.AidLen = 4;
    pac.IidLen = 5;
    pac.KeyLen = 32;
    pac.OpaqueLen = 8;
    memcpy(pac.Data, "AID1alice", 9);
    ASSERT_EQ(parmis.RaiseEvent(2, &pac, reply), 1);
    const std::string saved = g_pacPath;
    EXPECT_NE(saved.find("alice.1.pac"), std::string::npos) << saved;
    EXPECT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(saved.c_str());

    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                      "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\0007", 0,
                      KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        for (const char* value : {"PACFileList", "PACFilePath", "UsePAC", "PacAidLen", "PacIidLen", "PacKeyLen",
                                  "PacOpaqueLen", "PacData"})
            RegDeleteValueA(key, value);
        RegCloseKey(key);
    }
}

TEST_F(ParmisEndToEndTest, SingleSignOnKeepsTheSupplicantAway)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek";
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    char old[129] = {};
    DWORD oldLength = sizeof old - 1;
    const bool hadOld = RegQueryValueExA(h, "SSODllUsed", nullptr, nullptr, reinterpret_cast<BYTE*>(old),
                                         &oldLength) == ERROR_SUCCESS;
    RegSetValueExA(h, "SSODllUsed", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
    EXPECT_EQ(Start(), NIVR_ERROR_SUPPLICANT_UNAVAILABLE);
    EXPECT_EQ(parmis.Calls(), "") << "the supplicant is not touched";
    if (hadOld)
        RegSetValueExA(h, "SSODllUsed", 0, REG_SZ, reinterpret_cast<const BYTE*>(old), oldLength);
    else
        RegDeleteValueA(h, "SSODllUsed");
    RegCloseKey(h);
}

// Waits for a condition, checking it now and then, within a generous bound.
template <typename Done>
bool WaitUntil(Done done)
{
    for (int i = 0; i < 6000; ++i) {
        if (done())
            return true;
        Sleep(20);
    }
    return done();
}

// The exceptions that any thread meets at addresses inside a module's image,
// seen before the thread's own handlers (which might swallow them). A thread
// that faults there, returning into an image that is gone, ends at once, so
// that the program lives on to report it.
class ImageFaults {
public:
    explicit ImageFaults(HMODULE module)
    {
        const auto* base = reinterpret_cast<const unsigned char*>(module);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        s_begin = reinterpret_cast<uintptr_t>(base);
        s_end = s_begin + nt->OptionalHeader.SizeOfImage;
        InterlockedExchange(&s_count, 0);
        m_handler = AddVectoredExceptionHandler(1, &ImageFaults::Handler);
    }
    ~ImageFaults()
    {
        if (m_handler)
            RemoveVectoredExceptionHandler(m_handler);
    }
    ImageFaults(const ImageFaults&) = delete;
    ImageFaults& operator=(const ImageFaults&) = delete;

    bool Watching() const { return m_handler != nullptr; }
    LONG Count() const { return InterlockedCompareExchange(&s_count, 0, 0); }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const uintptr_t at = reinterpret_cast<uintptr_t>(info->ExceptionRecord->ExceptionAddress);
        if (at < s_begin || at >= s_end)
            return EXCEPTION_CONTINUE_SEARCH;
        InterlockedIncrement(&s_count);
        if (info->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
            return EXCEPTION_CONTINUE_SEARCH;
        // The thread goes on in ExitThread(0), on its own stack.
        CONTEXT* c = info->ContextRecord;
#if defined(_WIN64)
        c->Rsp = (c->Rsp & ~static_cast<DWORD64>(15)) - 72;
        c->Rcx = 0;
        c->Rip = reinterpret_cast<DWORD64>(&ExitThread);
#else
        c->Esp = (c->Esp & ~static_cast<DWORD>(3)) - 64;
        reinterpret_cast<DWORD*>(c->Esp)[0] = 0;
        reinterpret_cast<DWORD*>(c->Esp)[1] = 0;
        c->Eip = reinterpret_cast<DWORD>(&ExitThread);
#endif
        return EXCEPTION_CONTINUE_EXECUTION;
    }

    static uintptr_t s_begin;
    static uintptr_t s_end;
    static volatile LONG s_count;
    void* m_handler = nullptr;
};

uintptr_t ImageFaults::s_begin;
uintptr_t ImageFaults::s_end;
volatile LONG ImageFaults::s_count;

// The host's callback stops the supplicant from the supplicant's thread: an
// export that lasts inside the supplicant while the test wants.
const NivexLibrary* g_stopLib;
volatile LONG g_stopAnswer;
volatile LONG g_stopsDone;

void __cdecl OnEventStopAuth(uint32_t, const void*, void*)
{
    InterlockedExchange(&g_stopAnswer, NIVEX_EXPORT(*g_stopLib, NIVR_StopAuth)());
    InterlockedIncrement(&g_stopsDone);
}

// The host's thread ends the engine while a callback of the supplicant runs
// an export that lasts, Nivex being the only holder of Parmis.dll: the
// export's hold is the engine's last. The supplicant's library goes once its
// thread has left it, never under it, and with the engine.
TEST_F(ParmisEndToEndTest, AnEndBesideALastingCallbackFreesTheSupplicantOnceItsThreadLeftIt)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    LoadNivex("[Settings]\r\nDebugMode=0\r\n");
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb, OnEventStopAuth, nullptr));
    g_stopLib = lib.get();
    InterlockedExchange(&g_stopAnswer, -1);
    InterlockedExchange(&g_stopsDone, 0);

    ImageFaults faults(parmis.Module());
    ASSERT_TRUE(faults.Watching());
    HANDLE letGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(letGo, nullptr);
    parmis.HoldNextUntil("VdSupplicantStopPAE", letGo);
    const auto raise = parmis.Get<ParmisSimRaiseEventDetachedFn>("ParmisSim_RaiseEventDetached");
    const auto waitHeld = parmis.Get<ParmisSimWaitHeldFn>("ParmisSim_WaitHeld");
    const std::string path = InstalledParmis::Path();
    parmis.LetGoOfModule();  // Nivex holds it alone now
    ASSERT_NE(GetModuleHandleA(path.c_str()), nullptr);

    ASSERT_EQ(1, raise(PARMIS_EVENT_NOT_CONNECTED));
    const bool held = waitHeld(60000) == 1;
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    SetEvent(letGo);
    ASSERT_TRUE(held) << "the callback's export never reached the supplicant";

    EXPECT_TRUE(WaitUntil([] { return InterlockedCompareExchange(&g_stopsDone, 0, 0) == 1; }));
    EXPECT_EQ(1, InterlockedCompareExchange(&g_stopAnswer, 0, 0));
    EXPECT_TRUE(WaitUntil([&] { return GetModuleHandleA(path.c_str()) == nullptr; }))
        << "Parmis.dll (and the engine that holds it) was left loaded";
    EXPECT_EQ(0, faults.Count()) << "a thread ran into Parmis.dll once it was gone";
    CloseHandle(letGo);
}

// The host's callback ends the engine, or ends it and starts it again, on the
// supplicant's own thread.
enum class InCallback { End, Restart };
InCallback g_inCallback;
volatile LONG g_callbackDone;

void __cdecl OnEventEndEngine(uint32_t, const void*, void*)
{
    NIVEX_EXPORT(*g_stopLib, NIVR_DeInitial)();
    if (g_inCallback == InCallback::Restart)
        NIVEX_EXPORT(*g_stopLib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr);
    InterlockedIncrement(&g_callbackDone);
}

// A callback of the supplicant that ends or restarts the engine returns (the
// end waits for nothing of its own thread), every export then meets a live
// engine or none, and the supplicant's library goes with the engine once its
// thread has left it, never under it.
TEST_F(ParmisEndToEndTest, ACallbackMayEndOrRestartTheEngine)
{
    for (InCallback what : {InCallback::End, InCallback::Restart}) {
        SCOPED_TRACE(what == InCallback::End ? "end" : "restart");
        InstalledParmis& parmis = Install(true);
        ASSERT_TRUE(parmis.Ready());
        LoadNivex("[Settings]\r\nDebugMode=0\r\n");
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb, OnEventEndEngine, nullptr));
        g_stopLib = lib.get();
        g_inCallback = what;
        InterlockedExchange(&g_callbackDone, 0);

        ImageFaults faults(parmis.Module());
        ASSERT_TRUE(faults.Watching());
        const auto raise = parmis.Get<ParmisSimRaiseEventDetachedFn>("ParmisSim_RaiseEventDetached");
        const std::string path = InstalledParmis::Path();
        parmis.LetGoOfModule();  // Nivex holds it alone now

        ASSERT_EQ(1, raise(PARMIS_EVENT_NOT_CONNECTED));
        EXPECT_TRUE(WaitUntil([] { return InterlockedCompareExchange(&g_callbackDone, 0, 0) == 1; }))
            << "the callback's end never returned";
        // An ended engine, or a restarted one with no adapter chosen: the
        // export's guard answers.
        EXPECT_NE(1, NIVEX_EXPORT(*lib, NIVR_IsWpaCapable)());
        NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        EXPECT_TRUE(WaitUntil([&] { return GetModuleHandleA(path.c_str()) == nullptr; }))
            << "Parmis.dll (and the engine that holds it) was left loaded";
        EXPECT_EQ(0, faults.Count()) << "a thread ran into Parmis.dll once it was gone";
        lib.reset();
        installed.reset();
    }
}

// A release wipes the supplicant profile: a host that releases and unloads
// the library without ending the engine leaves no secret in its memory.
TEST_F(ParmisEndToEndTest, ReleaseLeavesNoSecretInTheSupplicantProfile)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_TRUE(parmis.AddNetwork(EapNetwork("CorpNet", kEapPeap, "CORP\\alice", "right-one")));
    ASSERT_EQ(Start(), 1);
    AddNetworks();
    ASSERT_EQ(Connect(PeapProfile("right-one")), 1);
    EXPECT_EQ(parmis.WaitExchange(), 1);
    const auto* buffer = static_cast<const unsigned char*>(parmis.LastProfileAddress());
    ASSERT_NE(buffer, nullptr);

    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Release)());
    lib.reset();  // unloaded without NIVR_DeInitial: the engine's memory stays
    EXPECT_TRUE(WaitUntil([] { return GetModuleHandleA("Nivex.dll") == nullptr; }))
        << "the library kept a hold on itself after the supplicant ended";

    size_t nonZero = 0;
    for (size_t i = 0; i < kVsProfileSize; ++i)
        nonZero += buffer[i] != 0;
    EXPECT_EQ(nonZero, 0u) << "the profile buffer kept what it held";
    // The engine left behind still holds the stand-in: it goes with the
    // test's own hold, so that the next test can put it in place anew.
    FreeLibrary(parmis.Module());
}

// A thread of the supplicant just back in its library from the host's
// callback, stopped there, while the host's thread ends the engine, Nivex
// being the only holder of Parmis.dll: the library stays while that thread
// lives and goes once it has ended.
TEST_F(ParmisEndToEndTest, AThreadJustBackFromACallbackKeepsTheSupplicantUntilItEnds)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    LoadNivex("[Settings]\r\nDebugMode=0\r\n");
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb, OnSupplicantEvent, &g_events));

    ImageFaults faults(parmis.Module());
    ASSERT_TRUE(faults.Watching());
    HANDLE returned = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE letGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(returned && letGo);
    const auto raise = parmis.Get<ParmisSimRaiseEventDetachedHeldFn>("ParmisSim_RaiseEventDetachedHeld");
    const std::string path = InstalledParmis::Path();
    parmis.LetGoOfModule();  // Nivex holds it alone now

    ASSERT_EQ(1, raise(PARMIS_EVENT_NOT_CONNECTED, returned, letGo));
    const bool back = WaitForSingleObject(returned, 60000) == WAIT_OBJECT_0;
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    const bool stayed = GetModuleHandleA(path.c_str()) != nullptr;
    SetEvent(letGo);
    ASSERT_TRUE(back) << "the host's callback never returned";
    EXPECT_TRUE(stayed) << "Parmis.dll went while a thread of its own was back inside it";
    EXPECT_TRUE(WaitUntil([&] { return GetModuleHandleA(path.c_str()) == nullptr; }))
        << "Parmis.dll (and the engine that holds it) was left loaded once the thread had ended";
    EXPECT_EQ(0, faults.Count()) << "a thread ran into Parmis.dll once it was gone";
    CloseHandle(returned);
    CloseHandle(letGo);
}

// The host's callback connects, on the thread of the supplicant's running
// exchange, while the host's thread connects too and the supplicant's
// configuration waits for that exchange.
struct CallbackConnect {
    const NivexLibrary* lib;
    HANDLE inCallback;
    HANDLE proceed;
    HANDLE connected;
    volatile LONG once;
    volatile LONG answer;
};
CallbackConnect g_callbackConnect;

void __cdecl OnEventConnect(uint32_t eventType, const void*, void*)
{
    CallbackConnect& c = g_callbackConnect;
    if ((eventType & 0xFF) != PARMIS_EVENT_STARTING || InterlockedExchange(&c.once, 1) != 0)
        return;
    SetEvent(c.inCallback);
    WaitForSingleObject(c.proceed, 60000);
    VdProfile p = PskProfile("home-secret");
    InterlockedExchange(&c.answer, NIVEX_EXPORT(*c.lib, NIVR_SetWLANProfile)(&p));
    SetEvent(c.connected);
}

DWORD WINAPI HostConnects(void* lib)
{
    VdProfile p = PskProfile("home-secret");
    return static_cast<DWORD>(NIVEX_EXPORT(*static_cast<const NivexLibrary*>(lib), NIVR_SetWLANProfile)(&p));
}

TEST_F(ParmisEndToEndTest, ACallbackAndTheHostConnectingTogetherBothReturn)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    ASSERT_TRUE(parmis.AddNetwork(PskNetwork("HomeNet", "home-secret")));
    LoadNivex("[Settings]\r\nDebugMode=0\r\n");
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
    index = world.Index(0);
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb, OnEventConnect, nullptr));
    AddNetworks();
    CallbackConnect& c = g_callbackConnect;
    c.lib = lib.get();
    c.inCallback = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c.proceed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    c.connected = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE letGo = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(c.inCallback && c.proceed && c.connected && letGo);
    InterlockedExchange(&c.once, 0);
    InterlockedExchange(&c.answer, -1);

    // The first exchange's thread waits in the host's callback.
    ASSERT_EQ(1, Connect(PskProfile("home-secret")));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(c.inCallback, 60000)) << "the exchange never called back";
    // The host's thread connects: the supplicant takes its configuration
    // and, let go, waits for that exchange.
    parmis.HoldNextUntil("VdSupplicantConfig", letGo);
    HANDLE host = CreateThread(nullptr, 0, HostConnects, lib.get(), 0, nullptr);
    ASSERT_NE(host, nullptr);
    const bool held = parmis.WaitHeld(60000);
    SetEvent(c.proceed);
    SetEvent(letGo);
    EXPECT_TRUE(held) << "the host's connect never reached the supplicant";

    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(c.connected, 60000)) << "the callback's connect never returned";
    EXPECT_EQ(1, InterlockedCompareExchange(&c.answer, 0, 0));
    const bool hostReturned = WaitForSingleObject(host, 60000) == WAIT_OBJECT_0;
    EXPECT_TRUE(hostReturned) << "the host's connect never returned";
    DWORD hostAnswer = 0;
    if (hostReturned && GetExitCodeThread(host, &hostAnswer)) {
        EXPECT_EQ(1u, hostAnswer);
    }
    EXPECT_EQ(parmis.WaitExchange(60000), 1) << "the last connect was not authenticated";
    CloseHandle(host);
    CloseHandle(letGo);
    CloseHandle(c.inCallback);
    CloseHandle(c.proceed);
    CloseHandle(c.connected);
}

// With no callback of the supplicant ever run, the end lets the library's
// hold on itself go at once: the host's FreeLibrary then unloads it, and a
// later load starts afresh.
TEST_F(ParmisEndToEndTest, AnEndWithNoCallbackLetsTheHostUnloadTheLibraryAtOnce)
{
    InstalledParmis& parmis = Install(true);
    ASSERT_TRUE(parmis.Ready());
    g_events.Clear();
    LoadNivex("[Settings]\r\nDebugMode=0\r\n");
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
    ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &usb, OnSupplicantEvent, &g_events));
    EXPECT_TRUE(g_events.Events().empty());
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    lib.reset();
    EXPECT_EQ(GetModuleHandleA((ExeDir() + "Nivex.dll").c_str()), nullptr)
        << "the library stayed loaded after the host let it go";
}

}  // namespace
