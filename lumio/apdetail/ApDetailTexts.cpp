/*
 * Formats one scan entry's raw fields into the strings, the colour and the 802.11n rows that the
 * detail panel shows. The functions are independent of each other, keep no state between calls and
 * return their results by value. Cipher and SSID texts start from the survey's helpers
 * JoinCipherNames and SsidText, and the highest rate comes from lookups in the caller's CHTTable.
 * The 802.11n rows are driven by a constant table: each line has a name, a form and a small
 * function that reads one value from the parsed record, and BuildHtInfoRows walks that table in
 * order.
 */
#include "lumio/apdetail/ApDetailTexts.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "nivex/engine/status/HTTable.h"
#include "lumio/survey/SurveyRows.h"

// An exact match in kNamed wins, and only then are the bits named one by one. So 18 gives
// "WPA-PSK+WPA2-PSK" from the table, while 3 has no entry and is joined by the loop as
// "WPA+WPA-PSK".
std::string DetailAuthText(uint32_t authBits, uint32_t cckm)
{
    static const struct {
        uint32_t bits;
        const char* text;
    } kNamed[] = {{0, "Open"},  {1, "WPA"},       {2, "WPA-PSK"},          {4, "WPA-NONE"}, {8, "WPA2"},
                  {9, "WPA+WPA2"}, {16, "WPA2-PSK"}, {18, "WPA-PSK+WPA2-PSK"}, {32, "WPA2-NONE"}};
    // The position is the bit number: bit 4, value 16, is "WPA2-PSK". The order must therefore
    // follow the bits, and the loop below must not run past these eight names.
    static const char* const kBits[] = {"WPA",       "WPA-PSK",  "WPA-NONE", "WPA2",
                                        "WPA2-PSK",  "WPA2-NONE", "WAPI-PSK", "WAPI-CertAuth"};
    std::string text;
    for (const auto& n : kNamed)
        if (n.bits == authBits)
            text = n.text;
    // Zero is named "Open" above, so the loop gets at least one set bit and the text cannot stay
    // empty.
    if (text.empty()) {
        if (authBits > 0xFF) {
            text = "Unknown";
        } else {
            for (int bit = 0; bit < 8; ++bit)
                if (authBits & (1u << bit))
                    text += std::string(text.empty() ? "" : "+") + kBits[bit];
        }
    }
    // Only the exact value 1 counts as CCKM. The suffix goes on whatever text was chosen, "Open"
    // and "Unknown" included.
    if (cckm == 1)
        text += "+CCKM";
    return text;
}

std::string DetailEncryptionText(uint32_t c, uint32_t privacy)
{
    // Privacy decides only when no cipher is named; otherwise it has no influence on the text.
    const std::string text = JoinCipherNames(c, "SMS");
    if (text.empty())
        return privacy ? "WEP" : "NONE";
    return text;
}

std::string DetailSsidText(const NDIS_802_11_SSID& ssid)
{
    const std::string whole = SsidText(ssid);
    // A text of 21 characters stays whole because cutting it would save nothing: 20 characters
    // plus the two dots already make 22.
    return whole.size() > 21 ? whole.substr(0, 20) + ".." : whole;
}

std::string DetailMacText(const uint8_t m[6])
{
    // Six two-digit bytes and five dashes take 17 characters, plus the closing zero.
    char text[24];
    snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    return text;
}

// The division drops the part below one MHz. Channel 1 at 2412000 kHz gives "1 <--> 2412 MHz", and
// a channel of 0 or less leaves just "2412 MHz".
std::string DetailChannelText(int channel, uint32_t kHz)
{
    char text[48];
    if (channel > 0)
        snprintf(text, sizeof text, "%d <--> %u MHz", channel, kHz / 1000);
    else
        snprintf(text, sizeof text, "%u MHz", kHz / 1000);
    return text;
}

std::string DetailRatesText(const uint8_t rates[16])
{
    // In half megabits, so that 5.5 stays exact.
    std::vector<int> halves;
    // The top bit of a rate byte marks a basic rate in 802.11 and is not part of the speed. 0x8B
    // becomes 11 half megabits, printed as "5.5". The loop ends at a zero byte or after all 16, so
    // a full array needs no terminator.
    for (int i = 0; i < 16 && rates[i]; ++i)
        halves.push_back(rates[i] & 0x7F);
    // Sorting after the mask matters: on the raw bytes, basic rates would come behind all the
    // others.
    std::sort(halves.begin(), halves.end());
    std::string text;
    char one[16];
    for (int h : halves) {
        if (h % 2 == 0)
            snprintf(one, sizeof one, "%d, ", h / 2);
        else
            snprintf(one, sizeof one, "%d.5, ", h / 2);
        text += one;
    }
    // Drops the last ", ". The size test keeps an empty list from wrapping the unsigned
    // subtraction.
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    return text;
}

