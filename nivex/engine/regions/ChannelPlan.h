// Channel plans: which channels a country region allows an adapter family,
// in which order they are offered, and the driver's own lists. Pure tables
// and functions; the driver and registry glue lives in ChannelPlans.cpp.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace regions {

// Room for every 2.4 GHz channel (14) and every 5 GHz channel the driver can
// name (28): the buffer size NIVR_GetAvailableChannels asks of its callers.
constexpr size_t kMaxChannels = 42;

// A run of channel numbers, one byte each, in the order offered. Appends
// beyond the room are dropped.
struct ChannelList {
    uint8_t channels[kMaxChannels];
    size_t count;

    ChannelList() : channels(), count(0) {}
    void Add(int channel);
    void Append(const ChannelList& other);
    bool Contains(int channel) const;
};

// The country-region word of the driver, its band flags cleared.
struct RegionWord {
    int band24;  // bits 0-6
    int band5;   // bits 8-14
};
RegionWord SplitRegionWord(uint32_t word);

// The region number that stands for "the driver's own list".
constexpr int kDriverRegion = 30;
// The 2.4 GHz region that offers channels 12 to 14 only when not filtered.
constexpr int kWorldRegion24 = 31;

// Whether the tables name the region; others get the default lists.
bool IsKnownRegion24(int region);
bool IsKnownRegion5(int region);

// The driver's own lists from its three channel masks: bits 0-13 of m0 are
// channels 1-14; m1 and m2 name the 5 GHz channels in table order.
struct DriverLists {
    ChannelList band24;
    ChannelList band5;
};
DriverLists DriverListsFromMasks(uint16_t m0, uint16_t m1, uint16_t m2);

// The 2.4 GHz channels of a chip family (0..8) and region. filter 1 keeps
// region 31 to channels 1-11. A family outside 0..8 has none.
ChannelList Channels24(int chipFamily, int region, int filter, const ChannelList& driver24);
// The 5 GHz channels of a region, before any radar filtering. A family
// outside 0..8 has none.
ChannelList Channels5(int chipFamily, int region, const ChannelList& driver5);
// The list without the channels that need radar detection (802.11h).
ChannelList WithoutRadarChannels(const ChannelList& list);

// What the channel choice of a profile depends on.
struct ChannelQuery {
    int networkType;     // 1 infrastructure, else ad hoc
    int wirelessMode;    // VdPhyMode
    int adhocMode;       // the ad hoc numbering of the wireless mode
    int filter;          // 1: region 31 limited, radar channels removed under 802.11h
    int chipFamily;
    uint32_t regionWord;
    bool adhoc5GDisabled;
    bool ieee80211h;
};
// The channels a profile may use: 2.4 GHz first, then 5 GHz.
ChannelList AvailableChannels(const ChannelQuery& query, const DriverLists& driver);

// The channels the adapter's stored "Channel" may hold for its wireless mode
// (no ad hoc or radar rules); region 31 allows 1-14 here.
ChannelList AllowedChannels(int chipFamily, uint32_t regionWord, int wirelessMode, const DriverLists& driver);

}  // namespace regions
