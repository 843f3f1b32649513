// The advanced settings through Nivex.dll against the simulated miniport:
// what reaches the driver, with the numbers of the running Windows, and what
// comes back from it.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "SimNivexTest.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {


// Loads the library, selects a simulated USB adapter and checks the settings from end to end. The
// fixture first gives the simulated driver its starting values and clears the log; a test then
// calls an export and reads the log or asks the library again. Identifiers depend on the Windows
// that runs the tests, so this check picks the expected number throughout. The simulated driver
// keeps what was set, which lets a test read a setting back or apply it twice.
bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// Both identifiers are written side by side where they are used, and the running system selects
// one.
unsigned ByOs(unsigned xp, unsigned vista)
{
    return Vista() ? vista : xp;
}

class AdvanceSettingsSimTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper ends only that helper. The wrapper also stops SetUp, so
        // nothing goes on without a loaded library or a selected adapter.
        ASSERT_NO_FATAL_FAILURE(LoadNivex());
        ASSERT_NO_FATAL_FAILURE(InitialAndSelectUsb());  // USB, family VNK31: 802.11n

        // The adapter offers 5 GHz; the driver's HT mode, region and
        // station configuration.
        const uint32_t types[] = {2, 1, 2};
        // The first number is the count of the two types that follow.
        ASSERT_TRUE(world.Control().SetValue(index, 0x0D010203, types, sizeof types));
        VdHtPhyMode ht;
        memset(&ht, 0, sizeof ht);
        // The setting under test does not supply ExtChannel or Unused. Values other than zero here
        // show whether they are carried over from the driver's record.
        ht.ExtChannel = 1;
        ht.Unused = 0xAB;
        ASSERT_TRUE(world.Control().SetValue(index, ByOs(0x0D71013B, 0xFF0C0028), &ht, sizeof ht));
        ASSERT_TRUE(world.Control().SetWord(index, ByOs(0x0D710107, 0xFF0C0003), 0x0000));
        // The odd words are markers that must survive an update; 0x66 in word 6 is there to be
        // cleared.
        const uint32_t sta[8] = {0, 0x11, 0, 0x33, 0, 0x55, 0x66, 0x77};
        ASSERT_TRUE(world.Control().SetValue(index, ByOs(0x0D710111, 0xFF710111), sta, sizeof sta));
        // Selecting the adapter may have sent requests of its own. From here on the log holds only
        // what a test causes.
        world.Control().ClearLog();
    }

    // The sets the adapter received, in order: identifier as sent and bytes.
    std::vector<std::pair<unsigned, std::vector<uint8_t>>> Sets()
    {
        std::vector<std::pair<unsigned, std::vector<uint8_t>>> out;
        // Queries and other adapters are left out, and at most 64 bytes of an entry are copied.
        for (const NivexSimLogEntry& e : world.Log())
            if (e.Adapter == static_cast<unsigned>(index) && e.IsSet)
                out.push_back({e.Oid, std::vector<uint8_t>(e.Data, e.Data + (e.Length < 64 ? e.Length : 64))});
        return out;
    }

};

// The bytes are in memory order, lowest first, so 0x0705 becomes 05 07 00 00.
std::vector<uint8_t> Word(uint32_t w)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&w);
    return std::vector<uint8_t>(p, p + 4);
}

}  // namespace

