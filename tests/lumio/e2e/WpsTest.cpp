// The WPS page end to end: Lumio.exe with the Nivex.dll built here over the
// simulated adapter, which sees the demonstration world's WPS network and
// runs its access point as the test sets it up (push button pressed or not,
// the PIN on its label), driven from this program as a user drives it. As
// Windows XP it takes the driver path; as Windows 7 the simulated Native
// Wi-Fi service. The checks read the page's status line, its credential list
// and its link mark, what the access point took as enrollee and the
// credentials kept with the adapter's settings.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/lumio/e2e/LumioProcess.h"
#include "nivex/include/Nivex.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/ProfileImages.h"
#include "tests/support/SimWorld.h"
#include "tests/lumio/e2e/StandInFiles.h"
#include "tests/support/TestSupport.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/WpsIds.h"
#include "lumio/resources/resource.h"

namespace {

using namespace lumioprocess;
using testsupport::ExeDir;
using testsupport::WindowsPath;

const char kWpsSsid[] = "Vandek-WPS";
const DWORD kSessionMs = 30000;
const DWORD kLinkMs = 60000;

class LumioWps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        // The world's networks, its WPS network announcing WPS in the air but
        // run by each test's own access point.
        std::string error;
        ASSERT_TRUE(demoworld::ReadWorldFile(WindowsPath(LUMIO_WORLD_UNIX_PATH), &networks, &error)) << error;
        std::vector<demoworld::DemoNetwork> quiet = networks;
        for (demoworld::DemoNetwork& n : quiet)
            if (n.ssid == kWpsSsid) {
                wps = n;
                n.wps = false;
            }
        ASSERT_EQ(kWpsSsid, wps.ssid);
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), quiet, 1000, &error)) << error;
        const std::vector<uint8_t> air = demoworld::ScanList(networks);
        ASSERT_TRUE(world.Control().SetScanList(index, air.data(), static_cast<unsigned>(air.size()), 1000));
        ASSERT_TRUE(standIns.Place(WindowsPath(LUMIO_WORLD_UNIX_PATH), WindowsPath(PARMIS_UNIX_PATH), &error)) << error;
        dir = ExeDir() + "wps\\";
        ASSERT_TRUE(InstallLumio(WindowsPath(LUMIO_EXE_UNIX_PATH), dir, kUsbAdapterHwidIni));
    }
    void TearDown() override
    {
        lumio.reset();
        standIns.Remove();
    }

    // The world's WPS access point as a registrar handing out its network.
    NivexSimWpsRegistrar AccessPoint(bool pushButton, const std::string& pin, uint8_t lastByte = 0)
    {
        VdWpsProfileList list = {};
        list.Count = 1;
        VdWpsCredential& c = list.Credentials[0];
        c.SSID.SsidLength = static_cast<ULONG>(wps.ssid.size());
        memcpy(c.SSID.Ssid, wps.ssid.data(), wps.ssid.size());
        c.AuthType = VD_WPS_AUTH_WPA2_PSK;
        c.EncryType = VD_WPS_ENCR_AES;
        c.KeyLength = static_cast<uint32_t>(wps.key.size());
        memcpy(c.Key, wps.key.data(), wps.key.size());
        memcpy(c.MacAddress, wps.bssid, 6);
        NivexSimWpsRegistrar r;
        memset(&r, 0, sizeof r);
        r.SsidLength = c.SSID.SsidLength;
        memcpy(r.Ssid, c.SSID.Ssid, r.SsidLength);
        memcpy(r.Bssid, wps.bssid, 6);
        r.Bssid[5] = static_cast<unsigned char>(r.Bssid[5] + lastByte);
        r.PushButton = pushButton ? 1 : 0;
        memcpy(r.Pin, pin.data(), pin.size() < 8 ? pin.size() : 8);
        r.Channel = wps.channel;
        memcpy(r.Credentials, &list, sizeof list);
        return r;
    }

    // Lumio started, its main dialog on the WPS page once the page lists the
    // WPS network.
    void StartOnWpsPage()
    {
        lumio.reset(new LumioProcess(dir));
        ASSERT_TRUE(lumio->Start());
        main = lumio->OpenMain();
        ASSERT_NE(nullptr, main);
        ASSERT_TRUE(ClickText("WPS"));
        ASSERT_TRUE(Eventually([this]() { return Rows(IDC_PAGE_LIST) >= 1; })) << "no WPS access point listed";
    }

    // On the WPS page, a PIN session with an access point whose owner typed
    // the station's PIN (given back) into it, ending with the one credential
    // received.
    void ReceiveByPin(std::string* given)
    {
        StartOnWpsPage();
        const std::string pin = Text(IDC_WPS_PIN_EDIT);
        *given = pin;
        ASSERT_EQ(8u, pin.size());
        ASSERT_TRUE(world.Control().AddWpsRegistrar(index, AccessPoint(false, pin)));
        ASSERT_TRUE(Click(IDC_WPS_PIN));
        ASSERT_TRUE(StatusBecomes("PIN - Get WPS profile successfully.")) << Text(IDC_WPS_STATUS);
        EXPECT_EQ(1, Rows(IDC_PAGE_LIST2));
    }

    HWND Control(int id) const { return VisibleControl(main, id); }
    static bool Post(HWND control, WORD notification) { return PostNotification(control, notification); }
    bool Click(int id)
    {
        HWND button = nullptr;
        Eventually([&]() { return (button = Control(id)) != nullptr && IsWindowEnabled(button); });
        return Post(button, BN_CLICKED);
    }
    bool ClickText(const std::string& text)
    {
        HWND button = nullptr;
        Eventually([&]() {
            for (HWND child : Children(main))
                if (ClassOf(child) == "Button" && IsWindowVisible(child) && TextOf(child) == text)
                    return (button = child) != nullptr;
            return false;
        });
        return Post(button, BN_CLICKED);
    }
    bool Type(int id, const std::string& text)
    {
        DWORD_PTR result = 0;
        HWND edit = Control(id);
        return edit && SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                                           SMTO_ABORTIFHUNG, 5000, &result) != 0;
    }
    bool Choose(int id, int item)
    {
        HWND list = Control(id);
        DWORD_PTR result = 0;
        return list &&
               SendMessageTimeoutA(list, CB_SETCURSEL, static_cast<WPARAM>(item), 0, SMTO_ABORTIFHUNG, 5000, &result) &&
               Post(list, CBN_SELCHANGE);
    }
    std::string Text(int id) const { return TextOf(Control(id)); }
    int Rows(int id) const
    {
        DWORD_PTR count = 0;
        HWND list = Control(id);
        if (!list || !SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &count))
            return -1;
        return static_cast<int>(count);
    }
    // The credentials Nivex keeps from the last exchange, read through the
    // Nivex.dll of Lumio as installed, loaded into this program; none when
    // they could not be read.
    VdWpsProfileList StoredCredentials() const
    {
        VdWpsProfileList list = {};
        // Nivex finds the maker's adapters by the HWID.ini beside its host.
        testsupport::SimWorld::WriteHwidIni(kUsbAdapterHwidIni);
        testsupport::NivexLibrary lib(dir + "Nivex.dll");
        if (!lib.Loaded() || NIVEX_EXPORT(lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr) != 1)
            return list;
        VdWpsConfig config = {};
        if (testsupport::SelectStandardAdapter(lib, "0007") != 1 ||
            NIVEX_EXPORT(lib, NIVR_ReadWPSProfile)(&config, &list) != 1 || list.Count > 8)
            list = VdWpsProfileList{};
        NIVEX_EXPORT(lib, NIVR_DeInitial)();
        return list;
    }
    // The image of a cell of a list (read through the program's own memory).
    int Image(int id, int row, int column) const { return ListImage(lumio->Handle(), Control(id), row, column); }
    bool StatusBecomes(const std::string& text, DWORD ms = kSessionMs)
    {
        return Eventually([&]() { return Text(IDC_WPS_STATUS) == text; }, ms);
    }

    testsupport::SimWorld world;
    int index = -1;
    std::vector<demoworld::DemoNetwork> networks;
    demoworld::DemoNetwork wps;
    e2e::StandInFiles standIns;
    std::string dir;
    std::unique_ptr<LumioProcess> lumio;
    HWND main = nullptr;
};

} // namespace

