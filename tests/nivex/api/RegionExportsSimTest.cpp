// Country regions, channels, the radio, the adapter switches and the
// installer's choices through Nivex.dll against the simulated miniport (the
// standard USB adapter, chip family VNK31).
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdapterKey.h"
#include "Nivex.h"
#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {


// Tests the region, channel, radio and installer exports end to end, from the loaded library down
// to a simulated adapter. The fixture cleans the registry, loads the library, selects the USB
// adapter and clears the simulator's log. A test then gives the simulated driver its answers, such
// as a region word or channel masks, calls an export and checks three things: the result, the text
// values under the adapter key and the set requests the driver received. Registry values outlive a
// test, so those named in this list are deleted before and after each one.
const char* const kTouchedValues[] = {"Channel", "WirelessMode", "Radio", "IEEE80211H", "Adhoc5GDisable",
                                      "BssidRepositTime", "RunOnceInitConfigTool", "RunOnceInitConfigTxBurst",
                                      "TXBurst"};
const char kInstallKey[] = "SOFTWARE\\VANDEK\\WLAN\\InstallShield";

// The driver's requests carry one identifier before Vista and another from Vista on. The tests
// have to use the one the library sends on the running system.
unsigned ByOs(unsigned xp, unsigned vista)
{
    return RunningVistaOrLater() ? vista : xp;
}

// The installer of a 32-bit product writes its choices into the 32-bit
// registry view (Wow6432Node on 64-bit Windows); a 64-bit test process
// reaches each view by asking for it.
bool SetInstallChoice(const char* name, DWORD value, REGSAM view)
{
    HKEY key;
    // Opens the key or creates it, in the registry view that the flag in the access mask selects.
    // Without a flag the view would depend on whether the test is a 32-bit or 64-bit program.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kInstallKey, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LONG error = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return error == ERROR_SUCCESS;
}

void DeleteInstallKey()
{
    // RegDeleteKeyA takes no view flag, so the parent is opened in each view and the key deleted
    // relative to that handle. A parent that doesn't exist means there is nothing to delete.
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY}) {
        HKEY parent;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VANDEK\\WLAN", 0, KEY_ALL_ACCESS | view, &parent) !=
            ERROR_SUCCESS)
            continue;
        RegDeleteKeyA(parent, "InstallShield");
        RegCloseKey(parent);
    }
}

// Expands first and last channels into full lists. The step depends on the first channel of a run:
// 1 up to channel 14, 4 above it, so {36, 48} becomes 36, 40, 44, 48.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> out;
    for (const auto& r : runs)
        for (int c = r.first; c <= r.second; c += r.first > 14 ? 4 : 1)
            out.push_back(c);
    return out;
}

