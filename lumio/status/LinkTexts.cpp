/*
 * Turns raw driver values into the texts, colours and bar positions of the link status panel. The
 * rate functions split one 16-bit word into its fields, and HT rates are looked up in the table
 * the caller passes in. The line builders share small helpers that bound the SSID and print
 * addresses, while SignalBarFor sends its texts through FormatLanguageText. Nothing is kept
 * between calls, so SnrText has to be given the text currently shown.
 */
#include "lumio/status/LinkTexts.h"

#include <stdio.h>
#include <string.h>

#include "nivex/engine/status/HTTable.h"
#include "lumio/language/LanguageTable.h"

HtRateTexts DecodeHtRateWord(uint16_t word)
{
    HtRateTexts t;
    t.bandwidth = (word & 0x80u) ? "40" : "20";
    t.guard = (word & 0x100u) ? "short" : "long";
    // Either of the two STBC bits is enough for "used".
    t.stbc = (word & 0x600u) ? "used" : "none";
    t.mcs = std::to_string(RateWordMcs(word));
    return t;
}

bool IsLegacyRateWord(uint16_t word, int osCode, int wirelessMode)
{
    const unsigned phy = RateWordPhy(word);
    if (phy == RatePhy_Cck || phy == RatePhy_Ofdm)
        return true;
    return osCode >= VD_OS_VISTA && wirelessMode < VD_PHY_ABGN;
}

double LastTxRateMbps(uint16_t word, CHTTable& table)
{
    const unsigned mcs = RateWordMcs(word);
    switch (RateWordPhy(word)) {
    case RatePhy_Cck: {
        static const double cck[4] = {1.0, 2.0, 5.5, 11.0};
        if (mcs <= 3)
            return cck[mcs];
        // Codes 8 to 11 stand for the same four rates as 0 to 3, so 9 gives cck[1] = 2.0; codes 4
        // to 7 and those above 11 give 0.
        if (mcs >= 8 && mcs <= 11)
            return cck[mcs - 8];
        return 0.0;
    }
    case RatePhy_Ofdm: {
        static const double ofdm[8] = {6, 9, 12, 18, 24, 36, 48, 54};
        return mcs < 8 ? ofdm[mcs] : 0.0;
    }
    default: {
        double rate = 0.0;
        // Both HT modes come here. Bits 7 and 8 are passed as 0 or 1 for 40 MHz and short guard
        // interval, and a failed lookup reads as rate 0.
        if (!table.Lookup((word & 0x80u) ? 1 : 0, (word & 0x100u) ? 1 : 0, static_cast<int>(mcs), &rate))
            return 0.0;
        return rate;
    }
    }
}

