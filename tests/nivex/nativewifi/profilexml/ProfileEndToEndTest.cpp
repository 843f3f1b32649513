// Windows profiles end to end on Windows 7: Nivex.dll against the simulated
// Native Wi-Fi service (wlanapi.dll in the system folder), the simulated
// miniport and the stand-ins of the certificate manager (VdCertMgr.dll) and
// the EAP-FAST method library (CiscoEapFast.dll) beside Nivex.dll. WPA2-PSK,
// WEP and PEAP-MSCHAPv2 networks are joined through NIVR_SetWLANProfile;
// the service checks the EAP user credentials it was handed. Deleting keeps
// the profiles of others, the CCX diagnostic test reads stored documents
// within their room, and EAP-FAST profiles take their configuration from
// the method library. (No adapter of the family does WAPI, so the WAPI
// modules are tested apart.)
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "ProfileValues.h"
#include "SimEapControl.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {


const unsigned char kBssid[6] = {0x00, 0x0C, 0x43, 0x16, 0x16, 0x16};
const wchar_t kWlanNamespace[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";

void SetText(char* field, size_t size, const std::string& text)
{
    memset(field, 0, size);
    memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

VdProfile PeapMschapV2(const std::string& ssid, const std::string& identity, const std::string& password)
{
    VdProfile p = StationProfile(ssid.c_str(), VD_AUTH_WPA2, VD_CIPHER_AES);
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_PEAP;
    p.TunnelProtocol = 26;
    p.PasswordMode = VD_PASSWORD_PROFILE;
    SetText(p.ID, sizeof p.ID, identity);
    SetText(p.Password, sizeof p.Password, password);
    return p;
}

// The key of a PEAP-MSCHAPv2 network of the simulated service: the user
// name, a NUL and the password.
std::string PeapKey(const std::string& user, const std::string& password)
{
    return user + std::string(1, '\0') + password;
}

// A minimal profile document of another program, stored directly.
std::wstring ForeignDocument(const std::wstring& name, const std::wstring& extra = std::wstring())
{
    return std::wstring(L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"") + kWlanNamespace + L"\"><name>" + name +
           L"</name><SSIDConfig><SSID><name>" + name +
           L"</name></SSID></SSIDConfig><connectionType>ESS</connectionType><MSM><security><authEncryption>"
           L"<authentication>open</authentication><encryption>none</encryption><useOneX>false</useOneX>"
           L"</authEncryption></security></MSM>" +
           extra + L"</WLANProfile>";
}

class ProfileEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded()) << "the simulated wlanapi.dll is not in the system folder";
        usb = wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, window.Handle()));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007"));
        certMgr = GetModuleHandleA("VdCertMgr.dll");
        eapFast = GetModuleHandleA("CiscoEapFast.dll");
        ASSERT_TRUE(certMgr) << "Nivex did not load VdCertMgr.dll from its folder";
        ASSERT_TRUE(eapFast) << "Nivex did not load CiscoEapFast.dll from its folder";
        Sim<PfnSimEapFastReset>(eapFast, "SimEapFastReset")();
        DWORD version = 0;
        ASSERT_EQ(0u, wlan.Get<wlan::PfnWlanOpenHandle>("WlanOpenHandle")(2, nullptr, &version, &client));
        wlan.Drain();
        wlan.ClearCalls();
    }

    void TearDown() override
    {
        if (client)
            wlan.Get<wlan::PfnWlanCloseHandle>("WlanCloseHandle")(client, nullptr);
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    template <typename Fn>
    static Fn Sim(HMODULE module, const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    }

    int Connect(VdProfile p)
    {
        int result = NIVEX_EXPORT(*lib, NIVR_SetWLANProfile)(&p);
        wlan.Drain();
        return result;
    }

    int State()
    {
        VdWlanStatus status;
        memset(&status, 0, sizeof status);
        const VdStatusQuery all = {1, 1, 1, 1, 1};
        return NIVEX_EXPORT(*lib, NIVR_QueryWLANStatus)(&status, all) == 1 ? status.State : -1;
    }

    // Another program's profile, stored without Nivex.
    void StoreForeign(const std::wstring& xml)
    {
        DWORD reason = 0;
        ASSERT_EQ(0u, wlan.Get<wlan::PfnWlanSetProfile>("WlanSetProfile")(client, &usb, 0, xml.c_str(), nullptr, TRUE,
                                                                          nullptr, &reason));
    }

    std::vector<std::wstring> ProfileNames()
    {
        std::vector<std::wstring> names;
        wlan::WLAN_PROFILE_INFO_LIST* list = nullptr;
        if (wlan.Get<wlan::PfnWlanGetProfileList>("WlanGetProfileList")(client, &usb, nullptr, &list) == 0 && list) {
            for (DWORD i = 0; i < list->dwNumberOfItems; ++i)
                names.push_back(list->ProfileInfo[i].strProfileName);
            wlan.Get<wlan::PfnWlanFreeMemory>("WlanFreeMemory")(list);
        }
        return names;
    }

    std::vector<std::string> EapFastCalls()
    {
        std::vector<std::string> calls;
        const DWORD n = Sim<PfnSimEapFastCallCount>(eapFast, "SimEapFastCallCount")();
        for (DWORD i = 0; i < n; ++i) {
            char text[8192] = {};
            Sim<PfnSimEapFastReadCall>(eapFast, "SimEapFastReadCall")(i, text, sizeof text);
            calls.push_back(text);
        }
        return calls;
    }

    SimWorld world;
    SimWlan wlan;
    MessageWindow window;
    GUID usb = {};
    HANDLE client = nullptr;
    HMODULE certMgr = nullptr;
    HMODULE eapFast = nullptr;
    std::unique_ptr<NivexLibrary> lib;
};