// Brings the library up to a selected USB adapter with an empty log, and leaves no registry values
// behind.
class RegionExportsSimTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // Also run before the test, since an interrupted earlier run may have left values that
        // change the answers.
        Clean();
        ASSERT_NO_FATAL_FAILURE(LoadNivex());
        ASSERT_NO_FATAL_FAILURE(InitialAndSelectUsb());
        // Drops the requests made by starting up and selecting, so Sets() returns only what the
        // test itself causes.
        world.Control().ClearLog();
    }
    void TearDown() override
    {
        SimNivexTest::TearDown();
        Clean();
    }
    void Clean()
    {
        for (const char* name : kTouchedValues)
            DeleteRegValue(AdapterKeyPath(), name);
        DeleteRegValue(AdapterKeyPath("0007", "Default"), "Channel");
        DeleteInstallKey();
    }

    bool SetRegion(uint32_t word)
    {
        return world.Control().SetWord(index, ByOs(0x0D710107, 0xFF0C0003), word);
    }
    // The length is passed separately from the masks, so a test can make the driver answer with
    // too few bytes.
    bool SetMasks(const void* masks, unsigned length)
    {
        return world.Control().SetValue(index, ByOs(0x0D7101BC, 0xFF7101BC), masks, length);
    }

    std::vector<int> Channels(int networkType, int mode, int adhocMode, int filter)
    {
        uint8_t out[64];
        // The buffer is larger than the 42 bytes an export may fill, and the fill byte at out[42]
        // shows a write past them. count starts at -1, so a call that never sets it fails the
        // check below.
        memset(out, 0xEE, sizeof out);
        int count = -1;
        NIVEX_EXPORT(*lib, NIVR_GetAvailableChannels)(networkType, mode, adhocMode, out, &count, filter);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 42);
        EXPECT_EQ(0xEE, out[42]) << "nothing beyond the 42 bytes";
        return std::vector<int>(out, out + (count > 0 ? count : 0));
    }

    std::string Value(const char* name, const std::string& subkey = "")
    {
        std::string text;
        return GetRegText(AdapterKeyPath("0007", subkey), name, &text) ? text : "<none>";
    }

    // The sets the adapter received: identifier as sent and bytes.
    std::vector<NivexSimLogEntry> Sets()
    {
        std::vector<NivexSimLogEntry> out;
        for (const NivexSimLogEntry& e : world.Log())
            if (e.Adapter == static_cast<unsigned>(index) && e.IsSet)
                out.push_back(e);
        return out;
    }
};

}  // namespace

TEST_F(RegionExportsSimTest, CountryRegionWordAndItsBandFlags)
{
    auto query = NIVEX_EXPORT(*lib, NIVR_QueryCountryRegion);
    uint32_t region = 0;
    int valid5 = -1, valid24 = -1;
    // The low byte is the 2.4 GHz region and the next one the 5 GHz region; the top bit of each
    // marks it as not valid. Here 0x82 becomes 0x02 and 0x85 becomes 0x05 with both flags 0, while
    // the upper half 0x1234 passes through.
    ASSERT_TRUE(SetRegion(0x12348582));
    EXPECT_EQ(1, query(&region, &valid5, &valid24));
    EXPECT_EQ(0x12340502u, region);
    EXPECT_EQ(0, valid5);
    EXPECT_EQ(0, valid24);

    ASSERT_TRUE(SetRegion(0x0101));
    EXPECT_EQ(1, query(&region, &valid5, &valid24));
    EXPECT_EQ(0x0101u, region);
    EXPECT_EQ(1, valid5);
    EXPECT_EQ(1, valid24);

    int first = -1, second = -1;
    // The two results come from the upper half of the word: bits 16 to 23 give 0x7F, bits 24 to 31
    // give 0xAB.
    ASSERT_TRUE(SetRegion(0xAB7F0000));
    EXPECT_EQ(0xAB, NIVEX_EXPORT(*lib, NIVR_GetMaxCountryRegion)(&first, &second));
    EXPECT_EQ(0x7F, first);
    EXPECT_EQ(0xAB, second);
}

TEST_F(RegionExportsSimTest, AvailableChannelsOfTheRegionModeAndSwitches)
{
    ASSERT_TRUE(SetRegion(0x0901));  // 2.4 GHz region 1, 5 GHz region 9
    const std::vector<int> all = Runs({{1, 13}, {36, 64}, {100, 116}, {132, 140}, {149, 165}});
    EXPECT_EQ(all, Channels(1, VD_PHY_ABGN, 5, 0));

    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "IEEE80211H", "1"));
    // With the switch on and the filter asked for, 52 to 64 and 100 to 140 drop out; 36 to 48 and
    // 149 to 165 stay.
    EXPECT_EQ(Runs({{1, 13}, {36, 48}, {149, 165}}), Channels(1, VD_PHY_ABGN, 5, 1));
    EXPECT_EQ(all, Channels(1, VD_PHY_ABGN, 5, 0)) << "radar channels stay without the filter";

    // Ad hoc, A only, with the 5 GHz ban: nothing at all.
    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "Adhoc5GDisable", "1"));
    EXPECT_TRUE(Channels(0, VD_PHY_A, 3, 0).empty());

    // A failed region query is region 0 in both bands.
    ASSERT_TRUE(world.Control().FailOid(index, ByOs(0x0D710107, 0xFF0C0003), true));
    EXPECT_EQ(Runs({{1, 11}}), Channels(1, VD_PHY_BG, 1, 0));
    ASSERT_TRUE(world.Control().FailOid(index, ByOs(0x0D710107, 0xFF0C0003), false));
}

