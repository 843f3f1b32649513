// The stand-ins' authentication servers: what the simulated Native Wi-Fi
// service admits from the documents Nivex builds for a profile, and what the
// stand-in supplicant accepts from the record Nivex hands it, both for the
// same profiles against PEAP with MS-CHAP v2 and EAP-TLS networks.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "EapCheck.h"
#include "ParmisCheck.h"
#include "ProfileFixtures.h"
#include "ProfileValues.h"
#include "VsProfileBuilder.h"
#include "WlanApiTypes.h"

namespace {

const uint8_t kThumbprint[20] = {0x3f, 0x10, 0x22, 0x9a, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5,
                                 0x06, 0x17, 0x28, 0x39, 0x4a, 0x5b, 0x6c, 0x7d, 0x8e, 0x9f};

VdProfile Peap(const char* identity, const char* password)
{
    VdProfile p = fixtures::Eap("CorpNet", VD_EAP_PEAP, 26, 0);
    fixtures::SetText(p.ID, sizeof p.ID, identity);
    fixtures::SetText(p.Password, sizeof p.Password, password);
    return p;
}

VdProfile Tls(const uint8_t* hash, uint32_t length)
{
    // The password is emptied so that the certificate hash is the credential under test. Length
    // must fit ClientCertData, as nothing here checks it; with length 0 the hash may be null,
    // because the copy is skipped and UseClientCert is 0.
    VdProfile p = fixtures::Eap("CorpNet", VD_EAP_TLS, 0, 0);
    fixtures::SetText(p.Password, sizeof p.Password, "");
    p.UseClientCert = length ? 1 : 0;
    p.ClientCertLen = length;
    memset(p.ClientCertData, 0, sizeof p.ClientCertData);
    if (length)
        memcpy(p.ClientCertData, hash, length);
    return p;
}

std::vector<uint8_t> Other(uint8_t lastByte)
{
    // Differs from kThumbprint in its last byte alone, so a comparison has to reach byte 19 to
    // tell the two apart.
    std::vector<uint8_t> v(kThumbprint, kThumbprint + 20);
    v[19] = lastByte;
    return v;
}

SimWlanNetwork PeapNetwork()
{
    SimWlanNetwork n = {};
    n.KeyKind = kSimKeyPeapMschapV2;
    // Identity and password share the key, split by a NUL. KeyLength is 15: 5 for alice, 1 for the
    // NUL, 9 for right-one; the literal's own terminator is left out. A password starting with an
    // octal digit would be swallowed by the \0 escape.
    const char account[] = "alice\0right-one";
    n.KeyLength = sizeof account - 1;
    memcpy(n.Key, account, n.KeyLength);
    return n;
}

SimWlanNetwork TlsNetwork()
{
    SimWlanNetwork n = {};
    n.KeyKind = kSimKeyEapTls;
    n.KeyLength = sizeof kThumbprint;
    memcpy(n.Key, kThumbprint, sizeof kThumbprint);
    return n;
}

ParmisSimNetwork ParmisPeap()
{
    ParmisSimNetwork n = {};
    strcpy(n.Ssid, "CorpNet");
    // EAP type 25 is PEAP; the TLS twin below uses 13.
    n.EapMethod = 25;
    strcpy(n.Identity, "alice");
    strcpy(n.Password, "right-one");
    return n;
}

ParmisSimNetwork ParmisTls()
{
    ParmisSimNetwork n = {};
    strcpy(n.Ssid, "CorpNet");
    n.EapMethod = 13;
    strcpy(n.Identity, "alice");
    n.ClientCertLength = sizeof kThumbprint;
    memcpy(n.ClientCert, kThumbprint, sizeof kThumbprint);
    return n;
}

class EapChecks : public testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    // What the simulated service answers for the profile's documents.
    DWORD ServiceAnswer(const VdProfile& p, const SimWlanNetwork& n)
    {
        ProfileXmlResult r;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(services.Builder().BuildProfileXml(p, &r));
        const std::wstring xml = fixtures::Wide(r.document), user = fixtures::Wide(r.userCredentials);
        // The check follows the network's kind, not the profile's, which lets a TLS profile meet a
        // PEAP network and be answered with kReasonProfileNotCompatible.
        return n.KeyKind == kSimKeyEapTls ? AdmitsEapTls(xml, user, n) : AdmitsPeapMschapV2(xml, user, n);
    }
    // What the stand-in supplicant answers for the profile's record.
    bool SupplicantAnswer(const VdProfile& p, const ParmisSimNetwork& n)
    {
        VsProfile record;
        VsMachineNames names{"HOST", "", "user"};
        EXPECT_NE(0, BuildVsProfile(p, names, &record));
        return ParmisAccepts(n, record);
    }
    fixtures::Services services;
};

