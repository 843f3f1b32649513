/*
 * Checks typed access-point settings, packs them into the Nivex record and turns records and
 * status back into texts and rows. The functions keep no state, and lengths and counts taken from
 * a record are clamped before they bound a read. CheckExtApSettings belongs before ExtApRecord,
 * which cuts overlong texts instead of refusing them.
 */
#include "lumio/extap/ExtApRules.h"

#include <string.h>

#include <windows.h>

#include "lumio/profiles/KeyChecks.h"
#include "lumio/language/LanguageTable.h"

ExtApCheck CheckExtApSettings(const CString& ssid, const CString& key, int clientLimit)
{
    // The first failure wins: an empty SSID with a bad key reports EmptySsid.
    if (clientLimit < 1 || clientLimit > kExtApMostClients)
        return ExtApCheck::BadClientLimit;
    if (ssid.IsEmpty())
        return ExtApCheck::EmptySsid;
    if (!IsValidWpaPsk(key))
        return ExtApCheck::BadKey;
    return ExtApCheck::Ok;
}

int ExtApCheckMessage(ExtApCheck check)
{
    switch (check) {
    case ExtApCheck::EmptySsid:
        return IDS_ADHOCINPUTSSID;
    case ExtApCheck::BadKey:
        return IDS_MSGPSKKEYINVALID;
    case ExtApCheck::BadClientLimit:
    case ExtApCheck::Ok:
        break;
    }
    // A refused client limit and Ok both give -1, so a caller that must tell them apart has to
    // look at the check itself.
    return -1;
}

VdExtApConfig ExtApRecord(VdExtApConfig base, const CString& ssid, const CString& key, uint32_t channel,
                          uint32_t clientLimit)
{
    VdExtApConfig c = base;
    const int ssidLength = ssid.GetLength() > 32 ? 32 : ssid.GetLength();
    // Cleared first so that a shorter SSID leaves no tail of the base's; SsidLength, not a
    // terminator, marks the end.
    memset(c.Ssid, 0, sizeof c.Ssid);
    memcpy(c.Ssid, ssid.GetString(), static_cast<size_t>(ssidLength));
    c.SsidLength = static_cast<uint32_t>(ssidLength);
    const int keyLength = key.GetLength() > 64 ? 64 : key.GetLength();
    SecureZeroMemory(c.Psk, sizeof c.Psk);
    memcpy(c.Psk, key.GetString(), static_cast<size_t>(keyLength));
    c.PskLength = static_cast<uint32_t>(keyLength);
    c.Channel = channel;
    c.MaxNumOfClient = clientLimit;
    return c;
}

CString ExtApSsidText(const VdExtApConfig& c)
{
    return CString(reinterpret_cast<const char*>(c.Ssid), static_cast<int>(c.SsidLength > 32 ? 32 : c.SsidLength));
}

CString ExtApKeyText(const VdExtApConfig& c)
{
    return CString(reinterpret_cast<const char*>(c.Psk), static_cast<int>(c.PskLength > 64 ? 64 : c.PskLength));
}

CString ExtApIpText(const VdExtApConfig& c)
{
    const uint8_t* ip = c.NetConfig.IpAddress;
    CString text;
    text.Format("%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    return text;
}

std::vector<uint32_t> ExtApChannelItems(const uint8_t* channels, uint32_t count, uint32_t room)
{
    std::vector<uint32_t> items;
    if (!channels)
        return items;
    // With a count of 40 and room for 32, only 32 entries are read.
    if (count > room)
        count = room;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t ch = channels[i];
        if (ch == 34 || ch == 38 || ch == 42 || ch == 46)
            continue;
        items.push_back(ch);
    }
    return items;
}

int ExtApChannelItem(const std::vector<uint32_t>& items, uint32_t stored)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == stored)
            return static_cast<int>(i);
    // An empty list also gives 0, so the result is a valid index only when there are items.
    return 0;
}

std::vector<ExtApStation> ExtApStations(const VdHostedNetworkStatus& s)
{
    std::vector<ExtApStation> stations;
    const uint32_t n = s.NumberOfPeers > kMaxHostedPeers ? kMaxHostedPeers : s.NumberOfPeers;
    for (uint32_t i = 0; i < n; ++i) {
        ExtApStation st = {};
        memcpy(st.mac, s.Peers[i].MacAddress, sizeof st.mac);
        // Only the exact value 1 counts as authenticated; other nonzero values do not.
        st.authenticated = s.Peers[i].Authenticated == 1;
        stations.push_back(st);
    }
    return stations;
}

CString ExtApMacText(const uint8_t (&m)[6])
{
    CString text;
    text.Format("%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    return text;
}

CString ExtApStationCell(const ExtApStation& station, int column)
{
    switch (column) {
    case 0: return ExtApMacText(station.mac);
    case 1: return station.authenticated ? "Authenticated" : "Invalid";
    default: return CString();
    }
}

CString ExtApBssidText(const VdHostedNetworkStatus& s)
{
    if (s.Active != 1)
        return CString();
    return ExtApMacText(s.Bssid);
}

CString ExtApProposedSsid(const uint8_t (&mac)[6])
{
    CString text;
    // The sum is an int and %02X only a minimum width, so without the mask FF would print as 100.
    text.Format("RiveVO-%02X", static_cast<unsigned>((mac[5] + 1) & 0xFF));
    return text;
}
