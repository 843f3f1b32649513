// The WLAN profile document of a station profile: the rules that the golden
// documents cannot show one by one (security texts, names, keys, refusals).
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Hex.h"
#include "PasswordHash.h"
#include "ProfileFixtures.h"

namespace {

using fixtures::Profile;
using fixtures::Has;
using fixtures::Wide;

// Each call has fresh services, so nothing carries over between builds. An empty name leaves the
// profile name to be taken from the SSID. EXPECT_TRUE does not stop the test: after a failure the
// caller still gets the result, and its own checks run on that.
ProfileXmlResult Build(const VdProfile& p, std::wstring_view name = std::wstring_view())
{
    fixtures::Services services;
    ProfileXmlResult r;
    EXPECT_TRUE(services.Builder().BuildProfileXml(p, &r, name)) << ProfileXmlErrorText(r.error);
    return r;
}

// Besides returning the error, this holds every refusal to one rule: neither the document nor the
// user credentials may keep a half-written text.
ProfileXmlError Refusal(const VdProfile& p)
{
    fixtures::Services services;
    ProfileXmlResult r;
    EXPECT_FALSE(services.Builder().BuildProfileXml(p, &r));
    EXPECT_TRUE(r.document.empty());
    EXPECT_TRUE(r.userCredentials.empty());
    return r.error;
}

TEST(ProfileXml, SecurityTexts)
{
    // The two texts are not independent lookups. Cipher 0 is WEP with auth 0 but none with auth 7
    // and TKIP with auth 14; with auth 13 the cipher even picks the authentication, 6 giving WPA2,
    // 4 giving WPA and 1 giving open. The unknown auth 99 falls back to open and none although its
    // cipher is 6.
    const struct { uint32_t auth, cipher; const wchar_t* authText; const wchar_t* encText; } rows[] = {
        {0, 1, L"open", L"none"},    {0, 0, L"open", L"WEP"},      {1, 0, L"shared", L"WEP"},
        {0, 4, L"open", L"TKIP"},    {1, 10, L"shared", L"none"},  {3, 4, L"WPA", L"TKIP"},
        {3, 0, L"WPA", L"WEP"},      {6, 11, L"WPA2", L"AES"},     {6, 10, L"WPA2", L"TKIP"},
        {6, 9, L"WPA2", L"none"},    {13, 6, L"WPA2", L"AES"},     {13, 4, L"WPA", L"TKIP"},
        {13, 1, L"open", L"none"},   {13, 0, L"open", L"WEP"},     {5, 4, L"WPAPSK", L"TKIP"},
        {4, 6, L"WPAPSK", L"AES"},   {7, 0, L"WPA2PSK", L"none"},  {7, 11, L"WPA2PSK", L"none"},
        {14, 6, L"WPA", L"TKIP"},    {14, 0, L"WPA", L"TKIP"},     {2, 0, L"open", L"none"},
        {10, 9, L"open", L"none"},   {11, 9, L"open", L"none"},    {99, 6, L"open", L"none"},
    };
    for (const auto& r : rows) {
        VdProfile p = Profile("x", r.auth, r.cipher);
        EXPECT_STREQ(r.authText, CProfileXml::AuthenticationText(p)) << r.auth << "/" << r.cipher;
        EXPECT_STREQ(r.encText, CProfileXml::EncryptionText(p)) << r.auth << "/" << r.cipher;
    }
}

TEST(ProfileXml, BssTypeAndConnectionMode)
{
    // Diagnostic 1 turns an automatic profile manual, but 2 does not, so the flag is compared with
    // 1 and not merely with zero. Network type 0 is manual without it.
    const struct { uint32_t networkType, diagnostic; DWORD bss; const wchar_t* mode; } rows[] = {
        {0, 0, 2, L"manual"}, {1, 0, 1, L"auto"}, {1, 1, 1, L"manual"}, {2, 0, 3, L"auto"}, {1, 2, 1, L"auto"}};
    for (const auto& row : rows) {
        VdProfile p = Profile("Net", 0, 1);
        p.NetworkType = row.networkType;
        p.UseDiagnostic = row.diagnostic;
        ProfileXmlResult r = Build(p);
        EXPECT_EQ(row.bss, r.bssType) << row.networkType;
        EXPECT_TRUE(Has(r.document, std::wstring(L"<connectionMode>") + row.mode + L"</connectionMode>"));
    }
}

TEST(ProfileXml, PassPhraseForms)
{
    // A blank at an edge: the key hashed from pass phrase and SSID.
    ProfileXmlResult r = Build(Profile("IEEE", 7, 6, "password "));
    uint8_t hash[AdapterFunc::kPasswordHashSize] = {};
    // The SSID's four bytes take part in the hash, so the same pass phrase gives another key on
    // another network. ASSERT stops here because the zeroed buffer would otherwise be compared as
    // if it were a key.
    ASSERT_TRUE(AdapterFunc::PasswordHash("password ", reinterpret_cast<const uint8_t*>("IEEE"), 4, hash));
    // 32 bytes make the 64 digits of the key material. Hexadecimal digits are plain ASCII, so
    // widening them one by one below is enough.
    const std::string hex = HexEncode(hash, 32);
    EXPECT_TRUE(Has(r.document, L"<keyType>networkKey</keyType><protected>false</protected><keyMaterial>" +
                                    std::wstring(hex.begin(), hex.end()) + L"</keyMaterial>"));
    // A blank inside stays a pass phrase, escaped.
    r = Build(Profile("IEEE", 7, 6, "pass word"));
    EXPECT_TRUE(Has(r.document, L"<keyType>passPhrase</keyType><protected>false</protected>"
                                L"<keyMaterial>pass&#32;word</keyMaterial>"));
    // Markup characters of a pass phrase are escaped.
    r = Build(Profile("IEEE", 7, 6, "a<b>&'\"]]>"));
    EXPECT_TRUE(Has(r.document, L"<keyMaterial>a&lt;b&gt;&amp;&apos;&quot;]]&gt;</keyMaterial>"));
    // A length beyond the field reads the field only.
    VdProfile p = Profile("IEEE", 7, 6, std::string(64, 'z'));
    // Set after Profile(), which stores the true length of 64. What the field holds is 64 letters
    // z, as long as a hexadecimal key but without its digits, hence UndefinedKey.
    p.WPAPSKLen = 5000;
    EXPECT_EQ(ProfileXmlError::UndefinedKey, Refusal(p));
}

TEST(ProfileXml, KeysThatStandForNoKeyAreRefused)
{
    // All three are 64 characters long. A blank at an edge sends a shorter pass phrase to the
    // hash, as "password " shows, but at this length it is refused instead.
    const char* refused[] = {
        " 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde",  // blank edge, 64 characters
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcde ",
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg",  // 64, not hexadecimal
    };
    for (const char* key : refused)
        EXPECT_EQ(ProfileXmlError::UndefinedKey, Refusal(Profile("Home", 7, 6, key))) << key;
    // The same keys on a profile with 802.1X are not used at all.
    VdProfile oneX = Profile("Home", 6, 6, refused[0]);
    // Build() expects success, so with 802.1X the bad key does not even cause a refusal.
    oneX.Use8021X = 1;
    EXPECT_FALSE(Has(Build(oneX).document, L"sharedKey"));
}

TEST(ProfileXml, WepKeyIndexAndMaterial)
{
    VdProfile p = Profile("Cafe", 0, 0);
    // Key number 2 is written as keyIndex 1, since the document counts from 0. Key type 1 means
    // characters, so "abcde" becomes the material 6162636465.
    fixtures::SetWepKey(&p, 2, "abcde", 1);
    ProfileXmlResult r = Build(p);
    EXPECT_TRUE(Has(r.document, L"<sharedKey><keyType>networkKey</keyType><protected>false</protected>"
                                L"<keyMaterial>6162636465</keyMaterial></sharedKey><keyIndex>1</keyIndex>"));
    p.WEPKeyUse = 5;  // no such key: neither index nor material
    r = Build(p);
    EXPECT_TRUE(Has(r.document, L"<sharedKey><keyType>networkKey</keyType><protected>false</protected></sharedKey>"));
    EXPECT_FALSE(Has(r.document, L"keyIndex"));
    // This also sets WEPKeyUse from 5 back to 3, a valid number, so the missing material comes
    // from the key's length and not from its index.
    fixtures::SetWepKey(&p, 3, "abcdef", 1);  // six characters are no WEP key
    EXPECT_FALSE(Has(Build(p).document, L"keyMaterial"));
}

TEST(ProfileXml, NamesAreWrittenSoThatTheyParseBack)
{
    // Markup in the SSID: escaped in the SSID's name, verbatim in the CDATA.
    ProfileXmlResult r = Build(Profile("a<&b \"c'", 0, 1));
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[a<&b \"c']]></name>"));
    EXPECT_TRUE(Has(r.document, L"<name>a&lt;&amp;b&#32;&quot;c&apos;</name>"));
    // "]]>" never ends the CDATA section early: it is split there.
    r = Build(Profile("x]]>y]]>", 0, 1));
    EXPECT_EQ(L"x]]>y]]>", Wide(r.profileName));
    // Each "]]>" is cut between its brackets and its ">": the section closes after "]]" and a new
    // one opens with ">". A parser that joins the sections reads x]]>y]]> again.
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[x]]]]><![CDATA[>y]]]]><![CDATA[>]]></name>"));
    EXPECT_TRUE(Has(r.document, L"<name>x]]&gt;y]]&gt;</name>"));
    // Control bytes cannot be carried as text: the hexadecimal form only.
    r = Build(Profile(std::string("Open\x01\0x", 7), 0, 1));
    // The string is built with a count of 7 so that the bytes from the NUL on are kept; they show
    // as 00 and 78 at the end. The SSID element then closes right after its hex, with no name.
    EXPECT_EQ(L"4f70656e010078", Wide(r.profileName));
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[4f70656e010078]]></name>"));
    EXPECT_TRUE(Has(r.document, L"<SSID><hex>4f70656e010078</hex></SSID>"));
    // A name of the caller's own.
    r = Build(Profile("Home", 0, 1), L"Home (Nivex)");
    EXPECT_EQ(L"Home (Nivex)", Wide(r.profileName));
    EXPECT_TRUE(Has(r.document, L"<name><![CDATA[Home (Nivex)]]></name>"));
    // Only the profile's name changes; the SSID keeps its own bytes, 48 6f 6d 65, and its own
    // name.
    EXPECT_TRUE(Has(r.document, L"<SSID><hex>486f6d65</hex><name>Home</name></SSID>"));
    // A length beyond 32 reads 32 bytes.
    VdProfile p = Profile(std::string(32, 'n'), 0, 1);
    // Raised only after Profile() has copied the 32 bytes, because that copy goes by the string's
    // size.
    p.SSID.SsidLength = 200;
    EXPECT_EQ(std::wstring(32, L'n'), Wide(Build(p).profileName));
}

