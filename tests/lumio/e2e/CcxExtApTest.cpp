// The CCX page and the extended access point end to end: Lumio's main
// dialog in-process over the Nivex.dll built here and the simulated
// adapter. As Windows XP (the driver path, the stand-in supplicant in the
// system folder): APPLY on the CCX page stores "CCX2Control" in the
// adapter's key and sends the word to the adapter; the diagnostic test
// starts, its results reach the authentication log, and it stops. As
// Windows 7 (the simulated Native Wi-Fi service): the extended access-point
// page starts the hosted network with the typed SSID, key and channel, its
// station panel lists the service's three stations, and a 64-character key
// with a character that is no hexadecimal digit is refused.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/AdapterKey.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/resources/CcxExtApIds.h"
#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/panels/ExtAPMACTableDlg.h"
#include "lumio/language/LanguageTable.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/main/MainPanels.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/pages/PageExtAPDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/resources/PageIds.h"
#include "sim/parmis/ParmisScript.h"
#include "tests/support/SimWlan.h"
#include "tests/support/SimWorld.h"
#include "lumio/events/StatusCallback.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

constexpr unsigned kCcxInfo = 0x0D71011E;        // the CCX information word, its set form as sent
constexpr unsigned kHostedChannel = 0xFF8C0006;  // the hosted network's channel
constexpr unsigned kSetBit = 0x00800000;

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

