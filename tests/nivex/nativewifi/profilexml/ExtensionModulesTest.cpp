// The builder's doors to the outside modules over their stand-ins, loaded
// here as the engine loads them: the certificate manager (VdCertMgr.dll)
// with the WAPI settings it leaves under HKEY_CLASSES_ROOT, and the EAP-FAST
// method library (CiscoEapFast.dll).
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>

#include "CertMgrModule.h"
#include "EapFastBlobXml.h"
#include "OutsideModule.h"
#include "PlayedWindows.h"
#include "ProfileFixtures.h"
#include "RegProxy.h"
#include "SimCertMgr.h"
#include "SimEapControl.h"
#include "SysInfo.h"
#include "WapiConfig.h"
#include "WepKey.h"

namespace {

using fixtures::Wide;

template <typename Fn>
Fn Sim(HMODULE module, const char* name)
{
    // The step through void* avoids compiler warnings about casting between unrelated function
    // types.
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The tree under CLSID that DeleteWapiKeys removes and that one test blocks with a volatile key.
const char kWapiClsid[] = "{73407EDC-77F8-4183-9F20-D35867E6FEF2}";

// The WAPI extension's keys, where the extension (a native program) reads
// them: the 64-bit view on 64-bit Windows.
struct Key {
    HKEY h = nullptr;
    explicit Key(const char* path, REGSAM view = simworld::NativeRegistryView())
    {
        // The result is not checked here: a key that cannot be opened leaves h null, and the
        // readers below then answer with their marks for a missing value.
        RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_QUERY_VALUE | view, &h);
    }
    ~Key()
    {
        if (h)
            RegCloseKey(h);
    }
    // Gives "(none)" for a missing key, a missing value or one longer than 512 bytes, so that a
    // value stored empty, which gives "", can be told apart from one never written.
    std::string Bytes(const char* name) const
    {
        BYTE data[512] = {};
        DWORD size = sizeof data, type = 0;
        if (!h || RegQueryValueExA(h, name, nullptr, &type, data, &size) != ERROR_SUCCESS)
            return "(none)";
        // Built from the returned size, not up to a NUL, so binary values keep their zero bytes.
        std::string bytes(reinterpret_cast<char*>(data), size);
        // A text written without its NUL may come back with one.
        if (type == REG_SZ && !bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        return bytes;
    }
    // 0xDEAD marks a value that could not be read; it differs from the numbers the tests expect, 3
    // and 0xFFFFFFFF.
    DWORD Number(const char* name) const
    {
        DWORD value = 0, size = sizeof value, type = 0;
        if (!h || RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
            return 0xDEADu;
        return value;
    }
};

class ExtensionModules : public ::testing::Test {
protected:
    void SetUp() override
    {
        certMgr = LoadOutsideModule("VdCertMgr.dll");
        eapFast = LoadOutsideModule("CiscoEapFast.dll");
        ASSERT_TRUE(certMgr && eapFast) << "the stand-ins are not beside the program";
        // Tests read recorded calls by index from 0 and count them, so calls from an earlier test
        // must be gone.
        Sim<PfnSimCertMgrReset>(certMgr, "SimCertMgrReset")();
        Sim<PfnSimEapFastReset>(eapFast, "SimEapFastReset")();
        // The Windows code as the library finds it when it is loaded: the
        // registry view follows from it.
        savedOs = g_nOsCode;
        InitSysInfo();
        GetWinOS(&g_nOsCode);
        DeleteWapiKeys();
    }
    void TearDown() override
    {
        DeleteWapiKeys();
        // The code is a global that other tests in the same program share.
        g_nOsCode = savedOs;
        if (certMgr)
            FreeLibrary(certMgr);
        if (eapFast)
            FreeLibrary(eapFast);
    }

    // Builds with all three services in place. They are locals whose addresses the builder
    // receives, so they have to outlive the build. The check is an EXPECT because gtest's ASSERT
    // macros need a function returning void; after a failure the result is still returned for the
    // caller's own checks.
    ProfileXmlResult Build(const VdProfile& p)
    {
        CCertMgrModule certificates(certMgr);
        CEapFastBlobXml fast(eapFast);
        CWapiConfig settings(&regProxy);
        ProfileXmlServices services;
        services.certificates = &certificates;
        services.eapFast = &fast;
        services.wapiSettings = &settings;
        ProfileXmlResult r;
        EXPECT_TRUE(CProfileXml(services).BuildProfileXml(p, &r)) << ProfileXmlErrorText(r.error);
        return r;
    }

    std::string CertMgrCall(DWORD index)
    {
        char text[512] = {};
        Sim<PfnSimCertMgrReadCall>(certMgr, "SimCertMgrReadCall")(index, text, sizeof text);
        return text;
    }

    // CLSID exists separately in the 32-bit and the 64-bit registry view, so both are cleared.
    // RegDeleteTreeA also takes the subkeys, with which a plain key deletion would fail. A tree
    // that is not there is no error here.
    static void DeleteWapiKeys()
    {
        for (REGSAM view : {simworld::NativeRegistryView(), static_cast<REGSAM>(KEY_WOW64_32KEY)}) {
            HKEY clsid;
            if (RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_ALL_ACCESS | view, &clsid) == ERROR_SUCCESS) {
                RegDeleteTreeA(clsid, kWapiClsid);
                RegCloseKey(clsid);
            }
        }
    }

    HMODULE certMgr = nullptr;
    HMODULE eapFast = nullptr;
    CRegProxy regProxy{0, 0, 0, 1, 1};
    int savedOs = 0;
};

TEST_F(ExtensionModules, WapiPreSharedKeyInstalledAndItsResultKept)
{
    SimCertMgrAnswer answer = {};
    answer.Result = TRUE;
    answer.ValueLength = 300;  // more than the caller's area: cut to it
    memset(answer.Value, 0x5A, sizeof answer.Value);
    // Also more than is kept: 17 of the 40 bytes reach the document and the registry.
    answer.CheckLength = 40;
    memset(answer.Check, 0xC3, sizeof answer.Check);
    Sim<PfnSimCertMgrScript>(certMgr, "SimCertMgrScript")(&answer);
    VdProfile p = fixtures::Profile("WapiNet", 10, 9, "wapi pass");
    p.WAPIPSK_KEYTYPE = 1;
    ProfileXmlResult r = Build(p);
    ASSERT_EQ(1u, Sim<PfnSimCertMgrCallCount>(certMgr, "SimCertMgrCallCount")());
    // The 1 in the recorded call is the profile's WAPIPSK_KEYTYPE.
    EXPECT_EQ("psk 1 wapi pass", CertMgrCall(0));
    // Two lower-case digits for each byte, so the 128 bytes kept of the 300 reported make 256
    // characters.
    std::wstring value, check;
    for (int i = 0; i < 128; ++i)
        value += L"5a";
    for (int i = 0; i < 17; ++i)
        check += L"c3";
    // Searched as one string, which also proves that the two elements follow each other with
    // nothing between them.
    EXPECT_NE(std::wstring::npos, Wide(r.document).find(L"<IHVSecurityParam3>" + value + L"</IHVSecurityParam3>"
                                                        L"<IHVSecurityParam4>" + check + L"</IHVSecurityParam4>"));
    // The registry holds the raw bytes, where the document has them as hexadecimal text.
    Key cert(CWapiConfig::kCertKey);
    EXPECT_EQ(std::string(128, '\x5A'), cert.Bytes("pskvalue"));
    EXPECT_EQ(std::string(17, '\xC3'), cert.Bytes("pskmac"));
    EXPECT_EQ("1", cert.Bytes("cert_already"));
    EXPECT_EQ("0", cert.Bytes("CertX509Num"));
    // Empty but present; a value that was never written would read "(none)".
    EXPECT_EQ("", cert.Bytes("WAPI"));
    EXPECT_EQ(0xFFFFFFFFu, cert.Number("CurrentCert"));
    EXPECT_EQ(3u, cert.Number("CurrentCertType"));

    // A failed installation is reported as one, and rewrites the values, empty.
    answer.Result = FALSE;
    // Just the result changes: the script still reports lengths of 300 and 40, so the zeros below
    // show that the lengths of a refused call do not reach the caller.
    Sim<PfnSimCertMgrScript>(certMgr, "SimCertMgrScript")(&answer);
    CCertMgrModule module(certMgr);
    WapiKeyResult refused;
    EXPECT_FALSE(module.InstallPsk(1, "wapi pass", &refused));
    EXPECT_EQ(0u, refused.valueLength);
    EXPECT_FALSE(module.InstallCert("C:\\certs\\user.cer", "C:\\certs\\as.cer", &refused));
    EXPECT_EQ(0u, refused.checkLength);
    // A refused key does not fail the build, whose success Build checks; it leaves both parameters
    // empty.
    r = Build(p);
    EXPECT_NE(std::wstring::npos,
              Wide(r.document).find(L"<IHVSecurityParam3></IHVSecurityParam3><IHVSecurityParam4></IHVSecurityParam4>"));
    // The 128 bytes from the first build have been overwritten, not kept.
    EXPECT_EQ("", Key(CWapiConfig::kCertKey).Bytes("pskvalue"));
}

TEST_F(ExtensionModules, WapiCertificatesInstalledAndTheirResultKept)
{
    SimCertMgrAnswer answer = {};
    answer.Result = TRUE;
    // Shorter than the areas this time, so the lengths 3 and 1 must come through as they are,
    // without padding.
    answer.ValueLength = 3;
    memcpy(answer.Value, "\x01\x02\x03", 3);
    answer.CheckLength = 1;
    answer.Check[0] = 0x99;
    Sim<PfnSimCertMgrScript>(certMgr, "SimCertMgrScript")(&answer);
    // With 11 in place of the 10 used for the pre-shared key, the builder installs the two
    // certificates, and the recorded call starts with "cert".
    VdProfile p = fixtures::Profile("WapiNet", 11, 9);
    fixtures::SetText(p.UserCertPath, sizeof p.UserCertPath, "C:\\certs\\user.cer");
    fixtures::SetText(p.ASCertPath, sizeof p.ASCertPath, "C:\\certs\\as.cer");
    Build(p);
    EXPECT_EQ("cert C:\\certs\\user.cer|C:\\certs\\as.cer", CertMgrCall(0));
    Key cert(CWapiConfig::kCertKey);
    EXPECT_EQ("1", cert.Bytes("CertX509Num"));
    EXPECT_EQ("C:\\certs\\user.cer", cert.Bytes("UserCertPath"));
    EXPECT_EQ("C:\\certs\\as.cer", cert.Bytes("ASCertPath"));
    // The result of a certificate installation goes under a key of its own, as value and mac, not
    // as the pskvalue and pskmac of the pre-shared key.
    Key x509(CWapiConfig::kX509Key);
    EXPECT_EQ("20", x509.Bytes("CertState"));
    EXPECT_EQ("0", x509.Bytes("SetPwd"));
    EXPECT_EQ(std::string("\x01\x02\x03", 3), x509.Bytes("value"));
    EXPECT_EQ("\x99", x509.Bytes("mac"));
}

TEST_F(ExtensionModules, WithoutTheCertificateManagerTheSettingsAreStillKept)
{
    // A wrapper over no module reports failure and a length of zero, as after a refusal.
    CCertMgrModule none(nullptr);
    WapiKeyResult key;
    EXPECT_FALSE(none.InstallPsk(0, "x", &key));
    EXPECT_EQ(0u, key.valueLength);
    CWapiConfig settings(&regProxy);
    ProfileXmlServices services;
    services.certificates = &none;
    services.wapiSettings = &settings;
    ProfileXmlResult r;
    ASSERT_TRUE(CProfileXml(services).BuildProfileXml(fixtures::Profile("WapiNet", 10, 9, "wapi pass"), &r));
    EXPECT_EQ("", Key(CWapiConfig::kCertKey).Bytes("pskvalue"));
    // Shows that the settings were saved in spite of the missing module; the empty pskvalue alone
    // says little about the other values.
    EXPECT_EQ("1", Key(CWapiConfig::kCertKey).Bytes("cert_already"));
}

// The keys the settings need cannot be made: a volatile key takes no lasting
// subkey. For a standard user whom the registry service does not serve,
// every save says so, and so does a build through them.
TEST_F(ExtensionModules, WapiSettingsThatAreNotWrittenAreReported)
{
    HKEY wapi;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CLASSES_ROOT,
                                             (std::string("CLSID\\") + kWapiClsid + "\\Wapi_auth").c_str(), 0,
                                             nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS | simworld::NativeRegistryView(),
                                             nullptr, &wapi, nullptr));
    // Closing the handle does not remove the key. A volatile key stays until it is deleted or its
    // hive is unloaded, so it keeps blocking the saves below.
    RegCloseKey(wapi);
    // Differs from the fixture's regProxy in the fourth argument alone, 0 instead of 1.
    CRegProxy standardUser{0, 0, 0, 0, 1};
    CWapiConfig settings(&standardUser);
    WapiKeyResult key = {};
    EXPECT_FALSE(settings.SavePsk(key));
    EXPECT_FALSE(settings.SaveCert("C:\\certs\\user.cer", "C:\\certs\\as.cer", key));
    // No value was left behind by the two failed saves.
    EXPECT_EQ("(none)", Key(CWapiConfig::kCertKey).Bytes("cert_already"));

