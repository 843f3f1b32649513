// The WLAN profile document of a station profile.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "ProfileXml.h"
#include "WepKey.h"

namespace {

// Fields not set here stay zero, so WEPKeyUse selects no key and Use8021X is off until a test sets
// them. SSID and pass phrase are copied without a terminator and are bounded by their length
// fields; both must fit their arrays.
VdProfile Profile(const std::string& ssid, uint32_t auth, uint32_t cipher, const std::string& psk = std::string())
{
    VdProfile p;
    memset(&p, 0, sizeof p);
    p.SSID.SsidLength = static_cast<ULONG>(ssid.size());
    memcpy(p.SSID.Ssid, ssid.data(), ssid.size());
    p.NetworkType = 1;
    p.AuthMode = auth;
    p.CipherMode = cipher;
    p.WPAPSKLen = static_cast<uint32_t>(psk.size());
    memcpy(p.WPAPSK, psk.data(), psk.size());
    return p;
}

CProfileXml Builder()
{
    // The builder gets its WEP key conversion as a callable with four parameters.
    // BuildWepKeyRecord takes five, so the key number is passed for both of the last two.
    return CProfileXml([](NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber) {
        return BuildWepKeyRecord(out, key, keyType, keyNumber, keyNumber);
    });
}

// This is a plain substring search, so a part that spans neighbouring elements also checks their
// order and that nothing stands between them.
bool Has(const std::wstring& doc, const std::wstring& part)
{
    return doc.find(part) != std::wstring::npos;
}

TEST(ProfileXml, Wpa2PskDocument)
{
    ProfileXmlResult r;
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("Home", 7, 6, "secret pass"), &r));
    EXPECT_EQ(L"Home", r.profileName);
    EXPECT_EQ(1u, r.bssType);
    // The whole text is compared, so element order and the absence of white space count too. The
    // SSID appears three times: as the profile name in CDATA, as the hex of its bytes (H is 48, o
    // is 6f) and as text. The blank inside the pass phrase is written as a character reference.
    EXPECT_EQ(
        L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
        L"<name><![CDATA[Home]]></name><SSIDConfig><SSID><hex>486f6d65</hex><name>Home</name></SSID>"
        L"<nonBroadcast>true</nonBroadcast></SSIDConfig><connectionType>ESS</connectionType>"
        L"<connectionMode>auto</connectionMode><autoSwitch>false</autoSwitch><MSM><security><authEncryption>"
        L"<authentication>WPA2PSK</authentication><encryption>AES</encryption><useOneX>false</useOneX>"
        L"</authEncryption><sharedKey><keyType>passPhrase</keyType><protected>false</protected>"
        L"<keyMaterial>secret&#32;pass</keyMaterial></sharedKey></security></MSM></WLANProfile>",
        r.document);
}

TEST(ProfileXml, PassPhraseForms)
{
    ProfileXmlResult r;
    // A blank at an edge: the hashed key as 64 lower-case digits.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("IEEE", 7, 6, "password "), &r));
    EXPECT_TRUE(Has(r.document, L"<keyType>networkKey</keyType>"));
    size_t at = r.document.find(L"<keyMaterial>");
    ASSERT_NE(std::wstring::npos, at);
    // 13 is the length of the <keyMaterial> tag, so the 64 characters after it are the key. An
    // unhashed pass phrase would fail at its first letter, p. Only the form is checked here, not
    // the value of the hash.
    std::wstring key = r.document.substr(at + 13, 64);
    for (wchar_t c : key)
        EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'));
    // 64 hexadecimal digits pass through as a network key.
    std::string hex(64, 'A');
    // The digits keep their upper case, unlike the hashed key above, which shows that they are
    // neither hashed nor rewritten.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("IEEE", 4, 4, hex), &r));
    EXPECT_TRUE(Has(r.document, L"<authentication>WPAPSK</authentication><encryption>TKIP</encryption>"));
    EXPECT_TRUE(Has(r.document, L"<keyType>networkKey</keyType><protected>false</protected><keyMaterial>" +
                                    std::wstring(64, L'A') + L"</keyMaterial>"));
    // Markup characters of a pass phrase are escaped.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("IEEE", 7, 6, "a<b>&'\""), &r));
    EXPECT_TRUE(Has(r.document, L"<keyMaterial>a&lt;b&gt;&amp;&apos;&quot;</keyMaterial>"));
}

TEST(ProfileXml, WepKeyAsUpperCaseHexWithItsIndex)
{
    VdProfile p = Profile("Cafe", 0, 0);
    strcpy(p.WEPKey[1].Key, "abcde");
    p.WEPKey[1].KeyType = 1;  // ASCII
    // WEPKeyUse counts from one and the document's keyIndex from zero: 2 selects WEPKey[1] and is
    // written as 1. The five characters abcde become their byte values, 61 to 65.
    p.WEPKeyUse = 2;
    ProfileXmlResult r;
    ASSERT_TRUE(Builder().BuildProfileXml(p, &r));
    EXPECT_TRUE(Has(r.document, L"<authentication>open</authentication><encryption>WEP</encryption>"));
    EXPECT_TRUE(Has(r.document, L"<sharedKey><keyType>networkKey</keyType><protected>false</protected>"
                                L"<keyMaterial>6162636465</keyMaterial></sharedKey><keyIndex>1</keyIndex>"));
    // Slot 1 still holds its key, so the selection alone decides what is written. The build
    // succeeds all the same.
    p.WEPKeyUse = 5;  // no such key: neither index nor material
    ASSERT_TRUE(Builder().BuildProfileXml(p, &r));
    EXPECT_FALSE(Has(r.document, L"keyMaterial"));
    EXPECT_FALSE(Has(r.document, L"keyIndex"));
}

