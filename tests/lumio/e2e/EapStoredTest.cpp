// The 802.1X methods whose settings are stored rather than checked on
// connect, end to end: Lumio's hidden window on a thread of its own with the
// configuration window open, over the Nivex.dll built here, its pages driven
// by control id as a user drives them (menu commands, typed texts, clicks,
// the file dialog answered through its window). TTLS (before Vista) and
// LEAP profiles made on the profile editor come back through Nivex with
// their inner method and credentials, and on Windows 7 the LEAP profile
// reaches the simulated Native Wi-Fi service with them. An EAP-FAST profile
// imports two PAC files (Windows XP) or, on Windows 7, opens the EAP-FAST
// module's configuration once saved and keeps what the module returned.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/resources/EapIds.h"
#include "lumio/eap/EapTabLayout.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/app/LumioGlobals.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "nivex/include/ProfileValues.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "tests/lumio/e2e/ServiceProfiles.h"
#include "sim/ciscoeapfast/SimEapControl.h"
#include "tests/support/SimWorld.h"
#include "tests/lumio/e2e/StandInFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/lumio/e2e/UserHands.h"
#include "lumio/binding/WlanApiDll.h"
#include "nivex/nativewifi/client/WlanApiTypes.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

// The EapHost methods LEAP (17) and EAP-FAST (43) of the Cisco author (9),
// as their installer registers them; without them Windows 7 grays both.
const char kEapHostMethods[] = "SYSTEM\\CurrentControlSet\\Services\\EapHost\\Methods\\9";
// The auth and encryption choices of the authentication tab: WPA2 with AES.
const int kChoiceWpa2 = 5;
const int kChoiceAes = 3;