TEST_F(RegionExportsSimTest, DriverRegionUsesTheDriversMasksAndDistrustsTheirSize)
{
    // Region 30 in both bands stands for the driver's own channel lists.
    ASSERT_TRUE(SetRegion((30u << 8) | 30u));
    // Each set bit is one channel. 0x0421 has bits 0, 5 and 10, giving 1, 6 and 11. In the second
    // mask bits 0 and 4 give 36 and 36 + 4 * 4 = 52, and bit 3 of the third gives 149.
    const uint16_t some[3] = {0x0421, 0x0011, 0x0008};  // 1, 6, 11; 36, 52; 149
    ASSERT_TRUE(SetMasks(some, sizeof some));
    EXPECT_EQ((std::vector<int>{1, 6, 11, 36, 52, 149}), Channels(1, VD_PHY_ABG, 4, 0));

    const uint16_t allOnes[3] = {0xFFFF, 0xFFFF, 0xFFFF};
    ASSERT_TRUE(SetMasks(allOnes, sizeof allOnes));
    // 48 bits are set but only 42 channels come out, so bits without a channel must be skipped and
    // not run past the caller's buffer.
    EXPECT_EQ(42u, Channels(1, VD_PHY_ABG, 4, 0).size());

    // Two bytes where six belong: no driver lists.
    ASSERT_TRUE(SetMasks(allOnes, 2));
    EXPECT_TRUE(Channels(1, VD_PHY_ABG, 4, 0).empty());
}

TEST_F(RegionExportsSimTest, SwitchesCountOnlyAsTheTextOne)
{
    struct Case {
        const char* text;
        int on;
    };
    // "01" counts as on here, while "0001" and "2" do not.
    const Case cases[] = {{"1", 1}, {"01", 1}, {"0", 0}, {"2", 0}, {"0001", 0}, {"", 0}};
    struct Switch {
        const char* name;
        decltype(&NIVR_CheckIEEE80211H) check;
    };
    const Switch switches[] = {{"IEEE80211H", NIVEX_EXPORT(*lib, NIVR_CheckIEEE80211H)},
                               {"Adhoc5GDisable", NIVEX_EXPORT(*lib, NIVR_CheckAdhoc5GDisable)},
                               {"BssidRepositTime", NIVEX_EXPORT(*lib, NIVR_CheckBssidRepositTime)}};
    for (const Switch& s : switches) {
        const char* name = s.name;
        const auto check = s.check;
        ASSERT_NE(nullptr, check) << name;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " \"" + c.text + "\"");
            ASSERT_TRUE(SetRegText(AdapterKeyPath(), name, c.text));
            EXPECT_EQ(c.on, check());
        }
        // The value's type matters as well as its content: a REG_DWORD is not read as text, and a
        // deleted value counts as off.
        ASSERT_TRUE(SetRegDword(AdapterKeyPath(), name, 1));
        EXPECT_EQ(0, check()) << "a 32-bit 1 is not the text 1";
        DeleteRegValue(AdapterKeyPath(), name);
        EXPECT_EQ(0, check());
    }
}

