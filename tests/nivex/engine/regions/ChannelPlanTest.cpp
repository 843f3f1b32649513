// The channel tables: per chip family and region, the lists offered for a
// profile and the lists a stored channel is checked against.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ChannelPlan.h"

using namespace regions;

namespace {

// Compares channel lists with expected channel runs, turning each ChannelList into a vector so
// that count and order both matter. The first tests look up one band at a time by chip family and
// region. The next ones cover what feeds or trims those lookups: the packed region word, the
// driver's bit masks and the removal of radar channels. The last ones run the combined answers,
// where network type, wireless mode and the switches decide which bands are joined, 2.4 GHz first.
// The tests share no changing state.
std::vector<int> V(const ChannelList& list)
{
    return std::vector<int>(list.channels, list.channels + list.count);
}

// Runs a-b (step 1 below 15, step 4 above), and single channels.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs)
{
    // The step comes from a run's first channel, so one run must stay inside one band. Both ends
    // are included: {36, 64} gives 36, 40, 44 and so on to 64, eight channels, while {1, 11} gives
    // eleven.
    std::vector<int> out;
    for (const auto& r : runs)
        for (int c = r.first; c <= r.second; c += r.first > 14 ? 4 : 1)
            out.push_back(c);
    return out;
}

// Passed where the region under test has its own table, so an expected channel cannot have come
// from the driver.
const DriverLists kNoDriverLists;

}  // namespace