class CcxExtApE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        // The USB adapter alone, of the family that has the whole CCX page.
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        if (RunningVistaOrLater()) {
            wlan.reset(new SimWlan);
            ASSERT_TRUE(wlan->Loaded()) << "the simulated wlanapi.dll is not in the system folder";
            usb = wlan->AddStandardInterface(world, 0);
        } else {
            parmisPath = SystemFolder() + "Parmis.dll";
            ASSERT_TRUE(CopyFileA(WindowsPath(PARMIS_UNIX_PATH).c_str(), parmisPath.c_str(), FALSE));
            parmis = LoadLibraryA(parmisPath.c_str());
            ASSERT_NE(nullptr, parmis);
            reinterpret_cast<ParmisSimResetFn>(reinterpret_cast<void*>(GetProcAddress(parmis, "ParmisSim_Reset")))();
        }
        ASSERT_TRUE(g_WlanApi.LoadApi((ExeDir() + "Nivex.dll").c_str()));
        ASSERT_EQ(1, g_WlanApi.NIVR_Initial(NIVR_CALLER_TAG, nullptr));
        NivexLibrary lib;
        const int selected =
            SelectStandardAdapter(lib, world.Adapters()[0].instance.c_str(), &g_WlanApi.m_CurrentAdapter,
                                  NivexStatusCallback);
        ASSERT_EQ(1, selected);
        g_LangTable.Load();
        ASSERT_TRUE(CreateMainDialog(owner, dlg));
        SetAuthLogWindow(dlg->AuthStatusPanel());
        if (CAuthenStatusDlg* log = dlg->PanelOf<CAuthenStatusDlg>())
            log->m_pfnPause = nullptr;
        world.Control().ClearLog();
    }

    void TearDown() override
    {
        SetAuthLogWindow(nullptr);
        if (g_WlanApi.NIVR_DeleteProfile && !RunningVistaOrLater())
            g_WlanApi.NIVR_DeleteProfile("Office", 0);
        DestroyMainDialog(dlg, owner);
        if (g_WlanApi.NIVR_DeInitial)
            g_WlanApi.NIVR_DeInitial();
        g_WlanApi.Release();
        memset(&g_WlanApi.m_CurrentAdapter, 0, sizeof g_WlanApi.m_CurrentAdapter);
        wlan.reset();
        if (parmis)
            FreeLibrary(parmis);
        if (!parmisPath.empty())
            DeleteFileA(parmisPath.c_str());
        const std::string key = AdapterKeyPath(world.Adapters()[0].instance);
        for (const char* name : {"CCX2Control", "ExtAPSSID", "ExtAPChannel", "ExtAPMaxNumOfClient", "ExtAPPskLen",
                                 "ExtAPPsk", "CurProfile"})
            DeleteRegValue(key, name);
    }

    void ShowPage(int code) { ::SendMessageA(dlg->PageButton(code)->m_hWnd, BM_CLICK, 0, 0); }
    static void Click(CWnd* window, int id) { ::SendMessageA(::GetDlgItem(window->m_hWnd, id), BM_CLICK, 0, 0); }
    static void SetText(CWnd* window, int id, const std::string& text)
    {
        ::SetDlgItemTextA(window->m_hWnd, id, text.c_str());
    }
    static bool Visible(CWnd* w) { return w && w->m_hWnd && (w->GetStyle() & WS_VISIBLE) != 0; }
    static std::string Text(CWnd* window, int id)
    {
        char text[256] = {};
        ::GetDlgItemTextA(window->m_hWnd, id, text, sizeof text);
        return text;
    }
    // Pumps this thread's messages for a while, or until the test holds.
    template <typename Test>
    static bool Eventually(Test test, DWORD ms = 5000)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            if (test())
                return true;
            if (GetTickCount() - start > ms)
                return false;
            Sleep(20);
        }
    }
    std::vector<std::string> LogTexts()
    {
        std::vector<std::string> texts;
        const CAuthenStatusDlg* log = dlg->PanelOf<CAuthenStatusDlg>();
        for (size_t i = 0; log && log->Lines().At(i); ++i)
            texts.push_back(log->Lines().At(i)->text);
        return texts;
    }
    bool Logged(const std::string& text)
    {
        for (const std::string& t : LogTexts())
            if (t == text)
                return true;
        return false;
    }
    // The sets of this identifier the adapter received since the log was cleared.
    std::vector<NivexSimLogEntry> Sets(unsigned oid)
    {
        std::vector<NivexSimLogEntry> sets;
        for (const NivexSimLogEntry& e : world.Log())
            if (e.IsSet && (e.Oid & ~kSetBit) == (oid & ~kSetBit) && static_cast<int>(e.Adapter) == index)
                sets.push_back(e);
        return sets;
    }
    std::string ParmisCalls()
    {
        char calls[1024] = "";
        reinterpret_cast<ParmisSimCallsFn>(reinterpret_cast<void*>(GetProcAddress(parmis, "ParmisSim_Calls")))(calls,
                                                                                                    sizeof calls);
        return calls;
    }

    SimWorld world;
    std::unique_ptr<SimWlan> wlan;
    GUID usb = {};
    int index = 0;
    std::string parmisPath;
    HMODULE parmis = nullptr;
    CWnd owner;
    CLumio2008Dlg* dlg = nullptr;
};

}  // namespace

