// 802.1X profiles end to end: Lumio's hidden window on a thread of its own
// with the configuration window open, over the Nivex.dll built here and the
// demonstration world's networks, as Windows XP (the driver path, the
// stand-in supplicant in the system folder) and as Windows 7 (the simulated
// Native Wi-Fi service). A user makes the profiles on the profile page's
// editor and its 802.1X tab; the stand-in's authentication server decides:
// PEAP with EAP-MSCHAP v2 opens the enterprise network with its account's
// password only, and EAP-TLS opens a network of the test's own with the
// client certificate the server expects, made by the test in "MY" with its
// private key, beside a test authority in "ROOT". The enterprise network
// chosen in the site survey connects through the security editor's 802.1X
// tab.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/AuthTabMenus.h"
#include "sim/world/DemoCerts.h"
#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/resources/EapIds.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "sim/parmis/ParmisScript.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/pages/ProfileImages.h"
#include "nivex/include/ProfileValues.h"
#include "tests/lumio/e2e/RunningLumio.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "tests/lumio/e2e/ServiceProfiles.h"
#include "sim/harness/SimControl.h"
#include "sim/wlanapi/SimWlanControl.h"
#include "tests/support/SimWorld.h"
#include "lumio/resources/StatusIds.h"
#include "lumio/survey/SurveyRows.h"
#include "tests/support/TestSupport.h"
#include "tests/lumio/e2e/UserHands.h"
#include "nivex/nativewifi/client/WlanApiTypes.h"
#include "sim/world/WorldLoad.h"
#include "lumio/resources/resource.h"

using namespace testsupport;
using namespace e2e;

namespace {

const char kPeapSsid[] = "CorpNet";  // the world's PEAP network: alice, right-one
const char kTlsSsid[] = "CorpTLS";   // the test's own: alice with the client certificate
const uint8_t kTlsBssid[6] = {0x02, 0x56, 0x44, 0x00, 0x00, 0x30};
const char kServerName[] = "radius.vandek.example";
const char kCaName[] = "Nivex EAP Test CA";
const char kClientName[] = "nivex eap test alice";

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char pair[3];
    for (uint8_t b : bytes) {
        snprintf(pair, sizeof pair, "%02x", b);
        out += pair;
    }
    return out;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(tolower(c)); });
    return text;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The published calls the simulated service recorded, read through the
// wlanapi.dll that Nivex loaded into this process.
std::vector<std::pair<std::string, std::wstring>> ServiceCalls(const char* function)
{
    std::vector<std::pair<std::string, std::wstring>> calls;
    HMODULE wlan = GetModuleHandleA("wlanapi.dll");
    auto count = wlan ? reinterpret_cast<PfnSimWlanCallCount>(reinterpret_cast<void*>(GetProcAddress(wlan, "SimWlanCallCount")))
                      : nullptr;
    auto read = wlan ? reinterpret_cast<PfnSimWlanReadCall>(reinterpret_cast<void*>(GetProcAddress(wlan, "SimWlanReadCall")))
                     : nullptr;
    if (!count || !read)
        return calls;
    for (DWORD i = 0, n = count(); i < n; ++i) {
        char name[64] = "";
        const DWORD need = read(i, name, sizeof name, nullptr, 0);
        std::wstring arguments(need + 1, L'\0');
        read(i, name, sizeof name, &arguments[0], static_cast<DWORD>(arguments.size()));
        arguments.resize(wcslen(arguments.c_str()));
        if (strcmp(name, function) == 0)
            calls.emplace_back(name, arguments);
    }
    return calls;
}

// The Windows profiles an earlier test of this program left with the
// simulated service (it lives as long as the process) go: a network's
// Connect finds none.
void DeleteServiceProfiles()
{
    ServiceClient().DeleteAll();
}

bool ServiceDrained()
{
    HMODULE wlan = GetModuleHandleA("wlanapi.dll");
    auto drain = wlan ? reinterpret_cast<PfnSimWlanDrain>(reinterpret_cast<void*>(GetProcAddress(wlan, "SimWlanDrain")))
                      : nullptr;
    return drain && drain(10000);
}