TEST_F(ProfileEndToEndTest, Wpa2PskWepAndPeapMschapV2NetworksAreJoined)
{
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Home & <Garden>", kBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "it's a \"pass\" ]]>")));
    VdProfile home = StationProfile("Home & <Garden>", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&home, "it's a \"pass\" ]]>");
    ASSERT_EQ(1, Connect(home));
    EXPECT_EQ(3, State());

    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Cafe", kBssid, wlan::kAuthOpen, wlan::kCipherWep, kSimKeyWep,
                                                      std::string("\x01\x02\x03\x04\x05", 5), 2)));
    VdProfile cafe = StationProfile("Cafe", VD_AUTH_OPEN, VD_CIPHER_WEP);
    SetText(cafe.WEPKey[2].Key, sizeof cafe.WEPKey[2].Key, "0102030405");
    cafe.WEPKeyUse = 3;
    ASSERT_EQ(1, Connect(cafe));
    EXPECT_EQ(3, State());

    const std::string credentials = PeapKey("alice@corp", "s3cret & <more>");
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Corp", kBssid, wlan::kAuthRsna, wlan::kCipherCcmp,
                                                      kSimKeyPeapMschapV2, credentials)));
    ASSERT_EQ(1, Connect(PeapMschapV2("Corp", "alice@corp", "s3cret & <more>")));
    EXPECT_EQ(3, State());
    // The credentials went to the service beside the profile, and the
    // profile is this library's own.
    auto handed = wlan.CallsOf("WlanSetProfileEapXmlUserData");
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(L"Corp", handed.back().Value(L"profile"));
    EXPECT_NE(std::wstring::npos, handed.back().Value(L"xml").find(L"<MsChapV2:Password>s3cret&#32;&amp;&#32;&lt;more&gt;"));
    auto marks = wlan.CallsOf("WlanSetProfileCustomUserData");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(L"Corp", marks.back().Value(L"profile"));
}

TEST_F(ProfileEndToEndTest, WrongEapCredentialsAreRefusedByTheService)
{
    const std::string credentials = PeapKey("alice", "right");
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Corp", kBssid, wlan::kAuthRsna, wlan::kCipherCcmp,
                                                      kSimKeyPeapMschapV2, credentials)));
    ASSERT_EQ(1, Connect(PeapMschapV2("Corp", "alice", "wrong")));
    EXPECT_EQ(2, State());
    // A profile of another inner method does not open it either.
    VdProfile prompt = PeapMschapV2("Corp", "alice", "right");
    prompt.TunnelProtocol = 6;  // GTC inside: not what the network asks for
    ASSERT_EQ(1, Connect(prompt));
    EXPECT_EQ(2, State());
    ASSERT_EQ(1, Connect(PeapMschapV2("Corp", "alice", "right")));
    EXPECT_EQ(3, State());
}

