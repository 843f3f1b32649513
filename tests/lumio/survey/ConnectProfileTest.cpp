// The profile the survey connects with, from the entry, its class, the
// security editor's choices and the 802.1X draft.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "lumio/survey/ConnectProfile.h"
#include "nivex/include/ProfileValues.h"
#include "tests/lumio/survey/ScanListBuilder.h"
#include "lumio/survey/SurveyRows.h"

namespace {

// Builds connection profiles and checks the fields that come out, or that the build is refused.
// The tests change the fixture's inputs and then call Build, which writes into the same p each
// time, so a second Build also shows what is cleared from the first. The last two tests build no
// profile: they check how an editor's answer is taken into the survey's choices and draft, and how
// the choices are reset.
struct Fixture {
    NDIS_WLAN_BSSID_EX entry = ScanListBuilder::Header("Corp", 9, 2437000);
    ConnectTarget target;
    ConnectChoices choices;
    ProfileDraft draft;
    // Another name for choices.keyText, bound when the fixture is made; a key written here is what
    // Build reads.
    char (&keys)[4][64] = choices.keyText;
    VdProfile p;
    Fixture()
    {
        // Points into this same fixture, so a later change to entry reaches the next Build. A
        // copied fixture would still point at the first one's entry.
        target.entry = &entry;
        target.wpaCapable = 1;
        target.psMode = 1;
    }
    bool Build() { return BuildConnectProfile(p, target, choices, draft); }
};

TEST(ConnectProfile, OpenInfrastructureJoinsByBssid)
{
    Fixture f;
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(1u, f.p.FixedBssid);
    EXPECT_EQ(9, f.p.ProfileBssid[5]);
    EXPECT_EQ(uint32_t(VD_AUTH_OPEN), f.p.AuthMode);
    EXPECT_EQ(uint32_t(VD_CIPHER_NONE), f.p.CipherMode);
    EXPECT_EQ(2347u, f.p.RtsThresh);
    EXPECT_EQ(2346u, f.p.FragThresh);
    EXPECT_EQ(2u, f.p.PreambleType);
    // Channel holds the entry's frequency in kHz, not a channel number.
    EXPECT_EQ(2437000u, f.p.Channel);
    EXPECT_EQ(1u, f.p.ProfilePSMode);
    EXPECT_EQ(1u, f.p.ProfileKind);
    EXPECT_EQ(4u, f.p.SSID.SsidLength);
}

TEST(ConnectProfile, SecuredChoices)
{
    struct Row {
        const char* what;
        uint32_t mode; // InfrastructureMode
        int authClass, auth, encryption;
        uint32_t authMode, cipher;
    };
    const Row rows[] = {
        {"WPA2-PSK AES", 1, AUTH_CLASS_WPA2_PSK, 6, 3, VD_AUTH_WPA2_PSK, VD_CIPHER_AES},
        {"WPA-PSK TKIP", 1, AUTH_CLASS_WPA_PSK, 4, 2, VD_AUTH_WPA_PSK, VD_CIPHER_TKIP},
        {"WAPI-PSK", 1, AUTH_CLASS_WAPI_PSK, 8, 4, VD_AUTH_WAPI_PSK, VD_CIPHER_SMS4},
        {"ad hoc WPA2-PSK", 0, AUTH_CLASS_WPA2_PSK, 6, 3, VD_AUTH_WPA2_PSK, VD_CIPHER_AES},
        {"ad hoc WPA-None", 0, AUTH_CLASS_WPA_NONE, 7, 2, VD_AUTH_WPA_NONE, VD_CIPHER_TKIP},
        {"WEP open", 1, AUTH_CLASS_OPEN, 0, 1, VD_AUTH_OPEN, VD_CIPHER_WEP},
        {"WEP shared", 1, AUTH_CLASS_OPEN, 1, 1, VD_AUTH_SHARED, VD_CIPHER_WEP},
        {"WPA2 PEAP", 1, AUTH_CLASS_WPA2, 5, 3, VD_AUTH_WPA2, VD_CIPHER_AES},
        {"CCKM", 1, AUTH_CLASS_CCKM, 10, 2, VD_AUTH_CCKM, VD_CIPHER_TKIP},
        {"WAPI certificate", 1, AUTH_CLASS_WAPI_CERT, 9, 4, VD_AUTH_WAPI_CERT, VD_CIPHER_SMS4},
    };
    for (const Row& r : rows) {
        Fixture f;
        f.entry.Privacy = 1;
        f.entry.InfrastructureMode = static_cast<NDIS_802_11_NETWORK_INFRASTRUCTURE>(r.mode);
        f.target.authClass = r.authClass;
        f.choices.auth = r.auth;
        f.choices.encryption = r.encryption;
        // Set for each row, so the rows without a pre-shared key also show that a leftover phrase
        // is not taken: their WPAPSKLen is 0, against 11 for "pass phrase".
        f.choices.psk = "pass phrase";
        // Counts from 1: key 2 is keys[1], and comes out in WEPKey[1] with WEPKeyUse still 2.
        f.choices.defaultKey = 2;
        memcpy(f.keys[1], "0123456789", 10);
        ASSERT_TRUE(f.Build()) << r.what;
        EXPECT_EQ(r.authMode, f.p.AuthMode) << r.what;
        EXPECT_EQ(r.cipher, f.p.CipherMode) << r.what;
        // Only the infrastructure rows (mode 1) are pinned to a BSSID; the ad hoc rows leave
        // FixedBssid at 0.
        EXPECT_EQ(r.mode == 1 ? 1u : 0u, f.p.FixedBssid) << r.what;
        const bool psk = r.auth == 4 || r.auth == 6 || r.auth == 7 || r.auth == 8;
        EXPECT_EQ(psk ? 11u : 0u, f.p.WPAPSKLen) << r.what;
        if (r.cipher == VD_CIPHER_WEP) {
            EXPECT_STREQ("0123456789", f.p.WEPKey[1].Key);
            EXPECT_EQ(2u, f.p.WEPKeyUse);
        }
    }
}

TEST(ConnectProfile, EnterpriseTakesTheDraftWithItsDomain)
{
    Fixture f;
    f.entry.Privacy = 1;
    f.target.authClass = AUTH_CLASS_WPA2;
    f.choices.auth = 5;
    f.choices.encryption = 3;
    f.draft.AuthenProtocol = VD_EAP_TTLS;
    f.draft.TtlsTunnelProtocol = 7;
    f.draft.ID = "alice";
    f.draft.Password = "right-one";
    f.draft.DomainName = "CORP";
    f.draft.UseServerCert = 1;
    f.draft.ServerName = "radius.corp";
    f.draft.ServerCertLen = 999; // clamped to its block
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(1u, f.p.Use8021X);
    EXPECT_EQ(7u, f.p.TunnelProtocol);
    EXPECT_STREQ("alice", f.p.ID);
    EXPECT_STREQ("right-one", f.p.Password);
    EXPECT_STREQ("CORP", f.p.DomainName);
    EXPECT_STREQ("radius.corp", f.p.ServerName);
    EXPECT_EQ(uint32_t(kDraftCertBytes), f.p.ServerCertLen);
    // The answer depends on the method and on the second argument: TTLS gives false at 12, while
    // FAST gives true at 10 and false at 5.
    EXPECT_FALSE(NeedsEapHostConfig(f.p, 12));

    f.draft.AuthenProtocol = VD_EAP_FAST;
    ASSERT_TRUE(f.Build());
    EXPECT_TRUE(NeedsEapHostConfig(f.p, 10));
    EXPECT_FALSE(NeedsEapHostConfig(f.p, 5));

    // Without WPA in the adapter the draft stays out.
    f.target.wpaCapable = 0;
    // p still holds the draft's identity from the build before, so the empty fields below mean
    // that this build cleared them.
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(0u, f.p.Use8021X);
    EXPECT_STREQ("", f.p.ID);
}

TEST(ConnectProfile, TooLongTextsAreRefusedNotCut)
{
    Fixture f;
    f.entry.Privacy = 1;
    f.target.authClass = AUTH_CLASS_WPA2;
    f.choices.auth = 5;
    f.draft.ID = CString('x', 128);
    // An ID of 128 characters fails the whole build and leaves the SSID empty; 127 characters are
    // still accepted.
    EXPECT_FALSE(f.Build());
    EXPECT_EQ(0u, f.p.SSID.SsidLength);
    f.draft.ID = CString('x', 127);
    EXPECT_TRUE(f.Build());

    Fixture g;
    g.target.authClass = AUTH_CLASS_WPA2_PSK;
    g.choices.auth = 6;
    // The pre-shared key's limit is 64 characters, all of which count in WPAPSKLen; 65 are
    // refused.
    g.choices.psk = CString('a', 65);
    EXPECT_FALSE(g.Build());
    g.choices.psk = CString('a', 64);
    EXPECT_TRUE(g.Build());
    EXPECT_EQ(64u, g.p.WPAPSKLen);
}

TEST(ConnectProfile, HiddenSsidTakesTheTypedName)
{
    Fixture f;
    // Only the length goes to 0; the bytes of "Corp" remain in the entry, so the name has to come
    // from typedSsid.
    f.entry.Ssid.SsidLength = 0;
    f.target.hiddenSsid = 1;
    // Longer than an SSID can be: 40 is cut to 32. A hidden network is also not pinned to its
    // BSSID.
    f.target.typedSsid.SsidLength = 40;
    memcpy(f.target.typedSsid.Ssid, "Secret", 6);
    ASSERT_TRUE(f.Build());
    EXPECT_EQ(0u, f.p.FixedBssid);
    EXPECT_EQ(32u, f.p.SSID.SsidLength);
    EXPECT_EQ(0, memcmp(f.p.SSID.Ssid, "Secret", 6));
}

// The security editor's answer replaces the survey's choices always, and
// its WEP keys, pre-shared key and draft only where it says so; the rest
// stays as the survey had it.
TEST(ConnectProfile, AnEditorUpdateReplacesOnlyWhatItCarries)
{
    const struct {
        bool wepKeys, psk, draft;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true},
                 {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wepKeys << c.psk << c.draft);
        ConnectChoices survey;
        // The survey's values differ from the update's, so each field tells afterwards which side
        // it came from.
        survey.auth = 9;
        survey.keyType[2] = 1;
        strcpy(survey.keyText[2], "old-key");
        survey.psk = "old pass phrase";
        survey.wapiKeyType = 1;
        ProfileDraft surveyDraft;
        surveyDraft.ID = "old";
        VdPacListEntry pac = {};
        surveyDraft.PacList = &pac;
        surveyDraft.PacCount = 1;

        ConnectChoicesUpdate update;
        update.wepKeys = c.wepKeys;
        update.psk = c.psk;
        update.draft = c.draft;
        update.choices.auth = 6;
        update.choices.encryption = 3;
        update.choices.defaultKey = 2;
        update.choices.use8021X = 1;
        update.choices.wapiUserCert = "user.cer";
        update.choices.wapiAsCert = "as.cer";
        memset(update.choices.keyText[2], 'k', sizeof update.choices.keyText[2]); // no end: cut to the field
        update.choices.psk = "new pass phrase";
        ProfileDraft editorDraft;
        editorDraft.ID = "new";

        TakeConnectChoices(survey, surveyDraft, update, editorDraft);
        EXPECT_EQ(6, survey.auth);
        EXPECT_EQ(3, survey.encryption);
        EXPECT_EQ(2, survey.defaultKey);
        EXPECT_EQ(1, survey.use8021X);
        EXPECT_STREQ("user.cer", survey.wapiUserCert);
        EXPECT_STREQ("as.cer", survey.wapiAsCert);
        // The update leaves its keyType at 0, so the survey's 1 turns to 0 only when the WEP keys
        // are carried.
        EXPECT_EQ(c.wepKeys ? 0 : 1, survey.keyType[2]);
        EXPECT_EQ(c.wepKeys ? std::string(63, 'k') : std::string("old-key"), std::string(survey.keyText[2]));
        EXPECT_STREQ(c.psk ? "new pass phrase" : "old pass phrase", survey.psk);
        // The WAPI key type travels with the pre-shared key: it changes under the psk flag, not
        // under wepKeys.
        EXPECT_EQ(c.psk ? 0 : 1, survey.wapiKeyType);
        EXPECT_STREQ(c.draft ? "new" : "old", surveyDraft.ID);
        EXPECT_EQ(&pac, surveyDraft.PacList); // the survey's own
        // pac is declared after surveyDraft and ends before it, so the pointer is dropped while
        // its target still exists.
        surveyDraft.PacList = nullptr;
    }
}

// A reset leaves the choices as a new page has them.
TEST(ConnectProfile, ResetChoicesAreTheNewOnes)
{
    ConnectChoices c;
    c.auth = 6;
    c.defaultKey = 3;
    c.keyType[0] = 1;
    strcpy(c.keyText[0], "secret");
    c.psk = "pass phrase";
    c.wapiAsCert = "as.cer";
    ResetConnectChoices(c);
    // auth and defaultKey are compared with a newly made object instead of fixed numbers, so the
    // test follows a change of their defaults.
    const ConnectChoices fresh;
    EXPECT_EQ(fresh.auth, c.auth);
    EXPECT_EQ(fresh.defaultKey, c.defaultKey);
    EXPECT_EQ(0, c.keyType[0]);
    EXPECT_STREQ("", c.keyText[0]);
    EXPECT_TRUE(c.psk.IsEmpty());
    EXPECT_TRUE(c.wapiAsCert.IsEmpty());
}

} // namespace