std::string MaxHtRateText(CHTTable& table, bool wide, bool shortGi20, bool shortGi40, const uint8_t mcsSet[16])
{
    // Only the short guard interval flag of the chosen width counts; the flag for the other width
    // is ignored.
    const int gi = (wide ? shortGi40 : shortGi20) ? 1 : 0;
    bool found = false;
    double best = 0;
    // MCS n is bit n % 8 of byte n / 8, so the last one, 32, is bit 0 of byte 4. All set bits are
    // tried because a higher MCS number is not always a faster rate; MCS 8, for instance, is
    // slower than MCS 7.
    for (int mcs = 0; mcs < 33; ++mcs) {
        if (!(mcsSet[mcs / 8] & (1u << (mcs % 8))))
            continue;
        double rate = 0;
        // A combination the table does not know is skipped. The found flag, not a best of 0, tells
        // whether there is a result yet.
        if (table.Lookup(wide ? 1 : 0, gi, mcs, &rate) == 1 && (!found || rate > best)) {
            best = rate;
            found = true;
        }
    }
    if (!found)
        return std::string();
    // Tenths in integers: the table's rates have at most three decimals.
    const long tenths = static_cast<long>(best * 10 + 0.5);
    char text[32];
    snprintf(text, sizeof text, "%ld.%ld", tenths / 10, tenths % 10);
    return text;
}

// Red below 35, yellow from 35 to 69, green from 70. Red sits in the lowest byte, so the middle
// value is red 250, green 230, blue 50.
uint32_t DetailSignalColour(int p)
{
    if (p < 35)
        return 0x0000FF;
    if (p < 70)
        return 50u << 16 | 230u << 8 | 250u;
    return 0x00FF00;
}

namespace {

// HEADER rows are bold and have no value, FLAG prints TRUE or FALSE, and NONE marks a row without
// a source, shown as "n/a". BYTE and WORD both print as unsigned decimals; nothing treats them
// differently.
enum Form { HEADER, FLAG, BYTE, WORD, NONE };

// value is a plain function pointer, null for HEADER and NONE rows.
struct HtRowLayout {
    const char* name;
    Form form;
    uint32_t (*value)(const VdIeInfo&);
};

// A lambda without captures converts to the function pointer in HtRowLayout, so expr can use the
// record i and constants but no local variables.
#define V(expr) [](const VdIeInfo& i) -> uint32_t { return static_cast<uint32_t>(expr); }
// Joins bytes 4n to 4n+3 with the lowest byte first, so FF FF 00 00 prints as 65535. Each byte is
// widened before the shift, since a promoted int could not hold a top byte of 0x80 or more shifted
// by 24. Pass n as a plain literal.
#define BASIC_WORD(n) V(uint32_t(i.BasicMcsSet[4 * n]) | uint32_t(i.BasicMcsSet[4 * n + 1]) << 8 | \
                        uint32_t(i.BasicMcsSet[4 * n + 2]) << 16 | uint32_t(i.BasicMcsSet[4 * n + 3]) << 24)