TEST_F(ProfileEndToEndTest, ARefusedProfileKeepsTheWorkingOneAndStopsTheConnect)
{
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Home", kBssid, wlan::kAuthRsnaPsk, wlan::kCipherCcmp,
                                                      kSimKeyPassPhrase, "home pass phrase")));
    VdProfile home = StationProfile("Home", VD_AUTH_WPA2_PSK, VD_CIPHER_AES);
    SetPreSharedKey(&home, "home pass phrase");
    ASSERT_EQ(1, Connect(home));
    ASSERT_EQ(std::vector<std::wstring>{L"Home"}, ProfileNames());

    // The service refuses the next document: the stored profile stays, and
    // no connect runs on a missing name.
    wlan.ClearCalls();
    wlan.Fail("WlanSetProfile", ERROR_BAD_PROFILE);
    EXPECT_EQ(0, Connect(home));
    wlan.Fail("WlanSetProfile", 0);
    EXPECT_EQ(std::vector<std::wstring>{L"Home"}, ProfileNames());
    EXPECT_TRUE(wlan.CallsOf("WlanDeleteProfile").empty());
    EXPECT_TRUE(wlan.CallsOf("WlanConnect").empty());

    // Credentials the service refuses stop the connect as well.
    const std::string credentials = PeapKey("alice", "right");
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Corp", kBssid, wlan::kAuthRsna, wlan::kCipherCcmp,
                                                      kSimKeyPeapMschapV2, credentials)));
    wlan.Fail("WlanSetProfileEapXmlUserData", ERROR_INVALID_PARAMETER);
    EXPECT_EQ(0, Connect(PeapMschapV2("Corp", "alice", "right")));
    wlan.Fail("WlanSetProfileEapXmlUserData", 0);
    EXPECT_TRUE(wlan.CallsOf("WlanConnect").empty());
    ASSERT_EQ(1, Connect(PeapMschapV2("Corp", "alice", "right")));
    EXPECT_EQ(3, State());
}

TEST_F(ProfileEndToEndTest, DeletingAllKeepsTheProfilesOfOthers)
{
    ASSERT_TRUE(wlan.AddNetwork(usb, SimWlan::Network("Lobby", kBssid, wlan::kAuthOpen, wlan::kCipherNone)));
    ASSERT_NO_FATAL_FAILURE(StoreForeign(ForeignDocument(L"UserOwn")));
    ASSERT_EQ(1, Connect(StationProfile("Lobby", VD_AUTH_OPEN, VD_CIPHER_NONE)));
    ASSERT_EQ(2u, ProfileNames().size());
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanIsWindowsProfileExist)("Lobby"));

    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanDeleteAllWindowsProfiles)());
    std::vector<std::wstring> left = ProfileNames();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(L"UserOwn", left[0]);
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsWindowsProfileExist)("Lobby"));

    ASSERT_EQ(1, Connect(StationProfile("Lobby", VD_AUTH_OPEN, VD_CIPHER_NONE)));
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanDeleteAllVandekWindowsProfiles)());
    EXPECT_EQ(1u, ProfileNames().size());
    // With nothing of ours left both still report 1.
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanDeleteAllWindowsProfiles)());
    EXPECT_EQ(1u, ProfileNames().size());
    // A single profile is deleted by its name, whoever stored it.
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanDeleteWindowsProfile)(L"UserOwn"));
    EXPECT_TRUE(ProfileNames().empty());
}

