// The WPS credential panel's rules: the selectors a received credential
// sets, the check of the typed key by the key edit's limit, and the writer
// that puts the edited choices back into the credential.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "platform/mfc/afxstr.h"

// The key-length items ("5", "10", "13", "26"): limit and hexadecimal flag.
struct WpsKeyLengthItem {
    int limit;
    bool hex;
};
extern const WpsKeyLengthItem kWpsKeyLengthItems[WPS_KEY_LENGTH_ITEM_COUNT];  // by WpsKeyLengthChoice
// The encryption items by family.
extern const char* const kWpsEncryptionItems[2][2];  // [wpaFamily][item]

struct WpsPanelSelectors {
    // The types can be shown by the selectors (open, WPA-PSK, WPA2-PSK,
    // WPA-PSK+WPA2-PSK; none, WEP, TKIP, AES, TKIP+AES); when not, the
    // panel shows them as text and writes nothing back but SSID and key.
    bool showable = false;
    int authItem = WPS_AUTH_ITEM_OPEN;  // WpsAuthItem
    bool wpaFamily = false;  // the encryption items are "TKIP", "AES"
    int encryptionItem = WPS_ENCRYPTION_ITEM_NONE;  // WpsEncryptionItem
    int keyLengthItem = WPS_KEY_LENGTH_ITEM_5;      // WEP only (WpsKeyLengthChoice)
    int keyIndexItem = 0;    // WEP only, 0-3
    bool wepSelectors = false;
    int keyLimit = 64;
    bool keyHex = false;
    bool keyReadOnly = false;
};

WpsPanelSelectors WpsPanelSelectorsOf(const VdWpsCredential& credential);

// The detail texts of a credential's types: "OPEN", "WPA-PSK", "SHARED",
// "WPA", "WPA2", "WPA2-PSK", "WPA-PSK;WPA2-PSK"; "NONE", "WEP", "TKIP",
// "AES", "TKIP;AES"; empty for any other value.
const char* WpsAuthText(uint32_t authType);
const char* WpsEncryptionText(uint32_t encryType);
// The two forms of a WEP key: 5 or 13 characters give their lower-case
// hexadecimal digits; 10 or 26 hexadecimal digits give the bytes they
// stand for (an unprintable byte keeps the key in its hexadecimal form
// only). Other keys leave both empty.
void WpsWepKeyForms(const CString& key, CString* hex, CString* text);

// The tip text (a LangSlot) for a typed key that does not fit the key
// edit's limit, 0 when it fits: 5, 13 characters; 10, 26 hexadecimal
// digits; 64: a WPA key of 8 to 63 characters or 64 hexadecimal digits.
int WpsPanelKeyError(int keyLimit, const CString& key);

// What the WPS page shows of its received credentials, which the credential
// panel opens with: the detail texts, the list, the selected row (-1: none)
// and the selected credential's key length, index and two WEP forms.
struct WpsCredentialShown {
    CString ssid;
    CString bssid;
    CString auth;
    CString encryption;
    VdWpsProfileList list = {};
    int row = -1;
    int keyLength = 0;
    int keyIndex = 0;
    CString keyHex;
    CString keyText;
};

// What the user chose on the panel.
struct WpsPanelChoice {
    CString ssid;
    CString key;
    int authItem = WPS_AUTH_ITEM_OPEN;
    int encryptionItem = WPS_ENCRYPTION_ITEM_NONE;
    int keyLengthItem = WPS_KEY_LENGTH_ITEM_5;
    int keyIndexItem = 0;
    bool typeChanged = false;  // a security selector was changed
};

enum class WpsPanelWrite {
    Ok,
    EmptySsid,
};

// Writes the choice into the credential. The types stay as received unless
// a selector was changed; the SSID (at most 32 bytes) and the key (at most
// 64) are always written. An empty SSID writes nothing.
WpsPanelWrite WriteWpsPanelChoice(const WpsPanelChoice& choice, VdWpsCredential* credential);
