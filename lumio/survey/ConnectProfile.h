// The profile the site survey connects with, built from the chosen scan
// entry, its security class, the connection choices the security editor
// gave and the page's 802.1X draft.
#pragma once

#include "afxstr.h"
#include "NivexTypes.h"
#include "ProfileDraft.h"

struct ConnectChoices {
    int auth = 0;        // authentication menu: 0 Open, 1 Shared, 3 WPA, 4 WPA-PSK, 5 WPA2, 6 WPA2-PSK,
                         // 7 WPA-None, 8 WAPI-PSK, 9 WAPI certificate, 10 CCKM
    int encryption = 0;  // 0 None, 1 WEP, 2 TKIP, 3 AES, 4 SMS4
    int defaultKey = 1;  // 1..4
    int keyType[4] = {};
    const char (*keyText)[64] = nullptr; // four 64-byte WEP key texts
    CString psk;
    int wapiKeyType = 0;
    int use8021X = 0;
    CString wapiUserCert;
    CString wapiAsCert;
};

struct ConnectTarget {
    const NDIS_WLAN_BSSID_EX* entry = nullptr; // its fixed part is read
    int authClass = 0;
    int wpaCapable = 0;
    int hiddenSsid = 0;         // the SSID below was typed for a hidden network
    NDIS_802_11_SSID typedSsid = {};
    uint32_t psMode = 0;        // NIVR_ReadPSMode
};

// Fills `p` (zeroed first). False, with `p` zeroed, when a text does not
// fit its field: nothing is cut.
bool BuildConnectProfile(VdProfile& p, const ConnectTarget& target, const ConnectChoices& choices,
                         const ProfileDraft& draft);

// Whether the profile's EAP-FAST configuration comes from EapHost first
// (Windows Vista on).
bool NeedsEapHostConfig(const VdProfile& p, int winOs);