TEST(ProfileXml, CdataSplitsEveryEnd)
{
    // In "]]]>>" the end mark starts at the second bracket, so three brackets stay in the first
    // section and ">>" moves to the next. "]>]]" holds no end mark and is not split, although its
    // last brackets meet the closing ones.
    const struct { const wchar_t* name; const wchar_t* cdata; } rows[] = {
        {L"", L"<![CDATA[]]>"},
        {L"plain", L"<![CDATA[plain]]>"},
        {L"]]>", L"<![CDATA[]]]]><![CDATA[>]]>"},
        {L"]]]>>", L"<![CDATA[]]]]]><![CDATA[>>]]>"},
        {L"]>]]", L"<![CDATA[]>]]]]>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.cdata, Wide(CProfileXml::CdataOf(row.name))) << Wide(WideText(row.name));
}

TEST(ProfileXml, EmptySsidGivesOnlyTheSkeleton)
{
    // Auth, cipher and pass phrase are all given, yet none reaches the document: without an SSID
    // the build still succeeds and stops at the name and autoSwitch.
    ProfileXmlResult r = Build(Profile("", 7, 6, "secret pass"));
    EXPECT_EQ(L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">"
              L"<name><![CDATA[]]></name><autoSwitch>false</autoSwitch></WLANProfile>",
              Wide(r.document));
}

TEST(ProfileXml, DocumentsThatWouldNotFitAreRefused)
{
    fixtures::Services services;
    // Builder() points at this object's eapFast, so a new answer holds for each builder made from
    // services afterwards.
    services.eapFast.answer = L"<FastConfig>" + std::wstring(4700, L'x') + L"</FastConfig>";
    ProfileXmlResult r;
    VdProfile fast = fixtures::Eap("Corp", VD_EAP_FAST, 0, VD_PASSWORD_PROFILE);
    EXPECT_FALSE(services.Builder().BuildProfileXml(fast, &r));
    EXPECT_EQ(ProfileXmlError::TooLong, r.error);
    EXPECT_TRUE(r.document.empty());
    // Just inside: the EAP part fits, the whole document still has room.
    services.eapFast.answer = L"<FastConfig>" + std::wstring(3000, L'x') + L"</FastConfig>";
    EXPECT_TRUE(services.Builder().BuildProfileXml(fast, &r));
    // Strictly less, as the capacity includes the closing NUL.
    EXPECT_LT(r.document.size(), CProfileXml::kDocumentCapacity);
    // A profile name beyond its capacity.
    EXPECT_FALSE(services.Builder().BuildProfileXml(fast, &r, std::wstring(250, L'n')));
    // The EAP-FAST answer is the one just accepted, so this refusal can only come from the 250
    // characters of the name.
    EXPECT_EQ(ProfileXmlError::TooLong, r.error);
}

TEST(XmlWriter, RefusesWhatDoesNotFitAndEverythingAfter)
{
    XmlWriter w(6);  // five characters and the NUL
    w += L"abc";
    w += L"de";
    EXPECT_TRUE(w.Fits());
    // The sixth character would take the place of the NUL. It is dropped whole, and the text stays
    // at "abcde".
    w += L"f";
    EXPECT_FALSE(w.Fits());
    w += L"";
    EXPECT_EQ(L"abcde", Wide(w.Text()));
    XmlWriter e(100);
    // An empty value writes no element at all, not even an empty one, which is why only b appears
    // below.
    e.Element(L"a", L"");
    e.Element(L"b", L"1", L"x=\"y\"");
    EXPECT_EQ(L"<b x=\"y\">1</b>", Wide(e.Text()));
}

TEST(XmlText, EscapeOrderAndHex)
{
    // The ampersand has to be replaced first: done later, the "&lt;" made from "<" would itself
    // turn into "&amp;lt;". Text that already looks escaped is escaped again, so it parses back as
    // typed.
    EXPECT_EQ("&amp;lt;&#32;&lt;&gt;&quot;&apos;x", std::string(EscapeXml("&lt; <>\"'x").c_str()));
    const uint8_t bytes[] = {0x00, 0x0a, 0xff, 0x10};
    EXPECT_EQ(L"000aff10", Wide(HexText(bytes, 4)));
    char field[4] = {'a', 'b', 'c', 'd'};  // no terminator: the field's width
    EXPECT_EQ("abcd", std::string(FieldText(field, 4).c_str()));
    field[2] = 0;
    EXPECT_EQ("ab", std::string(FieldText(field, 4).c_str()));
}

}  // namespace
