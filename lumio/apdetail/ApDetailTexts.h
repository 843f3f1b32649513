// The access-point detail panel's texts, as pure functions of one scan
// entry's fixed part, its parsed information elements and what Nivex
// answers about its frequency and signal.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

class CHTTable;

// The authentication text of an entry's suites, "+CCKM" appended when it
// offers CCKM; a combination outside the named ones joins its suites' names
// with '+', and a suite bit without a name gives "Unknown".
std::string DetailAuthText(uint32_t authBits, uint32_t cckm);
// The encryption text: "WEP" or "NONE" by privacy when no suite is named,
// else the suites joined with '+' ("WEP", "TKIP", "AES", "SMS").
std::string DetailEncryptionText(uint32_t cipherBits, uint32_t privacy);
// The SSID: whole up to 21 characters, else its first 20 and "..".
std::string DetailSsidText(const NDIS_802_11_SSID& ssid);
// "%02X-..." of the six bytes.
std::string DetailMacText(const uint8_t mac[6]);
// "<channel> <--> <MHz> MHz", or the frequency alone when it maps to no
// channel.
std::string DetailChannelText(int channel, uint32_t kHz);
// The supported rates in Mbit/s, ascending, up to the first zero byte:
// "1, 2, 5.5, 11".
std::string DetailRatesText(const uint8_t rates[16]);
// The highest 802.11n rate of an MCS set at the width and guard interval
// it supports, in Mbit/s with one decimal ("300.0"); empty when none is
// known. MCS 33 and above are passed over.
std::string MaxHtRateText(CHTTable& table, bool wide, bool shortGi20, bool shortGi40, const uint8_t mcsSet[16]);
// The signal bar's colour for a percent (0x00BBGGRR).
uint32_t DetailSignalColour(int percent);

// One row of the 802.11n tab.
struct HtInfoRow {
    bool bold;
    const char* name;
    std::string value;
};
const int kHtInfoRows = 64;
// The tab's 64 rows: headers bold with no value; every value row "n/a"
// when the entry carries no HT information, or when the parsed record has
// no field for it.
std::vector<HtInfoRow> BuildHtInfoRows(const VdIeInfo& info);