TEST_F(CcxExtApE2e, CcxApplyStoresAndSendsTheWordAndTheDiagnosticTestRunsThroughTheLog)
{
    if (RunningVistaOrLater())
        GTEST_SKIP() << "the driver path with the supplicant";
    CPageCCXConfigDlg& ccx = *dlg->PageOf<CPageCCXConfigDlg>();
    ShowPage(PAGE_CCX);
    // CCX on (radio and non-serving measurement come with it), CCKM, 120 ms.
    Click(&ccx, IDC_CCX_ON);
    Click(&ccx, IDC_CCX_CCKM);
    SetText(&ccx, IDC_CCX_LIMIT, "120");
    Click(&ccx, IDC_CCX_APPLY);
    std::string stored;
    HKEY key = nullptr;
    DWORD word = 0, type = 0, size = sizeof word;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, AdapterKeyPath(world.Adapters()[0].instance).c_str(),
                                           0, KEY_READ, &key));
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "CCX2Control", nullptr, &type, reinterpret_cast<BYTE*>(&word), &size));
    RegCloseKey(key);
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(0x0Fu, word & 0xFFu);
    EXPECT_EQ(120u, (word >> 16) & 0x3FFu);
    // Without an active profile the adapter may roam: the word goes as stored.
    const std::vector<NivexSimLogEntry> sets = Sets(kCcxInfo);
    ASSERT_FALSE(sets.empty());
    uint32_t sent = 0;
    memcpy(&sent, sets.back().Data, sizeof sent);
    EXPECT_EQ(word, sent);

    // A diagnostic-capable profile made in the profile editor: open, no
    // encryption, its diagnostic box checked.
    ShowPage(PAGE_PROFILE);
    CPageProfileDlg& profiles = *dlg->PageOf<CPageProfileDlg>();
    CProfileEditorDlg& editor = *dlg->PanelOf<CProfileEditorDlg>();
    Click(&profiles, IDC_PROF_ADD);
    ASSERT_TRUE(Visible(&editor));
    SetText(&editor.m_tabSystem, IDC_SYS_NAME, "Office");
    SetText(&editor.m_tabSystem, IDC_SYS_SSID, "CorpNet");
    Click(&editor.m_tabSystem, IDC_SYS_DIAGNOSTIC);
    std::vector<std::string> refusals = AnswerMessageBoxes([&] { Click(&editor, IDC_PANEL_OK); });
    EXPECT_TRUE(refusals.empty()) << ::testing::PrintToString(refusals);
    VdProfile profile = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadProfileData(&profile, "Office"));
    EXPECT_EQ(1u, profile.UseDiagnostic);
    EXPECT_EQ(static_cast<uint32_t>(VD_AUTH_OPEN), profile.AuthMode);
    SecureZeroMemory(&profile, sizeof profile);

    // The diagnostic test of that profile: started, the supplicant's
    // results in the log, then stopped from the log's Cancel.
    ShowPage(PAGE_CCX);
    ccx.FillProfileSelector();
    HWND selector = ::GetDlgItem(ccx.m_hWnd, IDC_CCX_PROFILE);
    ASSERT_NE(CB_ERR, ::SendMessageA(selector, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("Office")));
    ccx.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CCX_PROFILE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(selector));
    EXPECT_EQ("YES", Text(&ccx, IDC_CCX_CAPABLE));
    g_bAutoReconnect = 1;
    Click(&ccx, IDC_CCX_CONNECT);
    EXPECT_TRUE(ccx.DiagnosticRunning());
    EXPECT_EQ(0, g_bAutoReconnect);
    EXPECT_TRUE(Visible(dlg->PanelOf<CAuthenStatusDlg>()));
    EXPECT_TRUE(Eventually([&] { return Logged("[DiagServ]Test complete."); }))
        << ::testing::PrintToString(LogTexts());
    const std::vector<std::string> log = LogTexts();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ("Test Started", log[0]);
    EXPECT_EQ("[DiagServ]Beginning association test.", log[1]);
    EXPECT_EQ("[DiagServ]Test passed.", log[2]);
    dlg->SendMessage(WM_VD_AUTH_STATUS, 0, 2);
    EXPECT_FALSE(ccx.DiagnosticRunning());
    EXPECT_EQ(1, g_bAutoReconnect);
    const std::string calls = ParmisCalls();
    EXPECT_NE(std::string::npos, calls.find("VdStartDiagTest,VdStopDiagTest")) << calls;
}