TEST(ProfileXml, SecurityTexts)
{
    // The texts depend on both values together. Mode 13 follows the cipher: 6 gives WPA2, 4 gives
    // WPA and 1 gives open. Mode 14 yields TKIP even with cipher 6, which is AES in other rows.
    // Cipher 0 reads as WEP with shared authentication, but as none with modes 2 and 7.
    const struct { uint32_t auth, cipher; const wchar_t* authText; const wchar_t* encText; } rows[] = {
        {0, 1, L"open", L"none"},   {1, 0, L"shared", L"WEP"},  {3, 4, L"WPA", L"TKIP"},
        {6, 11, L"WPA2", L"AES"},   {13, 6, L"WPA2", L"AES"},  {13, 4, L"WPA", L"TKIP"},
        {13, 1, L"open", L"none"},  {5, 4, L"WPAPSK", L"TKIP"}, {7, 0, L"WPA2PSK", L"none"},
        {14, 6, L"WPA", L"TKIP"},   {2, 0, L"open", L"none"},
    };
    for (const auto& r : rows) {
        VdProfile p = Profile("x", r.auth, r.cipher);
        EXPECT_STREQ(r.authText, CProfileXml::AuthenticationText(p)) << r.auth << "/" << r.cipher;
        EXPECT_STREQ(r.encText, CProfileXml::EncryptionText(p)) << r.auth << "/" << r.cipher;
    }
}

TEST(ProfileXml, OpenAdHocAndWpa2Enterprise)
{
    // The SSID ends in a control byte that XML 1.0 does not allow as a character. The hex element
    // still carries it exactly, as the final 01.
    VdProfile open = Profile("Open\x01", 0, 1);
    // Network type 0 changes several parts at once: bssType becomes 2, the connection type IBSS
    // and the mode manual, and the nonBroadcast element is left out.
    open.NetworkType = 0;
    ProfileXmlResult r;
    ASSERT_TRUE(Builder().BuildProfileXml(open, &r));
    EXPECT_EQ(2u, r.bssType);
    EXPECT_TRUE(Has(r.document, L"<hex>4f70656e01</hex>"));
    EXPECT_TRUE(Has(r.document, L"<connectionType>IBSS</connectionType><connectionMode>manual</connectionMode>"));
    EXPECT_FALSE(Has(r.document, L"nonBroadcast"));
    EXPECT_FALSE(Has(r.document, L"sharedKey"));

    VdProfile enterprise = Profile("Corp", 6, 6);
    // Profile leaves this flag zero. With it set, the document gains the key cache and
    // pre-authentication settings as well as the OneX block.
    enterprise.Use8021X = 1;
    ASSERT_TRUE(Builder().BuildProfileXml(enterprise, &r));
    EXPECT_TRUE(Has(r.document, L"<useOneX>true</useOneX>"));
    EXPECT_TRUE(Has(r.document, L"<PMKCacheMode>enabled</PMKCacheMode><PMKCacheTTL>720</PMKCacheTTL>"
                                L"<PMKCacheSize>128</PMKCacheSize><preAuthMode>enabled</preAuthMode>"
                                L"<preAuthThrottle>3</preAuthThrottle>"));
    EXPECT_TRUE(Has(r.document, L"<OneX xmlns=\"http://www.microsoft.com/networking/OneX/v1\">"
                                L"<cacheUserData>false</cacheUserData><authMode>user</authMode></OneX>"));
}

TEST(ProfileXml, NamesThatCannotBeWrittenAreRefused)
{
    ProfileXmlResult r;
    // The profile name is written inside a CDATA section, which the sequence ]]> would end early.
    // Such a name is refused and no document is produced.
    EXPECT_FALSE(Builder().BuildProfileXml(Profile("a]]>b", 0, 1), &r));
    EXPECT_TRUE(r.document.empty());
    // Other markup characters are fine: they stand unchanged inside CDATA and are escaped in the
    // plain SSID name.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("a<&b", 0, 1), &r));
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[a<&b]]></name>"));
    EXPECT_TRUE(Has(r.document, L"<name>a&lt;&amp;b</name>"));
    // The optional third argument replaces the profile name only. The SSID element still comes
    // from the profile, so the network that is joined stays the same.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("Home", 0, 1), &r, L"Home (Nivex)"));
    EXPECT_EQ(L"Home (Nivex)", r.profileName);
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[Home (Nivex)]]></name>"));
    EXPECT_TRUE(Has(r.document, L"<SSID><hex>486f6d65</hex><name>Home</name></SSID>"));
}

TEST(ProfileXml, EmptySsidGivesOnlyTheSkeleton)
{
    ProfileXmlResult r;
    // Security modes and a pass phrase are given, yet without an SSID none of them reach the
    // document. The call still returns true, so success alone does not mean that the document
    // describes a network.
    ASSERT_TRUE(Builder().BuildProfileXml(Profile("", 7, 6, "secret pass"), &r));
    EXPECT_EQ(L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
              L"<name><![CDATA[]]></name><autoSwitch>false</autoSwitch></WLANProfile>",
              r.document);
}

}  // namespace
