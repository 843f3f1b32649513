// The channel plans of the adapter's country region: the driver's region word
// and channel masks, the adapter's switches, and the check of its stored
// channel.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "ChannelPlan.h"
#include "DebugLog.h"
#include "MS80211.h"

namespace {

// One query under two numbers; OidForOs picks the one for the running Windows.
constexpr OidPair kChannelMasksQuery{0x0D7101BC, 0xFF7101BC};

// An adapter switch: on only for a text of at most three characters whose
// number is 1 (a 32-bit value reads as off).
int ReadSwitch(const char* subkey, const char* valueName, const char* failureText)
{
    char buffer[kSettingBufferSize];
    if (ReadAdapterSetting(subkey, valueName, buffer) != 1) {
        DebugLog("[VQ][Nivex] RegQueryValueEx '%s' failed\n", failureText);
        return 0;
    }
    // The length test comes on top of the number: "1" and "001" are on, "0001" is off although
    // atoi gives 1 for it.
    return strlen(buffer) <= 3 && atoi(buffer) == 1 ? 1 : 0;
}

}  // namespace

uint32_t MS80211::ReadCountryRegionWord()
{
    uint32_t word = 0;
    // A failed query returns 0, which later reads as region 0 in both bands and not as an error.
    // An unknown region is only logged; the word is returned unchanged.
    if (!QueryValue(OidForOs(Oid::QueryCountryRegion), &word))
        return 0;
    const regions::RegionWord region = regions::SplitRegionWord(word);
    if (!regions::IsKnownRegion24(region.band24) || !regions::IsKnownRegion5(region.band5))
        DebugLog("[VQ][Nivex] Unknown country region 0x%08lx: the default channel lists apply\n",
                 static_cast<unsigned long>(word));
    return word;
}

regions::DriverLists MS80211::GetDriverChannelLists()
{
    uint16_t masks[3] = {0, 0, 0};
    if (!QueryValue(OidForOs(kChannelMasksQuery), &masks))
        return regions::DriverLists();
    // Only the success of this query counts, the word itself is not used. If either query fails
    // both lists are empty, so region 30 then offers no channels.
    uint32_t word = 0;
    if (!QueryValue(OidForOs(Oid::QueryCountryRegion), &word))
        return regions::DriverLists();
    return regions::DriverListsFromMasks(masks[0], masks[1], masks[2]);
}

int MS80211::CheckIEEE80211H()
{
    return ReadSwitch(AdapterKey(m_Adapter.DriverInstance).c_str(), "IEEE80211H", "REGSTR_OP_MODE");
}

int MS80211::CheckAdhoc5GDisable()
{
    return ReadSwitch(AdapterKey(m_Adapter.DriverInstance).c_str(), "Adhoc5GDisable", "REGSTR_OP_MODE");
}

int MS80211::CheckBssidRepositTime()
{
    return ReadSwitch(AdapterKey(m_Adapter.DriverInstance).c_str(), "BssidRepositTime", "REGSTR_BSSIDREPOSITTIME");
}

void MS80211::GetAvailableChannels(int networkType, int wirelessMode, int adhocMode, uint8_t* out, int* count,
                                   int filter)
{
    // Cleared first, so a caller that passes no buffer still gets a count of 0, not the number of
    // channels available.
    if (count)
        *count = 0;
    regions::ChannelQuery query;
    query.networkType = networkType;
    query.wirelessMode = wirelessMode;
    query.adhocMode = adhocMode;
    query.filter = filter;
    query.chipFamily = m_Adapter.ChipFamily;
    query.regionWord = ReadCountryRegionWord();
    query.adhoc5GDisabled = CheckAdhoc5GDisable() == 1;
    query.ieee80211h = CheckIEEE80211H() == 1;
    const regions::ChannelList list = regions::AvailableChannels(query, GetDriverChannelLists());
    if (!out || !count)
        return;
    // No buffer size is passed in, so out must have room for kMaxChannels bytes; list.count cannot
    // exceed that.
    memcpy(out, list.channels, list.count);
    *count = static_cast<int>(list.count);
}

void MS80211::VerifyCountryRegion()
{
    const AdapterKey subkey(m_Adapter.DriverInstance);
    const uint32_t word = ReadCountryRegionWord();
    int mode = 0;
    ReadAdapterNumber(subkey.c_str(), "WirelessMode", &mode);
    // The stored mode is fitted to the adapter before the list is built, so the channel is checked
    // against the bands of the fitted mode.
    GetCompensativeWirelessMode(&mode);
    const regions::ChannelList allowed =
        regions::AllowedChannels(m_Adapter.ChipFamily, word, mode, GetDriverChannelLists());

    int channel = 0;
    if (ReadAdapterNumber(subkey.c_str(), "Channel", &channel) == 1 && allowed.Contains(channel))
        return;
    // Must precede the use of channels[0], which is 0 in an empty list and would be stored as the
    // channel. Family 2 with word 0x0C00 in mode 2 gets here, as it has no list for 5 GHz region
    // 12.
    if (allowed.count == 0) {
        DebugLog("[VQ][Nivex] VerifyCountryRegion: region word 0x%08lx of chip family %d allows no channel, "
                 "\"Channel\" kept\n",
                 static_cast<unsigned long>(word), static_cast<int>(m_Adapter.ChipFamily));
        return;
    }
    // With region word 0 this is channel 1 on a known family, or 36 when the mode is 2.
    const int first = allowed.channels[0];
    DebugLog("[VQ][Nivex] VerifyCountryRegion: channel %d is not allowed, %d stored\n", channel, first);
    WriteAdapterNumber(subkey.c_str(), "Channel", first);
    // The Default subkey gets the same number, so both places agree after a replacement.
    WriteAdapterNumber((subkey.Subkey() + "\\Default").c_str(), "Channel", first);
}