TEST_F(CcxExtApE2e, ExtApStartsTheHostedNetworkAndListsItsStations)
{
    if (!RunningVistaOrLater())
        GTEST_SKIP() << "the hosted network of Windows 7";
    const wlan::WLAN_HOSTED_NETWORK_PEER_STATE peers[3] = {
        {{0x00, 0x1B, 0x77, 0x41, 0x0A, 0x01}, wlan::kHostedPeerAuthenticated},
        {{0x00, 0x21, 0x6A, 0x55, 0x3C, 0x02}, wlan::kHostedPeerAuthenticated},
        {{0x00, 0x24, 0xD7, 0x8E, 0x19, 0x03}, wlan::kHostedPeerInvalid},
    };
    wlan->Get<PfnSimWlanSetHostedPeers>("SimWlanSetHostedPeers")(peers, 3);
    const PfnSimWlanHostedState state = wlan->Get<PfnSimWlanHostedState>("SimWlanHostedState");
    CPageExtAPDlg& page = *dlg->PageOf<CPageExtAPDlg>();
    ShowPage(PAGE_EXTAP);
    CExtAPMACTableDlg& panel = *dlg->PanelOf<CExtAPMACTableDlg>();
    EXPECT_TRUE(Visible(&panel));

    // A 64-character key with a character that is no hexadecimal digit.
    std::string bad(64, 'a');
    bad[10] = 'x';
    SetText(&page, IDC_EXTAP_SSID, "Lumio Share");
    SetText(&page, IDC_EXTAP_KEY, bad);
    SetText(&page, IDC_EXTAP_CLIENTS, "6");
    std::vector<std::string> boxes = AnswerMessageBoxes([&] { Click(&page, IDC_EXTAP_APPLY); });
    EXPECT_EQ(std::vector<std::string>{g_LangTable[IDS_MSGPSKKEYINVALID]}, boxes);
    EXPECT_TRUE(wlan->CallsOf("WlanHostedNetworkSetProperty").empty());
    EXPECT_NE(static_cast<DWORD>(wlan::kHostedNetworkActive), state());

    // A pass phrase and the second channel offered.
    SetText(&page, IDC_EXTAP_KEY, "shared secret 7");
    ASSERT_GE(page.m_Channels.size(), 2u);
    ::SendDlgItemMessageA(page.m_hWnd, IDC_EXTAP_CHANNEL, CB_SETCURSEL, 1, 0);
    const uint32_t channel = page.m_Channels[1];
    boxes = AnswerMessageBoxes([&] { Click(&page, IDC_EXTAP_APPLY); });
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(static_cast<DWORD>(wlan::kHostedNetworkActive), state());
    const std::vector<SimWlanCallRecord> settings = wlan->CallsOf("WlanHostedNetworkSetProperty");
    ASSERT_EQ(1u, settings.size());
    EXPECT_EQ(L"4C756D696F205368617265", settings[0].Value(L"ssid"));
    EXPECT_EQ(L"6", settings[0].Value(L"peers"));
    const std::vector<SimWlanCallRecord> keys = wlan->CallsOf("WlanHostedNetworkSetSecondaryKey");
    ASSERT_EQ(1u, keys.size());
    const std::string phrase = Hex(std::string("shared secret 7", 16));
    EXPECT_EQ(std::wstring(phrase.begin(), phrase.end()), keys[0].Value(L"key"));
    EXPECT_EQ(L"1", keys[0].Value(L"passPhrase"));
    const std::vector<NivexSimLogEntry> channels = Sets(kHostedChannel);
    ASSERT_FALSE(channels.empty());
    uint32_t sentChannel = 0;
    memcpy(&sentChannel, channels.back().Data, sizeof sentChannel);
    EXPECT_EQ(channel, sentChannel);
    // Stored as typed (the key never in the clear).
    VdExtApConfig stored = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadExtAPConfig(&stored));
    EXPECT_EQ(channel, stored.Channel);
    EXPECT_EQ(6u, stored.MaxNumOfClient);
    std::string psk;
    ASSERT_TRUE(GetRegText(AdapterKeyPath(world.Adapters()[0].instance), "ExtAPPsk", &psk));
    EXPECT_EQ(std::string::npos, psk.find("shared secret"));

    // The station panel lists the three stations on its next tick.
    ASSERT_TRUE(Eventually([&] { return panel.m_listStations.GetItemCount() == 3; }, 6000));
    EXPECT_STREQ("00-1B-77-41-0A-01", panel.m_listStations.GetItemText(0, 0));
    EXPECT_STREQ("Authenticated", panel.m_listStations.GetItemText(1, 1));
    EXPECT_STREQ("Invalid", panel.m_listStations.GetItemText(2, 1));
    EXPECT_EQ("02-0C-43-48-4E-01", Text(&panel, IDC_PAGE_EDIT));
    g_WlanApi.NIVR_HostedNetworkStopUsing();
}
