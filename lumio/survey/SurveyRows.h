// The site survey's rows and the decisions taken from a scan entry: its
// security class, the cipher texts handed to the editors, the list's
// icons and signal texts. Pure functions of the entry, its parsed
// information elements and the channel Nivex maps its frequency to.
#pragma once

#include <stdint.h>

#include <string>

#include "nivex/include/NivexTypes.h"

// The class of an entry's authentication suites, as the editors and the
// button rule take it.
enum VdAuthClass {
    AUTH_CLASS_OPEN = 0, // open or WEP
    AUTH_CLASS_WPA = 1,
    AUTH_CLASS_WPA_PSK = 2,
    AUTH_CLASS_WPA_NONE = 3,
    AUTH_CLASS_WPA2 = 4,     // WPA2, or WPA and WPA2
    AUTH_CLASS_WPA2_PSK = 5, // WPA2-PSK, ad hoc WPA2-PSK, or both PSK kinds
    AUTH_CLASS_WAPI_PSK = 6,
    AUTH_CLASS_WAPI_CERT = 7,
    AUTH_CLASS_CCKM = 8,
};

int GetAuthClass(uint32_t authBits);
// The class Connect and Add To Profile take: CCKM from Windows Vista on
// (winOs 10 or more) when the entry offers it, else GetAuthClass.
int ConnectAuthClass(const VdIeInfo& info, int winOs);

// The names of the cipher suites in the bits joined by '+' (WEP, TKIP, AES,
// then the SMS4 suite under the name given); empty with none of them.
std::string JoinCipherNames(uint32_t cipherBits, const char* sms4Name);
// The cipher text of a secured entry for the security editor: "NONE" with
// no suite, else its suites joined by '+' ("WEP", "TKIP", "AES", "SMS4").
std::string ConnectCipherText(uint32_t cipherBits);
// The cipher text for the profile editor: "TKIP" or "SMS4" when that is
// the only suite, otherwise "AES".
std::string EditorCipherText(uint32_t cipherBits);

// An entry's InfrastructureMode and NetworkTypeInUse as the numbers the
// driver gave (outside bytes: any value, not only the enumerations').
uint32_t EntryMode(const NDIS_WLAN_BSSID_EX& entry);
uint32_t EntryNetworkType(const NDIS_WLAN_BSSID_EX& entry);

// Whether an entry asks for security: privacy, or any suite.
bool EntryIsSecured(const NDIS_WLAN_BSSID_EX& entry, const VdIeInfo& info);

// The SSID as shown: at most 32 bytes, cut at its first zero byte.
std::string SsidText(const NDIS_802_11_SSID& ssid);

// The channel text: the channel printed when it maps back to a channel
// (channel > 0), else empty.
std::string ChannelText(int channel);

struct SurveyRow {
    uint32_t InfrastructureMode = 0;
    uint32_t NetworkTypeInUse = 0;
    int32_t Rssi = 0; // dBm, reduced modulo 101
    int Percent = 0;  // the signal as Nivex gave it when the row was built, 0 to 100
    std::string Ssid;
    std::string ChannelText;
    uint32_t Connected = 0;
    uint32_t Secured = 0;
    uint32_t HasWps = 0;
    uint32_t HasHt = 0;
    uint32_t OfdmBasicRates = 0;
    uint32_t WapiKind = 0; // 1 WAPI-PSK, 2 WAPI certificate
};

SurveyRow BuildSurveyRow(const NDIS_WLAN_BSSID_EX& entry, const VdIeInfo& info, int channel);

// The images of the survey strip.
enum SurveyImage {
    SIMG_ADHOC = 0,
    SIMG_AP = 1,
    SIMG_BAND_A = 2,
    SIMG_BAND_B = 3,
    SIMG_BAND_G = 4,
    SIMG_KEY = 5,
    SIMG_CONNECTED = 6,
    SIMG_GREY = 7,
    SIMG_WPS = 8,
    SIMG_BAND_N = 9,
    SIMG_PADLOCK = 10,
    SIMG_NONE = -1,
};

// The columns of the survey list.
enum SurveyColumn {
    SCOL_CONNECTED = 0,
    SCOL_SSID,
    SCOL_TYPE,
    SCOL_CHANNEL,
    SCOL_A,
    SCOL_B,
    SCOL_G,
    SCOL_N,
    SCOL_SECURITY,
    SCOL_SIGNAL_TEXT,
    SCOL_SIGNAL,
    SCOL_COUNT
};

// The image of one cell of a row, SIMG_NONE for none.
int SurveyCellImage(const SurveyRow& row, int column);
// Whether a column holds text (no image, nor an image's place before it).
bool SurveyTextColumn(int column);
// The text of one cell of a row: the SSID, the channel, the signal text
// (percent as Nivex gives it for the row's signal); empty elsewhere.
std::string SurveyCellText(const SurveyRow& row, int column, bool showDbm, int percent);

// The signal text: "%d dBm" with the value clamped to -100..0, or the
// percent Nivex gives for it.
std::string SignalText(int32_t rssi, bool showDbm, int percent);
// The signal bar's colour for a percent.
uint32_t SignalColour(int percent);
