/*
 * Turns a chip family and the two region numbers packed in the driver's word into an ordered list
 * of channels. The tables hold each region as up to four runs, which FromPlan unrolls into a
 * ChannelList; region 30 stands outside them and yields a list decoded from the driver's masks.
 * AvailableChannels and AllowedChannels both split the word and append the 2.4 GHz list before the
 * 5 GHz one, but apply different mode and radar rules. No state is kept between calls, so equal
 * arguments give equal lists.
 */
#include "ChannelPlan.h"

#include <initializer_list>

namespace regions {

namespace {

// A run of channels: first, first + step, ..., last.
struct Span {
    uint8_t first;
    uint8_t last;
    uint8_t step;
};

// Up to four runs make one region's list; unused runs have step 0.
struct Plan {
    Span spans[4];
};

constexpr int kFamilyCount = 9;  // VdChipFamily 0..8
constexpr int kRegions24 = 9;    // the numbered 2.4 GHz regions 0..8
constexpr int kRegions5 = 17;    // the numbered 5 GHz regions 0..16

constexpr Span R24(int first, int last)
{
    return Span{static_cast<uint8_t>(first), static_cast<uint8_t>(last), 1};
}
constexpr Span R5(int first, int last)
{
    return Span{static_cast<uint8_t>(first), static_cast<uint8_t>(last), 4};
}
constexpr Span One(int channel)
{
    // The step is 1 although nothing follows the channel, because FromPlan takes step 0 as the end
    // of the plan and would drop it.
    return Span{static_cast<uint8_t>(channel), static_cast<uint8_t>(channel), 1};
}

// 2.4 GHz, the two oldest families (0, 1) and the later ones (2..8).
const Plan kPlans24Old[kRegions24] = {
    {{R24(1, 11)}}, {{R24(1, 11)}}, {{R24(1, 13)}}, {{R24(10, 11)}}, {{R24(10, 13)}},
    {{One(14)}},    {{R24(1, 14)}}, {{R24(3, 9)}},  {{R24(5, 13)}},
};
// Regions 1 to 8 differ from kPlans24Old under the same number: region 1 is channels 1-13 here and
// 1-11 there. The family must therefore pick the table before the region indexes it.
const Plan kPlans24[kRegions24] = {
    {{R24(1, 11)}}, {{R24(1, 13)}}, {{R24(10, 11)}}, {{R24(10, 13)}}, {{One(14)}},
    {{R24(1, 14)}}, {{R24(3, 9)}},  {{R24(5, 13)}},  {{R24(1, 11)}},
};
const Plan kDefault24 = {{R24(1, 11)}};
const Plan kWorld24 = {{R24(1, 14)}};

// 5 GHz regions 0..8 hold for every family.
const Plan kPlans5[kRegions5] = {
    {{R5(36, 64), R5(149, 165)}},
    {{R5(36, 64), R5(100, 140)}},
    {{R5(36, 64)}},
    {{R5(52, 64), R5(149, 161)}},
    {{R5(149, 165)}},
    {{R5(149, 161)}},
    {{R5(36, 48)}},
    {{R5(36, 64), R5(100, 140), R5(149, 165)}},
    {{R5(52, 64)}},
    // Regions 9 to 16 for families 4..8.
    {{R5(36, 64), R5(100, 116), R5(132, 140), R5(149, 165)}},
    {{R5(36, 48), R5(149, 165)}},
    {{R5(36, 64), R5(100, 120), R5(149, 161)}},
    {{R5(36, 64), R5(100, 140)}},
    {{R5(52, 64), R5(100, 140), R5(149, 161)}},
    {{R5(36, 64), R5(100, 116), R5(136, 140), R5(149, 165)}},
    {{R5(149, 165), R5(169, 173)}},
    {{R5(36, 64), R5(100, 140), R5(149, 165), R5(169, 173)}},
};
// Regions 9 and 10 of families 2 and 3 (the Japanese channel sets).
const Plan kRegion9Family23 = {{R5(34, 46)}};
// Step 2 gives 34, 36, 38 and so on to 48, which R5 with its fixed step of 4 cannot express; 52,
// 56, 60 and 64 follow.
const Plan kRegion10Family23 = {{Span{34, 48, 2}, R5(52, 64)}};

// The driver's 5 GHz masks name these channels, bit by bit.
const uint8_t kMask1Channels[16] = {36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116, 120, 124, 128};
// The position in the table is the bit number in m2, so bit 3 is channel 149. Moving an entry
// would change what the driver's bit means.
const uint8_t kMask2Channels[12] = {132, 136, 140, 149, 153, 157, 161, 165, 167, 169, 171, 173};

const uint8_t kRadarChannels[] = {52, 56, 60, 64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 169, 173};

bool IsKnownFamily(int chipFamily)
{
    return chipFamily >= 0 && chipFamily < kFamilyCount;
}

ChannelList FromPlan(const Plan& plan)
{
    ChannelList list;
    for (const Span& span : plan.spans) {
        // Spans left out of a plan's initializer are zero. Without this stop the loop below would
        // stay at channel 0 forever, since it would add a step of 0.
        if (span.step == 0)
            break;
        for (int channel = span.first; channel <= span.last; channel += span.step)
            list.Add(channel);
    }
    return list;
}

}  // namespace

void ChannelList::Add(int channel)
{
    if (count < kMaxChannels)
        channels[count++] = static_cast<uint8_t>(channel);
}

void ChannelList::Append(const ChannelList& other)
{
    // Order is kept and duplicates are not looked for. The list must not be appended to itself, as
    // its count would grow during the loop.
    for (size_t i = 0; i < other.count; ++i)
        Add(other.channels[i]);
}

bool ChannelList::Contains(int channel) const
{
    // The comparison is made on the full int, so 257 does not pass for channel 1.
    for (size_t i = 0; i < count; ++i)
        if (channels[i] == channel)
            return true;
    return false;
}

RegionWord SplitRegionWord(uint32_t word)
{
    // Bits 7 and 15 are dropped: 0x8981 gives 2.4 GHz region 1 and 5 GHz region 9.
    return RegionWord{static_cast<int>(word & 0x7F), static_cast<int>((word >> 8) & 0x7F)};
}

bool IsKnownRegion24(int region)
{
    return (region >= 0 && region < kRegions24) || region == kDriverRegion || region == kWorldRegion24;
}

bool IsKnownRegion5(int region)
{
    // The family is not considered: region 12 counts as known, yet Channels5 returns an empty list
    // for it on families 0 to 3.
    return (region >= 0 && region < kRegions5) || region == kDriverRegion;
}

DriverLists DriverListsFromMasks(uint16_t m0, uint16_t m1, uint16_t m2)
{
    DriverLists lists;
    for (int bit = 0; bit < 14; ++bit)
        if (m0 & (1u << bit))
            lists.band24.Add(bit + 1);
    // An m1 of 0x0101 adds 36 and 100. Reading m1 before m2 keeps the 5 GHz list in ascending
    // order.
    for (int bit = 0; bit < 16; ++bit)
        if (m1 & (1u << bit))
            lists.band5.Add(kMask1Channels[bit]);
    for (int bit = 0; bit < 12; ++bit)
        if (m2 & (1u << bit))
            lists.band5.Add(kMask2Channels[bit]);
    return lists;
}

ChannelList Channels24(int chipFamily, int region, int filter, const ChannelList& driver24)
{
    if (!IsKnownFamily(chipFamily))
        return ChannelList();
    const bool old = chipFamily <= 1;
    if (region >= 0 && region < kRegions24)
        return FromPlan(old ? kPlans24Old[region] : kPlans24[region]);
    if (!old && region == kDriverRegion)
        return driver24;
    if (!old && region == kWorldRegion24 && filter != 1)
        return FromPlan(kWorld24);
    // Reached by unnamed regions, by region 31 under filter 1, and by regions 30 and 31 on
    // families 0 and 1.
    return FromPlan(kDefault24);
}

ChannelList Channels5(int chipFamily, int region, const ChannelList& driver5)
{
    if (!IsKnownFamily(chipFamily))
        return ChannelList();
    if (region == kDriverRegion)
        return driver5;
    // Must come before the tables are indexed. Region 31 has no special meaning in this band and
    // also ends here, with 36-64 and 149-165.
    if (region < 0 || region >= kRegions5)
        return FromPlan(kPlans5[0]);
    if (region <= 8)
        return FromPlan(kPlans5[region]);
    // From region 9 on the number depends on the family. Families 2 and 3 have only 9 and 10,
    // families 0 and 1 have none, and the gaps give an empty list rather than the default.
    if (chipFamily == 2 || chipFamily == 3) {
        if (region == 9)
            return FromPlan(kRegion9Family23);
        if (region == 10)
            return FromPlan(kRegion10Family23);
        return ChannelList();
    }
    if (chipFamily >= 4)
        return FromPlan(kPlans5[region]);
    return ChannelList();
}

ChannelList WithoutRadarChannels(const ChannelList& list)
{
    ChannelList out;
    for (size_t i = 0; i < list.count; ++i) {
        bool radar = false;
        // The order of what remains is kept. Region 0 loses 52 to 64 and keeps nine channels: 36
        // to 48 and 149 to 165.
        for (uint8_t channel : kRadarChannels)
            radar = radar || list.channels[i] == channel;
        if (!radar)
            out.Add(list.channels[i]);
    }
    return out;
}

namespace {

bool IsOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

}  // namespace

ChannelList AvailableChannels(const ChannelQuery& q, const DriverLists& driver)
{
    const RegionWord region = SplitRegionWord(q.regionWord);
    const bool infrastructure = q.networkType == 1;
    ChannelList out;

    // An ad hoc profile in adhocMode 3 gets no 2.4 GHz channels, whatever its wirelessMode;
    // otherwise wirelessMode must also be in the list below.
    const bool skip24 = (infrastructure && q.wirelessMode == 2) || (q.networkType == 0 && q.adhocMode == 3);
    if (!skip24 && IsOneOf(q.wirelessMode, {0, 1, 3, 4, 5, 7, 9}))
        out.Append(Channels24(q.chipFamily, region.band24, q.filter, driver.band24));

    // Infrastructure goes by wirelessMode and ignores the ad hoc switch; the other network types
    // go by adhocMode. Infrastructure in mode 3 with region word 0 gets 1-11 and then 13 channels
    // of 5 GHz, 24 in all.
    const bool want5 = infrastructure ? IsOneOf(q.wirelessMode, {2, 3, 5, 8})
                                      : !q.adhoc5GDisabled && IsOneOf(q.adhocMode, {3, 4, 5, 8});
    if (want5) {
        const ChannelList band5 = Channels5(q.chipFamily, region.band5, driver.band5);
        // The driver's own list is never thinned out. For the tables both the 802.11h switch and
        // filter 1 are needed.
        if (region.band5 != kDriverRegion && q.ieee80211h && q.filter == 1)
            out.Append(WithoutRadarChannels(band5));
        else
            out.Append(band5);
    }
    return out;
}

ChannelList AllowedChannels(int chipFamily, uint32_t regionWord, int wirelessMode, const DriverLists& driver)
{
    const RegionWord region = SplitRegionWord(regionWord);
    ChannelList out;
    // Mode 2 is 5 GHz alone, modes 3, 5 and 8 take both bands, and the rest 2.4 GHz alone. The
    // order matters to VerifyCountryRegion, which stores the first entry when it has to replace a
    // channel.
    if (wirelessMode != 2)
        out.Append(Channels24(chipFamily, region.band24, 0, driver.band24));
    if (IsOneOf(wirelessMode, {2, 3, 5, 8}))
        out.Append(Channels5(chipFamily, region.band5, driver.band5));
    return out;
}

}  // namespace regions
