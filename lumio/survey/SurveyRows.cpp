/*
 * Translates scan entries and their parsed security information into what the survey list shows.
 * BuildSurveyRow reduces an entry to a SurveyRow, and SurveyCellImage and SurveyCellText then
 * answer for one column of that row without going back to the entry. The security class and cipher
 * functions stand apart from the rows and work directly on the parsed bits.
 */
#include "lumio/survey/SurveyRows.h"

#include <stdio.h>
#include <string.h>

// Compares whole values, not single bits: only the listed combinations count, and a mixed WPA and
// WPA2 network gets the WPA2 class. Any other combination, no bits included, gives
// AUTH_CLASS_OPEN.
int GetAuthClass(uint32_t a)
{
    if (a == VD_IE_AUTH_WPA_NONE)
        return AUTH_CLASS_WPA_NONE;
    if (a == VD_IE_AUTH_WPA)
        return AUTH_CLASS_WPA;
    if (a == VD_IE_AUTH_WPA_PSK)
        return AUTH_CLASS_WPA_PSK;
    if (a == VD_IE_AUTH_WPA2 || a == (VD_IE_AUTH_WPA | VD_IE_AUTH_WPA2))
        return AUTH_CLASS_WPA2;
    if (a == VD_IE_AUTH_WPA2_PSK || a == VD_IE_AUTH_WPA2_PSK_ADHOC || a == (VD_IE_AUTH_WPA_PSK | VD_IE_AUTH_WPA2_PSK))
        return AUTH_CLASS_WPA2_PSK;
    if (a == VD_IE_AUTH_WAPI_PSK)
        return AUTH_CLASS_WAPI_PSK;
    if (a == VD_IE_AUTH_WAPI_CERT)
        return AUTH_CLASS_WAPI_CERT;
    return AUTH_CLASS_OPEN;
}

// From Vista on CCKM takes precedence over whatever the authentication bits say; before that the
// flag is ignored.
int ConnectAuthClass(const VdIeInfo& info, int winOs)
{
    return info.Cckm && winOs >= VD_OS_VISTA ? AUTH_CLASS_CCKM : GetAuthClass(info.AuthBits);
}

