// Saving station profiles: a whole record through save and read, renames
// that never lose a profile, and the names the store refuses.
#include <gtest/gtest.h>

#include <string.h>

#include "ProfileCredentials.h"
#include "ProfileDefaults.h"
#include "ProfileTestSupport.h"
#include "ProfileValues.h"

using namespace profiletest;

namespace {

// An engine over the registry whose profile writes can be made to fail.
class StoreEngine : public FakeDriverEngine {
public:
    int SetRegForConnect(VdProfile* profile, const char* profileName) override
    {
        ++writes;
        if (failWrites)
            return 0;
        return FakeDriverEngine::SetRegForConnect(profile, profileName);
    }
    bool failWrites = false;
    int writes = 0;
};

class StationProfileSaveTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { engine.SelectAdapter("0054"); }

    VdProfile Read(const char* name) { return ReadBack(engine, name); }
    std::string Raw(const std::string& key, const char* name) { return RawOrAbsent(key, name); }

    ScopedProfileRegistry reg{"0054", GetParam()};
    StoreEngine engine;
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(EncryptedPassword, StationProfileSaveTest, ::testing::Values(0, 1));

TEST_P(StationProfileSaveTest, FullRecordRoundTrip)
{
    VdProfile saved = FullProfile("Office");
    const VdProfile original = saved;
    EXPECT_EQ(1, engine.SaveProfile("Office", &saved, "0054", nullptr));
    EXPECT_EQ(0, memcmp(&original, &saved, sizeof saved)) << "saving leaves the record alone";

    VdProfile read = Read("Office");
    EXPECT_EQ(0, memcmp(&original, &read, sizeof read)) << "every stored field reads back";

    // Secrets are stored scrambled when EncryptedPassword is 1, as text when 0.
    const std::string key = reg.ProfileKey("Office");
    for (const char* name : {"WPAPSK", "TunnelPassword", "Password", "TunnelID"}) {
        std::string expected = name == std::string("WPAPSK") ? "correct horse battery staple"
                               : name == std::string("TunnelID") ? "alice@example"
                                                                 : "p@ss;word\\x";
        EXPECT_EQ(GetParam() == 0, expected == Raw(key, name)) << name;
    }
    EXPECT_EQ("6", Raw(key, "Channel"));
    if (!GetParam()) {
        EXPECT_EQ("5365637274", Raw(key, "WEPKey3")) << "a character key is stored as two digits per byte";
    }
}


TEST_P(StationProfileSaveTest, SaveRenamesWithoutLosingTheProfile)
{
    VdProfile p = FullProfile("Old");
    ASSERT_EQ(1, engine.SaveProfile("Old", &p, "0054", nullptr));
    RawWrite(reg.ProfileKey("Old"), "PACFileList", REG_MULTI_SZ, "1;a\0\0", 5);

    // Saving under the same name (in another case) keeps the key and its other values.
    SetText(p.ProfileName, "OLD");
    p.TXPower = 5;
    ASSERT_EQ(1, engine.SaveProfile("Old", &p, "0054", nullptr));
    EXPECT_EQ(5u, Read("Old").TXPower);
    EXPECT_NE("(absent)", Raw(reg.ProfileKey("Old"), "PACFileList"));

    // A rename writes the new key, then removes the old one.
    SetText(p.ProfileName, "New");
    ASSERT_EQ(1, engine.SaveProfile("Old", &p, "0054", nullptr));
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Old")));
    EXPECT_EQ(5u, Read("New").TXPower);

    // A write that fails reports failure and keeps the old profile.
    engine.failWrites = true;
    SetText(p.ProfileName, "Newer");
    p.TXPower = 1;
    EXPECT_EQ(0, engine.SaveProfile("New", &p, "0054", nullptr));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("New")));
    EXPECT_EQ(5u, Read("New").TXPower);

    // An empty old name saves a new profile and touches no other.
    engine.failWrites = false;
    SetText(p.ProfileName, "Third");
    EXPECT_EQ(1, engine.SaveProfile("", &p, "0054", nullptr));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("New")));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("Third")));
}

TEST_P(StationProfileSaveTest, RenamingTheActiveProfileKeepsItActive)
{
    VdProfile p = FullProfile("Home");
    ASSERT_EQ(1, engine.SaveProfile("", &p, "0054", nullptr));
    RawWriteText(reg.AdapterKey(), "CurProfile", "Home");
    SetText(p.ProfileName, "Cottage");
    ASSERT_EQ(1, engine.SaveProfile("Home", &p, "0054", nullptr));
    EXPECT_EQ("Cottage", Raw(reg.AdapterKey(), "CurProfile"));

    // The credentials then go to the renamed profile; the old name stays gone.
    ASSERT_EQ(1, AdapterFunc::WriteIDnPasswd("0054", "erin", "pw"));
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Home")));
    EXPECT_STREQ("erin", Read("Cottage").ID);

    // Renaming a profile that is not the active one leaves the active name.
    VdProfile other = FullProfile("Spare");
    ASSERT_EQ(1, engine.SaveProfile("", &other, "0054", nullptr));
    SetText(other.ProfileName, "Spare2");
    ASSERT_EQ(1, engine.SaveProfile("Spare", &other, "0054", nullptr));
    EXPECT_EQ("Cottage", Raw(reg.AdapterKey(), "CurProfile"));
}


TEST_P(StationProfileSaveTest, SaveRefusesNamesThatAreNoProfileKeys)
{
    VdProfile keep = FullProfile("Keep");
    ASSERT_EQ(1, engine.SaveProfile("Keep", &keep, "0054", nullptr));
    struct Case {
        const char* oldName;
        std::string newName;
    };
    const Case cases[] = {
        {"", "Guest\\Lab"},
        {"", std::string(33, 'n')},
        {"Keep", "Guest\\Lab"},
        {"Keep\\..", "Other"},
        {"Keep", ""},  // would move the profile into the current settings
    };
    for (const Case& c : cases) {
        VdProfile p = FullProfile(c.newName.c_str());
        engine.writes = 0;
        EXPECT_EQ(0, engine.SaveProfile(c.oldName, &p, "0054", nullptr)) << c.newName;
        EXPECT_EQ(0, engine.writes) << c.newName;
    }
    EXPECT_FALSE(KeyExists(reg.ProfileKey("Guest")));
    EXPECT_TRUE(KeyExists(reg.ProfileKey("Keep")));

    VdProfile longest = FullProfile(std::string(32, 'n').c_str());
    EXPECT_EQ(1, engine.SaveProfile("", &longest, "0054", nullptr));
}


TEST_P(StationProfileSaveTest, MachineIdentityStoresTheWindowsUserName)
{
    VdProfile p = FullProfile("Machine");
    p.IDMode = VD_ID_MACHINE;
    ASSERT_EQ(1, engine.SaveProfile("Machine", &p, "0054", nullptr));
    char user[257] = "";
    DWORD size = sizeof user - 1;
    ASSERT_TRUE(GetUserNameA(user, &size));
    const VdProfile read = Read("Machine");
    EXPECT_STREQ("alice@example", read.ID) << "the identity comes from \"ID\"";
    EXPECT_EQ(1u, read.IDMode);
    if (!GetParam()) {
        EXPECT_EQ(std::string(user), Raw(reg.ProfileKey("Machine"), "TunnelID"));
    }
}
