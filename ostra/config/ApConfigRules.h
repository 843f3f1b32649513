// The rules of the access point's configuration record: the SSID field, the
// 802.11n settings word, the wireless-mode texts, the rate rows a mode offers,
// the region list sizes, the 40 MHz partner channels and the numeric fields.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "ostra/include/TolvanTypes.h"

enum ApWirelessMode : uint32_t {
    AP_MODE_BG = 0, AP_MODE_B = 1, AP_MODE_A = 2, AP_MODE_ABG = 3, AP_MODE_G = 4, AP_MODE_ABGN = 5,
    AP_MODE_N = 6, AP_MODE_GN = 7, AP_MODE_AN = 8, AP_MODE_BGN = 9, AP_MODE_AGN = 10,
};

constexpr int AP_MCS_AUTO = 33;
constexpr uint32_t AP_SSID_MAX = 32;

// The SSID of a record as text: nSsidLen bytes, clamped to the field.
std::string ApSsidText(const ApConfigData& config);
// Puts at most 32 characters of ssid into the record; the rest of the field
// is zeroed. The number of bytes stored.
uint32_t ApSetSsid(ApConfigData* config, const std::string& ssid);

// The 802.11n settings the configuration page shows.
struct HtSettings {
    uint32_t mode = 0;        // wireless mode code
    int mcs = AP_MCS_AUTO;    // 0..15, 32, or 33 automatic
    bool allowBw40 = false;
    bool shortGi = false;
    bool stbc = false;
    bool greenField = false;
    int channel = 0;          // control channel
    int extChannel = 0;       // 0: none
};

uint32_t BuildHtPhyMode(const HtSettings& ht);

// What a loaded word gives the page.
struct HtLoaded {
    bool bw40Capability = false;
    bool shortGi = false;
    bool stbc = false;
    bool greenField = false;
    int mcs = AP_MCS_AUTO;
    std::string extText;  // "none", a channel number, or empty
};
HtLoaded ParseHtPhyMode(uint32_t word, uint32_t allowBw40, uint32_t mode, int channel);

// The page's two mode entries. n11 is true when the adapter supports 802.11n
// and the 802.11n settings apply.
enum class ApBand { Band24, Band5, Other };
uint32_t WirelessModeFromBand(ApBand band, bool n11);
ApBand BandFromWirelessMode(uint32_t mode, bool n11);

// The TX rate codes (500 kbit/s units, 0 automatic) a mode offers, in row
// order; resetsProtection tells that the list forces B/G protection to 0.
std::vector<uint32_t> TxRateRows(uint32_t mode, bool* resetsProtection);

// The 5 GHz 40 MHz partner of a channel, or 0.
int FiveGhzPartner(int channel);
// The 2.4 GHz partners of channel c among the listed channels: the one 4
// below first, then the one 4 above.
std::vector<int> TwoGhzPartners(const std::vector<int>& channels, int c);

// How many region rows to list given the highest code the hardware accepts.
int RegionRowsListed(int highestCode, int built);

// A field of decimal digits within [low, high]; an empty text, a non-digit or
// more digits than the bound can have is refused.
bool ParseBoundedDecimal(const std::string& text, uint32_t low, uint32_t high, uint32_t* value);