std::string TextOf(HWND window)
{
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The fields of a stored record as texts.
std::string Field(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

class EapStoredE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        std::vector<demoworld::DemoNetwork> networks;
        std::string error;
        ASSERT_TRUE(demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error)) << error;
        // The world's file beside the stand-ins before Nivex loads them.
        ASSERT_TRUE(standIns.Place(WindowsPath(LUMIO_WORLD_UNIX_PATH), WindowsPath(PARMIS_UNIX_PATH), &error)) << error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        if (!RunsAsXp()) {
            for (const char* method : {"17", "43"}) {
                HKEY key = nullptr;
                ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE,
                                                         (std::string(kEapHostMethods) + "\\" + method).c_str(), 0,
                                                         nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
                RegCloseKey(key);
            }
        }
        lumio.reset(new RunningLumio);
        dlg = lumio->MainDialog();
        ASSERT_NE(nullptr, dlg);
        thread = GetWindowThreadProcessId(dlg->m_hWnd, nullptr);
        page = dlg->PageOf<CPageProfileDlg>();
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, editor);
        eap = &editor->m_tab8021X;
        ::SendMessageA(dlg->PageButton(PAGE_PROFILE)->m_hWnd, BM_CLICK, 0, 0);
        ASSERT_TRUE(Eventually([&] { return ::IsWindowVisible(page->m_hWnd) != 0; }));
    }
    void TearDown() override
    {
        if (lumio) {
            for (const std::string& name : made) {
                char buffer[128] = {};
                lstrcpynA(buffer, name.c_str(), sizeof buffer);
                g_WlanApi.NIVR_DeleteProfile(buffer, 0);
            }
        }
        lumio.reset();
        standIns.Remove();
        if (!RunsAsXp())
            for (const char* method : {"17", "43"})
                RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kEapHostMethods) + "\\" + method).c_str());
    }

    // A button clicked as it tells its parent, handled when this returns.
    static void Click(CWnd* in, int id)
    {
        HWND button = ::GetDlgItem(in->m_hWnd, id);
        ASSERT_NE(nullptr, button) << id;
        ::SendMessageA(in->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    // A click whose handler may show a box or a dialog: told, not waited for.
    static void Press(CWnd* in, int id)
    {
        HWND button = ::GetDlgItem(in->m_hWnd, id);
        ASSERT_NE(nullptr, button) << id;
        ::PostMessageA(in->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
    // A menu item chosen: the command its menu sends to the window.
    static void Command(CWnd* to, int id) { ::SendMessageA(to->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // The box or file dialog Lumio's thread shows now, if any.
    struct FindOwned {
        HWND main;
        HWND found;
    };
    static BOOL CALLBACK OwnedBy(HWND window, LPARAM data)
    {
        FindOwned* find = reinterpret_cast<FindOwned*>(data);
        if (window != find->main && ::IsWindowVisible(window) && ::GetWindow(window, GW_OWNER) == find->main) {
            find->found = window;
            return FALSE;
        }
        return TRUE;
    }
    HWND Dialog() const
    {
        FindOwned find = {dlg->m_hWnd, nullptr};
        EnumThreadWindows(thread, OwnedBy, reinterpret_cast<LPARAM>(&find));
        return find.found;
    }
    // The file dialog answered with a path and OK.
    void AnswerFileDialog(const std::string& path)
    {
        HWND box = nullptr;
        ASSERT_TRUE(Eventually([&] { return (box = Dialog()) != nullptr; }, 10000)) << "no file dialog";
        for (int edit : {0x480, 0x47c})
            ::SendMessageA(::GetDlgItem(box, edit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(Eventually([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 10000));
    }

    // Add: a name, the SSID, WPA2 with AES, and the 802.1X tab shown.
    void NewProfile(const std::string& name, const char* ssid)
    {
        made.push_back(name);
        Click(page, IDC_PROF_ADD);
        ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
        Type(&editor->m_tabSystem, IDC_SYS_NAME, name.c_str());
        Type(&editor->m_tabSystem, IDC_SYS_SSID, ssid);
        Click(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_AUTH);
        testsupport::ChooseSecurity(editor->m_tabAuth, kChoiceWpa2, kChoiceAes);
        Click(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_8021X);
        ASSERT_TRUE(Eventually([&] { return Shown(eap); }, 10000));
    }
    void Credentials(const char* identity, const char* password)
    {
        Type(&eap->m_tabIdentity, IDC_EAPID_IDENTITY, identity);
        Type(&eap->m_tabIdentity, IDC_EAPID_PASSWORD, password);
    }
    // OK: the editor closes without a box (a box's text fails the test).
    void Save()
    {
        Press(editor, IDC_PANEL_OK);
        HWND box = nullptr;
        ASSERT_TRUE(Eventually([&] { return !Shown(editor) || (box = Dialog()) != nullptr; }, 10000));
        if (box) {
            const std::string text = TextOf(::GetDlgItem(box, IDC_MSG_TEXT));
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            FAIL() << "the editor refused: " << text;
        }
    }
    // The rows of a list view of Lumio's thread.
    static int Rows(HWND list) { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    static void Focus(HWND list, int row)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    // The profile list's row of that name selected (false: not listed).
    bool SelectProfile(const char* name)
    {
        HWND list = ::GetDlgItem(page->m_hWnd, IDC_PAGE_LIST);
        Eventually([&] { return Rows(list) > 0; }, 10000);
        for (int row = 0, rows = Rows(list); row < rows; ++row)
            for (int column = 0; column < 4; ++column) {
                if (ListCellText(list, row, column) == name) {
                    Focus(list, row);
                    return true;
                }
            }
        return false;
    }
    // The profile as Nivex reads it back (its record wiped by the caller).
    VdProfile Stored(const std::string& name)
    {
        VdProfile p = {};
        char buffer[128] = {};
        lstrcpynA(buffer, name.c_str(), sizeof buffer);
        EXPECT_EQ(1, g_WlanApi.NIVR_ReadProfileData(&p, buffer)) << name;
        return p;
    }

    SimWorld world;
    StandInFiles standIns;
    std::vector<std::string> made;
    std::unique_ptr<RunningLumio> lumio;
    DWORD thread = 0;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPage8021XDlg* eap = nullptr;
};

// The document the simulated service holds for a profile of that name.
std::wstring ServiceDocument(const std::wstring& name)
{
    const ServiceClient service;
    if (!service.Loaded())
        return L"(no service)";
    if (!service.Open())
        return L"(no client)";
    return service.Document(name);
}

bool Holds(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

TEST_F(EapStoredE2e, TtlsAndLeapProfilesStoreTheirInnerMethodAndCredentials)
{
    // TTLS is offered before Vista only: with PAP inside.
    if (RunsAsXp()) {
        ASSERT_NO_FATAL_FAILURE(NewProfile("ttls", "CorpNet"));
        Command(eap, ID_8021X_METHOD + VD_EAP_TTLS);
        Command(eap, ID_8021X_TTLS + 3);  // PAP
        EXPECT_EQ(static_cast<int>(VD_EAP_TTLS), eap->m_nMethod);
        Credentials("carol", "ttls-secret");
        ASSERT_NO_FATAL_FAILURE(Save());
        VdProfile ttls = Stored("ttls");
        EXPECT_EQ(static_cast<uint32_t>(VD_EAP_TTLS), ttls.AuthenProtocol);
        EXPECT_EQ(73u, ttls.TunnelProtocol);  // PAP
        EXPECT_EQ(1u, ttls.Use8021X);
        EXPECT_EQ("carol", Field(ttls.ID, sizeof ttls.ID));
        EXPECT_EQ("ttls-secret", Field(ttls.Password, sizeof ttls.Password));
        SecureZeroMemory(&ttls, sizeof ttls);
    }

    ASSERT_NO_FATAL_FAILURE(NewProfile("leap", "CorpNet"));
    Command(eap, ID_8021X_METHOD + VD_EAP_LEAP);
    EXPECT_EQ(static_cast<int>(VD_EAP_LEAP), eap->m_nMethod);
    Credentials("dave", "leap-secret");
    ASSERT_NO_FATAL_FAILURE(Save());
    VdProfile leap = Stored("leap");
    EXPECT_EQ(static_cast<uint32_t>(VD_EAP_LEAP), leap.AuthenProtocol);
    EXPECT_EQ("dave", Field(leap.ID, sizeof leap.ID));
    EXPECT_EQ("leap-secret", Field(leap.Password, sizeof leap.Password));
    EXPECT_EQ(static_cast<uint32_t>(VD_PASSWORD_PROFILE), leap.PasswordMode);
    SecureZeroMemory(&leap, sizeof leap);
    if (RunsAsXp())
        return;

    // Windows 7: activated, the profile goes to the service under the
    // network's name, with LEAP of the Cisco author and the credentials
    // from the profile.
    ASSERT_TRUE(SelectProfile("leap")) << "the LEAP profile is not listed";
    Click(page, IDC_PROF_ACTIVATE);
    std::wstring document;
    EXPECT_TRUE(Eventually([&] { return Holds(document = ServiceDocument(L"CorpNet"), L"eapLeap"); }))
        << std::string(document.begin(), document.end());
    const std::string text(document.begin(), document.end());
    EXPECT_TRUE(Holds(document, L">17</Type>")) << text;
    EXPECT_TRUE(Holds(document, L">9</AuthorId>")) << text;
    EXPECT_TRUE(Holds(document, L">dave</")) << text;
    EXPECT_TRUE(Holds(document, L">leap-secret</")) << text;
}

// Before Vista the EAP-FAST tab lists the PAC files the user imports; the
// profile keeps them, with the one double-clicked selected, and offers
// them again when edited. The files stay where they were imported from.
TEST_F(EapStoredE2e, AnEapFastProfileKeepsTheTwoPacFilesItImported)
{
    if (!RunsAsXp())
        GTEST_SKIP() << "from Vista on the EAP-FAST settings are the module's, not the tab's";
    const std::string folder = ExeDir() + "pac-import\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string alpha = folder + "alpha.pac", beta = folder + "beta.pac";
    WriteTextFile(alpha, "PAC alpha");
    WriteTextFile(beta, "PAC beta");

    ASSERT_NO_FATAL_FAILURE(NewProfile("fast", "CorpNet"));
    Command(eap, ID_8021X_METHOD + VD_EAP_FAST);
    EXPECT_EQ(static_cast<int>(VD_EAP_FAST), eap->m_nMethod);
    ASSERT_TRUE(eap->TabShown(EAPTAB_FAST));
    Click(eap, IDC_8021X_TAB_FAST);
    EXPECT_TRUE(Shown(&eap->m_tabFast));
    Credentials("erin", "fast-secret");
    CPageEAPFastDlg& fast = eap->m_tabFast;
    HWND pacs = ::GetDlgItem(fast.m_hWnd, IDC_FAST_LIST);
    // Alpha, beta, and alpha again: listed once.
    for (const std::string& path : {alpha, beta, alpha}) {
        Press(&fast, IDC_FAST_IMPORT);
        ASSERT_NO_FATAL_FAILURE(AnswerFileDialog(path));
    }
    ASSERT_TRUE(Eventually([&] { return Rows(pacs) == 2; }, 10000)) << Rows(pacs);
    // A double click on beta selects it.
    Focus(pacs, 1);
    NMHDR click = {pacs, static_cast<UINT_PTR>(IDC_FAST_LIST), static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageA(fast.m_hWnd, WM_NOTIFY, IDC_FAST_LIST, reinterpret_cast<LPARAM>(&click));
    // Its box is drawn checked (image 1), alpha's empty (0).
    EXPECT_EQ(0, e2e::ListImage(pacs, 0));
    EXPECT_EQ(1, e2e::ListImage(pacs, 1));
    ASSERT_NO_FATAL_FAILURE(Save());

    int count = 0;
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadPACList(nullptr, &count, "fast"));
    ASSERT_EQ(2, count);
    VdPacListEntry entries[2] = {};
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadPACList(entries, &count, "fast"));
    ASSERT_EQ(2, count);
    EXPECT_EQ("alpha.pac", Field(entries[0].FileName, sizeof entries[0].FileName));
    EXPECT_EQ(alpha, Field(entries[0].FilePath, sizeof entries[0].FilePath));
    EXPECT_EQ(0u, entries[0].InUse);
    EXPECT_EQ("beta.pac", Field(entries[1].FileName, sizeof entries[1].FileName));
    EXPECT_EQ(beta, Field(entries[1].FilePath, sizeof entries[1].FilePath));
    EXPECT_EQ(1u, entries[1].InUse);
    VdProfile stored = Stored("fast");
    EXPECT_EQ(static_cast<uint32_t>(VD_EAP_FAST), stored.AuthenProtocol);
    EXPECT_EQ(1u, stored.UsePAC);
    EXPECT_EQ(alpha, Field(stored.PACFilePath, sizeof stored.PACFilePath));  // the last one chosen
    EXPECT_EQ("erin", Field(stored.ID, sizeof stored.ID));
    SecureZeroMemory(&stored, sizeof stored);

    // Edited, the tab offers both again. Remove takes alpha off the list
    // but leaves its file, imported from elsewhere; Cancel keeps the list.
    ASSERT_TRUE(SelectProfile("fast"));
    Click(page, IDC_PROF_EDIT);
    ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
    Click(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_8021X);
    EXPECT_EQ(static_cast<int>(VD_EAP_FAST), eap->m_nMethod);
    EXPECT_EQ(2, Rows(pacs));
    ASSERT_EQ(2u, fast.m_PacEntries.size());
    EXPECT_EQ(CString("beta.pac"), fast.m_PacEntries[1].Name);
    EXPECT_EQ(1, fast.m_PacEntries[1].Selected);
    Focus(pacs, 0);
    Click(&fast, IDC_FAST_REMOVE);
    EXPECT_EQ(1, Rows(pacs));
    Click(editor, IDC_PANEL_CANCEL);
    ASSERT_EQ(1, g_WlanApi.NIVR_ReadPACList(nullptr, &count, "fast"));
    EXPECT_EQ(2, count);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(alpha.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(beta.c_str()));
    DeleteFileA(alpha.c_str());
    DeleteFileA(beta.c_str());
    RemoveDirectoryA(folder.c_str());
}

// From Vista on the EAP-FAST settings come from the method's own
// configuration: saving the profile opens it (the main dialog waits,
// disabled, until it closes), and the configuration it returns is kept
// with the profile.
TEST_F(EapStoredE2e, SavingAnEapFastProfileOpensTheModuleConfigurationAndKeepsItsAnswer)
{
    if (RunsAsXp())
        GTEST_SKIP() << "before Vista the EAP-FAST settings are the tab's";
    HMODULE module = GetModuleHandleA("CiscoEapFast.dll");
    ASSERT_NE(nullptr, module) << "Nivex did not load CiscoEapFast.dll from its folder";
    const BYTE answer[5] = {0xFA, 0x57, 0x00, 0x01, 0x02};
    e2e::ServiceEntry<PfnSimEapSetAnswer>(module, "SimEapSetAnswer")(0, answer, sizeof answer);
    const DWORD before = e2e::ServiceEntry<PfnSimEapCalls>(module, "SimEapCalls")();

    ASSERT_NO_FATAL_FAILURE(NewProfile("fast", "CorpNet"));
    Command(eap, ID_8021X_METHOD + VD_EAP_FAST);
    EXPECT_EQ(static_cast<int>(VD_EAP_FAST), eap->m_nMethod);
    for (int tab : {EAPTAB_IDENTITY, EAPTAB_FAST, EAPTAB_CLIENT_CERT, EAPTAB_SERVER_CERT})
        EXPECT_FALSE(eap->TabShown(tab)) << tab;
    e2e::ServiceEntry<PfnSimEapHold>(module, "SimEapHold")(TRUE);
    ASSERT_NO_FATAL_FAILURE(Save());
    EXPECT_TRUE(Eventually([&] { return e2e::ServiceEntry<PfnSimEapOpen>(module, "SimEapOpen")() != 0; }, 10000));
    EXPECT_TRUE(Eventually([&] { return ::IsWindowEnabled(dlg->m_hWnd) == 0; }, 10000));
    e2e::ServiceEntry<PfnSimEapHold>(module, "SimEapHold")(FALSE);
    EXPECT_TRUE(Eventually([&] { return e2e::ServiceEntry<PfnSimEapCalls>(module, "SimEapCalls")() == before + 1; }, 10000));
    EXPECT_TRUE(Eventually([&] { return ::IsWindowEnabled(dlg->m_hWnd) != 0; }, 10000));
    DWORD flags = 0, type = 0, author = 0;
    HWND owner = nullptr;
    e2e::ServiceEntry<PfnSimEapLastCall>(module, "SimEapLastCall")(&flags, &owner, &type, &author, nullptr, 0);
    EXPECT_EQ(43u, type);   // EAP-FAST
    EXPECT_EQ(9u, author);  // Cisco

    VdProfile stored = {};
    EXPECT_TRUE(Eventually([&] {
        stored = Stored("fast");
        return stored.EapConfigBlobLen == sizeof answer;
    }, 10000)) << stored.EapConfigBlobLen;
    EXPECT_EQ(static_cast<uint32_t>(VD_EAP_FAST), stored.AuthenProtocol);
    EXPECT_EQ(0, memcmp(stored.EapConfigBlob, answer, sizeof answer));
    SecureZeroMemory(&stored, sizeof stored);
}

}  // namespace
