// Single sign-on end to end: Lumio's hidden window on a thread of its own
// with the configuration window open, over the Nivex.dll built here and the
// simulated adapter. As Windows XP (the driver path, the stand-in supplicant
// in the system folder) a user turns single sign-on on with a LEAP profile:
// APPLY writes the logon key and, with the logon library in the system
// folder, the Winlogon hook, and connects with the profile; unchecking
// removes both and applies the active profile again. As Windows 7 the
// 802.1X page's single sign-on tab stores its three flags with the profile.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/resources/EapIds.h"
#include "lumio/eap/EapTabLayout.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSSODlg.h"
#include "sim/harness/PlayedWindows.h"
#include "sim/parmis/ParmisScript.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "tests/support/SimWorld.h"
#include "lumio/resources/SsoIds.h"
#include "tests/support/TestSupport.h"
#include "tests/lumio/e2e/UserHands.h"
#include "lumio/binding/WlanApiDll.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

const char kWinlogon[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
const char kSsoKey[] = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek";
const char kProfile[] = "Office LEAP";
const char kSsid[] = "CorpNet";

// A value of the logon keys as the logon reads it (the native view).
std::string Value(const char* keyPath, const char* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_READ | simworld::NativeRegistryView(), &key) != ERROR_SUCCESS)
        return "(absent)";
    char text[512] = {};
    DWORD size = sizeof text - 1;
    const LONG error = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return error == ERROR_SUCCESS ? std::string(text) : std::string("(absent)");
}

void SetValue(const char* keyPath, const char* name, const char* text)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS | simworld::NativeRegistryView(), nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return;
    if (text)
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
    else
        RegDeleteValueA(key, name);
    RegCloseKey(key);
}

void RemoveSsoKey()
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSsoKey);
}

