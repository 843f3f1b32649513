// The profile page end to end: Lumio.exe with the Nivex.dll built here over
// the simulated adapters and the demonstration world's networks, driven from
// this program as a user drives it (posted clicks, typed texts, chosen list
// items, boxes and file dialogs answered through their windows). As Windows
// XP it takes the driver path with the stand-in supplicant; as Windows 7 the
// simulated Native Wi-Fi service. The checks read Lumio's controls: the
// rows, their images and the details the page reads back from Nivex.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "nivex/include/Nivex.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "tests/support/SimWorld.h"
#include "tests/lumio/e2e/StandInFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/lumio/e2e/LumioProcess.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

namespace {

using namespace lumioprocess;
using testsupport::ExeDir;
using testsupport::WindowsPath;

// The page's marks follow the link on its three-second timer.
const DWORD kConnectMs = 60000;

class LumioProfiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        // The world's networks in the simulated adapters, and its file beside
        // the in-process stand-ins (the supplicant, the Native Wi-Fi service).
        std::vector<demoworld::DemoNetwork> networks;
        std::string error;
        ASSERT_TRUE(demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error)) << error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        ASSERT_TRUE(standIns.Place(WindowsPath(LUMIO_WORLD_UNIX_PATH), WindowsPath(PARMIS_UNIX_PATH), &error)) << error;
        // Lumio as installed: the program, the library, the language file
        // and the maker's USB adapter alone (no adapter choice).
        dir = ExeDir() + "profiles\\";
        ASSERT_TRUE(InstallLumio(WindowsPath(LUMIO_EXE_UNIX_PATH), dir, kUsbAdapterHwidIni));
        lumio.reset(new LumioProcess(dir));
        ASSERT_TRUE(lumio->Start());
        main = lumio->OpenMain();
        ASSERT_NE(nullptr, main);
        Click("Profile");
        ASSERT_TRUE(Eventually([this]() { return Control(IDC_PROF_ADD) != nullptr; }));
        DeleteEveryProfile();
    }
    void TearDown() override
    {
        if (lumio && main && lumio->Running())
            DeleteEveryProfile();
        lumio.reset();
        standIns.Remove();
    }

    // The visible control of the main dialog with this identifier.
    HWND Control(int id) const { return VisibleControl(main, id); }
    HWND Button(const std::string& text) const
    {
        for (HWND child : Children(main))
            if (ClassOf(child) == "Button" && IsWindowVisible(child) && TextOf(child) == text)
                return child;
        return nullptr;
    }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != 0; }

    // A click as the button tells its parent of it; true once the control was there.
    static bool ClickWindow(HWND button) { return PostNotification(button, BN_CLICKED); }
    // A button by its identifier (panels that share one keep other controls under it).
    HWND ButtonOf(int id) const
    {
        for (HWND child : Children(main))
            if (GetDlgCtrlID(child) == id && IsWindowVisible(child) && ClassOf(child) == "Button")
                return child;
        return nullptr;
    }
    bool Click(int id)
    {
        HWND button = nullptr;
        Eventually([&]() { return (button = ButtonOf(id)) != nullptr; });
        return ClickWindow(button);
    }
    bool EditorShown() const { return ButtonOf(IDC_EDITOR_TAB) != nullptr; }
    bool Click(const std::string& text)
    {
        HWND button = nullptr;
        Eventually([&]() { return (button = Button(text)) != nullptr; });
        return ClickWindow(button);
    }
    bool Type(int id, const std::string& text)
    {
        HWND edit = nullptr;
        if (!Eventually([&]() { return (edit = Control(id)) != nullptr; }))
            return false;
        DWORD_PTR result = 0;
        return SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                   5000, &result) != 0;
    }
    // An item of a menu button's menu chosen: its command, as the menu
    // sends it to the tab the button sits on; true once the button shows
    // the item's caption (the tab took the choice).
    bool ChooseFromMenu(int button, UINT command, const std::string& caption)
    {
        HWND control = nullptr;
        if (!Eventually([&]() { return (control = Control(button)) != nullptr; }))
            return false;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(GetParent(control), WM_COMMAND, MAKEWPARAM(command, 0), 0, SMTO_ABORTIFHUNG, 5000, &result);
        return Eventually([&]() { return TextOf(control) == caption; });
    }

    // The profile list's rows, and the image of a cell (read through the
    // program's own memory, as a list view answers only there).
    int Rows() const
    {
        DWORD_PTR count = 0;
        SendMessageTimeoutA(Control(IDC_PAGE_LIST), LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count);
        return static_cast<int>(count);
    }
    int Image(int row, int column) const { return ListImage(lumio->Handle(), Control(IDC_PAGE_LIST), row, column); }
    // The detail value of row i of the details (0 name .. 10 fragment threshold).
    std::string Detail(int i) const { return TextOf(Control(IDC_PROF_VALUE + i)); }

    // Answers the next dialog: a message box's text, after it closed with
    // the button given; a file dialog takes the path first.
    std::string Answer(int button, const std::string& path = "")
    {
        HWND box = nullptr;
        if (!Eventually([&]() { return (box = lumio->Dialog(main)) != nullptr; }))
            return "(no box)";
        const std::string text = TextOf(GetDlgItem(box, IDC_MSG_TEXT));
        if (!path.empty()) {
            SendMessageA(GetDlgItem(box, 0x480), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
            SendMessageA(GetDlgItem(box, 0x47c), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        }
        PostMessageA(box, WM_COMMAND, button, 0);
        Eventually([&]() { return !IsWindow(box) || !IsWindowVisible(box); });
        Sleep(300);
        return text;
    }

    // The security chosen on the authentication tab: the two menus' items
    // (authentication and encryption choices) and the captions they show.
    struct Security {
        int auth;
        const char* authCaption;
        int encryption;
        const char* encryptionCaption;
    };
    static constexpr Security kWpa2PskAes = {6, "WPA2-PSK", 3, "AES"};
    static constexpr Security kOpenWep = {0, "Open", 1, "WEP"};
    // A profile made through the editor: Add, name, SSID, the two choices,
    // the key typed into its field, OK.
    void AddProfile(const std::string& name, const std::string& ssid, const Security& security, int keyField,
                    const std::string& key)
    {
        ASSERT_TRUE(Click(IDC_PROF_ADD));
        ASSERT_TRUE(Type(IDC_SYS_NAME, name));
        ASSERT_TRUE(Type(IDC_SYS_SSID, ssid));
        ASSERT_TRUE(Click(IDC_EDITOR_TAB + 1));
        ASSERT_TRUE(ChooseFromMenu(IDC_AUTH_AUTH, ID_AUTH_MODE + security.auth, security.authCaption))
            << security.authCaption;
        ASSERT_TRUE(ChooseFromMenu(IDC_AUTH_ENCRY, ID_ENCRYPTION + security.encryption, security.encryptionCaption))
            << security.encryptionCaption;
        ASSERT_TRUE(Type(keyField, key));
        ASSERT_TRUE(Click(IDC_PANEL_OK));
    }

    // What Nivex keeps, read through a Nivex.dll of this program's own.
    std::vector<VdProfile> StoredProfiles(std::string* trace) const
    {
        std::vector<VdProfile> stored;
        // Nivex finds the maker's adapters by the HWID.ini beside its host.
        testsupport::SimWorld::WriteHwidIni(kUsbAdapterHwidIni);
        testsupport::NivexLibrary lib(dir + "Nivex.dll");
        const int initial = lib.Loaded() ? NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr) : -1000;
        *trace = "initial " + std::to_string(initial);
        if (initial != 1)
            return stored;
        int count = 0;
        const int selected = testsupport::SelectStandardAdapter(lib, "0007");
        const int listed = selected == 1 ? NIVEX_EXPORT(lib, NIVR_ReadProfileList)(nullptr, &count) : -1000;
        *trace += ", selected " + std::to_string(selected) + ", listed " + std::to_string(listed) + " count " +
                  std::to_string(count);
        if (listed == 1 && count > 0 && count < 16) {
            stored.assign(static_cast<size_t>(count), VdProfile{});
            // A list that shrank in between keeps only what was filled.
            if (NIVEX_EXPORT(lib, NIVR_ReadProfileList)(stored.data(), &count) != 1 || count < 0)
                count = 0;
            if (static_cast<size_t>(count) < stored.size())
                stored.resize(static_cast<size_t>(count));
        }
        NIVEX_EXPORT(lib, NIVR_DeInitial)();
        return stored;
    }

    // The row that activation marks connected on a later tick of the page's timer.
    bool ConnectedMark(int row) const
    {
        return Eventually([&]() { return Image(row, 0) == IMG_CONNECTED; }, kConnectMs);
    }

    void DeleteEveryProfile()
    {
        for (int left = 8; left > 0 && Rows() > 0; --left) {
            Click(IDC_PROF_DELETE);
            // The active profile asks first.
            if (Eventually([&]() { return lumio->Dialog(main) != nullptr; }, 2000))
                Answer(IDOK);
        }
    }

    testsupport::SimWorld world;
    e2e::StandInFiles standIns;
    std::string dir;
    std::unique_ptr<LumioProcess> lumio;
    HWND main = nullptr;
};

