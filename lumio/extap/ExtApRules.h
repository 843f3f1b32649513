// The extended access point's rules: the checks of the typed settings, the
// record they make, the channel items, the station rows of the hosted
// network's status and the SSID proposed for a first start.
#pragma once

#include <stdint.h>

#include <vector>

#include "nivex/include/NivexTypes.h"
#include "platform/mfc/afxstr.h"

enum class ExtApCheck {
    Ok,
    BadClientLimit,  // outside 1-32
    EmptySsid,       // IDS_ADHOCINPUTSSID
    BadKey,          // IDS_MSGPSKKEYINVALID
};

const int kExtApMostClients = 32;
const uint32_t kExtApDefaultClients = 20;

// The page's and the dialog's check: a key of 8 to 63 characters or of 64
// hexadecimal digits (the SSID at most 32 and the key at most 64 are the
// edits' limits, clamped again when the record is made).
ExtApCheck CheckExtApSettings(const CString& ssid, const CString& key, int clientLimit);
// The language slot of the message a refused check shows, -1 for none (the
// client limit's edit has its own check).
int ExtApCheckMessage(ExtApCheck check);

// A record with the SSID (at most 32 bytes), the key (at most 64), the
// channel and the client limit over the given base.
VdExtApConfig ExtApRecord(VdExtApConfig base, const CString& ssid, const CString& key, uint32_t channel,
                          uint32_t clientLimit);

// The record's SSID and key as texts, bounded by their fields.
CString ExtApSsidText(const VdExtApConfig& config);
CString ExtApKeyText(const VdExtApConfig& config);
// "%d.%d.%d.%d" of the virtual adapter's address.
CString ExtApIpText(const VdExtApConfig& config);

// The channel items: every channel offered (at most count entries of the
// list) but 34, 38, 42 and 46.
std::vector<uint32_t> ExtApChannelItems(const uint8_t* channels, uint32_t count, uint32_t room);
// The item to select for the stored channel: its own, else the first offered.
int ExtApChannelItem(const std::vector<uint32_t>& items, uint32_t stored);

struct ExtApStation {
    uint8_t mac[6];
    bool authenticated;
};

// The stations of a status record (at most 50, whatever it claims) and the
// BSSID text, empty unless the network is running.
std::vector<ExtApStation> ExtApStations(const VdHostedNetworkStatus& status);
CString ExtApBssidText(const VdHostedNetworkStatus& status);
CString ExtApMacText(const uint8_t (&mac)[6]);
// A cell of the station list: column 0 the station's address, column 1
// "Authenticated" or "Invalid"; empty elsewhere.
CString ExtApStationCell(const ExtApStation& station, int column);

// "RiveVO-%02X" of the adapter's last address byte plus 1 (FF gives 00).
CString ExtApProposedSsid(const uint8_t (&mac)[6]);