TEST_F(EapChecks, BothServersAdmitTheRightCredentialsAndCertificateOnly)
{
    // Near misses: one hash is wrong in its last byte, the other is right as far as its 19 bytes
    // go. Like the password right-one2, the short one catches a comparison that stops at the
    // shorter length.
    const std::vector<uint8_t> wrongHash = Other(0x00), shortHash(kThumbprint, kThumbprint + 19);
    struct Case {
        const char* what;
        VdProfile profile;
        bool tlsNetwork;
        DWORD serviceReason;
        bool supplicantAccepts;
    } cases[] = {
        {"PEAP, right password", Peap("alice", "right-one"), false, 0, true},
        {"PEAP, wrong password", Peap("alice", "wrong-one"), false, wlan::kReasonSecurityFailure, false},
        {"PEAP, password with a longer tail", Peap("alice", "right-one2"), false, wlan::kReasonSecurityFailure, false},
        {"PEAP, other identity", Peap("bob", "right-one"), false, wlan::kReasonSecurityFailure, false},
        {"TLS against a PEAP network", Tls(kThumbprint, 20), false, wlan::kReasonProfileNotCompatible, false},
        {"TLS, the expected certificate", Tls(kThumbprint, 20), true, 0, true},
        {"TLS, another certificate", Tls(wrongHash.data(), 20), true, wlan::kReasonSecurityFailure, false},
        {"TLS, a hash one byte short", Tls(shortHash.data(), 19), true, wlan::kReasonSecurityFailure, false},
        {"TLS, no certificate", Tls(nullptr, 0), true, wlan::kReasonSecurityFailure, false},
        {"PEAP against a TLS network", Peap("alice", "right-one"), true, wlan::kReasonProfileNotCompatible, false},
    };
    for (const Case& c : cases) {
        // Reason 0 means admitted. Both servers judge the same profile, so a row that fails on one
        // side only points to that side's document or record.
        EXPECT_EQ(c.serviceReason, ServiceAnswer(c.profile, c.tlsNetwork ? TlsNetwork() : PeapNetwork())) << c.what;
        EXPECT_EQ(c.supplicantAccepts, SupplicantAnswer(c.profile, c.tlsNetwork ? ParmisTls() : ParmisPeap()))
            << c.what;
    }
}

TEST_F(EapChecks, ClaimedLengthsBeyondTheirFieldsAreRefusedWithoutReadingPastThem)
{
    // A profile record whose counts claim more than their fields hold.
    VsProfile record;
    VsMachineNames names{"HOST", "", "user"};
    ASSERT_NE(0, BuildVsProfile(Tls(kThumbprint, 20), names, &record));
    // Each copy spoils a single count. The intact record is the one accepted in the table above,
    // so a refusal here comes from that count.
    VsProfile longCert = record;
    longCert.infoSecurity.Dot1XInfo.cert_User.BlobLength = 500;
    EXPECT_FALSE(ParmisAccepts(ParmisTls(), longCert));
    VsProfile longId = record;
    longId.infoSecurity.Dot1XInfo.IDLen = 5000;
    EXPECT_FALSE(ParmisAccepts(ParmisTls(), longId));

    // A scripted network whose key length claims more than its field.
    SimWlanNetwork n = TlsNetwork();
    // The largest 32-bit value, which would also wrap round if a bounds check added to it.
    n.KeyLength = 0xFFFFFFFF;
    ProfileXmlResult r;
    ASSERT_TRUE(services.Builder().BuildProfileXml(Tls(kThumbprint, 20), &r));
    EXPECT_EQ(wlan::kReasonSecurityFailure, AdmitsEapTls(fixtures::Wide(r.document), fixtures::Wide(r.userCredentials), n));
    // Credentials that are not a document at all.
    EXPECT_EQ(wlan::kReasonSecurityFailure, AdmitsEapTls(fixtures::Wide(r.document), L"<EapHostUserCredentials", TlsNetwork()));
    // The profile document still suits a TLS network, so bad credentials give a security failure
    // and not kReasonProfileNotCompatible.
    EXPECT_EQ(wlan::kReasonSecurityFailure, AdmitsEapTls(fixtures::Wide(r.document), L"", TlsNetwork()));
}

TEST(Thumbprints, AreReadAsHexadecimalPairs)
{
    // Blanks may stand around whole pairs but not split one: 3 f10 is refused although its four
    // digits would make two bytes once the blank was removed.
    struct Case {
        const wchar_t* text;
        bool ok;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {L"3f10", true, {0x3f, 0x10}},
        {L"3F 10\tAb", true, {0x3f, 0x10, 0xab}},
        {L" 3f10 ", true, {0x3f, 0x10}},
        {L"", false, {}},
        {L"   ", false, {}},
        {L"3f1", false, {}},    // an odd digit
        {L"3 f10", false, {}},  // a blank inside a byte
        {L"3g10", false, {}},
        {L"3f:10", false, {}},
    };
    for (const Case& c : cases) {
        // The marker byte shows that success replaces the old contents instead of appending to
        // them, and that a refusal leaves them untouched.
        std::vector<uint8_t> bytes = {0xEE};
        EXPECT_EQ(c.ok, ParseThumbprint(c.text, &bytes)) << testing::PrintToString(std::wstring(c.text));
        if (c.ok)
            EXPECT_EQ(c.bytes, bytes);
        else
            EXPECT_EQ(std::vector<uint8_t>{0xEE}, bytes);
    }
    // 64 pairs, 128 digits, are the most that is taken; a 65th pair is refused.
    std::wstring many;
    for (int i = 0; i < 64; ++i)
        many += L"ab";
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ParseThumbprint(many, &bytes));
    EXPECT_EQ(64u, bytes.size());
    EXPECT_FALSE(ParseThumbprint(many + L"ab", &bytes));
}

}  // namespace