TEST_F(LumioWps, PushButtonReceivesTheNetworksCredentialAndTheLinkComesUp)
{
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, AccessPoint(true, "00000000")));
    StartOnWpsPage();
    ASSERT_TRUE(Click(IDC_WPS_PBC));
    ASSERT_TRUE(StatusBecomes("PBC - Get WPS profile successfully.")) << Text(IDC_WPS_STATUS);
    EXPECT_EQ(1, Rows(IDC_PAGE_LIST2));
    EXPECT_EQ(100, static_cast<int>(SendMessageA(Control(IDC_WPS_PROGRESS), PBM_GETPOS, 0, 0)));
    EXPECT_TRUE(Eventually([this]() { return Image(IDC_PAGE_LIST2, 0, 0) == IMG_CONNECTED; }, kLinkMs))
        << "the credential's link mark";
}

TEST_F(LumioWps, TwoAccessPointsInPushButtonModeAreTooMany)
{
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, AccessPoint(true, "00000000")));
    ASSERT_TRUE(world.Control().AddWpsRegistrar(index, AccessPoint(true, "00000000", 0x10)));
    StartOnWpsPage();
    ASSERT_TRUE(Click(IDC_WPS_PBC));
    EXPECT_TRUE(StatusBecomes("PBC - Too many PBC AP available")) << Text(IDC_WPS_STATUS);
    EXPECT_EQ(0, Rows(IDC_PAGE_LIST2));
}