class SsoE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        std::string error;
        std::vector<demoworld::DemoNetwork> networks;
        ASSERT_TRUE(demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error)) << error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        // The logon library installed single sign-on; no hook is in place.
        hadHook = Value(kWinlogon, "GinaDLL");
        SetValue(kWinlogon, "GinaDLL", nullptr);
        RemoveSsoKey();
        SetValue(kSsoKey, "SSOInstall", "1");
        library = SystemFolder() + "VandekGina.DLL";
        if (RunsAsXp()) {
            parmis = SystemFolder() + "Parmis.dll";
            ASSERT_TRUE(CopyFileA(WindowsPath(PARMIS_UNIX_PATH).c_str(), parmis.c_str(), FALSE) ||
                        GetModuleHandleA(parmis.c_str()));
        } else {
            // The profile store of Windows 7 starts empty.
            ASSERT_TRUE(RemoveProfileStore());
        }
        lumio.reset(new RunningLumio);
        dlg = lumio->MainDialog();
        ASSERT_NE(nullptr, dlg);
        page = dlg->PageOf<CPageProfileDlg>();
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, editor);
        eap = &editor->m_tab8021X;
        ::SendMessageA(dlg->PageButton(PAGE_PROFILE)->m_hWnd, BM_CLICK, 0, 0);
        list = ::GetDlgItem(page->m_hWnd, IDC_PAGE_LIST);
        ASSERT_TRUE(Eventually([&] { return ::IsWindowVisible(page->m_hWnd) != 0; }, 10000));
    }
    void TearDown() override
    {
        lumio.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
        DeleteFileA(library.c_str());
        RemoveSsoKey();
        SetValue(kWinlogon, "GinaDLL", hadHook == "(absent)" ? nullptr : hadHook.c_str());
        if (!parmis.empty())
            DeleteFileA(parmis.c_str());
    }

    int Rows() const { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }

    // A new WPA2 LEAP profile of the network on the editor; between the
    // method and OK the step runs on its 802.1X page.
    template <typename Step>
    void MakeLeapProfile(Step step)
    {
        Post(page, IDC_PROF_ADD);
        ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
        Type(&editor->m_tabSystem, IDC_SYS_NAME, kProfile);
        Type(&editor->m_tabSystem, IDC_SYS_SSID, kSsid);
        Post(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_AUTH);
        testsupport::ChooseSecurity(editor->m_tabAuth, 5, 3);  // WPA2 with AES
        Settle(&editor->m_tabAuth);
        Post(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_8021X);
        ASSERT_TRUE(Eventually([&] { return Shown(eap); }, 10000));
        Post(eap, ID_8021X_METHOD + VD_EAP_LEAP, 0);
        ASSERT_EQ(static_cast<int>(VD_EAP_LEAP), eap->m_nMethod);
        Type(&eap->m_tabIdentity, IDC_EAPID_IDENTITY, "carol");
        Type(&eap->m_tabIdentity, IDC_EAPID_PASSWORD, "leap-secret");
        step();
        Post(editor, IDC_PANEL_OK);
        ASSERT_TRUE(Eventually([&] { return !Shown(editor); }, 10000)) << "the editor stays open";
        ASSERT_TRUE(Eventually([&] { return Rows() == 1; }, 10000)) << Rows();
    }

    // The times the stand-in supplicant was handed a profile since it loaded.
    int SupplicantConfigs() const
    {
        HMODULE module = GetModuleHandleA(parmis.c_str());
        auto calls = module ? reinterpret_cast<ParmisSimCallsFn>(
                                  reinterpret_cast<void*>(GetProcAddress(module, "ParmisSim_Calls")))
                            : nullptr;
        if (!calls)
            return 0;
        std::vector<char> text(65536);
        calls(text.data(), static_cast<uint32_t>(text.size()));
        int n = 0;
        for (const char* at = text.data(); (at = strstr(at, "VdSupplicantConfig")) != nullptr; ++at)
            ++n;
        return n;
    }
    // The SSID of the last profile the stand-in supplicant was handed.
    std::string SupplicantSsid() const
    {
        HMODULE module = GetModuleHandleA(parmis.c_str());
        auto last = module ? reinterpret_cast<ParmisSimLastProfileFn>(
                                 reinterpret_cast<void*>(GetProcAddress(module, "ParmisSim_LastProfile")))
                           : nullptr;
        VsProfile seen = {};
        if (!last || !last(&seen, nullptr))
            return "";
        const size_t n = seen.SSID.SsidLength < sizeof seen.SSID.Ssid ? seen.SSID.SsidLength : sizeof seen.SSID.Ssid;
        return std::string(reinterpret_cast<const char*>(seen.SSID.Ssid), n);
    }

    SimWorld world;
    std::unique_ptr<RunningLumio> lumio;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPage8021XDlg* eap = nullptr;
    HWND list = nullptr;
    std::string hadHook;
    std::string library;
    std::string parmis;
};

