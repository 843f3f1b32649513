// The single sign-on pages' rules as tables: the offered profiles, the
// state read from the logon key's record, the persistent-connection rule,
// the record APPLY builds and the per-profile bits.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "lumio/language/LanguageTable.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/sso/SsoRules.h"

namespace {

// lstrcpynA copies at most one character less than the field and ends the text itself, so a longer
// name would be cut.
VdProfile Profile(const char* name, uint32_t method)
{
    VdProfile p = {};
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    p.AuthenProtocol = method;
    return p;
}

// N is deduced from the array, so a pointer would not compile here. At most N - 1 characters are
// copied, and the last byte stays zero as the terminator.
template <size_t N>
void Put(char (&field)[N], const char* text)
{
    memset(field, 0, N);
    strncpy(field, text, N - 1);
}

}  // namespace

TEST(SsoRules, OnlyEapFastAndLeapProfilesAreOfferedInTheStoredOrder)
{
    // "leap-b" stands before "leap-a" so that a sorted result would fail. Method 99 is dropped
    // just like the known methods that are not offered.
    std::vector<VdProfile> stored = {Profile("peap", VD_EAP_PEAP), Profile("leap-b", VD_EAP_LEAP),
                                     Profile("tls", VD_EAP_TLS),   Profile("fast", VD_EAP_FAST),
                                     Profile("ttls", VD_EAP_TTLS), Profile("md5", VD_EAP_MD5),
                                     Profile("leap-a", VD_EAP_LEAP), Profile("odd", 99)};
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<std::string>{"leap-b", "fast", "leap-a"}), SsoProfileNames(stored.data(), stored.size()));
    // A null list gives no names even when the count claims three.
    EXPECT_TRUE(SsoProfileNames(nullptr, 3).empty());

    // A name that fills its field ends there.
    VdProfile full = Profile("", VD_EAP_LEAP);
    // Leaves no terminator in the field, so the name must end at the field's size and not run on
    // into what follows.
    memset(full.ProfileName, 'n', sizeof full.ProfileName);
    const std::vector<std::string> names = SsoProfileNames(&full, 1);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(std::string(sizeof full.ProfileName, 'n'), names[0]);
}

TEST(SsoRules, StateOfTheLogonKeysRecord)
{
    // A state is known only with result 0 and a nonzero install value. SavedPassword then picks
    // the source: "0" is the Windows logon, "1" the profile, and everything else the prompt. An
    // enable value of 7 is reported as 1.
    struct Row {
        int result;
        uint32_t install, enable;
        const char* saved;
        const char* persistent;
        bool known;
        int wantEnable, wantSource, wantPersistent;
    };
    const Row rows[] = {
        {0, 1, 1, "0", "1", true, 1, SSO_CREDS_WINLOGON, 1},
        {0, 1, 0, "1", "0", true, 0, SSO_CREDS_PROFILE, 0},
        {0, 1, 7, "2", "", true, 1, SSO_CREDS_PROMPT, 0},
        {0, 1, 1, "", "11", true, 1, SSO_CREDS_PROMPT, 0},     // neither "0" nor "1": the prompt
        {0, 1, 1, "01", " 1", true, 1, SSO_CREDS_PROMPT, 0},   // the texts compare whole
        {0, 0, 1, "0", "1", false, 0, 0, 0},                   // not installed
        {2, 1, 1, "0", "1", false, 0, 0, 0},                   // the key did not open
        {5, 1, 1, "0", "1", false, 0, 0, 0},
    };
    for (const Row& r : rows) {
        VdSsoRecord record = {};
        record.SSOInstall = r.install;
        record.SSOEnable = r.enable;
        Put(record.SavedPassword, r.saved);
        Put(record.SSOEnablePersistentConnection, r.persistent);
        SsoState state;
        // A value that SsoStateOf does not report, so the check in the failure branch shows that a
        // refused record leaves the caller's state untouched.
        state.enable = -1;
        ASSERT_EQ(r.known, SsoStateOf(r.result, record, &state)) << r.result << " " << r.install;
        if (!r.known) {
            EXPECT_EQ(-1, state.enable);
            continue;
        }
        EXPECT_EQ(r.wantEnable, state.enable) << r.saved;
        EXPECT_EQ(r.wantSource, state.credentialSource) << r.saved;
        EXPECT_EQ(r.wantPersistent, state.persistent) << r.persistent;
    }
}

