// What the builders reach outside the profile: the EAP-FAST method library's
// document, and for WAPI the certificate manager and the WAPI settings.
#include <gtest/gtest.h>

#include <string.h>

#include "ProfileFixtures.h"

namespace {

using fixtures::Has;
using fixtures::Wide;

// One set of fake services and one result serve all four builds, so each group of expectations
// describes the latest build and the order matters: the call count of 1 and the null blob hold
// only right after the first one.
TEST(EapFastXml, TheLibraryGivesTheConfiguration)
{
    fixtures::Services s;
    VdProfile p = fixtures::Eap("Corp", VD_EAP_FAST, 0, VD_PASSWORD_PROFILE);
    ProfileXmlResult r;
    // No blob: the library is asked for its default configuration.
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    EXPECT_EQ(1, s.eapFast.calls);
    EXPECT_TRUE(s.eapFast.blobWasNull);
    // The match runs across the end of EapMethod straight into the library's root element, so
    // anything put between them, such as an XML declaration, would fail it.
    EXPECT_TRUE(Has(r.document, L"<AuthorId xmlns=\"http://www.microsoft.com/provisioning/EapCommon\">9</AuthorId>"
                                L"</EapMethod><FastConfig xmlns=\"urn:fast\">"));
    EXPECT_TRUE(r.userCredentials.empty());
    // The blob goes over as it is stored, never past its field.
    memcpy(p.EapConfigBlob, "\x01\x02\x03", 3);
    p.EapConfigBlobLen = 3;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    // Comparing counted bytes checks the length too: a stored length of 3 must hand over exactly
    // three bytes, not the whole field.
    EXPECT_EQ(std::string("\x01\x02\x03", 3), s.eapFast.blobSeen);
    // A stored length far beyond the field must be cut to the field's size, since the bytes after
    // it belong to other members of the profile.
    p.EapConfigBlobLen = 100000;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    EXPECT_EQ(sizeof p.EapConfigBlob, s.eapFast.blobSeen.size());
    // No document: no EAP configuration at all.
    s.eapFast.gives = false;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    EXPECT_FALSE(Has(r.document, L"EAPConfig"));
    // OneX closes directly after authMode, which shows that the configuration was dropped whole
    // while the build itself still succeeds.
    EXPECT_TRUE(Has(r.document, L"<authMode>user</authMode></OneX>"));
}

TEST(EapFastXml, WithoutTheLibraryNothingIsNested)
{
    // Default services carry no method library at all, unlike the previous test's last case, where
    // the library is present but returns nothing. Both must build a document without EAPConfig.
    ProfileXmlServices services;
    ProfileXmlResult r;
    ASSERT_TRUE(CProfileXml(services).BuildProfileXml(fixtures::Eap("Corp", VD_EAP_FAST, 0, 1), &r));
    EXPECT_FALSE(Has(r.document, L"EAPConfig"));
}

TEST(CcxXml, WapiPreSharedKeyInstalledAndKept)
{
    fixtures::Services s;
    ProfileXmlResult r;
    VdProfile p = fixtures::Profile("Wapi", 10, 9, "wapi pass");
    p.WAPIPSK_KEYTYPE = 1;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    ASSERT_EQ(1u, s.certificates.calls.size());
    // The recorded call holds the key type and then the key text, both taken from the profile.
    EXPECT_EQ("psk 1 wapi pass", s.certificates.calls[0]);
    ASSERT_EQ(1u, s.settings.saved.size());
    // The two installed values are recorded in hexadecimal with a slash between them. The first,
    // 10111213, must also turn up in IHVSecurityParam3, so the settings and the document carry the
    // same installed data.
    EXPECT_EQ("psk 10111213/f0f1", s.settings.saved[0]);
    EXPECT_TRUE(Has(r.document, L"<IHVSecurityParam2>1</IHVSecurityParam2><IHVSecurityParam3>10111213"));
    // An installation that fails still rewrites the settings, empty.
    s.certificates.offers = false;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    // Nothing stands on either side of the slash: both values are saved empty, so those of the
    // earlier successful build do not linger.
    EXPECT_EQ("psk /", s.settings.saved.back());
    EXPECT_TRUE(Has(r.document, L"<IHVSecurityParam3></IHVSecurityParam3><IHVSecurityParam4></IHVSecurityParam4>"));
    // Key type 2: no Param2 and nothing installed, the settings still kept.
    s.certificates.calls.clear();
    p.WAPIPSK_KEYTYPE = 2;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    EXPECT_TRUE(s.certificates.calls.empty());
    // The list of saved settings is not cleared between builds, so 3 means one save for each of
    // the three builds, including the one that installed nothing.
    EXPECT_EQ(3u, s.settings.saved.size());
    EXPECT_FALSE(Has(r.document, L"IHVSecurityParam2"));
}

TEST(CcxXml, WapiCertificatesInstalledAndKept)
{
    fixtures::Services s;
    ProfileXmlResult r;
    const fixtures::Named* cert = nullptr;
    for (const auto& f : fixtures::All())
        if (std::string(f.name) == "wapi-cert")
            cert = &f;
    // Stops here if no fixture has that name, because the pointer is dereferenced below. It points
    // into what All() returns, which therefore has to outlive the loop.
    ASSERT_TRUE(cert);
    ASSERT_TRUE(s.Builder().BuildProfileXml(cert->profile, &r));
    ASSERT_EQ(1u, s.certificates.calls.size());
    EXPECT_EQ("cert C:\\certs\\user.cer|C:\\certs\\as server.cer", s.certificates.calls[0]);
    // The saved entry repeats both paths and adds the two installed values in hexadecimal; at(0)
    // throws instead of reading past an empty list.
    EXPECT_EQ("cert C:\\certs\\user.cer|C:\\certs\\as server.cer a0a1a2/f0", s.settings.saved.at(0));
}

TEST(CcxXml, WapiSettingsNotKeptRefuseTheBuild)
{
    VdProfile cert = fixtures::Profile("Wapi", 11, 9);
    fixtures::SetText(cert.UserCertPath, sizeof cert.UserCertPath, "C:\\certs\\user.cer");
    const struct {
        const char* name;
        VdProfile profile;
    } rows[] = {{"pre-shared key", fixtures::Profile("Wapi", 10, 9, "wapi pass")}, {"certificates", cert}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh services for each row keep the count of saves per row: exactly 1 shows that the
        // save was attempted once and not repeated after it was refused.
        fixtures::Services s;
        s.settings.keeps = false;
        ProfileXmlResult r;
        EXPECT_FALSE(s.Builder().BuildProfileXml(row.profile, &r));
        EXPECT_EQ(ProfileXmlError::WapiSettingsNotKept, r.error);
        // A refused build must leave no partial document that a caller could store by mistake.
        EXPECT_TRUE(r.document.empty());
        EXPECT_EQ(1u, s.settings.saved.size());
    }
}

TEST(CcxXml, NothingForAdHocOrPlainProfiles)
{
    fixtures::Services s;
    ProfileXmlResult r;
    VdProfile adhoc = fixtures::Profile("Wapi", 10, 9, "wapi pass");
    // Only the network type differs from the pre-shared key profile that is installed and saved in
    // the test above, so it alone must suppress the IHV part and both side effects.
    adhoc.NetworkType = 0;
    ASSERT_TRUE(s.Builder().BuildProfileXml(adhoc, &r));
    EXPECT_FALSE(Has(r.document, L"<IHV>"));
    EXPECT_TRUE(s.certificates.calls.empty());
    EXPECT_TRUE(s.settings.saved.empty());
    // A null part means that the document must have no IHV element; otherwise the part is a
    // fragment that must appear.
    const struct { uint32_t auth, cipher, diagnostic; const wchar_t* part; } rows[] = {
        {6, 6, 0, nullptr},  // plain WPA2 AES: no IHV element at all
        {6, 9, 0, L"<wpa2><encryption></encryption></wpa2>"},
        {6, 10, 0, L"<wpa2><encryption>TKIP</encryption></wpa2>"},
        {13, 0, 0, L"<cckm><encryption>WEP</encryption></cckm>"},
        {13, 4, 0, L"<cckm><encryption>TKIP</encryption></cckm>"},
        {0, 1, 1, L"<IHV><OUIHeader><OUI>004096</OUI><type>00</type></OUIHeader><connectivity>"},
        {13, 6, 1, L"</connectivity><security>"},  // one header for both parts
    };
    for (const auto& row : rows) {
        VdProfile p = fixtures::Profile("Net", row.auth, row.cipher);
        p.Use8021X = 1;
        p.UseDiagnostic = row.diagnostic;
        ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
        if (!row.part)
            EXPECT_FALSE(Has(r.document, L"<IHV>")) << row.auth << "/" << row.cipher;
        else
            EXPECT_TRUE(Has(r.document, row.part)) << row.auth << "/" << row.cipher;
        const std::wstring doc = Wide(r.document);
        // First and last occurrence coincide when there is at most one header. Without any, both
        // searches return npos, so the plain row passes too.
        EXPECT_EQ(doc.find(L"<OUIHeader>"), doc.rfind(L"<OUIHeader>"));
    }
}

TEST(EapXml, IdentityEscapedEverywhereAndCertificatesClamped)
{
    VdProfile p = fixtures::Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_PROFILE);
    fixtures::SetText(p.ID, sizeof p.ID, "a&b");
    // The largest possible length must be clamped to the certificate field. Each byte AB is
    // written as two digits, so the expected text is "ab" repeated once per byte of the field, and
    // a longer read would push the closing tag away.
    p.ServerCertLen = 0xFFFFFFFF;
    memset(p.ServerCertData, 0xAB, sizeof p.ServerCertData);
    p.UseServerCert = 1;
    fixtures::Services s;
    ProfileXmlResult r;
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    const std::wstring creds = Wide(r.userCredentials);
    EXPECT_NE(std::wstring::npos, creds.find(L"<MsPeap:RoutingIdentity>a&amp;b</MsPeap:RoutingIdentity>"));
    EXPECT_NE(std::wstring::npos, creds.find(L"<MsChapV2:Username>a&amp;b</MsChapV2:Username>"));
    // The escaped form a&amp;b does not contain a&b, so this finds only an identity that was
    // written raw somewhere in the credentials.
    EXPECT_EQ(std::wstring::npos, creds.find(L"a&b"));
    EXPECT_TRUE(Has(r.document, L"<msPeap:TrustedRootCA>" + std::wstring(2 * sizeof p.ServerCertData, L'0').replace(
                                    0, 2 * sizeof p.ServerCertData, [] {
                                        std::wstring h;
                                        for (size_t i = 0; i < sizeof(VdProfile::ServerCertData); ++i)
                                            h += L"ab";
                                        return h;
                                    }()) + L"</msPeap:TrustedRootCA>"));
    // A text field without its terminator is read to the field's end.
    memset(p.ID, 'i', sizeof p.ID);
    ASSERT_TRUE(s.Builder().BuildProfileXml(p, &r));
    // The closing tag must follow exactly as many letters as the field has bytes; reading past the
    // field or dropping its last byte would both fail.
    EXPECT_NE(std::wstring::npos,
              Wide(r.userCredentials).find(L"<MsChapV2:Username>" + std::wstring(sizeof p.ID, L'i') + L"</"));
}

}  // namespace