TEST(ChannelPlanTest, TwoPointFourGigahertzListsByFamilyAndRegion)
{
    struct Case {
        int family, region, filter;
        std::vector<int> expected;
    };
    // The same region can mean different lists by family: region 2 gives 1 to 13 for family 0 but
    // only 10 and 11 for family 2. For family 4 in region 31 the filter decides: 1 stops at
    // channel 11, 0 goes on to 14.
    const Case cases[] = {
        {1, 0, 0, Runs({{1, 11}})},
        {0, 2, 0, Runs({{1, 13}})},
        {1, 5, 0, {14}},
        {0, 8, 0, Runs({{5, 13}})},
        {0, 30, 0, Runs({{1, 11}})},   // the oldest families have no driver list
        {1, 31, 0, Runs({{1, 11}})},
        {4, 0, 0, Runs({{1, 11}})},
        {4, 1, 0, Runs({{1, 13}})},
        {2, 2, 0, {10, 11}},
        {4, 4, 0, {14}},
        {4, 5, 0, Runs({{1, 14}})},
        {8, 6, 0, Runs({{3, 9}})},
        {8, 8, 0, Runs({{1, 11}})},
        {4, 31, 1, Runs({{1, 11}})},
        {4, 31, 0, Runs({{1, 14}})},
        {4, 77, 0, Runs({{1, 11}})},   // an unknown region
        {-1, 0, 0, {}},                // families outside 0..8 have none
        {9, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("family " + std::to_string(c.family) + " region " + std::to_string(c.region));
        // The last argument is the driver's own list, empty here, so the region 30 row proves that
        // family 0 gets 1 to 11 without it.
        EXPECT_EQ(c.expected, V(Channels24(c.family, c.region, c.filter, ChannelList())));
    }
}

TEST(ChannelPlanTest, FiveGigahertzListsByRegionAndFamily)
{
    struct Case {
        int family, region;
        std::vector<int> expected;
    };
    // Region 9 shows why the family is part of the lookup: family 1 gets nothing, family 2 four
    // channels from 34 to 46, and family 4 the long list. The row for family 3 in region 10 is
    // written out because its channels rise by 2 and then by 4, which Runs cannot express.
    const Case cases[] = {
        {0, 0, Runs({{36, 64}, {149, 165}})},
        {4, 1, Runs({{36, 64}, {100, 140}})},
        {4, 3, Runs({{52, 64}, {149, 161}})},
        {4, 6, Runs({{36, 48}})},
        {4, 7, Runs({{36, 64}, {100, 140}, {149, 165}})},
        {2, 9, {34, 38, 42, 46}},
        {4, 9, Runs({{36, 64}, {100, 116}, {132, 140}, {149, 165}})},
        {1, 9, {}},
        {3, 10, {34, 36, 38, 40, 42, 44, 46, 48, 52, 56, 60, 64}},
        {5, 10, Runs({{36, 48}, {149, 165}})},
        {2, 11, {}},
        {6, 11, Runs({{36, 64}, {100, 120}, {149, 161}})},
        {4, 14, Runs({{36, 64}, {100, 116}, {136, 140}, {149, 165}})},
        {8, 15, Runs({{149, 165}, {169, 173}})},
        {8, 16, Runs({{36, 64}, {100, 140}, {149, 165}, {169, 173}})},
        {4, 100, Runs({{36, 64}, {149, 165}})},  // an unknown region: as region 0
        {12, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("family " + std::to_string(c.family) + " region " + std::to_string(c.region));
        EXPECT_EQ(c.expected, V(Channels5(c.family, c.region, ChannelList())));
    }
}

TEST(ChannelPlanTest, RegionWordLosesItsBandFlags)
{
    // The low byte is the 2.4 GHz region and the next byte the 5 GHz one. In 0x8282 both bytes are
    // 0x82, and dropping the top bit leaves 2. The upper sixteen bits must not leak into either.
    const RegionWord r = SplitRegionWord(0xFFFF8282u);
    EXPECT_EQ(2, r.band24);
    EXPECT_EQ(2, r.band5);
    EXPECT_EQ(Runs({{10, 11}}), V(Channels24(4, SplitRegionWord(0x82).band24, 0, ChannelList())));
}

TEST(ChannelPlanTest, DriverMasksBuildListsInBitOrderAndAllOnesStaysInside)
{
    // Bit 0 is the first channel of a mask. 0x0007 gives 1, 2, 3; bits 0 and 8 of 0x0101 give 36
    // and 100; bits 0 and 3 of 0x0009 give 132 and 149. The last two masks together form one 5 GHz
    // list.
    const DriverLists some = DriverListsFromMasks(0x0007, 0x0101, 0x0009);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), V(some.band24));
    EXPECT_EQ((std::vector<int>{36, 100, 132, 149}), V(some.band5));

    // The masks have more bits than there are channels: 16 bits for 14 channels at 2.4 GHz, and 32
    // bits for 28 at 5 GHz. The surplus bits must add nothing, so the last entry is at index 27.
    const DriverLists all = DriverListsFromMasks(0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(Runs({{1, 14}}), V(all.band24));
    EXPECT_EQ(28u, all.band5.count);
    EXPECT_EQ(173, all.band5.channels[27]);
    EXPECT_EQ(Runs({{1, 14}}), V(Channels24(4, kDriverRegion, 0, all.band24)));
}

TEST(ChannelPlanTest, RadarChannelsAreRemoved)
{
    // This region has the widest list in the table above. Removal takes out 52 to 64 and 100 to
    // 140, and 169 and 173 go as well.
    const ChannelList all = Channels5(8, 16, ChannelList());
    EXPECT_EQ(Runs({{36, 48}, {149, 165}}), V(WithoutRadarChannels(all)));
}

TEST(ChannelPlanTest, AvailableChannelsFollowNetworkModeAndSwitches)
{
    ChannelQuery q = {};
    q.networkType = 1;
    q.wirelessMode = 5;  // A/B/G/N
    q.chipFamily = 4;
    q.regionWord = 0x0901;  // 2.4 GHz region 1, 5 GHz region 9
    const std::vector<int> band5 = Runs({{36, 64}, {100, 116}, {132, 140}, {149, 165}});
    std::vector<int> expected = Runs({{1, 13}});
    // The 2.4 GHz channels come first: 13 of them, then 8 + 5 + 3 + 5 = 21 at 5 GHz, 34 in all.
    expected.insert(expected.end(), band5.begin(), band5.end());
    EXPECT_EQ(34u, expected.size());
    EXPECT_EQ(expected, V(AvailableChannels(q, kNoDriverLists)));

    // The query keeps these switches for the rest of the test. With 802.11h on, 52 to 64, 100 to
    // 116 and 132 to 140 drop out; the filter leaves region 1 at channels 1 to 13.
    q.ieee80211h = true;
    q.filter = 1;
    expected = Runs({{1, 13}, {36, 48}, {149, 165}});
    EXPECT_EQ(expected, V(AvailableChannels(q, kNoDriverLists)));

    q.wirelessMode = 2;  // A only: no 2.4 GHz channels
    EXPECT_EQ(Runs({{36, 48}, {149, 165}}), V(AvailableChannels(q, kNoDriverLists)));

    q.wirelessMode = 0;  // B/G: no 5 GHz channels
    EXPECT_EQ(Runs({{1, 13}}), V(AvailableChannels(q, kNoDriverLists)));
}

TEST(ChannelPlanTest, AdhocFollowsTheAdhocModeAndThe5GigahertzBan)
{
    ChannelQuery q = {};
    q.networkType = 0;
    q.wirelessMode = 2;
    q.adhocMode = 3;  // A only
    q.chipFamily = 4;
    q.regionWord = 0x0000;
    EXPECT_EQ(Runs({{36, 64}, {149, 165}}), V(AvailableChannels(q, kNoDriverLists)));
    // With an A-only ad hoc mode there is no other band to fall back on, so the ban leaves an
    // empty list.
    q.adhoc5GDisabled = true;
    EXPECT_TRUE(V(AvailableChannels(q, kNoDriverLists)).empty());

    q.wirelessMode = 3;
    q.adhocMode = 4;  // A/B/G, 5 GHz banned
    EXPECT_EQ(Runs({{1, 11}}), V(AvailableChannels(q, kNoDriverLists)));
}

TEST(ChannelPlanTest, DriverRegionListsAreTakenWholeEvenUnder80211h)
{
    const DriverLists driver = DriverListsFromMasks(0x0003, 0x00F0, 0x0000);  // 1, 2; 52-64
    ChannelQuery q = {};
    q.networkType = 1;
    q.wirelessMode = 3;
    q.chipFamily = 5;
    // Region 30 in both bytes selects the driver's lists for both bands.
    q.regionWord = (30u << 8) | 30u;
    q.ieee80211h = true;
    q.filter = 1;
    // Channels 52 to 64 would be removed from a table list under 802.11h, as in the test of the
    // network mode, but a driver's list keeps them.
    EXPECT_EQ((std::vector<int>{1, 2, 52, 56, 60, 64}), V(AvailableChannels(q, driver)));
}

TEST(ChannelPlanTest, EveryQueryFitsTheCallersFortyTwoBytes)
{
    // All-ones masks give the longest driver lists, 14 + 28 = 42 channels, which is the most a
    // caller has room for. The loops add families on both sides of 0..8 and region words with flag
    // bits set.
    const DriverLists all = DriverListsFromMasks(0xFFFF, 0xFFFF, 0xFFFF);
    for (int family = -2; family <= 10; ++family)
        for (uint32_t word : {0u, 0x1E1Eu, 0xFFFFFFFFu, 0x101Fu, 0x7F7Fu})
            for (int mode = 0; mode <= 10; ++mode)
                for (int type = 0; type <= 1; ++type) {
                    // The initialiser is positional, so a change in the order of ChannelQuery's
                    // fields changes what is tested here.
                    ChannelQuery q = {type, mode, 5, 0, family, word, false, false};
                    EXPECT_LE(AvailableChannels(q, all).count, kMaxChannels);
                    EXPECT_LE(AllowedChannels(family, word, mode, all).count, kMaxChannels);
                }
}

TEST(ChannelPlanTest, AllowedChannelsForTheStoredChannel)
{
    // Region 31 allows 12 to 14 here.
    EXPECT_TRUE(AllowedChannels(4, 31, 0, kNoDriverLists).Contains(13));
    EXPECT_FALSE(AllowedChannels(4, 0, 0, kNoDriverLists).Contains(14));
    EXPECT_EQ(1, AllowedChannels(4, 0, 0, kNoDriverLists).channels[0]);
    // A only: the 5 GHz list alone; A/B/G: both.
    EXPECT_EQ(Runs({{36, 64}, {149, 165}}), V(AllowedChannels(4, 0, 2, kNoDriverLists)));
    EXPECT_EQ(Runs({{1, 11}, {36, 64}, {149, 165}}), V(AllowedChannels(4, 0, 3, kNoDriverLists)));
    // Family 11 is outside 0..8, so neither band adds a channel even in a mode that asks for both.
    EXPECT_EQ(0u, AllowedChannels(11, 0, 3, kNoDriverLists).count);
}