TEST(SsoRules, TextFieldsWithoutAnEndAreReadWithinTheirFields)
{
    VdSsoRecord record = {};
    record.SSOInstall = 1;
    // A field full of '1' must not pass for the single "1". Its text is longer, so the source is
    // the prompt and the persistent connection counts as off.
    memset(record.SavedPassword, '1', sizeof record.SavedPassword);
    memset(record.SSOEnablePersistentConnection, '1', sizeof record.SSOEnablePersistentConnection);
    SsoState state;
    ASSERT_TRUE(SsoStateOf(0, record, &state));
    EXPECT_EQ(SSO_CREDS_PROMPT, state.credentialSource);
    EXPECT_EQ(0, state.persistent);
    VdSsoInfo info;
    memset(&info, 'x', sizeof info);
    // The text ends after the size given, 256 characters here, although no zero byte follows.
    EXPECT_EQ(std::string(256, 'x'), SsoFieldText(info.Protocol, sizeof info.Protocol));
    EXPECT_EQ("", SsoFieldText(nullptr, 4));
}

TEST(SsoRules, PersistentConnectionLeavesOnlyTheProfilesCredentials)
{
    // The other sources stay open only with single sign-on enabled and the persistent connection
    // off; the chosen source is then kept and the off value is to be written. In the other rows
    // the source is forced to the profile, even where it was the Windows logon.
    struct Row {
        int enable, persistent, source;
        bool others;
        int wantSource;
        bool writeOff;
    };
    const Row rows[] = {
        {1, 0, SSO_CREDS_PROMPT, true, SSO_CREDS_PROMPT, true},
        {1, 0, SSO_CREDS_WINLOGON, true, SSO_CREDS_WINLOGON, true},
        {1, 1, SSO_CREDS_PROMPT, false, SSO_CREDS_PROFILE, false},
        {1, 1, SSO_CREDS_WINLOGON, false, SSO_CREDS_PROFILE, false},
        {0, 0, SSO_CREDS_PROMPT, false, SSO_CREDS_PROFILE, false},
        {0, 1, SSO_CREDS_WINLOGON, false, SSO_CREDS_PROFILE, false},
    };
    for (const Row& r : rows) {
        const SsoCredentialRule rule = SsoPersistentRule(r.enable, r.persistent, r.source);
        EXPECT_EQ(r.others, rule.otherSourcesEnabled) << r.enable << r.persistent << r.source;
        EXPECT_EQ(r.wantSource, rule.credentialSource) << r.enable << r.persistent << r.source;
        EXPECT_EQ(r.writeOff, rule.writePersistentOff) << r.enable << r.persistent << r.source;
    }
    // Both values must be 1 for a 1 to be written; either one at 0 gives 0.
    EXPECT_EQ(1, SsoPersistentToWrite(1, 1));
    EXPECT_EQ(0, SsoPersistentToWrite(1, 0));
    EXPECT_EQ(0, SsoPersistentToWrite(0, 1));
}