TEST_F(LumioProfiles, AWpa2PskProfileConnectsAndComesBackThroughExportDeleteAndImport)
{
    AddProfile("Home", "HomeNet", kWpa2PskAes, IDC_AUTH_PSK, "pass phrase of home");
    ASSERT_TRUE(Eventually([this]() { return Rows() == 1; })) << Rows();
    EXPECT_EQ(IMG_SECURED, Image(0, 4));
    EXPECT_EQ(IMG_INFRA, Image(0, 5));
    // The details are what Nivex stored.
    EXPECT_EQ("Home", Detail(0));
    EXPECT_EQ("HomeNet", Detail(1));
    EXPECT_EQ("WPA2-PSK", Detail(3));
    EXPECT_EQ("AES", Detail(4));

    ASSERT_TRUE(Click(IDC_PROF_ACTIVATE));
    EXPECT_TRUE(ConnectedMark(0)) << "mark image " << Image(0, 0);

    // Export, Delete (the active profile: confirmed), Import.
    const std::string path = dir + "home.prof";
    DeleteFileA(path.c_str());
    ASSERT_TRUE(Click(IDC_PROF_EXPORT));
    Answer(IDOK, path);  // the file dialog
    const std::string exported = Answer(IDOK);
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    ASSERT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file)) << exported;
    EXPECT_GT(file.nFileSizeLow, 0u);

    ASSERT_TRUE(Click(IDC_PROF_DELETE));
    EXPECT_NE("(no box)", Answer(IDOK));
    ASSERT_TRUE(Eventually([this]() { return Rows() == 0; })) << Rows();
    EXPECT_FALSE(Enabled(IDC_PROF_EDIT));

    ASSERT_TRUE(Click(IDC_PROF_IMPORT));
    Answer(IDOK, path);
    ASSERT_TRUE(Eventually([this]() { return Rows() == 1; })) << Rows();
    EXPECT_EQ(IMG_SECURED, Image(0, 4));

    // It can still be edited and saved: before Vista it came back with a
    // profile ID of its own, which the editor requires.
    ASSERT_TRUE(Click(IDC_PROF_EDIT));
    ASSERT_TRUE(Click(IDC_PANEL_OK));
    ASSERT_TRUE(Eventually([this]() { return !EditorShown() || lumio->Dialog(main); }));
    EXPECT_EQ(nullptr, lumio->Dialog(main)) << Answer(IDOK);
    EXPECT_EQ("HomeNet", Detail(1));
    DeleteFileA(path.c_str());

    std::string trace;
    const std::vector<VdProfile> stored = StoredProfiles(&trace);
    ASSERT_EQ(1u, stored.size()) << trace;
    const VdProfile& home = stored[0];
    EXPECT_STREQ("Home", home.ProfileName);
    EXPECT_EQ(std::string("HomeNet"), std::string(reinterpret_cast<const char*>(home.SSID.Ssid), home.SSID.SsidLength));
    EXPECT_EQ(static_cast<uint32_t>(VD_AUTH_WPA2_PSK), home.AuthMode);
    EXPECT_EQ(static_cast<uint32_t>(VD_CIPHER_AES), home.CipherMode);
    EXPECT_EQ(std::string("pass phrase of home"),
              std::string(reinterpret_cast<const char*>(home.WPAPSK), home.WPAPSKLen > 64 ? 64 : home.WPAPSKLen));
    if (RunsAsXp()) {
        EXPECT_GE(home.ProfileID, 1u);
        EXPECT_LE(home.ProfileID, 255u);
    }
}

