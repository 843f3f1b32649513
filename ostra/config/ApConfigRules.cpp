/*
 * Converts between the fixed fields and codes of the configuration record and the values a page
 * shows, and decides which rates, partner channels and region rows a choice allows. The functions
 * share no state, so they may be called in any order. BuildHtPhyMode and ParseHtPhyMode form a
 * pair and must agree on each bit position.
 */
#include "ostra/config/ApConfigRules.h"

#include <string.h>

std::string ApSsidText(const ApConfigData& config)
{
    uint32_t n = config.nSsidLen > AP_SSID_MAX ? AP_SSID_MAX : config.nSsidLen;
    return std::string(reinterpret_cast<const char*>(config.Ssid), n);
}

uint32_t ApSetSsid(ApConfigData* config, const std::string& ssid)
{
    uint32_t n = ssid.size() > AP_SSID_MAX ? AP_SSID_MAX : static_cast<uint32_t>(ssid.size());
    // Clearing first keeps the tail of a longer old SSID out of the field.
    memset(config->Ssid, 0, sizeof config->Ssid);
    memcpy(config->Ssid, ssid.data(), n);
    config->nSsidLen = n;
    return n;
}

// Bits 0 to 3 hold the mode, 4 to 10 the MCS, 11 to 13 and 16 the flags, 17 and 18 the extension
// side. Bit 15 is set in every word. Mode 9, MCS 33, 40 MHz, channel 6 and extension channel 10
// give 0x28A19.
uint32_t BuildHtPhyMode(const HtSettings& ht)
{
    uint32_t word = ht.mode & 0xF;
    word |= (static_cast<uint32_t>(ht.mcs) & 0x7F) << 4;
    if (ht.allowBw40)
        word |= 1u << 11;
    if (ht.shortGi)
        word |= 1u << 12;
    if (ht.stbc)
        word |= 1u << 13;
    word |= 1u << 15;
    if (ht.greenField)
        word |= 1u << 16;
    uint32_t extcha = 0;
    if (ht.allowBw40 && ht.extChannel != 0)
        extcha = ht.extChannel > ht.channel ? 1 : ht.extChannel < ht.channel ? 3 : 0;
    return word | extcha << 17;
}

// An extension code of 2 leaves extText empty. With code 1 and channel 6 the text is "10"; with
// allowBw40 at 0 it is "none" whatever the word holds.
HtLoaded ParseHtPhyMode(uint32_t word, uint32_t allowBw40, uint32_t mode, int channel)
{
    HtLoaded h;
    h.bw40Capability = (word >> 11) & 1;
    if (allowBw40 == 0 && (mode == AP_MODE_AN || mode == AP_MODE_BGN))
        h.bw40Capability = false;
    h.shortGi = (word >> 12) & 1;
    h.stbc = (word >> 13) & 1;
    h.greenField = (word >> 16) & 1;
    h.mcs = static_cast<int>((word >> 4) & 0x7F);
    uint32_t extcha = (word >> 17) & 3;
    if (allowBw40 == 0 || extcha == 0)
        h.extText = "none";
    else if (extcha == 1)
        h.extText = std::to_string(channel + 4);
    else if (extcha == 3)
        h.extText = std::to_string(channel - 4);
    return h;
}

uint32_t WirelessModeFromBand(ApBand band, bool n11)
{
    if (band == ApBand::Band24)
        return n11 ? AP_MODE_BGN : AP_MODE_BG;
    if (band == ApBand::Band5)
        return n11 ? AP_MODE_AN : AP_MODE_A;
    return AP_MODE_BG;
}

ApBand BandFromWirelessMode(uint32_t mode, bool n11)
{
    return mode == (n11 ? AP_MODE_AN : AP_MODE_A) ? ApBand::Band5 : ApBand::Band24;
}

// A mode outside both groups, such as 6, gives an empty list without even the automatic row, and
// does not ask for a protection reset.
std::vector<uint32_t> TxRateRows(uint32_t mode, bool* resetsProtection)
{
    static const uint32_t cck[] = {2, 4, 11, 22};
    static const uint32_t ofdm[] = {12, 18, 24, 36, 48, 72, 96, 108};
    std::vector<uint32_t> rows;
    bool withCck = false, withOfdm = false;
    switch (mode) {
    case AP_MODE_BG: case AP_MODE_ABG: case AP_MODE_ABGN: case AP_MODE_BGN:
        withCck = withOfdm = true;
        break;
    case AP_MODE_B:
        withCck = true;
        break;
    case AP_MODE_A: case AP_MODE_G: case AP_MODE_GN: case AP_MODE_AN: case AP_MODE_AGN:
        withOfdm = true;
        break;
    default:
        break;
    }
    if (resetsProtection)
        *resetsProtection = withCck != withOfdm;
    if (!withCck && !withOfdm)
        return rows;
    rows.push_back(0);
    if (withCck)
        rows.insert(rows.end(), cck, cck + 4);
    if (withOfdm)
        rows.insert(rows.end(), ofdm, ofdm + 8);
    return rows;
}

int FiveGhzPartner(int channel)
{
    static const int pairs[][2] = {{36, 40}, {44, 48}, {52, 56}, {60, 64}, {100, 104}, {108, 112},
                                   {116, 120}, {124, 128}, {132, 136}, {149, 153}, {157, 161}};
    for (const auto& p : pairs) {
        if (p[0] == channel)
            return p[1];
        if (p[1] == channel)
            return p[0];
    }
    return 0;
}

std::vector<int> TwoGhzPartners(const std::vector<int>& channels, int c)
{
    std::vector<int> partners;
    for (int ch : channels)
        if (ch == c - 4) {
            partners.push_back(ch);
            break;
        }
    for (auto it = channels.rbegin(); it != channels.rend(); ++it)
        if (*it == c + 4) {
            partners.push_back(*it);
            break;
        }
    return partners;
}

int RegionRowsListed(int highestCode, int built)
{
    // highestCode is a code and not a count, so 7 means eight rows, codes 0 to 7.
    if (highestCode <= 0 || highestCode + 1 > built)
        return built;
    return highestCode + 1;
}

bool ParseBoundedDecimal(const std::string& text, uint32_t low, uint32_t high, uint32_t* value)
{
    // The length limit also bounds v: with high at 65535 it reaches at most 99999 before the range
    // check. Leading zeros count as digits, so "000080" is refused there.
    size_t digits = std::to_string(high).size();
    if (text.empty() || text.size() > digits)
        return false;
    uint32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<uint32_t>(c - '0');
    }
    if (v < low || v > high)
        return false;
    if (value)
        *value = v;
    return true;
}
