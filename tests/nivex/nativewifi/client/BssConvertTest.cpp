// The service's BSS entries turned into the driver path's scan list.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "BssConvert.h"

namespace {

// One service entry followed by its information elements.
struct ServiceEntry {
    // The elements must follow the entry without a gap, because MakeEntry gives the entry's own
    // size as their offset. Byte elements need no alignment, so no padding comes between.
    wlan::WLAN_BSS_ENTRY entry;
    uint8_t ies[64];
};

// Makes a valid entry that tests then alter one field at a time. The SSID may have at most 32
// characters and ieSize may be at most 64, the room in the two arrays.
ServiceEntry MakeEntry(const char* ssid, uint32_t phy, uint32_t kHz, size_t ieSize)
{
    ServiceEntry s;
    memset(&s, 0, sizeof s);
    s.entry.dot11Ssid.uSSIDLength = static_cast<ULONG>(strlen(ssid));
    memcpy(s.entry.dot11Ssid.ucSSID, ssid, strlen(ssid));
    const uint8_t bssid[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    memcpy(s.entry.dot11Bssid, bssid, 6);
    s.entry.dot11BssType = wlan::kBssInfrastructure;
    s.entry.dot11BssPhyType = phy;
    s.entry.lRssi = -60;
    s.entry.usBeaconPeriod = 100;
    // Bit 0 marks an infrastructure network and bit 4 privacy, which is why EntryFields expects
    // Privacy to be 1.
    s.entry.usCapabilityInformation = 0x0011;
    s.entry.ulChCenterFrequency = kHz;
    // Rates count in units of 500 kbit/s and the top bit marks a basic rate: 0x8002 is a basic
    // rate of 1 Mbit/s, 0x0016 is 11 Mbit/s. The final 0 is no rate.
    const USHORT rates[] = {0x8002, 0x8004, 0x000B, 0x0016, 0};
    // The length is in bytes, not in rates: five 16-bit values make 10.
    s.entry.wlanRateSet.uRateSetLength = sizeof rates;
    memcpy(s.entry.wlanRateSet.usRateSet, rates, sizeof rates);
    s.entry.ulIeOffset = sizeof s.entry;
    s.entry.ulIeSize = static_cast<ULONG>(ieSize);
    // Counts up from 1, so the first element byte is 1 and the tenth is 10, and a shifted copy
    // would show.
    for (size_t i = 0; i < ieSize; ++i)
        s.ies[i] = static_cast<uint8_t>(i + 1);
    return s;
}

TEST(BssConvert, EntryFields)
{
    // The vector starts zeroed, so the list's item count is 0 before the first append.
    std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    // The first entry starts after the four-byte item count, so an empty list has used 4 bytes.
    size_t used = 4;
    ServiceEntry s = MakeEntry("Home", wlan::kPhyErp, 2437000, 10);
    ASSERT_TRUE(bssconvert::AppendBssEntry(list, buffer.size(), &used, s.entry, sizeof s));
    ASSERT_EQ(1u, list->NumberOfItems);
    const NDIS_WLAN_BSSID_EX& e = list->Bssid[0];
    // 116 fixed bytes plus 10 element bytes. The length is not rounded up, so the next entry may
    // start unaligned.
    EXPECT_EQ(126u, e.Length);
    EXPECT_EQ(4u + 126u, used);
    EXPECT_EQ(0x55, e.MacAddress[5]);
    EXPECT_EQ(4u, e.Ssid.SsidLength);
    EXPECT_EQ(0, memcmp("Home", e.Ssid.Ssid, 4));
    EXPECT_EQ(1u, e.Privacy);
    EXPECT_EQ(-60, e.Rssi);
    EXPECT_EQ(Ndis802_11OFDM24, e.NetworkTypeInUse);
    EXPECT_EQ(100u, e.Configuration.BeaconPeriod);
    // The centre frequency is carried over in kHz, not turned into a channel number.
    EXPECT_EQ(2437000u, e.Configuration.DSConfig);
    EXPECT_EQ(Ndis802_11Infrastructure, e.InfrastructureMode);
    // The basic-rate mark moves from bit 15 to bit 7, so 0x8002 becomes 0x82. The twelve bytes
    // left out here are zero, so unused rate slots must be zero too.
    const uint8_t rates[16] = {0x82, 0x84, 0x0B, 0x16};
    EXPECT_EQ(0, memcmp(rates, e.SupportedRates, 16));
    EXPECT_EQ(10u, e.IELength);
    EXPECT_EQ(1, e.IEs[0]);
    EXPECT_EQ(10, e.IEs[9]);
}

// Checks the two translations, first of the PHY type directly and then of the BSS type through
// whole entries.
TEST(BssConvert, PhyTypesAndBssTypes)
{
    // HT appears twice because its type alone does not tell the band: 2484000 kHz gives the 2.4
    // GHz type and 5180000 kHz the 5 GHz one.
    const struct { uint32_t phy, kHz; int type; } rows[] = {
        {wlan::kPhyOfdm, 5180000, Ndis802_11OFDM5}, {wlan::kPhyHrdsss, 2412000, Ndis802_11DS},
        {wlan::kPhyErp, 2412000, Ndis802_11OFDM24}, {wlan::kPhyHt, 2484000, Ndis802_11OFDM24},
        {wlan::kPhyHt, 5180000, Ndis802_11OFDM5},   {wlan::kPhyDsss, 2412000, Ndis802_11Automode},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.type, bssconvert::NetworkTypeOfPhy(r.phy, r.kHz)) << r.phy << " " << r.kHz;

    std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    size_t used = 4;
    const struct { DWORD bss; NDIS_802_11_NETWORK_INFRASTRUCTURE mode; } modes[] = {
        {wlan::kBssInfrastructure, Ndis802_11Infrastructure}, {wlan::kBssIndependent, Ndis802_11IBSS},
        {wlan::kBssAny, Ndis802_11AutoUnknown}};
    // Follows the start of the newest entry. Without elements an entry takes 116 bytes, so they
    // start at 4, 120 and 236, aligned for the direct cast below.
    size_t at = 4;
    for (const auto& m : modes) {
        ServiceEntry s = MakeEntry("x", wlan::kPhyErp, 2412000, 0);
        s.entry.dot11BssType = m.bss;
        ASSERT_TRUE(bssconvert::AppendBssEntry(list, buffer.size(), &used, s.entry, sizeof s));
        EXPECT_EQ(m.mode, reinterpret_cast<NDIS_WLAN_BSSID_EX*>(buffer.data() + at)->InfrastructureMode);
        // The end of this entry is where the next one begins.
        at = used;
    }
    EXPECT_EQ(3u, list->NumberOfItems);
}

// Covers lack of room in the output and bad lengths in the input. A refusal must leave both the
// item count and used as they were.
TEST(BssConvert, RefusesWhatDoesNotFitOrLiesOutside)
{
    // 180 bytes in all: the first entry ends at 130, and the 50 left are too few for another 126.
    std::vector<uint8_t> buffer(4 + 116 + 10 + 50);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    size_t used = 4;
    ServiceEntry s = MakeEntry("Home", wlan::kPhyErp, 2437000, 10);
    ASSERT_TRUE(bssconvert::AppendBssEntry(list, buffer.size(), &used, s.entry, sizeof s));
    // The second does not fit the buffer: nothing changes.
    EXPECT_FALSE(bssconvert::AppendBssEntry(list, buffer.size(), &used, s.entry, sizeof s));
    EXPECT_EQ(1u, list->NumberOfItems);
    EXPECT_EQ(130u, used);

    std::vector<uint8_t> big(bssconvert::kListBufferSize);
    list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(big.data());
    // The new buffer is empty, so the fill position goes back to just after the item count.
    used = 4;
    ServiceEntry outside = MakeEntry("Home", wlan::kPhyErp, 2437000, 10);
    outside.entry.ulIeSize = 1000;  // runs past the service's answer
    EXPECT_FALSE(bssconvert::AppendBssEntry(list, big.size(), &used, outside.entry, sizeof outside));
    outside.entry.ulIeSize = 10;
    outside.entry.ulIeOffset = 0xFFFFFFF0u;  // offset outside, size that would wrap
    EXPECT_FALSE(bssconvert::AppendBssEntry(list, big.size(), &used, outside.entry, sizeof outside));
    ServiceEntry longSsid = MakeEntry("Home", wlan::kPhyErp, 2437000, 0);
    // An SSID holds at most 32 bytes, so 33 is the smallest length to refuse.
    longSsid.entry.dot11Ssid.uSSIDLength = 33;
    EXPECT_FALSE(bssconvert::AppendBssEntry(list, big.size(), &used, longSsid.entry, sizeof longSsid));
    // After three refusals the list still looks untouched.
    EXPECT_EQ(0u, list->NumberOfItems);
    EXPECT_EQ(4u, used);
}

// The output has room for 16 rates while the service's set can hold 126, so the converter has to
// stop at both limits.
TEST(BssConvert, AtMostSixteenRatesAndZeroRatesSkipped)
{
    std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    size_t used = 4;
    ServiceEntry s = MakeEntry("Home", wlan::kPhyErp, 2437000, 0);
    s.entry.wlanRateSet.uRateSetLength = 0xFFFF;  // more than the set holds
    // Even positions hold the rates 2, 4, 6 and so on; odd ones hold the basic mark with no rate
    // under it.
    for (int i = 0; i < 126; ++i)
        s.entry.wlanRateSet.usRateSet[i] = static_cast<USHORT>(i % 2 ? 0x8000 : 2 + i);
    ASSERT_TRUE(bssconvert::AppendBssEntry(list, buffer.size(), &used, s.entry, sizeof s));
    EXPECT_EQ(2, list->Bssid[0].SupportedRates[0]);
    EXPECT_EQ(4, list->Bssid[0].SupportedRates[1]);  // 0x8000 has no rate and is skipped
    // The sixteenth usable rate is at position 30, where 2 + 30 = 32. Had skipped values used up
    // slots, a smaller rate would stand here.
    EXPECT_EQ(32, list->Bssid[0].SupportedRates[15]);
}

// A service list written byte by byte at the published offsets (8-byte head,
// 360-byte entries), each entry's information elements (unless left out)
// after all entries.
std::vector<uint64_t> PublishedList(uint32_t count, uint32_t declaredCount, uint32_t declaredTotal = 0,
                                    bool elements = true)
{
    // Two elements in nine bytes: id 0 with the four letters of the SSID, and id 3 with one byte,
    // channel 11.
    const uint8_t ies[] = {0, 4, 'C', 'a', 'f', 'e', 3, 1, 11};
    const size_t entries = 8 + count * 360;
    std::vector<uint8_t> bytes(entries + (elements ? count * sizeof ies : 0), 0);
    auto put32 = [&](size_t at, uint32_t value) { memcpy(&bytes[at], &value, 4); };
    // A declaredTotal of 0 stands for the real size; another value lets the head disagree with the
    // bytes that follow.
    put32(0, declaredTotal ? declaredTotal : static_cast<uint32_t>(bytes.size()));
    // Written as given, so a test can announce more or fewer entries than were built.
    put32(4, declaredCount);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 8 + i * 360;
        // The SSID length, followed by the SSID itself.
        put32(at, 4);
        memcpy(&bytes[at + 4], "Cafe", 4);
        bytes[at + 45] = static_cast<uint8_t>(0xA0 + i);  // the BSSID's last byte
        put32(at + 48, wlan::kBssIndependent);
        put32(at + 52, wlan::kPhyHrdsss);
        put32(at + 56, static_cast<uint32_t>(-71));
        bytes[at + 66] = 200;  // beacon period
        bytes[at + 88] = 0x12;  // capability: IBSS, privacy
        put32(at + 92, 2462000);
        // Again a length in bytes, for the two 16-bit rates 0x8002 and 0x0016 written below, low
        // byte first.
        put32(at + 96, 4);  // two rates
        bytes[at + 100] = 0x02;
        bytes[at + 101] = 0x80;
        bytes[at + 102] = 0x16;
        // Offset and size then stay 0, so the entry has no elements that could lie outside the
        // answer.
        if (!elements)
            continue;
        const size_t ieAt = entries + i * sizeof ies;
        memcpy(&bytes[ieAt], ies, sizeof ies);
        // The offset counts from the entry's own start, not the list's. With two entries the
        // elements begin at 728, so the first offset is 728 - 8 = 720 and the second 737 - 368 =
        // 369.
        put32(at + 352, static_cast<uint32_t>(ieAt - at));
        put32(at + 356, sizeof ies);
    }
    // Eight-byte units give the alignment the entries' 64-bit fields need. The size is rounded up,
    // so callers must pass the true byte count themselves: 746 bytes take 94 units, or 752 bytes.
    std::vector<uint64_t> aligned((bytes.size() + 7) / 8);
    memcpy(aligned.data(), bytes.data(), bytes.size());
    return aligned;
}

// Reads a list built without the structure definitions, so a field declared at the wrong offset
// would show up here.
TEST(BssConvert, AListAtThePublishedOffsets)
{
    std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
    auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
    size_t used = 4;
    const std::vector<uint64_t> service = PublishedList(2, 2);
    const size_t bytes = 8 + 2 * 360 + 2 * 9;
    ASSERT_EQ(2u, bssconvert::AppendBssList(list, buffer.size(), &used,
                                            reinterpret_cast<const uint8_t*>(service.data()), bytes));
    ASSERT_EQ(2u, list->NumberOfItems);
    // The second entry follows the first's 9 bytes of elements, unaligned.
    NDIS_WLAN_BSSID_EX second;
    // The first entry takes 116 + 9 = 125 bytes, so the second starts at 129. It is copied out
    // because reading it through a pointer would be unaligned.
    const uint8_t* at = buffer.data() + 4 + 125;
    memcpy(&second, at, offsetof(NDIS_WLAN_BSSID_EX, IEs));
    EXPECT_EQ(125u, second.Length);
    // The last address byte is 0xA0 plus the index, which proves this is the second entry.
    EXPECT_EQ(0xA1, second.MacAddress[5]);
    EXPECT_EQ(0, memcmp("Cafe", second.Ssid.Ssid, 4));
    EXPECT_EQ(1u, second.Privacy);
    EXPECT_EQ(-71, second.Rssi);
    EXPECT_EQ(Ndis802_11DS, second.NetworkTypeInUse);
    EXPECT_EQ(200u, second.Configuration.BeaconPeriod);
    EXPECT_EQ(2462000u, second.Configuration.DSConfig);
    EXPECT_EQ(Ndis802_11IBSS, second.InfrastructureMode);
    EXPECT_EQ(0x82, second.SupportedRates[0]);
    EXPECT_EQ(0x16, second.SupportedRates[1]);
    EXPECT_EQ(9u, second.IELength);
    // Two bytes into the elements, past id and length, the SSID text begins.
    EXPECT_EQ('C', at[offsetof(NDIS_WLAN_BSSID_EX, IEs) + 2]);
}

// Three limits end the walk: the announced count, the announced total and the bytes handed over.
// The rows set them against each other so that each decides at least once.
TEST(BssConvert, AListIsBoundedByItsCountItsTotalAndTheBytes)
{
    const size_t whole = 8 + 3 * 360 + 3 * 9;
    // In the fourth row the total is 828 and the third entry would span 728 to 1088, so two are
    // taken. In the fifth the answer has 727 bytes and the second entry needs 728, so one is
    // taken. In the sixth the entries fit, but their elements start at 1088, exactly where the
    // total ends, and none is taken.
    const struct {
        uint32_t count, declaredCount, declaredTotal;
        bool elements;
        size_t bytes, appended;
    } rows[] = {
        {3, 3, 0, true, whole, 3},
        {3, 2, 0, true, whole, 2},                   // the count ends the walk
        {2, 9, 0, true, 8 + 2 * 360 + 18, 2},        // a count beyond the entries
        {3, 3, 8 + 2 * 360 + 100, false, 8 + 3 * 360, 2},  // the third entry lies past the total
        {3, 3, 0, false, 8 + 360 + 359, 1},          // the answer ends inside the second entry
        {3, 3, 8 + 3 * 360, true, whole, 0},         // every entry's elements lie past the total
        {1, 1, 0, true, 7, 0},                       // shorter than the head
    };
    for (const auto& r : rows) {
        // A fresh zeroed buffer for each row keeps items of the row before out of the count.
        std::vector<uint8_t> buffer(bssconvert::kListBufferSize);
        auto* list = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(buffer.data());
        size_t used = 4;
        const std::vector<uint64_t> service = PublishedList(r.count, r.declaredCount, r.declaredTotal, r.elements);
        EXPECT_EQ(r.appended, bssconvert::AppendBssList(list, buffer.size(), &used,
                                                        reinterpret_cast<const uint8_t*>(service.data()), r.bytes))
            << r.count << " " << r.declaredCount << " " << r.declaredTotal << " " << r.bytes;
        // The returned number and the list's own count must agree, also when nothing was appended.
        EXPECT_EQ(r.appended, list->NumberOfItems);
    }
}

}  // namespace
