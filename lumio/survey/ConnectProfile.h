// The profile the site survey connects with, built from the chosen scan
// entry, its security class, the connection choices the security editor
// gave and the page's 802.1X draft.
#pragma once

#include "platform/mfc/afxstr.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/profiles/ProfileDraft.h"

struct ConnectChoices {
    int auth = 0;        // AuthChoice (SecurityMenuChoices.h), up to AUTH_CHOICE_CCKM
    int encryption = 0;  // EncryptionChoice, up to ENCRYPTION_CHOICE_SMS4
    int defaultKey = 1;  // 1..4
    int keyType[4] = {}; // 0 hexadecimal, 1 ASCII
    char keyText[4][64] = {}; // the four WEP key texts
    CString psk;
    int wapiKeyType = 0;
    int use8021X = 0;
    CString wapiUserCert;
    CString wapiAsCert;
};

// The security editor's answer to the site survey: its choices, and which
// of the WEP keys (texts and formats), the pre-shared key (with its format)
// and the 802.1X draft replace what the survey holds; the others stay.
struct ConnectChoicesUpdate {
    ConnectChoices choices;
    bool wepKeys = false;
    bool psk = false;
    bool draft = false;
};

// Takes an update into the survey's choices, and the editor's draft into
// the survey's when the update says so (the survey's PAC list stays).
void TakeConnectChoices(ConnectChoices& choices, ProfileDraft& draft, const ConnectChoicesUpdate& update,
                        const ProfileDraft& editorDraft);
// The reset choices, the keys wiped.
void ResetConnectChoices(ConnectChoices& choices);
// Wipes the keys (the WEP key texts and the pre-shared key).
void WipeConnectKeys(ConnectChoices& choices);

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