TEST_F(LumioWps, APinSessionEndsConnectedWithTheCredential)
{
    std::string pin;
    ASSERT_NO_FATAL_FAILURE(ReceiveByPin(&pin));
    EXPECT_TRUE(Eventually([this]() { return Image(IDC_PAGE_LIST2, 0, 0) == IMG_CONNECTED; }, kLinkMs))
        << "the credential's link mark";
    // Joined: before Vista the driver took the credential's key; from Vista
    // on the service joins only with a Windows profile whose key is the
    // network's, made from the credential.
    EXPECT_TRUE(Eventually([this]() { return world.JoinedTo(0, wps.bssid); }, kLinkMs));
    // The credential is kept with the adapter's settings, as received.
    const VdWpsProfileList kept = StoredCredentials();
    ASSERT_EQ(1u, kept.Count);
    const VdWpsCredential& c = kept.Credentials[0];
    EXPECT_EQ(wps.ssid, std::string(reinterpret_cast<const char*>(c.SSID.Ssid), c.SSID.SsidLength > 32 ? 32 : c.SSID.SsidLength));
    EXPECT_EQ(static_cast<uint32_t>(VD_WPS_AUTH_WPA2_PSK), c.AuthType);
    EXPECT_EQ(static_cast<uint32_t>(VD_WPS_ENCR_AES), c.EncryType);
    EXPECT_EQ(wps.key, std::string(reinterpret_cast<const char*>(c.Key), c.KeyLength > 64 ? 64 : c.KeyLength));
}

TEST_F(LumioWps, PinSessionsAsEnrolleeAndAsRegistrar)
{
    if (!RunsAsXp())
        GTEST_SKIP() << "the PIN sessions run on the driver path";
    std::string pin;
    ASSERT_NO_FATAL_FAILURE(ReceiveByPin(&pin));

    // A new PIN the access point does not know: nothing is received.
    ASSERT_TRUE(Click(IDC_WPS_RENEW));
    ASSERT_NE(pin, Text(IDC_WPS_PIN_EDIT));
    ASSERT_TRUE(Click(IDC_WPS_PIN));
    EXPECT_TRUE(StatusBecomes("PIN - Error PIN Code (R-Hash mismatch)")) << Text(IDC_WPS_STATUS);
    EXPECT_EQ(0, Rows(IDC_PAGE_LIST2));

    // As registrar the station types the access point's PIN and hands out
    // its own credential, which the access point takes.
    ASSERT_TRUE(Choose(IDC_WPS_ROLE, 1));
    ASSERT_TRUE(Eventually([this]() { return Rows(IDC_PAGE_LIST2) == 1; }));
    ASSERT_TRUE(Type(IDC_WPS_PIN_EDIT, pin));
    ASSERT_TRUE(Click(IDC_WPS_PIN));
    ASSERT_TRUE(StatusBecomes("PIN - Get WPS profile successfully.")) << Text(IDC_WPS_STATUS);
    VdWpsProfileList taken = {};
    ASSERT_TRUE(world.Control().WpsTaken(index, 0, &taken));
    ASSERT_EQ(1u, taken.Count);
    EXPECT_EQ(13u, taken.Credentials[0].SSID.SsidLength);
    EXPECT_EQ(0, memcmp("ExRegNW", taken.Credentials[0].SSID.Ssid, 7));
    EXPECT_EQ(64u, taken.Credentials[0].KeyLength);
    EXPECT_EQ(1, Rows(IDC_PAGE_LIST2));
}
