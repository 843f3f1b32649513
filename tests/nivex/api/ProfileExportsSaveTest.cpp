// NIVR_WriteProfile over the registry store: the engine gets the adapter
// subkey and its own copy of the record.
#include <gtest/gtest.h>

#include <optional>

#include <string.h>

#include <string>

#include "ScopedFrame.h"
#include "Frame.h"
#include "ProfileDefaults.h"
#include "ProfileTestSupport.h"
#include "Nivex.h"

using namespace profiletest;

namespace {

// The engine with the registry store, whose profile writes are seen.
class Engine : public FakeDriverEngine {
public:
    int SaveProfile(CString name, VdProfile* profile, const char* subkey, const char* devicePath) override
    {
        lastSubkey = subkey ? subkey : "(null)";
        profile->TXPower = 5;  // the engine's copy may change
        return FakeDriverEngine::SaveProfile(name, profile, subkey, devicePath);
    }
    std::string lastSubkey;
};

class ProfileExportsSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.SelectAdapter("0059");
        frame.emplace(&engine, "0059");
    }

    ScopedProfileRegistry reg{"0059", 1};
    Engine engine;
    std::optional<testsupport::ScopedFrame> frame;
};

}  // namespace

TEST_F(ProfileExportsSaveTest, WriteProfileSavesACopyUnderTheAdapter)
{
    const VdProfile office = FullProfile("Office");
    EXPECT_EQ(1, NIVR_WriteProfile("Office", &office));
    EXPECT_EQ(3u, office.TXPower) << "the caller's record is not changed";
    EXPECT_EQ("0059", engine.lastSubkey);

    VdProfile read;
    EXPECT_EQ(1, NIVR_ReadProfileData(&read, "Office"));
    EXPECT_EQ(5u, read.TXPower);
    EXPECT_EQ(32u, read.SSID.SsidLength);
    EXPECT_STREQ("alice@example", read.ID);

    // A rename through the export; a name with a backslash is refused.
    VdProfile renamed = office;
    SetText(renamed.ProfileName, "Lab");
    EXPECT_EQ(1, NIVR_WriteProfile("Office", &renamed));
    EXPECT_EQ(1, NIVR_CheckDuplicatedProfileName("Office"));
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, NIVR_CheckDuplicatedProfileName("lab"));
    SetText(renamed.ProfileName, "Lab\\Guest");
    EXPECT_EQ(0, NIVR_WriteProfile("Lab", &renamed));
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, NIVR_CheckDuplicatedProfileName("Lab"));
    EXPECT_EQ(0, NIVR_WriteProfile("Lab", nullptr));
}
