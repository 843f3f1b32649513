// The link status panel's decisions as plain functions: the transmit-rate
// word, the status and access-point lines, the authentication and
// encryption names, the extra-information codes, the bars' colours and
// texts, transmit power and SNR. No window or driver calls here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "nivex/include/NivexTypes.h"

class CHTTable;

// The 16-bit rate word: bits 0-6 MCS, bit 7 40 MHz, bit 8 short guard
// interval, bits 9-10 STBC, bits 14-15 PHY mode.
enum RatePhy : unsigned { RatePhy_Cck = 0, RatePhy_Ofdm = 1, RatePhy_HtMixed = 2, RatePhy_HtGreenfield = 3 };
inline unsigned RateWordPhy(uint16_t word) { return (word >> 14) & 3u; }
inline unsigned RateWordMcs(uint16_t word) { return word & 0x7Fu; }

// The HT values the panel shows for a rate word.
struct HtRateTexts {
    std::string bandwidth;  // "40" or "20"
    std::string guard;      // "short" or "long"
    std::string stbc;       // "used" or "none"
    std::string mcs;        // decimal MCS index
};
HtRateTexts DecodeHtRateWord(uint16_t word);

// A rate word is legacy for CCK and OFDM; an HT word counts as legacy only
// from Vista on when the adapter's wireless mode has no 802.11n
// (wirelessMode below VD_PHY_ABGN).
bool IsLegacyRateWord(uint16_t word, int osCode, int wirelessMode);

// Mbit/s of the driver's last transmit rate word; 0 for a code the PHY
// mode does not have.
double LastTxRateMbps(uint16_t word, CHTTable& table);

// The SSID as the status line shows it: at most 32 bytes of the record,
// cut to 3 characters plus ".." when the access point's address is known,
// else to 10 plus "..".
std::string StatusLine(const NDIS_802_11_SSID& ssid, const uint8_t bssid[6], bool apAddressKnown);
// The status value's tool tip: the whole SSID (at most 32 bytes) and BSSID.
std::string StatusTip(const NDIS_802_11_SSID& ssid, const uint8_t bssid[6]);
// "[a.b.c.d]" or "[a.b.c.d] - (name)" with the name read within its
// 16 bytes; empty for 0.0.0.0.
std::string ApAddressLine(const VdApIpInfo& info);
bool ApAddressKnown(const VdApIpInfo& info);

std::string DottedQuad(const uint8_t bytes[4]);

const char* AuthModeText(uint32_t authMode);
// "+CCKM" follows when the CCX word (before Vista) has bit 1 set.
std::string AuthenticationLine(uint32_t authMode, bool ccxInfoRead, uint32_t ccxWord);
// "(MFP)" follows TKIP and AES before Vista when bit 26 of the CCX word is set.
std::string EncryptionLine(uint32_t encryptionStatus, int osCode, uint32_t ccxWord);

// The channel line: "channel <--> MHz"; empty when the frequency is 0, the
// channel is unknown or does not map back to that frequency.
std::string ChannelLine(uint32_t dsConfigKHz, int channel);
// The frequency of a 2.4 or 5 GHz channel in kHz, 0 for none.
uint32_t ChannelToKHz(int channel);

// What the extra-information code does to its line.
enum class ExtraInfoAction { SetText, Keep, Empty };
ExtraInfoAction ExtraInfoActionFor(uint32_t code);
constexpr uint32_t kExtraInfoCodes = 11;
constexpr uint32_t kExtraInfoHwRadioOff = 2;
// The extra information's language slot for codes 0..10.
int ExtraInfoSlot(uint32_t code);

// The gradient colour of a quality or signal bar (COLORREF order 0x00BBGGRR).
uint32_t BarColour(uint32_t percent);
constexpr uint32_t kBarGradientMiddle = 0xF0CAA6;

// One signal bar: its text and position. dBm -200 is "no value".
struct SignalBar {
    std::string text;
    int position;
    uint32_t colour;
};
SignalBar SignalBarFor(int dbm, uint32_t percent, bool showDbm, const char* noValueText,
                       const char* dbmFormat, const char* percentFormat);

// " [label:power]": "100%" for 100, "Lowest" for 6 or less, else "n%".
std::string TxPowerSuffix(const char* label, uint32_t power);
// An SNR value's text: "n/a" for 0 and 44, the number unless the rate is
// legacy, in which case the previous text stays.
std::string SnrText(uint32_t snr, bool legacy, const std::string& previous);

// Formats a language text with one %s, %d or %u, safe for any text: a text
// with any other or more than one conversion is shown as it is.
std::string FormatLanguageText(const char* pattern, const char* value);