TEST_F(RegionExportsSimTest, VerifyCountryRegionCorrectsADisallowedChannel)
{
    auto verify = NIVEX_EXPORT(*lib, NIVR_VerifyCountryRegion);
    ASSERT_TRUE(SetRegion(0x0000));
    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "WirelessMode", "0"));

    // Allowed: nothing changes, and the defaults stay untouched.
    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "Channel", "6"));
    verify();
    EXPECT_EQ("6", Value("Channel"));
    EXPECT_EQ("<none>", Value("Channel", "Default"));

    // Channel 14 in region 0: the first allowed channel, in both places.
    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "Channel", "14"));
    verify();
    EXPECT_EQ("1", Value("Channel"));
    EXPECT_EQ("1", Value("Channel", "Default"));

    // Region 31 allows 13 here.
    ASSERT_TRUE(SetRegion(31));
    ASSERT_TRUE(SetRegText(AdapterKeyPath(), "Channel", "13"));
    verify();
    EXPECT_EQ("13", Value("Channel"));

    // The driver's own region without its masks allows nothing: nothing is
    // written rather than channel 0.
    ASSERT_TRUE(SetRegion(30));
    verify();
    EXPECT_EQ("13", Value("Channel"));
    // Still the 1 from the correction of channel 14; neither of the later calls wrote here.
    EXPECT_EQ("1", Value("Channel", "Default"));
}

TEST_F(RegionExportsSimTest, RadioValueFollowsOnlyASwitchTheDriverTook)
{
    auto set = NIVEX_EXPORT(*lib, NIVR_SetAndWriteRadioState);
    EXPECT_EQ(1, set(1));
    // The stored value is the reverse of the argument and has a leading space: switching on stores
    // " 0", switching off " 1". The driver receives the argument unreversed, as the 1 in the
    // logged data shows.
    EXPECT_EQ(" 0", Value("Radio"));
    std::vector<NivexSimLogEntry> sets = Sets();
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(ByOs(0x0DF10108, 0xFFF10108), sets[0].Oid);
    EXPECT_EQ(1u, sets[0].Data[0]);

    EXPECT_EQ(1, set(0));
    EXPECT_EQ(" 1", Value("Radio"));

    // The driver refuses the request, so the export answers 0 and must not store a state the radio
    // isn't in.
    ASSERT_TRUE(world.Control().FailOid(index, ByOs(0x0DF10108, 0xFFF10108), true));
    EXPECT_EQ(0, set(1));
    EXPECT_EQ(" 1", Value("Radio")) << "the radio is still off";
    ASSERT_TRUE(world.Control().FailOid(index, ByOs(0x0DF10108, 0xFFF10108), false));
}

TEST_F(RegionExportsSimTest, ConfigToolChoiceIsAppliedOnce)
{
    auto runOnce = NIVEX_EXPORT(*lib, NIVR_RunOnceInitConfigTool);
    // Only the installer's view counts: a value in the other one is not its.
    ASSERT_TRUE(SetInstallChoice("ConfigToolSelect", 2, KEY_WOW64_32KEY));
    ASSERT_TRUE(SetInstallChoice("ConfigToolSelect", 3, KEY_WOW64_64KEY));
    int tool = -1;
    // Despite its name, this code is the normal answer of the first run. The choice is delivered
    // and also stored as the marker that stops later runs.
    EXPECT_EQ(NIVR_ERROR_REG_DELETE, runOnce(&tool)) << "the marker was absent";
    EXPECT_EQ(2, tool);
    EXPECT_EQ("2", Value("RunOnceInitConfigTool"));

    tool = -1;
    // With the marker present the export answers 1 and leaves the caller's variable alone, hence
    // the -1.
    EXPECT_EQ(1, runOnce(&tool));
    EXPECT_EQ(-1, tool);

    // Without the installer's value the utility takes charge (1).
    DeleteRegValue(AdapterKeyPath(), "RunOnceInitConfigTool");
    DeleteInstallKey();
    EXPECT_EQ(NIVR_ERROR_REG_DELETE, runOnce(&tool));
    EXPECT_EQ(1, tool);
}