TEST_F(ProfileEndToEndTest, CcxDiagnosticProfilesAreRecognisedWithinTheirRoom)
{
    VdProfile diagnostic = StationProfile("Diag", VD_AUTH_OPEN, VD_CIPHER_NONE);
    diagnostic.UseDiagnostic = 1;
    ASSERT_EQ(1, Connect(diagnostic));
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)("Diag"));
    ASSERT_EQ(1, Connect(StationProfile("Plain", VD_AUTH_OPEN, VD_CIPHER_NONE)));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)("Plain"));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)("Missing"));
    // A stored document longer than the room read back is refused, not cut:
    // the diagnostic part would come after the cut.
    const std::wstring ccx = L"<IHV><connectivity><CCX xmlns=\"urn:ccx\"><Diagnostics></Diagnostics></CCX></connectivity></IHV>";
    ASSERT_NO_FATAL_FAILURE(StoreForeign(ForeignDocument(L"Short", ccx)));
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)("Short"));
    ASSERT_NO_FATAL_FAILURE(StoreForeign(ForeignDocument(L"Long", L"<!--" + std::wstring(5000, L'x') + L"-->" + ccx)));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)("Long"));
    // A name no stored profile has.
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)(std::string(40, 'D').c_str()));
}

TEST_F(ProfileEndToEndTest, WindowsProfilesAreFoundWhateverTheLengthOfTheirNames)
{
    const std::wstring ccx = L"<IHV><connectivity><CCX xmlns=\"urn:ccx\"><Diagnostics></Diagnostics></CCX></connectivity></IHV>";
    const auto named = [&](const std::wstring& name) {
        std::wstring document = ForeignDocument(L"Lobby", ccx);
        document.replace(document.find(L"<name>Lobby</name>"), 18, L"<name>" + name + L"</name>");
        return document;
    };
    std::string hexName;  // the name of a profile whose SSID is no text: its 32 bytes in hexadecimal
    for (int i = 0; i < 32; ++i)
        hexName += "0A";
    const std::string names[] = {std::string(40, 'N'), hexName, std::string(255, 'L')};
    for (const std::string& name : names) {
        ASSERT_NO_FATAL_FAILURE(StoreForeign(named(std::wstring(name.begin(), name.end()))));
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanIsWindowsProfileExist)(name.c_str())) << name.size();
        EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)(name.c_str())) << name.size();
    }
    // Longer than any profile name: none, and nothing read past the room.
    const std::string tooLong(300, 'L');
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsWindowsProfileExist)(tooLong.c_str()));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WlanIsCCXDiagnosticProfile)(tooLong.c_str()));
}

TEST_F(ProfileEndToEndTest, EapFastConfigurationComesFromTheMethodLibrary)
{
    Sim<PfnSimEapFastScriptDocument>(eapFast, "SimEapFastScriptDocument")(
        L"<?xml version=\"1.0\"?>\r\n<FastConfig xmlns=\"urn:sim:eapfast\"><Pac>auto</Pac></FastConfig>", 0, TRUE);
    VdProfile fast = PeapMschapV2("FastNet", "bob", "pw");
    fast.AuthenProtocol = VD_EAP_FAST;
    memcpy(fast.EapConfigBlob, "\xAB\xCD", 2);
    fast.EapConfigBlobLen = 2;
    NIVEX_EXPORT(*lib, NIVR_SetWLANProfile)(&fast);
    wlan.Drain();
    std::vector<std::string> calls = EapFastCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("blob2xml flags=0 type=43/0/0/9 size=2 blob=abcd", calls[0]);
    EXPECT_EQ(0, Sim<PfnSimEapOutstanding>(eapFast, "SimEapOutstanding")());  // the error record was freed
    auto sets = wlan.CallsOf("WlanSetProfile");
    ASSERT_FALSE(sets.empty());
    const std::wstring xml = sets.back().Value(L"xml");
    // The library's document nested without its declaration (as MSXML lays
    // it out).
    EXPECT_NE(std::wstring::npos, xml.find(L"</EapMethod><FastConfig xmlns=\"urn:sim:eapfast\">"));
    EXPECT_NE(std::wstring::npos, xml.find(L"<Pac>auto</Pac>"));
    EXPECT_LT(xml.find(L"</FastConfig>"), xml.find(L"</EapHostConfig></EAPConfig>"));
    EXPECT_EQ(std::wstring::npos, xml.find(L"<?xml", 1));
}

}  // namespace