// The order here is the order on the tab. Some names occur twice, so a row is identified by its
// position, not its name. Adding or removing a line means changing kHtInfoRows too: one too many
// does not compile, and one too few leaves an empty entry that reads as a HEADER with a null name.
// HtMcsTxParams packs four rows: 0x0D gives TRUE for bit 0, FALSE for bit 1, 3 from bits 2 and 3,
// and FALSE for bit 4.
const HtRowLayout kRows[kHtInfoRows] = {
    {"Secondary Channel Offset element", HEADER, nullptr},
    {"Secondary Channel Offset", NONE, nullptr},
    {"Extended Capabilities information element", HEADER, nullptr},
    {"HT Information Exchange Support", NONE, nullptr},
    {"Neighbor Report element", HEADER, nullptr},
    {"Mobility Domain", NONE, nullptr},
    {"High Throughput", NONE, nullptr},
    {"HT Capabilities element", HEADER, nullptr},
    {"HT Capability", FLAG, V(i.HasHtCapabilities)},
    {"LDPC Coding Capability", FLAG, V(i.HtLdpc)},
    {"Supported Channel Width Set", BYTE, V(i.HtChannelWidth)},
    {"SM Power Save", BYTE, V(i.HtSmPowerSave)},
    {"Greenfield", FLAG, V(i.HtGreenfield)},
    {"Short GI for 20 MHz", FLAG, V(i.HtShortGi20)},
    {"Short GI for 40 MHz", FLAG, V(i.HtShortGi40)},
    {"Tx STBC", FLAG, V(i.HtTxStbc)},
    {"Rx STBC", BYTE, V(i.HtRxStbc)},
    {"HT-delayed BlockAck", FLAG, V(i.HtDelayedBlockAck)},
    {"Maximum A-MSDU Length", BYTE, V(i.HtMaxAmsdu)},
    {"DSSS/CCK Mode in 40MHz", FLAG, V(i.HtDsssCck40)},
    {"PSMP Support", FLAG, V(i.HtPsmp)},
    {"HT Capability PSMP Support", NONE, nullptr},
    {"Maximum A-MSDU Length", NONE, nullptr},
    {"Forty MHz Intolerant", FLAG, V(i.HtFortyMhzIntolerant)},
    {"L-SIG TXOP Protection Support", FLAG, V(i.HtLsigTxopProtection)},
    {"A-MPDU Parameters field", HEADER, nullptr},
    {"Maximum Rx A-MPDU Factor", BYTE, V(i.HtMaxAmpduFactor)},
    {"Minimum MPDU Start Spacing", BYTE, V(i.HtMpduDensity)},
    {"Supported MCS Set field", HEADER, nullptr},
    {"Tx MCS Set Defined", FLAG, V(i.HtMcsTxParams & 1u)},
    {"Tx Rx MCS Set Not Equal", FLAG, V(i.HtMcsTxParams & 2u)},
    {"Tx Maximum Number Spatial Streams Supported", BYTE, V((i.HtMcsTxParams >> 2) & 3u)},
    {"Tx Unequal Modulation Support", FLAG, V(i.HtMcsTxParams & 16u)},
    {"HT Capabilities Info", HEADER, nullptr},
    {"DSS/CCK Mode in 40 MHz", FLAG, V(i.HtDsssCck40)},
    {"HT Information PSMP Support", NONE, nullptr},
    {"A-MPDU Parameters", HEADER, nullptr},
    {"Maximum Rx A-MPDU Factor", BYTE, V(i.HtMaxAmpduFactor)},
    {"Minimum MPDU Start Spacing", BYTE, V(i.HtMpduDensity)},
    {"HT Extended Capabilities", HEADER, nullptr},
    {"+HTC Support", NONE, nullptr},
    {"RD Responder", NONE, nullptr},
    {"HT Information element", HEADER, nullptr},
    {"Primary Channel", BYTE, V(i.HtPrimaryChannel)},
    {"HT Information Secondary Channel Offset", BYTE, V(i.HtSecondaryChannelOffset)},
    {"STA Channel Width", BYTE, V(i.HtStaChannelWidth)},
    {"RIFS Mode", FLAG, V(i.HtRifsMode)},
    {"PSMP STAs Only", FLAG, V(i.HtControlledAccessOnly)},
    {"Service Interval Granularity", BYTE, V(i.HtServiceInterval)},
    {"Operating Mode", BYTE, V(i.HtProtection)},
    {"Non-greenfield STAs Present", FLAG, V(i.HtNonGreenfieldPresent)},
    {"Transmit Burst Limit", FLAG, V(i.HtTxBurstLimit)},
    {"OBSS None-HT STAs Present", FLAG, V(i.HtObssNonHtPresent)},
    {"Dual Beacon", FLAG, V(i.HtDualBeacon)},
    {"Dual CTS Protection", FLAG, V(i.HtDualCtsProtection)},
    {"Secondary Beacon", FLAG, V(i.HtStbcBeacon)},
    {"L-SIG TXOP Protection Full Support", FLAG, V(i.HtLsigTxopFullSupport)},
    {"PCO Active", FLAG, V(i.HtPcoActive)},
    {"PCP Phase", FLAG, V(i.HtPcoPhase)},
    {"Basic MCS Set", FLAG, V(i.HasHtInfo)},
    {"Basic MCS Set 0", WORD, BASIC_WORD(0)},
    {"Basic MCS Set 1", WORD, BASIC_WORD(1)},
    {"Basic MCS Set 2", WORD, BASIC_WORD(2)},
    {"Basic MCS Set 3", WORD, BASIC_WORD(3)},
};

#undef BASIC_WORD
#undef V

} // namespace

// HasHtInfo alone opens the values. An entry with HT capabilities but no HT information therefore
// shows "n/a" in the capability rows as well. The names are string literals, so the rows may
// outlive the record they were built from.
std::vector<HtInfoRow> BuildHtInfoRows(const VdIeInfo& info)
{
    std::vector<HtInfoRow> rows;
    rows.reserve(kHtInfoRows);
    const bool has = info.HasHtInfo != 0;
    for (const HtRowLayout& layout : kRows) {
        HtInfoRow row{layout.form == HEADER, layout.name, std::string()};
        if (layout.form != HEADER) {
            // The null test comes before the call below, so a table line with a value form but no
            // function shows "n/a" instead of calling a null pointer.
            if (!has || layout.form == NONE || !layout.value) {
                row.value = "n/a";
            } else {
                const uint32_t v = layout.value(info);
                char text[16];
                if (layout.form == FLAG)
                    snprintf(text, sizeof text, "%s", v ? "TRUE" : "FALSE");
                else
                    snprintf(text, sizeof text, "%u", v);
                row.value = text;
            }
        }
        rows.push_back(row);
    }
    return rows;
}
