// Every document the builders give is well-formed XML that reads back to
// the bytes it was built from, and the simulated Native Wi-Fi service
// stores every profile document.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>

#include <string>

#include "ProfileFixtures.h"
#include "SimWlan.h"
#include "XmlQuery.h"

using namespace testsupport;

namespace {

// A document read back: the text at an XPath in the profile namespace
// (prefix w), or "(none)".
class Parsed : public XmlQuery {
public:
    // XPath 1.0 matches an unprefixed name against no namespace at all, so the documents' default
    // namespace has to be bound to a prefix before paths can reach its elements.
    explicit Parsed(const std::wstring& xml)
        : XmlQuery(xml, L"xmlns:w='http://www.microsoft.com/networking/WLAN/profile/v1'") {}
    // Gives "(none)" when the query fails, which keeps a missing element apart from one that is
    // there but empty.
    std::wstring Text(const wchar_t* path) const
    {
        std::wstring out;
        return XmlQuery::Text(path, &out) ? out : L"(none)";
    }
};

// Makes the expected text from raw bytes in the ANSI code page. The length is passed explicitly,
// so no terminating NUL is counted: the 3 bytes of "]]>" get a buffer of 7 characters, which is
// then cut to the 3 converted. Zero bytes give an empty string.
std::wstring WideOfBytes(const void* bytes, size_t n)
{
    std::wstring out(n * 2 + 1, L'\0');
    int k = MultiByteToWideChar(CP_ACP, 0, static_cast<const char*>(bytes), static_cast<int>(n), &out[0],
                                static_cast<int>(out.size()));
    out.resize(k > 0 ? k : 0);
    return out;
}

class DocumentsAccepted : public ::testing::Test {
protected:
    void SetUp() override
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(wlan.Loaded());
        SimWlanInterface info = {};
        info.Guid = SimWlan::GuidOf("{16161616-2222-3333-4444-555555555555}");
        wcscpy(info.Description, L"Profile Adapter");
        info.DriverIndex = -1;
        ASSERT_EQ(0, wlan.Get<PfnSimWlanAddInterface>("SimWlanAddInterface")(&info));
        iface = info.Guid;
        DWORD version = 0;
        ASSERT_EQ(0u, wlan.Get<wlan::PfnWlanOpenHandle>("WlanOpenHandle")(2, nullptr, &version, &client));
    }
    void TearDown() override
    {
        // Still null when SetUp stopped before the handle was opened.
        if (client)
            wlan.Get<wlan::PfnWlanCloseHandle>("WlanCloseHandle")(client, nullptr);
        // Balances CoInitializeEx in SetUp and comes last, after the client handle is closed.
        CoUninitialize();
    }
    // Returns the service's error code, 0 for success, and leaves its reason code in reason. TRUE
    // allows overwriting, so a name that is already stored is no error.
    DWORD Store(const WideText& xml, DWORD* reason)
    {
        return wlan.Get<wlan::PfnWlanSetProfile>("WlanSetProfile")(client, &iface, 0, xml.c_str(), nullptr, TRUE,
                                                                   nullptr, reason);
    }
    SimWlan wlan;
    GUID iface{};
    HANDLE client = nullptr;
};

TEST_F(DocumentsAccepted, EveryFixtureParsesAndIsStored)
{
    for (const fixtures::Named& f : fixtures::All()) {
        SCOPED_TRACE(f.name);
        // New services for each fixture, so that nothing one build leaves in them can influence
        // the next.
        fixtures::Services services;
        ProfileXmlResult r;
        ASSERT_TRUE(services.Builder().BuildProfileXml(f.profile, &r));
        Parsed doc(fixtures::Wide(r.document));
        ASSERT_TRUE(doc.Ok());
        EXPECT_EQ(fixtures::Wide(r.profileName), doc.Text(L"/w:WLANProfile/w:name"));
        // Not every profile yields credentials. Where there are some they are a separate document,
        // which is parsed but not passed to Store.
        if (!r.userCredentials.empty()) {
            EXPECT_TRUE(Parsed(fixtures::Wide(r.userCredentials)).Ok());
        }
        DWORD reason = 0;
        EXPECT_EQ(0u, Store(r.document, &reason)) << reason;
    }
}

// SSIDs and pass phrases with markup, blanks and "]]>" come back from the
// parsed document as the very bytes they were built from.
TEST_F(DocumentsAccepted, NamesAndKeysRoundTrip)
{
    // The last two already look like escapes: their ampersand must be escaped again, or they would
    // come back as "&" and a blank. The "]]>" cases cover the sequence that ends a CDATA section,
    // alone, repeated and with extra brackets around it.
    const char* texts[] = {"<", "&", "\"", "'", " lead", "trail ", "in side", "]]>", "a]]>b]]>c", "]]]>>",
                           "<&\"' ]]>", "x>y", "&amp;", "&#32;"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string ssid(text);
        // The added words keep even a one-character text within the 8 to 63 characters of a WPA
        // pass phrase: "<" gives "pass<word", 9 characters.
        std::string pass = "pass" + ssid + "word";
        fixtures::Services services;
        ProfileXmlResult r;
        ASSERT_TRUE(services.Builder().BuildProfileXml(fixtures::Profile(ssid, 7, 6, pass), &r));
        Parsed doc(fixtures::Wide(r.document));
        ASSERT_TRUE(doc.Ok()) << std::string(fixtures::Wide(r.document).begin(), fixtures::Wide(r.document).end());
        const std::wstring wideSsid = WideOfBytes(ssid.data(), ssid.size());
        EXPECT_EQ(wideSsid, doc.Text(L"/w:WLANProfile/w:name"));
        EXPECT_EQ(wideSsid, doc.Text(L"/w:WLANProfile/w:SSIDConfig/w:SSID/w:name"));
        EXPECT_EQ(WideOfBytes(pass.data(), pass.size()),
                  doc.Text(L"/w:WLANProfile/w:MSM/w:security/w:sharedKey/w:keyMaterial"));
        DWORD reason = 0;
        EXPECT_EQ(0u, Store(r.document, &reason));
    }
    // An SSID with bytes XML cannot carry stands in its hexadecimal form.
    fixtures::Services services;
    ProfileXmlResult r;
    // The length 4 is given because the text contains a NUL, at which the plain constructor would
    // stop. The bytes 61 01 1f 00 become "61011f00" in the profile's name, while the SSID has no
    // name element at all.
    ASSERT_TRUE(services.Builder().BuildProfileXml(fixtures::Profile(std::string("a\x01\x1f\0", 4), 0, 1), &r));
    Parsed doc(fixtures::Wide(r.document));
    ASSERT_TRUE(doc.Ok());
    EXPECT_EQ(L"61011f00", doc.Text(L"/w:WLANProfile/w:name"));
    EXPECT_EQ(L"(none)", doc.Text(L"/w:WLANProfile/w:SSIDConfig/w:SSID/w:name"));
    DWORD reason = 0;
    EXPECT_EQ(0u, Store(r.document, &reason));
}

}  // namespace
