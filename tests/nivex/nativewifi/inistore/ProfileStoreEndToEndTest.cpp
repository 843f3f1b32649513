// Stored profiles on the Native Wi-Fi path end to end on Windows 7:
// Nivex.dll's profile exports keep them in the INI store under the common
// application-data folder, with the simulated service and miniport.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>
#include <string.h>

#include <memory>
#include <string>

#include "Nivex.h"
#include "SimWlan.h"
#include "SimWorld.h"
#include "StationProfile.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Runs the profile exports of a freshly loaded library against real store files and reads the
// outcome back through other exports. The fixture readies the simulated world and service, then
// loads and initializes the library and selects an adapter. The store files carry the name from
// that adapter's device path, so they are cleared after the selection. The test is one chain of
// writing, listing, activating, exporting, deleting and importing, in which later steps rely on
// what earlier ones left.
VdProfile Wpa2(const char* name, const char* ssid, const char* passPhrase)
{
    VdProfile p = StationProfile(ssid, VD_AUTH_WPA2_PSK, VD_CIPHER_AES, VD_NETWORK_INFRASTRUCTURE, name);
    SetPreSharedKey(&p, passPhrase);
    return p;
}

// Ends in a backslash so that callers can append a file name or a search pattern directly.
std::string StoreFolder()
{
    char common[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common);
    return std::string(common) + "\\Vandek\\";
}

// The store files of the selected adapter.
void DeleteStoreFiles(const VdAdapterInfo& adapter)
{
    const std::string name = std::string(adapter.DevicePath).substr(4);
    WIN32_FIND_DATAA found;
    // Stars on both sides, because a file name has a prefix before the adapter's name and a role
    // suffix such as _prof after it.
    HANDLE find = FindFirstFileA((StoreFolder() + "*" + name + "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do
        DeleteFileA((StoreFolder() + found.cFileName).c_str());
    while (FindNextFileA(find, &found));
    FindClose(find);
}

class ProfileStoreEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(wlan.Loaded());
        wlan.AddStandardInterface(world, 0);
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr));
        ASSERT_EQ(1, SelectStandardAdapter(*lib, "0007", &selected));
        // Profiles left by an interrupted run would spoil the exact count of two expected below.
        DeleteStoreFiles(selected);
    }
    void TearDown() override
    {
        // gtest runs TearDown even after a failed assertion in SetUp, so lib may still be null
        // here.
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        // Unloaded before the files are deleted, so that the library cannot write them again
        // afterwards.
        lib.reset();
        DeleteStoreFiles(selected);
        DeleteFileIfAny(ExeDir() + "home.prof");
    }

    SimWorld world;
    SimWlan wlan;
    std::unique_ptr<NivexLibrary> lib;
    VdAdapterInfo selected{};
};

TEST_F(ProfileStoreEndToEndTest, ProfilesLiveInTheCommonFolder)
{
    VdProfile home = Wpa2("Home", "HomeNet", "home pass phrase");
    VdProfile work = Wpa2("Work", "WorkNet", "work pass phrase");
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteProfile)("", &home));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_WriteProfile)("", &work));
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((StoreFolder() + "*" + std::string(selected.DevicePath).substr(4) + "_prof").c_str(),
                                 &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    FindClose(find);

    // With a null list the call gives just the number of profiles; the second call passes the room
    // in the list, 2, through the same variable.
    int count = 0;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadProfileList)(nullptr, &count));
    EXPECT_EQ(2, count);
    VdProfile list[2];
    count = 2;
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadProfileList)(list, &count));
    EXPECT_STREQ("Home", list[0].ProfileName);
    EXPECT_EQ(16u, list[0].WPAPSKLen);

    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, NIVEX_EXPORT(*lib, NIVR_CheckDuplicatedProfileName)("home"));
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_CheckDuplicatedProfileName)("Cafe"));

    char active[128] = {};
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_ReadActiveProfileName)(active));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_CopyProfileToCurrentSetting)("Work"));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadActiveProfileName)(active));
    EXPECT_STREQ("Work", active);

    const std::string exported = ExeDir() + "home.prof";
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ExportProfile)("Home", exported.c_str()));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_DeleteProfile)("Home", 1));
    VdProfile read;
    // Shows that the profile is really gone, so the later read can succeed through the import
    // alone.
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_ReadProfileData)(&read, "Home"));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ImportProfile)(exported.c_str()));
    ASSERT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadProfileData)(&read, "Home"));
    EXPECT_EQ(0, memcmp("home pass phrase", read.WPAPSK, 16));
    EXPECT_EQ(NIVR_ERROR_DUPLICATE_PROFILE, NIVEX_EXPORT(*lib, NIVR_ImportProfile)(exported.c_str()));

    VdProfile bad = Wpa2("a[b]", "Bad", "bad pass phrase");
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_WriteProfile)("", &bad));
}

}  // namespace