    // A missing certificate manager does not fail a build, as the test before shows, so the error
    // below comes from the settings.
    CCertMgrModule none(nullptr);
    ProfileXmlServices services;
    services.certificates = &none;
    services.wapiSettings = &settings;
    ProfileXmlResult r;
    EXPECT_FALSE(CProfileXml(services).BuildProfileXml(fixtures::Profile("WapiNet", 10, 9, "wapi pass"), &r));
    EXPECT_EQ(ProfileXmlError::WapiSettingsNotKept, r.error);

    // Once the keys can be made, the same user's saves are written.
    DeleteWapiKeys();
    // The same settings object is used again: an earlier failure must not stick to it.
    EXPECT_TRUE(settings.SavePsk(key));
    EXPECT_TRUE(settings.SaveCert("C:\\certs\\user.cer", "C:\\certs\\as.cer", key));
    EXPECT_EQ("C:\\certs\\as.cer", Key(CWapiConfig::kCertKey).Bytes("ASCertPath"));
}

TEST_F(ExtensionModules, EapFastDocumentFromTheLibrary)
{
    Sim<PfnSimEapFastScriptDocument>(eapFast, "SimEapFastScriptDocument")(
        L"<?xml version=\"1.0\"?>\r\n<FastConfig xmlns=\"urn:sim:eapfast\"><Pac>auto</Pac></FastConfig>", 0, TRUE);
    CEapFastBlobXml fast(eapFast);
    WideText xml;
    // The length is passed apart from the bytes; 01 FE with length 2 is recorded as "size=2
    // blob=01fe".
    ASSERT_TRUE(fast.ConfigToXml(reinterpret_cast<const uint8_t*>("\x01\xFE"), 2, &xml));
    // MSXML's own text of the document; the builder removes its declaration.
    // (MSXML may lay the text out with line breaks of its own.)
    const std::wstring text = Wide(xml);
    EXPECT_NE(std::wstring::npos, text.find(L"<FastConfig xmlns=\"urn:sim:eapfast\">"));
    EXPECT_NE(std::wstring::npos, text.find(L"<Pac>auto</Pac>"));
    char call[256] = {};
    Sim<PfnSimEapFastReadCall>(eapFast, "SimEapFastReadCall")(0, call, sizeof call);
    EXPECT_STREQ("blob2xml flags=0 type=43/0/0/9 size=2 blob=01fe", call);
    // Whatever the library handed out must have been given back, after a success as after the
    // failure below.
    EXPECT_EQ(0, Sim<PfnSimEapOutstanding>(eapFast, "SimEapOutstanding")());
    // A failure gives no document, and its error record is freed.
    Sim<PfnSimEapFastScriptDocument>(eapFast, "SimEapFastScriptDocument")(nullptr, ERROR_NOT_SUPPORTED, TRUE);
    EXPECT_FALSE(fast.ConfigToXml(nullptr, 0, &xml));
    EXPECT_EQ(0, Sim<PfnSimEapOutstanding>(eapFast, "SimEapOutstanding")());
    // Index 1, because this is the second conversion since the reset in SetUp.
    Sim<PfnSimEapFastReadCall>(eapFast, "SimEapFastReadCall")(1, call, sizeof call);
    EXPECT_STREQ("blob2xml flags=0 type=43/0/0/9 size=0 blob=null", call);
    // A document longer than a profile can hold makes the build refuse it.
    Sim<PfnSimEapFastScriptDocument>(eapFast, "SimEapFastScriptDocument")(
        (L"<FastConfig>" + std::wstring(6000, L'x') + L"</FastConfig>").c_str(), 0, FALSE);
    ProfileXmlServices services;
    services.eapFast = &fast;
    ProfileXmlResult r;
    EXPECT_FALSE(CProfileXml(services).BuildProfileXml(fixtures::Eap("Corp", VD_EAP_FAST, 0, 1), &r));
    EXPECT_EQ(ProfileXmlError::TooLong, r.error);
    // Without the library nothing is asked.
    EXPECT_FALSE(CEapFastBlobXml(nullptr).ConfigToXml(nullptr, 0, &xml));
}

}  // namespace