TEST_F(LumioProfiles, AWepProfileConnectsWithTwentySixDigitsAndNineDigitsSaveNothing)
{
    AddProfile("Cafe", "Corner Cafe", kOpenWep, IDC_AUTH_KEY, "123456789");
    // The tip beside the key; the editor stays and nothing is stored.
    HWND tip = nullptr;
    ASSERT_TRUE(Eventually([&]() { return (tip = lumio->Tip(main)) != nullptr; }));
    EXPECT_FALSE(TextOf(tip).empty());
    EXPECT_TRUE(EditorShown());
    ASSERT_TRUE(Click(IDC_PANEL_CANCEL));
    EXPECT_EQ(0, Rows());

    AddProfile("Cafe", "Corner Cafe", kOpenWep, IDC_AUTH_KEY, "0102030405060708090A0B0C0D");
    ASSERT_TRUE(Eventually([this]() { return Rows() == 1; })) << Rows();
    EXPECT_EQ(IMG_SECURED, Image(0, 4));
    EXPECT_EQ("WEP", Detail(4));
    std::string trace;
    const std::vector<VdProfile> stored = StoredProfiles(&trace);
    ASSERT_EQ(1u, stored.size()) << trace;
    EXPECT_EQ(static_cast<uint32_t>(VD_CIPHER_WEP), stored[0].CipherMode);
    EXPECT_STREQ("0102030405060708090A0B0C0D", stored[0].WEPKey[0].Key);
    ASSERT_TRUE(Click(IDC_PROF_ACTIVATE));
    EXPECT_TRUE(ConnectedMark(0)) << "mark image " << Image(0, 0);
}

}  // namespace