namespace {

std::string SsidText(const NDIS_802_11_SSID& ssid)
{
    // The length comes from the record, so it is cut to the array first; the memchr below then
    // cannot scan beyond the SSID bytes.
    size_t n = ssid.SsidLength < sizeof ssid.Ssid ? ssid.SsidLength : sizeof ssid.Ssid;
    // The name ends at its first zero byte, as a C text would.
    const void* zero = memchr(ssid.Ssid, 0, n);
    if (zero)
        n = static_cast<size_t>(static_cast<const UCHAR*>(zero) - ssid.Ssid);
    return std::string(reinterpret_cast<const char*>(ssid.Ssid), n);
}

std::string BssidText(const uint8_t b[6])
{
    char text[24];
    snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

}  // namespace

std::string StatusLine(const NDIS_802_11_SSID& ssid, const uint8_t bssid[6], bool apAddressKnown)
{
    std::string name = SsidText(ssid);
    // An 11-byte "HomeNetwork" becomes "Hom.." with the address known and "HomeNetwor.." without
    // it; a name of exactly keep bytes stays whole.
    const size_t keep = apAddressKnown ? 3 : 10;
    if (name.size() > keep)
        name = name.substr(0, keep) + "..";
    std::string line = name + " <--> " + BssidText(bssid);
    if (apAddressKnown)
        line += ' ';
    return line;
}

std::string StatusTip(const NDIS_802_11_SSID& ssid, const uint8_t bssid[6])
{
    return SsidText(ssid) + " <--> " + BssidText(bssid);
}

std::string DottedQuad(const uint8_t b[4])
{
    char text[20];
    snprintf(text, sizeof text, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
    return text;
}

bool ApAddressKnown(const VdApIpInfo& info)
{
    return (info.Address[0] | info.Address[1] | info.Address[2] | info.Address[3]) != 0;
}

std::string ApAddressLine(const VdApIpInfo& info)
{
    if (!ApAddressKnown(info))
        return std::string();
    const void* zero = memchr(info.Reserved, 0, sizeof info.Reserved);
    const size_t n = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - info.Reserved)
                          : sizeof info.Reserved;
    std::string line = "[" + DottedQuad(info.Address) + "]";
    // An empty name leaves out the dash and parentheses altogether.
    if (n)
        line += " - (" + std::string(reinterpret_cast<const char*>(info.Reserved), n) + ")";
    return line;
}

const char* AuthModeText(uint32_t authMode)
{
    switch (authMode) {
    case 1: return "Shared";
    case 3: return "WPA";
    case 4: return "WPA-PSK";
    case 5: return "WPA-NONE";
    case 6: return "WPA2";
    case 7: return "WPA2-PSK";
    case 10: return "WAPI-PSK";
    case 11: return "WAPI-CertAuth";
    case 13: return "CCKM";
    // Every code without a case of its own, 0 included, reads as "Open".
    default: return "Open";
    }
}

std::string AuthenticationLine(uint32_t authMode, bool ccxInfoRead, uint32_t ccxWord)
{
    std::string line = AuthModeText(authMode);
    if (ccxInfoRead && (ccxWord & 2u))
        line += "+CCKM";
    return line;
}

std::string EncryptionLine(uint32_t encryptionStatus, int osCode, uint32_t ccxWord)
{
    std::string line;
    // Only plain TKIP and AES break out of the switch and reach the "(MFP)" test; the other codes
    // return finished text, so 10 and 11 cannot get the suffix twice.
    switch (encryptionStatus) {
    case 0: return "WEP";
    case 3: return "WEP Not Supported";
    case 4: case 5: line = "TKIP"; break;
    case 6: case 7: line = "AES"; break;
    case 9: return "SMS4";
    case 10: return "TKIP(MFP)";
    case 11: return "AES(MFP)";
    default: return "NONE";
    }
    if (osCode < VD_OS_VISTA && (ccxWord & 0x04000000u))
        line += "(MFP)";
    return line;
}

uint32_t ChannelToKHz(int channel)
{
    // Channel 6 gives 2407000 + 30000 = 2437000 kHz. Channel 14 lies off this 5 MHz spacing and
    // needs its own value.
    if (channel >= 1 && channel <= 13)
        return 2407000u + 5000u * static_cast<uint32_t>(channel);
    if (channel == 14)
        return 2484000u;
    if (channel >= 34 && channel <= 196)
        return 5000000u + 5000u * static_cast<uint32_t>(channel);
    return 0;
}

std::string ChannelLine(uint32_t dsConfigKHz, int channel)
{
    if (dsConfigKHz == 0 || channel <= 0)
        return std::string();
    // A channel that does not lead back to the frequency is a wrong
    // answer, not a channel to show; the frequency may be rounded to MHz.
    if (ChannelToKHz(channel) / 1000u != dsConfigKHz / 1000u)
        return std::string();
    char text[48];
    snprintf(text, sizeof text, "%d <--> %u MHz", channel, dsConfigKHz / 1000u);
    return text;
}

ExtraInfoAction ExtraInfoActionFor(uint32_t code)
{
    if (code < kExtraInfoCodes)
        return ExtraInfoAction::SetText;
    // Codes 11 to 14 leave the line as it stands; higher ones clear it.
    if (code <= 14)
        return ExtraInfoAction::Keep;
    return ExtraInfoAction::Empty;
}

int ExtraInfoSlot(uint32_t code)
{
    // Indexed by the code itself, so the order matters: kExtraInfoHwRadioOff (2) must stay the
    // third entry. A new code also needs kExtraInfoCodes raised, which moves the start of the Keep
    // range in ExtraInfoActionFor.
    static const int slots[kExtraInfoCodes] = {
        IDS_GENERAL_LINK_UP,  IDS_GENERAL_LINK_DOWN, IDS_HW_RADIO_OFF,      IDS_SW_RADIO_OFF,
        IDS_AUTH_FAIL,        IDS_AUTH_FAIL_KEYS,    IDS_ASSOC_FAIL,        IDS_EAP_MIC_FAILURE,
        IDS_EAP_4WAY_TIMEOUT, IDS_EAP_GROUP_KEY_TIMEOUT, IDS_EAP_SUCCESS,
    };
    return code < kExtraInfoCodes ? slots[code] : -1;
}

uint32_t BarColour(uint32_t percent)
{
    // Red is the low byte, so the steps run from red below 35 through yellow below 70 to green.
    if (percent < 35)
        return 0x0000FF;
    if (percent < 70)
        return 0x32E6FA;
    return 0x00FF00;
}

SignalBar SignalBarFor(int dbm, uint32_t percent, bool showDbm, const char* noValueText,
                       const char* dbmFormat, const char* percentFormat)
{
    SignalBar bar;
    // This comes before any use of percent, so a missing reading shows an empty bar even if
    // percent is not 0.
    if (dbm == -200) {
        bar.text = noValueText ? noValueText : "";
        bar.position = 0;
        bar.colour = BarColour(0);
        return bar;
    }
    if (percent > 100)
        percent = 100;
    bar.position = static_cast<int>(percent);
    bar.colour = BarColour(percent);
    if (showDbm)
        bar.text = FormatLanguageText(dbmFormat, std::to_string(dbm).c_str());
    else
        bar.text = FormatLanguageText(percentFormat, (std::to_string(percent) + "%").c_str());
    return bar;
}

std::string TxPowerSuffix(const char* label, uint32_t power)
{
    std::string value;
    if (power == 100)
        value = "100%";
    else if (power <= 6)
        value = "Lowest";
    else
        value = std::to_string(power) + "%";
    return " [" + std::string(label ? label : "") + ":" + value + "]";
}

std::string SnrText(uint32_t snr, bool legacy, const std::string& previous)
{
    // Tested before legacy, so 0 and 44 replace the previous text even at a legacy rate.
    if (snr == 0 || snr == 44)
        return "n/a";
    if (legacy)
        return previous;
    // The signed cast lets a negative value held in the unsigned word print as such: 0xFFFFFFFB
    // gives "-5".
    return std::to_string(static_cast<int32_t>(snr));
}

std::string FormatLanguageText(const char* pattern, const char* value)
{
    const std::string p = pattern ? pattern : "";
    const std::string v = value ? value : "";
    // Count the conversions first: one %s, %d or %u takes the value; a text
    // with any other conversion, or more than one, is shown as it is.
    size_t conversions = 0;
    bool usable = true;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%')
            continue;
        // "%%" is skipped as a pair; otherwise its second sign would be counted as a conversion.
        if (i + 1 < p.size() && p[i + 1] == '%') {
            ++i;
            continue;
        }
        ++conversions;
        // A lone "%" at the end, or a width as in "%5d", makes the pattern unusable.
        if (i + 1 >= p.size() || (p[i + 1] != 's' && p[i + 1] != 'd' && p[i + 1] != 'u'))
            usable = false;
    }
    if (!usable || conversions > 1)
        return p;
    std::string out;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '%' && i + 1 < p.size() && p[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (p[i] == '%') {
            // The value goes in as text whichever letter follows and is not scanned again, so the
            // percent sign in "80%" survives.
            out += v;
            ++i;
        } else {
            out += p[i];
        }
    }
    // A pattern without a conversion still shows the value: "Signal" and "80%" give "Signal 80%",
    // and an empty pattern gives "80%" alone.
    if (conversions == 0)
        out += out.empty() ? v : " " + v;
    return out;
}
