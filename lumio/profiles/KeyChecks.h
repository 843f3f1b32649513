// The check of the typed keys against the chosen authentication and
// encryption, run when an editor's OK is pressed: the first key that does
// not fit names its field and the text of the tip shown beside it.
#pragma once

#include "platform/mfc/afxstr.h"

enum class KeyField {
    None,
    WepKey1,  // WepKey1 + i is key i + 1
    WepKey2,
    WepKey3,
    WepKey4,
    Psk,
};

struct KeyEntries {
    int authChoice = 0;         // the authentication menu (0 Open, 1 Shared, 4 WPA-PSK, 6 WPA2-PSK, 7 WPA-None, 8 WAPI-PSK)
    int encryptionChoice = 0;   // the encryption menu (1 WEP)
    bool use8021X = false;
    bool eapMd5 = false;        // the 802.1X method is MD5-Challenge, which keeps the WEP keys typed
    int defaultKey = 0;         // 0..3
    int keyFormat[4] = {};      // 0 hexadecimal, 1 ASCII
    CString keys[4];
    CString psk;
    int pskFormat = 0;          // WAPI-PSK: 0 hexadecimal, 1 ASCII
};

struct KeyCheck {
    bool ok = true;
    KeyField field = KeyField::None;
    int textKey = 0;            // LangSlot of the tip text (when not ok)
};

// A WPA pre-shared key: 8 to 63 characters of any kind, or 64 hexadecimal digits.
bool IsValidWpaPsk(const CString& psk);
// A WEP key in its format: 10 or 26 hexadecimal digits, or 5 or 13 characters.
bool IsValidWepKey(const CString& key, int format);

KeyCheck CheckKeys(const KeyEntries& entries);

// The keys the check reads for these choices. Only those go into a stored
// profile: a key typed for another choice was never checked, so it is not kept.
struct KeysInUse {
    bool wep = false;
    bool psk = false;
};
KeysInUse KeysCheckedFor(const KeyEntries& entries);