TEST(SsoRules, ApplyRecordIsZeroedWithTheLibraryCardAndProfile)
{
    // 256 is only the upper limit for reading the description. The literal is much shorter, so the
    // copy must stop at its terminator.
    const VdSsoRecord r = SsoApplyRecord(1, "Vandek 802.11n USB", 256, "office-leap");
    EXPECT_EQ(0u, r.SSOInstall);
    EXPECT_EQ(1u, r.SSOEnable);
    EXPECT_EQ(0u, r.SSOStringEncrypted);
    EXPECT_STREQ("VandekGina.DLL", r.GinaDLL);
    EXPECT_STREQ("Vandek 802.11n USB", r.CardName);
    EXPECT_STREQ("office-leap", r.ProfileName);
    EXPECT_STREQ("", r.SavedPassword);
    EXPECT_STREQ("", r.SSOEnablePersistentConnection);
    // Every byte after each text is zero.
    VdSsoRecord expected;
    // Clears the whole object, any padding included, because the memcmp below looks at every byte
    // and not at single fields.
    memset(&expected, 0, sizeof expected);
    expected.SSOEnable = 1;
    strcpy(expected.GinaDLL, "VandekGina.DLL");
    strcpy(expected.CardName, "Vandek 802.11n USB");
    strcpy(expected.ProfileName, "office-leap");
    EXPECT_EQ(0, memcmp(&expected, &r, sizeof r));

    EXPECT_EQ(0u, SsoApplyRecord(0, "", 1, "p").SSOEnable);
    // Every nonzero enable value is stored as 1.
    EXPECT_EQ(1u, SsoApplyRecord(5, "", 1, "p").SSOEnable);

    // A description without an end and a name longer than the field are cut.
    char card[300];
    // 300 letters without a terminator. The record keeps 255 of them and the closing zero, and a
    // name of 200 letters is cut to 127 in the same way.
    memset(card, 'c', sizeof card);
    const VdSsoRecord cut = SsoApplyRecord(1, card, sizeof card, std::string(200, 'p'));
    EXPECT_EQ(std::string(255, 'c'), cut.CardName);
    EXPECT_EQ(std::string(127, 'p'), cut.ProfileName);
    EXPECT_STREQ("VandekGina.DLL", cut.GinaDLL);
    // Here the size passed is smaller than the field and decides: ten letters are read and no
    // more.
    const VdSsoRecord bounded = SsoApplyRecord(1, card, 10, "p");
    EXPECT_EQ(std::string(10, 'c'), bounded.CardName);
    EXPECT_STREQ("", SsoApplyRecord(1, nullptr, 0, "p").CardName);
}

TEST(SsoRules, MethodTexts)
{
    EXPECT_EQ(IDS_8021X_EAP_EAP_FAST, SsoMethodTextSlot(VD_EAP_FAST));
    EXPECT_EQ(IDS_LEAP, SsoMethodTextSlot(VD_EAP_LEAP));
    // -1 means that the method has no text. The largest value is included to show that it is not
    // taken for a slot of its own.
    for (uint32_t other : {0u, 1u, 2u, 4u, 6u, 0xFFFFFFFFu})
        EXPECT_EQ(-1, SsoMethodTextSlot(other)) << other;
}

TEST(SsoRules, ProfileBitsByWindowsVersion)
{
    // Enable is worth 1, machine authentication 2 and logon type 4, so all three give 7. They are
    // stored for the codes 10 to 12; for 9, 7 and 0 the result is 0 whatever the flags say.
    struct Row {
        int winOs;
        int enable, machine, logon;
        uint32_t bits;
    };
    const Row rows[] = {
        {10, 1, 1, 1, 7}, {12, 1, 1, 1, 7}, {11, 1, 0, 0, 1}, {10, 0, 1, 0, 2}, {10, 0, 0, 1, 4}, {10, 0, 0, 0, 0},
        {9, 1, 1, 1, 0},  {7, 1, 1, 1, 0},  {0, 1, 0, 1, 0},
    };
    for (const Row& r : rows) {
        ProfileSsoFlags flags;
        flags.enable = r.enable;
        flags.allowMachineAuth = r.machine;
        flags.logonType = r.logon;
        EXPECT_EQ(r.bits, ProfileSsoBitsToStore(r.winOs, flags)) << r.winOs << r.enable << r.machine << r.logon;
    }
    for (uint32_t bits = 0; bits < 8; ++bits) {
        // Takes all eight combinations through reading and writing. For 5 the stored word is
        // 0xFFFFFFFD; only the low three bits become flags, so 5 comes back.
        const ProfileSsoFlags flags = ProfileSsoFlagsOf(bits | 0xFFFFFFF8u);  // other bits are not the tab's
        EXPECT_EQ(bits, ProfileSsoBitsToStore(10, flags)) << bits;
    }
}