TEST_F(AdvanceSettingsSimTest, AdvanceSettingReachesTheDriverAndReadsBack)
{
    VdAdvanceSetting s;
    memset(&s, 0, sizeof s);
    s.WirelessMode = 5;
    s.HtPhyMode.PhyMode = 5;
    s.HtPhyMode.HtMode = 1;
    s.HtPhyMode.Mcs = 33;
    s.HtPhyMode.Bandwidth = 1;
    s.CountryRegion = 5;
    s.CountryRegionABand = 7;
    s.TxBurst = 1;
    s.BGProtection = 2;
    NIVEX_EXPORT(*lib, NIVR_SetAdvanceSetting)(s);

    VdHtPhyMode ht;
    memset(&ht, 0, sizeof ht);
    // The caller left TransmitMode at 0, but the record sent to the driver has 2.
    ht.PhyMode = 5;
    ht.TransmitMode = 2;
    ht.HtMode = 1;
    ht.ExtChannel = 1;
    ht.Mcs = 33;
    ht.Bandwidth = 1;
    ht.Unused = 0xAB;
    // Compared with the driver's record, words 0 and 2 now hold the burst and the protection
    // choice, word 4 is 5 and word 6 is 0. The markers 0x11, 0x33, 0x55 and 0x77 are unchanged.
    const uint32_t sta[8] = {1, 0x11, 2, 0x33, 5, 0x55, 0, 0x77};
    // Rates count in units of 500 kbit/s, highest first: 108 is 54 Mbit/s and 2 is 1 Mbit/s.
    const uint8_t rates[8] = {108, 96, 72, 48, 22, 11, 4, 2};
    // The order is part of the check: mode, HT mode, region, station configuration, then rates.
    // Regions 5 and 7 are packed as 0x0705.
    const std::vector<std::pair<unsigned, std::vector<uint8_t>>> expected = {
        {ByOs(0x0DF1010C, 0xFF8C0002), Word(5)},
        {ByOs(0x0DF1013B, 0xFF8C0028), std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&ht),
                                                            reinterpret_cast<uint8_t*>(&ht) + sizeof ht)},
        {ByOs(0x0DF10107, 0xFF8C0003), Word(0x0705)},
        {ByOs(0x0DF10111, 0xFFF10111), std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(sta),
                                                            reinterpret_cast<const uint8_t*>(sta) + sizeof sta)},
        {ByOs(0x0D810210, 0xFF8C0045), std::vector<uint8_t>(rates, rates + 8)},
    };
    EXPECT_EQ(Sets(), expected);

    // The driver now holds A/B/G/N, and the adapter can run it.
    int mode = -1;
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryWirelessMode)(&mode));
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Is80211ASupport)());
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_Is80211NSupport)());

    // A second time the station configuration is as the driver holds it.
    world.Control().ClearLog();
    // Only the log was cleared, not the driver's values. The station configuration would therefore
    // come out the same, and it must not be sent again.
    NIVEX_EXPORT(*lib, NIVR_SetAdvanceSetting)(s);
    for (const auto& set : Sets())
        EXPECT_NE(set.first, ByOs(0x0DF10111, 0xFFF10111));
}

TEST_F(AdvanceSettingsSimTest, WmmSwitchesGoThroughTheDriversApsdWord)
{
    // Starting with all eight low bits set shows which ones a call clears.
    ASSERT_TRUE(world.Control().SetWord(index, ByOs(0x0D71012A, 0xFF71012A), 0xFF));
    VdWmmSetting s;
    memset(&s, 0, sizeof s);
    s.WMMCapable = 1;
    s.APSDCapable = 0;
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_EnableAPSD)(s));
    s.APSDAC_VO = 1;
    s.APSDAC_BK = 1;
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_SetAndWriteAPSDSetting)(s));
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    // Switching APSD off takes bits 0 and 7 out of 0xFF, which leaves 0x7E.
    EXPECT_EQ(sets[0].second, Word(0x7E));
    EXPECT_EQ(sets[1].second, Word(0x15));

    VdWmmSetting back;
    // The filler makes a field that the export leaves alone show up as 0x5A instead of passing for
    // 0.
    memset(&back, 0x5A, sizeof back);
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_QueryAndReadWMMCapability)(&back));
    EXPECT_EQ(back.APSDCapable, 0);
    EXPECT_EQ(back.APSDAC_BE, 0);
    EXPECT_EQ(back.APSDAC_BK, 1);
    EXPECT_EQ(back.APSDAC_VI, 0);
    EXPECT_EQ(back.APSDAC_VO, 1);
}

TEST_F(AdvanceSettingsSimTest, AdvancedReadTakesTheDriversHtModeWhenNoneIsStored)
{
    VdHtPhyMode ht;
    memset(&ht, 0, sizeof ht);
    ht.PhyMode = 9;
    ht.Mcs = 15;
    ht.ShortGi = 1;
    ht.TransmitMode = 2;
    // Replaces the HT record from SetUp, so the values expected below can come only from this one.
    ASSERT_TRUE(world.Control().SetValue(index, ByOs(0x0D71013B, 0xFF0C0028), &ht, sizeof ht));
    VdAdvanceConfig config;
    memset(&config, 0x5A, sizeof config);
    EXPECT_EQ(1, NIVEX_EXPORT(*lib, NIVR_ReadAdvanceCfgData)(&config));
    // The HT mode is packed into one number: 9 in the lowest bits, 15 from bit 4, the short guard
    // interval at bit 12 and the transmit mode from bit 14. Together that is 0x90F9.
    EXPECT_EQ(config.TransmitSetting, static_cast<int32_t>(9 | (15 << 4) | (1 << 12) | (2 << 14)));
}