TEST_F(SsoE2e, BeforeVistaApplyWritesTheLogonSettingsAndConnectsAndUncheckingRemovesThem)
{
    if (!RunsAsXp())
        GTEST_SKIP() << "the logon key is the pages' before Windows Vista";
    ASSERT_NO_FATAL_FAILURE(MakeLeapProfile([] {}));
    // The profile is the active one.
    LVITEMA item = {};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    Post(page, IDC_PROF_ACTIVATE);
    ASSERT_TRUE(Eventually([&] { return SupplicantSsid() == kSsid; })) << SupplicantSsid();

    // The logon library is in the system folder.
    HANDLE file = CreateFileA(library.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);

    CPageSSODlg* sso = dlg->PageOf<CPageSSODlg>();
    ASSERT_NE(nullptr, sso);
    ASSERT_TRUE(::IsWindowVisible(dlg->PageButton(PAGE_SSO)->m_hWnd)) << "no single sign-on tab";
    ::SendMessageA(dlg->PageButton(PAGE_SSO)->m_hWnd, BM_CLICK, 0, 0);
    ASSERT_TRUE(Eventually([&] { return Shown(sso); }, 10000));
    EXPECT_EQ(1, static_cast<int>(::SendDlgItemMessageA(sso->m_hWnd, IDC_SSO_PROFILE, CB_GETCOUNT, 0, 0)));
    Check(sso, IDC_SSO_ENABLE);
    // The profile's credentials.
    ::CheckRadioButton(sso->m_hWnd, IDC_SSO_SOURCE, IDC_SSO_SOURCE + 2, IDC_SSO_SOURCE + 1);
    Post(sso, IDC_SSO_SOURCE + 1);
    const int before = SupplicantConfigs();
    Post(sso, IDC_SSO_APPLY);
    EXPECT_EQ("1", Value(kSsoKey, "SSOEnable"));
    EXPECT_EQ(kProfile, Value(kSsoKey, "CurProfile"));
    EXPECT_EQ(std::string("Profile Name: ") + kProfile, Value(kSsoKey, "ProfileName"));
    EXPECT_EQ("Card Name: ", Value(kSsoKey, "CardName").substr(0, 11));
    EXPECT_GT(Value(kSsoKey, "CardName").size(), 11u) << "the adapter's description";
    EXPECT_EQ("1", Value(kSsoKey, "SavedPassword"));
    EXPECT_EQ("0", Value(kSsoKey, "SSOEnablePersistentConnection"));
    EXPECT_EQ("VandekGina.DLL", Value(kWinlogon, "GinaDLL"));
    // APPLY connects with the profile.
    EXPECT_TRUE(Eventually([&] { return SupplicantConfigs() > before; })) << before;
    EXPECT_EQ(kSsid, SupplicantSsid());

    // Unchecked: single sign-on off, the hook gone, the supplicant released
    // and the active profile applied again.
    const int applied = SupplicantConfigs();
    Check(sso, IDC_SSO_ENABLE, false);
    EXPECT_EQ("0", Value(kSsoKey, "SSOEnable"));
    EXPECT_EQ("", Value(kSsoKey, "CurProfile"));
    EXPECT_EQ("(absent)", Value(kWinlogon, "GinaDLL"));
    EXPECT_EQ("1", Value(kSsoKey, "SSOReleaseSupplicant"));
    EXPECT_TRUE(Eventually([&] { return SupplicantConfigs() > applied; })) << applied;

    // Without the logon library APPLY writes the settings and no hook.
    DeleteFileA(library.c_str());
    Check(sso, IDC_SSO_ENABLE);
    Post(sso, IDC_SSO_APPLY);
    EXPECT_EQ("1", Value(kSsoKey, "SSOEnable"));
    EXPECT_EQ(kProfile, Value(kSsoKey, "CurProfile"));
    EXPECT_EQ("(absent)", Value(kWinlogon, "GinaDLL"));
}

TEST_F(SsoE2e, FromVistaTheSingleSignOnTabStoresItsFlagsWithTheProfile)
{
    if (RunsAsXp())
        GTEST_SKIP() << "the profile's flags are stored from Windows Vista on";
    ASSERT_NO_FATAL_FAILURE(MakeLeapProfile([&] {
        ASSERT_TRUE(eap->TabShown(EAPTAB_SSO));
        Post(eap, IDC_8021X_TAB_SSO);
        CPageProfileSSODlg* tab = &eap->m_tabSso;
        ASSERT_TRUE(Eventually([&] { return Shown(tab); }, 10000));
        Check(tab, IDC_PSSO_ENABLE);
        Check(tab, IDC_PSSO_MACHINE);
        ::CheckRadioButton(tab->m_hWnd, IDC_PSSO_PRE_LOGON, IDC_PSSO_POST_LOGON, IDC_PSSO_POST_LOGON);
        Post(tab, IDC_PSSO_POST_LOGON);
    }));
    VdProfile stored = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadProfileData(&stored, kProfile));
    EXPECT_EQ(7u, stored.SSOInfoInProf);
    EXPECT_EQ(VD_EAP_LEAP, stored.AuthenProtocol);
}

}  // namespace