class Eap8021xE2e : public testing::Test {
protected:
    // The certificates and the world with the EAP-TLS network that expects
    // the client certificate: once for the program, as the stand-ins read
    // the world once, when first loaded.
    static void SetUpTestSuite()
    {
        std::string error;
        // Those of a run stopped half-way go first.
        demoworld::RemoveCertificatesNamed("ROOT", kCaName);
        demoworld::RemoveCertificatesNamed("MY", kClientName);
        ready = demoworld::AddCertificate("ROOT", {kCaName, L"", 2040, false}, &caThumbprint, &error) &&
                demoworld::AddCertificate("MY", {kClientName, L"", 2040, true}, &clientThumbprint, &error);
        if (!ready) {
            setupError = error;
            return;
        }
        std::ifstream in(WindowsPath(LUMIO_WORLD_UNIX_PATH), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        text << "\r\n[NetworkTls]\r\nSsid=" << kTlsSsid << "\r\nBssid=" << Hex({kTlsBssid, kTlsBssid + 6})
             << "\r\nChannel=11\r\nSignal=-50\r\nSecurity=WPA2-Enterprise\r\nIdentity=alice\r\nClientCert="
             << Hex(clientThumbprint) << "\r\n";
        worldFile = SystemFolder() + demoworld::kWorldFileName;
        std::ofstream out(worldFile, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.close();
        ready = demoworld::ReadWorldFile(worldFile, &networks, &error);
        if (!ready)
            setupError = error;
    }
    static void TearDownTestSuite()
    {
        EXPECT_TRUE(demoworld::RemoveCertificate("ROOT", caThumbprint));
        EXPECT_TRUE(demoworld::RemoveCertificate("MY", clientThumbprint));
        DeleteFileA(worldFile.c_str());
        if (!parmis.empty())
            DeleteFileA(parmis.c_str());
    }

    void SetUp() override
    {
        ASSERT_TRUE(ready) << setupError;
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(kUsbAdapterHwidIni));
        std::string error;
        ASSERT_TRUE(demoworld::LoadWorldIntoDriver(world.Control(), networks, 1000, &error)) << error;
        if (RunsAsXp()) {
            parmis = SystemFolder() + "Parmis.dll";
            // Still loaded from an earlier test of this program: the same file.
            ASSERT_TRUE(CopyFileA(WindowsPath(PARMIS_UNIX_PATH).c_str(), parmis.c_str(), FALSE) ||
                        GetModuleHandleA(parmis.c_str()));
        } else {
            // The profile store of Windows 7 starts empty.
            ASSERT_TRUE(RemoveProfileStore());
            DeleteServiceProfiles();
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
    }

    int Rows() const { return static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    int RowOf(const char* name, int column = 2) const { return ListRowOf(list, name, column); }
    int Image(int row) const { return ListImage(list, row); }
    void Select(int row) { ClickListRow(page, list, row); }

    // Add (or Edit on the selected row): the editor with the name and SSID,
    // WPA2 with AES, and its 802.1X tab shown.
    void OpenEditor(const char* name, const char* ssid)
    {
        Post(page, name ? IDC_PROF_ADD : IDC_PROF_EDIT);
        ASSERT_TRUE(Eventually([&] { return Shown(editor); }, 10000));
        if (name) {
            Type(&editor->m_tabSystem, IDC_SYS_NAME, name);
            Type(&editor->m_tabSystem, IDC_SYS_SSID, ssid);
            Post(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_AUTH);
            testsupport::ChooseSecurity(editor->m_tabAuth, 5, 3);  // WPA2 with AES
            Settle(&editor->m_tabAuth);
        }
        Post(editor, IDC_EDITOR_TAB + CProfileEditorDlg::TAB_8021X);
        ASSERT_TRUE(Eventually([&] { return Shown(eap); }, 10000));
    }
    // OK: the editor closes without a message and the list shows the rows.
    void Save(int rows)
    {
        Post(editor, IDC_PANEL_OK);
        ASSERT_TRUE(Eventually([&] { return !Shown(editor); }, 10000)) << "the editor stays open";
        ASSERT_TRUE(Eventually([&] { return Rows() == rows; }, 10000)) << Rows();
    }
    // Activate on the row.
    void Activate(int row)
    {
        Select(row);
        Post(page, IDC_PROF_ACTIVATE);
    }

    // The site survey's Connect on the PEAP network, the security editor's
    // 802.1X tab with PEAP and EAP-MSCHAP v2 and the account's identity with
    // the password given, then OK.
    void ConnectFromSurvey(const char* password);

    // The advanced page's box that shows the authentication log, ticked.
    void ShowAuthenticationLog()
    {
        CPageAdvanceDlg* advance = dlg->PageOf<CPageAdvanceDlg>();
        ASSERT_NE(nullptr, advance);
        Check(advance, IDC_ADVANCE_AUTH_LOG);
        ASSERT_TRUE(Eventually([&] { return advance->AuthLogChecked(); }));
    }
    // The authentication log panel and the descriptions of its lines.
    HWND AuthLog() const { return dlg->AuthStatusPanel(); }
    std::vector<std::string> AuthLogLines() const
    {
        std::vector<std::string> lines;
        HWND log = ::GetDlgItem(AuthLog(), IDC_AUTH_LIST);
        for (int i = 0, n = static_cast<int>(::SendMessageA(log, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i)
            lines.push_back(ListCellText(log, i, 1));
        return lines;
    }
    bool AuthLogHas(const std::string& line) const
    {
        const std::vector<std::string> lines = AuthLogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // ---- what the air and the stand-ins saw -------------------------------

    bool JoinedTo(const unsigned char bssid[6]) const { return world.JoinedTo(0, bssid); }
    const demoworld::DemoNetwork& Network(const char* ssid) const
    {
        for (const demoworld::DemoNetwork& n : networks)
            if (n.ssid == ssid)
                return n;
        ADD_FAILURE() << ssid << " is not in the world";
        return networks.front();
    }
    template <typename Fn>
    Fn ParmisEntry(const char* name) const
    {
        HMODULE module = GetModuleHandleA(parmis.c_str());
        return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    }
    // The supplicant's last profile once its exchange for this SSID and
    // password ended: 1 accepted, 0 refused, -1 none within the time.
    int ParmisVerdict(const char* ssid, const char* password, VsProfile* seen)
    {
        int verdict = -1;
        Eventually([&] {
            auto last = ParmisEntry<ParmisSimLastProfileFn>("ParmisSim_LastProfile");
            auto wait = ParmisEntry<ParmisSimWaitExchangeFn>("ParmisSim_WaitExchange");
            if (!last || !wait || !last(seen, nullptr))
                return false;
            const VsDot1XInfo& d = seen->infoSecurity.Dot1XInfo;
            if (seen->SSID.SsidLength != strlen(ssid) || memcmp(seen->SSID.Ssid, ssid, strlen(ssid)) != 0 ||
                d.PasswordLen > sizeof d.Password || std::string(d.Password, d.PasswordLen) != password)
                return false;
            verdict = wait(1000);
            return verdict >= 0;
        });
        return verdict;
    }
    // The service's outcome of the last connection request: the connect
    // call recorded since `before`, its notifications delivered.
    bool ServiceConnectRan(size_t before)
    {
        return Eventually([&] { return ServiceCalls("WlanConnect").size() > before; }) && ServiceDrained();
    }

    static bool ready;
    static std::string setupError;
    static std::vector<uint8_t> caThumbprint;
    static std::vector<uint8_t> clientThumbprint;
    static std::vector<demoworld::DemoNetwork> networks;
    static std::string worldFile;
    static std::string parmis;

    SimWorld world;
    std::unique_ptr<RunningLumio> lumio;
    CLumio2008Dlg* dlg = nullptr;
    CPageProfileDlg* page = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPage8021XDlg* eap = nullptr;
    HWND list = nullptr;
};

bool Eap8021xE2e::ready;
std::string Eap8021xE2e::setupError;
std::vector<uint8_t> Eap8021xE2e::caThumbprint;
std::vector<uint8_t> Eap8021xE2e::clientThumbprint;
std::vector<demoworld::DemoNetwork> Eap8021xE2e::networks;
std::string Eap8021xE2e::worldFile;
std::string Eap8021xE2e::parmis;

TEST_F(Eap8021xE2e, APeapProfileWithServerValidationConnectsWithItsPasswordOnly)
{
    // Two new WPA2 profiles of the network: PEAP with EAP-MSCHAP v2 by
    // default, the identity, the server verified against the test
    // authority with a name under the domain rule; one with the account's
    // password, one with a wrong one.
    const demoworld::DemoNetwork& corp = Network(kPeapSsid);
    const struct {
        const char* name;
        const char* password;
    } profiles[] = {{"Office", corp.password.c_str()}, {"Office typo", "wrong-one"}};
    for (const auto& p : profiles) {
        ASSERT_NO_FATAL_FAILURE(OpenEditor(p.name, kPeapSsid));
        EXPECT_EQ(static_cast<int>(VD_EAP_PEAP), eap->m_nMethod);
        EXPECT_EQ(26, eap->m_nInner);
        Type(&eap->m_tabIdentity, IDC_EAPID_IDENTITY, corp.identity.c_str());
        Type(&eap->m_tabIdentity, IDC_EAPID_PASSWORD, p.password);
        CPageServerCertificationDlg* server = &eap->m_tabServer;
        Check(server, IDC_SCERT_USE);
        const int ca = static_cast<int>(::SendDlgItemMessageA(server->m_hWnd, IDC_SCERT_LIST, CB_FINDSTRINGEXACT,
                                                              static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kCaName)));
        ASSERT_GT(ca, 0) << "the test authority is not listed";
        Pick(server, IDC_SCERT_LIST, ca);
        Type(server, IDC_SCERT_NAME, kServerName);
        Check(server, IDC_SCERT_RULE + 1);
        ASSERT_NO_FATAL_FAILURE(Save(&p == profiles ? 1 : 2));
    }
    const int right = RowOf("Office"), wrong = RowOf("Office typo");
    ASSERT_GE(right, 0);
    ASSERT_GE(wrong, 0);

    // The wrong password: the server refuses it.
    const size_t connects = RunsAsXp() ? 0 : ServiceCalls("WlanConnect").size();
    Activate(wrong);
    if (RunsAsXp()) {
        VsProfile seen = {};
        EXPECT_EQ(0, ParmisVerdict(kPeapSsid, "wrong-one", &seen));
    } else {
        EXPECT_TRUE(ServiceConnectRan(connects));
    }
    EXPECT_FALSE(JoinedTo(corp.bssid));
    EXPECT_NE(IMG_CONNECTED, Image(wrong));

    // The account's password: it connects.
    Activate(right);
    if (RunsAsXp()) {
        VsProfile seen = {};
        EXPECT_EQ(1, ParmisVerdict(kPeapSsid, corp.password.c_str(), &seen));
        // The supplicant verifies the server against the authority, by name.
        const VsDot1XInfo& d = seen.infoSecurity.Dot1XInfo;
        EXPECT_EQ(25u, d.EapMethod);
        EXPECT_EQ(1, d.bServerCert);
        ASSERT_EQ(caThumbprint.size(), d.cert_CA.BlobLength);
        EXPECT_EQ(0, memcmp(caThumbprint.data(), d.cert_CA.BlobData, caThumbprint.size()));
        EXPECT_EQ(kServerName, std::string(d.ServerName, std::min<size_t>(d.ServerNameLen, sizeof d.ServerName)));
    } else {
        // The service verifies the server against the authority, by name.
        const auto stored = ServiceCalls("WlanSetProfile");
        ASSERT_FALSE(stored.empty());
        const std::string xml = Lower(Narrow(stored.back().second));
        EXPECT_NE(std::string::npos, xml.find("<mspeap:trustedrootca>" + Hex(caThumbprint) + "<")) << xml;
        EXPECT_NE(std::string::npos, xml.find(std::string("<mspeap:servernames>") + kServerName + "<")) << xml;
    }
    EXPECT_TRUE(Eventually([&] { return JoinedTo(corp.bssid); }));
    EXPECT_TRUE(Eventually([&] { return Image(right) == IMG_CONNECTED; })) << Image(right);
}

TEST_F(Eap8021xE2e, AnEapTlsProfileConnectsWithTheClientCertificateFromMy)
{
    ASSERT_NO_FATAL_FAILURE(OpenEditor("Laptop", kTlsSsid));
    Post(eap, ID_8021X_METHOD + VD_EAP_TLS, 0);
    EXPECT_EQ(static_cast<int>(VD_EAP_TLS), eap->m_nMethod);
    Type(&eap->m_tabIdentity, IDC_EAPID_IDENTITY, "alice");
    // The client certificate: the test's, picked from the listed ones.
    CPageClientCertificationDlg* client = &eap->m_tabClient;
    EXPECT_EQ(1, client->m_bUseClientCert);
    const int count = static_cast<int>(::SendDlgItemMessageA(client->m_hWnd, IDC_CCERT_LIST, CB_GETCOUNT, 0, 0));
    bool picked = false;
    for (int row = 0; row < count && !picked; ++row) {
        Pick(client, IDC_CCERT_LIST, row);
        const ChosenCert& chosen = client->m_SelectedCert;
        picked = chosen.hashLength == static_cast<int>(clientThumbprint.size()) &&
                 memcmp(chosen.hash, clientThumbprint.data(), clientThumbprint.size()) == 0;
    }
    ASSERT_TRUE(picked) << "the client certificate is not among the " << count << " listed";
    EXPECT_EQ(CString(kClientName), client->m_strIssuedTo);
    ASSERT_NO_FATAL_FAILURE(Save(1));

    Activate(0);
    const demoworld::DemoNetwork& tls = Network(kTlsSsid);
    if (RunsAsXp()) {
        // The supplicant was handed the certificate's thumbprint.
        VsProfile seen = {};
        EXPECT_EQ(1, ParmisVerdict(kTlsSsid, "", &seen));
        const VsDot1XInfo& d = seen.infoSecurity.Dot1XInfo;
        EXPECT_EQ(13u, d.EapMethod);
        EXPECT_EQ(1, d.bClientCert);
        ASSERT_EQ(clientThumbprint.size(), d.cert_User.BlobLength);
        EXPECT_EQ(0, memcmp(clientThumbprint.data(), d.cert_User.BlobData, clientThumbprint.size()));
    } else {
        // The service was handed the certificate's thumbprint as the user's credential.
        const auto userData = ServiceCalls("WlanSetProfileEapXmlUserData");
        ASSERT_FALSE(userData.empty());
        const std::string xml = Lower(Narrow(userData.back().second));
        EXPECT_NE(std::string::npos, xml.find("<eaptls:usercert>" + Hex(clientThumbprint))) << xml;
    }
    EXPECT_TRUE(Eventually([&] { return JoinedTo(tls.bssid); }));
    EXPECT_TRUE(Eventually([&] { return Image(0) == IMG_CONNECTED; })) << Image(0);
}

TEST_F(Eap8021xE2e, APeapNetworkChosenInTheSiteSurveyConnectsThroughTheSecurityEditor)
{
    const demoworld::DemoNetwork& corp = Network(kPeapSsid);
    ASSERT_NO_FATAL_FAILURE(ShowAuthenticationLog());
    ASSERT_NO_FATAL_FAILURE(ConnectFromSurvey(corp.password.c_str()));
    if (RunsAsXp()) {
        VsProfile seen = {};
        EXPECT_EQ(1, ParmisVerdict(kPeapSsid, corp.password.c_str(), &seen));
        EXPECT_EQ(25u, seen.infoSecurity.Dot1XInfo.EapMethod);
        // Before Vista the log panel follows the supplicant's exchange line by
        // line while it runs...
        const char* const exchange[] = {"Starting network connection...", "PEAP Authenticating ...",
                                        "Wireless client is authenticated."};
        EXPECT_TRUE(Eventually([&] {
            if (!::IsWindowVisible(AuthLog()))
                return false;
            for (const char* line : exchange)
                if (!AuthLogHas(line))
                    return false;
            return true;
        })) << "the log panel with the supplicant's lines is not shown; it has " << AuthLogLines().size()
            << " lines";
        // ...then the checks after the authentication, and it closes.
        EXPECT_TRUE(Eventually([&] { return !::IsWindowVisible(AuthLog()); })) << "the log panel stays";
        const std::vector<std::string> lines = AuthLogLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("Static IP address is ", 0) == 0;
        })) << "no address line among " << lines.size();
        EXPECT_FALSE(AuthLogHas("Authentication failed - Identity or password is invalid."));
    } else {
        // From Vista on the service authenticates: no log panel.
        EXPECT_FALSE(::IsWindowVisible(AuthLog()));
    }
    EXPECT_TRUE(Eventually([&] { return JoinedTo(corp.bssid); }));
}

TEST_F(Eap8021xE2e, AWrongPasswordFromTheSiteSurveyIsRefusedAndSaidSo)
{
    const demoworld::DemoNetwork& corp = Network(kPeapSsid);
    const size_t connects = RunsAsXp() ? 0 : ServiceCalls("WlanConnect").size();
    ASSERT_NO_FATAL_FAILURE(ShowAuthenticationLog());
    ASSERT_NO_FATAL_FAILURE(ConnectFromSurvey("wrong-one"));
    if (RunsAsXp()) {
        // The supplicant's server refuses it, and the authentication log
        // says so (a connection bound to its access point asks for no new
        // password).
        VsProfile seen = {};
        EXPECT_EQ(0, ParmisVerdict(kPeapSsid, "wrong-one", &seen));
        ASSERT_NE(nullptr, ::GetDlgItem(AuthLog(), IDC_AUTH_LIST));
        // The panel is shown by a message of its own, apart from the line's:
        // waited for as the line is.
        EXPECT_TRUE(Eventually([&] { return AuthLogHas("Authentication failed - Identity or password is invalid."); }))
            << "the authentication log does not tell of the refusal";
        EXPECT_TRUE(Eventually([&] { return ::IsWindowVisible(AuthLog()) != FALSE; }))
            << "the authentication log panel is not shown";
        EXPECT_FALSE(AuthLogHas("Wireless client is authenticated."));
        // The refusal is in view: the log shows its newest lines.
        HWND log = ::GetDlgItem(AuthLog(), IDC_AUTH_LIST);
        const std::vector<std::string> lines = AuthLogLines();
        const int refusal = static_cast<int>(
            std::find(lines.begin(), lines.end(), "Authentication failed - Identity or password is invalid.") -
            lines.begin());
        const int top = static_cast<int>(::SendMessageA(log, LVM_GETTOPINDEX, 0, 0));
        const int page = static_cast<int>(::SendMessageA(log, LVM_GETCOUNTPERPAGE, 0, 0));
        EXPECT_TRUE(refusal >= top && refusal < top + page)
            << "line " << refusal << " of " << lines.size() << "; lines " << top << " to " << top + page - 1 << " shown";
    } else {
        // The service refuses the credentials: the connection fails.
        EXPECT_TRUE(ServiceConnectRan(connects));
    }
    EXPECT_FALSE(JoinedTo(corp.bssid));
}

void Eap8021xE2e::ConnectFromSurvey(const char* password)
{
    CPageSiteSurveyDlg* survey = dlg->PageOf<CPageSiteSurveyDlg>();
    ASSERT_NE(nullptr, survey);
    ::SendMessageA(dlg->PageButton(PAGE_SITESURVEY)->m_hWnd, BM_CLICK, 0, 0);
    list = ::GetDlgItem(survey->m_hWnd, IDC_PAGE_LIST);
    int row = -1;
    ASSERT_TRUE(Eventually([&] { return (row = RowOf(kPeapSsid, SCOL_SSID)) >= 0; })) << "no row of " << kPeapSsid;
    // Connect once it can be pressed (a scan running disables it for a while).
    CSecurityEditorDlg* security = dlg->PanelOf<CSecurityEditorDlg>();
    HWND connect = ::GetDlgItem(survey->m_hWnd, IDC_SURVEY_CONNECT);
    ASSERT_TRUE(Eventually([&] {
        Select(RowOf(kPeapSsid, SCOL_SSID));
        if (::IsWindowEnabled(connect))
            Post(survey, IDC_SURVEY_CONNECT);
        return Eventually([&] { return Shown(security); }, 2000);
    })) << "the security editor does not open";

    // The security editor: WPA2 with 802.1X, on its 802.1X tab PEAP with
    // EAP-MSCHAP v2, the account typed.
    Post(security, IDC_EDITOR_TAB + 1);
    CPage8021XDlg* tab = &security->m_tab8021X;
    ASSERT_TRUE(Eventually([&] { return Shown(tab); }, 10000));
    EXPECT_EQ(static_cast<int>(VD_EAP_PEAP), tab->m_nMethod);
    EXPECT_EQ(26, tab->m_nInner);
    const demoworld::DemoNetwork& corp = Network(kPeapSsid);
    Type(&tab->m_tabIdentity, IDC_EAPID_IDENTITY, corp.identity.c_str());
    Type(&tab->m_tabIdentity, IDC_EAPID_PASSWORD, password);
    Post(security, IDC_PANEL_OK);
    ASSERT_TRUE(Eventually([&] { return !Shown(security); }, 10000)) << "the security editor stays open";
}

}  // namespace