TEST_F(RegionExportsSimTest, TxBurstChoiceReachesTheStationConfigurationOnce)
{
    auto runOnce = NIVEX_EXPORT(*lib, NIVR_RunOnceInitConfigTxBurst);
    const unsigned query = ByOs(0x0D710111, 0xFF710111);

    // Without the station configuration nothing is set and nothing marked.
    ASSERT_TRUE(world.Control().RemoveValue(index, query));
    // Makes the driver's query fail. The marker must stay absent then, or the later call would be
    // skipped and the setting never applied.
    runOnce();
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ("<none>", Value("RunOnceInitConfigTxBurst"));
    EXPECT_EQ("<none>", Value("TXBurst"));

    // Distinct words show what happens to each position: word 0 is set to 1, word 6 is cleared
    // from 0x66 to 0, and the words checked at 2 and 7 are sent back as read.
    const uint32_t sta[8] = {0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    ASSERT_TRUE(world.Control().SetValue(index, query, sta, sizeof sta));
    runOnce();
    std::vector<NivexSimLogEntry> sets = Sets();
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(ByOs(0x0DF10111, 0xFFF10111), sets[0].Oid);
    uint32_t sent[8];
    memcpy(sent, sets[0].Data, sizeof sent);
    EXPECT_EQ(1u, sent[0]) << "chip families 4 to 8 burst";
    EXPECT_EQ(0x22u, sent[2]);
    EXPECT_EQ(0u, sent[6]);
    EXPECT_EQ(0x77u, sent[7]);
    EXPECT_EQ("1", Value("TXBurst"));
    EXPECT_EQ("1", Value("RunOnceInitConfigTxBurst"));

    world.Control().ClearLog();
    runOnce();
    EXPECT_TRUE(Sets().empty()) << "applied once";
}

TEST_F(RegionExportsSimTest, FortyMegahertzPermissionsFromTheEeprom)
{
    auto a = NIVEX_EXPORT(*lib, NIVR_CheckIfAllowBW40InABand);
    auto bg = NIVEX_EXPORT(*lib, NIVR_CheckIfAllowBW40InBGBand);
    const unsigned oid = ByOs(0x0D710105, 0xFF0C0008);
    struct Case {
        uint32_t word;
        int a, bg;
    };
    // In the third word of the answer bit 8 forbids 40 MHz in the BG band and bit 9 forbids it in
    // the A band. 0x0100 therefore gives 1 for A and 0 for BG, and 0x0200 the reverse.
    const Case cases[] = {{0x0000, 1, 1}, {0x0100, 1, 0}, {0x0200, 0, 1}, {0x0300, 0, 0}, {0xFFFF, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const uint32_t reg[3] = {3, 54, c.word};
        ASSERT_TRUE(world.Control().SetValue(index, oid, reg, sizeof reg));
        EXPECT_EQ(c.a, a());
        EXPECT_EQ(c.bg, bg());
    }
    // A failed query must count as forbidden. Treating it as a zero word would permit 40 MHz.
    ASSERT_TRUE(world.Control().RemoveValue(index, oid));
    EXPECT_EQ(0, a());
}

TEST_F(RegionExportsSimTest, GuardsAnswerBeforeInitial)
{
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    int tool = -1;
    // 2 differs from both answers of a completed call, 1 and NIVR_ERROR_REG_DELETE.
    EXPECT_EQ(2, NIVEX_EXPORT(*lib, NIVR_RunOnceInitConfigTool)(&tool));
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_CheckIEEE80211H)());
    EXPECT_EQ(0, NIVEX_EXPORT(*lib, NIVR_CheckIfAllowBW40InBGBand)());
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVEX_EXPORT(*lib, NIVR_SetAndWriteRadioState)(1));
    uint8_t out[42];
    int count = -1;
    NIVEX_EXPORT(*lib, NIVR_GetAvailableChannels)(1, 0, 1, out, &count, 0);
    // The export returns nothing, so the untouched count is the sign that its body didn't run. The
    // empty log below shows that no request reached the adapter.
    EXPECT_EQ(-1, count);
    EXPECT_TRUE(world.Log().empty());
}