std::string JoinCipherNames(uint32_t c, const char* sms4Name)
{
    std::string text;
    if (c & VD_IE_CIPHER_WEP)
        text += "WEP+";
    if (c & VD_IE_CIPHER_TKIP)
        text += "TKIP+";
    if (c & VD_IE_CIPHER_AES)
        text += "AES+";
    if (c & VD_IE_CIPHER_SMS4)
        text += std::string(sms4Name) + "+";
    // Each name brings its own plus sign, so the last one is removed: TKIP and AES give
    // "TKIP+AES". The test protects pop_back, which is undefined on an empty string.
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string ConnectCipherText(uint32_t c)
{
    return c == 0 ? "NONE" : JoinCipherNames(c, "SMS4");
}

// Names a single cipher: TKIP or SMS4 only when it is the sole bit, so a mix of TKIP and AES, or
// no cipher at all, gives AES.
std::string EditorCipherText(uint32_t c)
{
    if (c == VD_IE_CIPHER_TKIP)
        return "TKIP";
    if (c == VD_IE_CIPHER_SMS4)
        return "SMS4";
    return "AES";
}

uint32_t EntryMode(const NDIS_WLAN_BSSID_EX& e)
{
    uint32_t v;
    // Copies the raw bytes so that a number outside the enumeration is carried along as it is.
    memcpy(&v, &e.InfrastructureMode, sizeof v);
    return v;
}

uint32_t EntryNetworkType(const NDIS_WLAN_BSSID_EX& e)
{
    uint32_t v;
    memcpy(&v, &e.NetworkTypeInUse, sizeof v);
    return v;
}

bool EntryIsSecured(const NDIS_WLAN_BSSID_EX& e, const VdIeInfo& info)
{
    return e.Privacy != 0 || info.AuthBits != 0 || info.CipherBits != 0;
}

std::string SsidText(const NDIS_802_11_SSID& ssid)
{
    const size_t max = ssid.SsidLength > 32 ? 32 : ssid.SsidLength;
    // The text ends at the first zero byte or after 32 bytes, whichever comes first; an SSID made
    // of zero bytes therefore gives an empty text.
    const void* zero = memchr(ssid.Ssid, 0, max);
    const size_t n = zero ? static_cast<size_t>(static_cast<const UCHAR*>(zero) - ssid.Ssid) : max;
    return std::string(reinterpret_cast<const char*>(ssid.Ssid), n);
}

std::string ChannelText(int channel)
{
    if (channel <= 0)
        return std::string();
    char text[16];
    snprintf(text, sizeof text, "%d", channel);
    return text;
}

namespace {

// An OFDM rate marked basic: 6 Mbit/s (0x8C), 9 (0x92), or 12 and up; basic
// 11 Mbit/s (0x96) is a DSSS rate.
bool HasOfdmBasicRate(const NDIS_WLAN_BSSID_EX& e)
{
    // The top bit marks a basic rate and the rest counts units of 500 kbit/s: 0x8C is 0x80 plus
    // 12, or 6 Mbit/s.
    for (UCHAR rate : e.SupportedRates)
        if (rate == 0x8C || rate == 0x92 || rate >= 0x98)
            return true;
    return false;
}

} // namespace

SurveyRow BuildSurveyRow(const NDIS_WLAN_BSSID_EX& e, const VdIeInfo& info, int channel)
{
    SurveyRow row;
    row.InfrastructureMode = EntryMode(e);
    row.NetworkTypeInUse = EntryNetworkType(e);
    // The remainder keeps the sign, so -60 stays -60 and the result lies within -100..100.
    row.Rssi = static_cast<int32_t>(e.Rssi) % 101;
    row.Ssid = SsidText(e.Ssid);
    row.ChannelText = ChannelText(channel);
    row.Secured = EntryIsSecured(e, info) ? 1 : 0;
    row.HasWps = info.HasWps ? 1 : 0;
    row.HasHt = info.HasHtInfo ? 1 : 0;
    // Set only for the 2.4 GHz OFDM type; SurveyCellImage uses it to withhold the B image.
    row.OfdmBasicRates = row.NetworkTypeInUse == Ndis802_11OFDM24 && HasOfdmBasicRate(e) ? 1 : 0;
    // The pre-shared key bit is tested first and wins when both WAPI bits are set.
    row.WapiKind = (info.AuthBits & VD_IE_AUTH_WAPI_PSK) ? 1 : (info.AuthBits & VD_IE_AUTH_WAPI_CERT) ? 2 : 0;
    return row;
}

int SurveyCellImage(const SurveyRow& r, int column)
{
    switch (column) {
    case SCOL_CONNECTED: return r.Connected ? SIMG_CONNECTED : SIMG_NONE;
    case SCOL_TYPE: return r.InfrastructureMode == 1 ? SIMG_AP : r.InfrastructureMode == 0 ? SIMG_ADHOC : SIMG_NONE;
    case SCOL_A: return r.NetworkTypeInUse == Ndis802_11OFDM5 ? SIMG_BAND_A : SIMG_NONE;
    // A 2.4 GHz OFDM network without basic OFDM rates shows both the B and the G image; with such
    // a rate it shows G alone.
    case SCOL_B:
        return r.OfdmBasicRates == 0 && (r.NetworkTypeInUse == Ndis802_11FH || r.NetworkTypeInUse == Ndis802_11DS ||
                                         r.NetworkTypeInUse == Ndis802_11OFDM24)
                   ? SIMG_BAND_B
                   : SIMG_NONE;
    case SCOL_G: return r.NetworkTypeInUse == Ndis802_11OFDM24 ? SIMG_BAND_G : SIMG_NONE;
    case SCOL_N: return r.HasHt ? SIMG_BAND_N : SIMG_NONE;
    case SCOL_SECURITY:
        // One image has to stand for several properties, so the order is the priority: WAPI, then
        // WPS, then plain security.
        return r.WapiKind ? SIMG_PADLOCK : r.HasWps ? SIMG_WPS : r.Secured ? SIMG_KEY : SIMG_NONE;
    default: return SIMG_NONE;
    }
}

bool SurveyTextColumn(int column)
{
    return column == SCOL_SSID || column == SCOL_CHANNEL || column == SCOL_SIGNAL_TEXT;
}

std::string SurveyCellText(const SurveyRow& row, int column, bool showDbm, int percent)
{
    switch (column) {
    case SCOL_SSID: return row.Ssid;
    case SCOL_CHANNEL: return row.ChannelText;
    case SCOL_SIGNAL_TEXT: return SignalText(row.Rssi, showDbm, percent);
    default: return std::string();
    }
}

std::string SignalText(int32_t rssi, bool showDbm, int percent)
{
    char text[24];
    if (showDbm) {
        // Limits the value to -100..0 before printing: -120 shows as "-100 dBm" and 5 as "0 dBm".
        // The percentage below is printed as given.
        const int32_t dbm = rssi < -100 ? -100 : rssi > 0 ? 0 : rssi;
        snprintf(text, sizeof text, "%d dBm", static_cast<int>(dbm));
    } else {
        snprintf(text, sizeof text, "%d%%", percent);
    }
    return text;
}

uint32_t SignalColour(int p)
{
    // Red sits in the lowest byte, as in a Windows COLORREF: 20, 120, 200 becomes 0x00C87814.
    auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); };
    // The limits are exclusive, so 75 falls into the second band and 25 into the last.
    if (p > 75)
        return rgb(20, 120, 200);
    if (p > 50)
        return rgb(100, 240, 70);
    if (p > 25)
        return rgb(250, 230, 50);
    return rgb(240, 40, 40);
}
