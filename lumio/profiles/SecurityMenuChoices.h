// The items of the editors' menus (network type, authentication,
// encryption) and of the WPS credential panel's selectors, by their place in
// the menu: the one list of these numbers. A profile stores NDIS's modes
// instead (VdAuthMode, VdCipherMode in ProfileValues.h; SecurityChoices.h
// converts between the two), a WPS credential its own bits (VdWpsAuthType,
// VdWpsEncrType in NivexTypes.h).
#pragma once

// The system tab's network-type menu.
enum NetworkTypeChoice : int {
    NETWORK_CHOICE_ADHOC = 0,
    NETWORK_CHOICE_INFRASTRUCTURE = 1,
};

enum AuthChoice : int {
    AUTH_CHOICE_OPEN = 0,
    AUTH_CHOICE_SHARED = 1,
    // 2 is never offered.
    AUTH_CHOICE_WPA = 3,
    AUTH_CHOICE_WPA_PSK = 4,
    AUTH_CHOICE_WPA2 = 5,
    AUTH_CHOICE_WPA2_PSK = 6,
    AUTH_CHOICE_WPA_NONE = 7,   // ad hoc WPA
    AUTH_CHOICE_WAPI_PSK = 8,
    AUTH_CHOICE_WAPI_CERT = 9,
    AUTH_CHOICE_CCKM = 10,
    AUTH_CHOICE_CCX = 11,       // only a stored profile brings it
};

// The choices that authenticate through 802.1X on an infrastructure network.
constexpr bool AuthChoiceIsEnterprise(int choice)
{
    return choice == AUTH_CHOICE_WPA || choice == AUTH_CHOICE_WPA2 || choice == AUTH_CHOICE_CCKM;
}

enum EncryptionChoice : int {
    ENCRYPTION_CHOICE_NONE = 0,
    ENCRYPTION_CHOICE_WEP = 1,
    ENCRYPTION_CHOICE_TKIP = 2,
    ENCRYPTION_CHOICE_AES = 3,
    ENCRYPTION_CHOICE_SMS4 = 4,
    ENCRYPTION_CHOICE_TKIP_MFP = 5, // with management-frame protection
    ENCRYPTION_CHOICE_AES_MFP = 6,
};

// The WPS credential panel's selectors. Its encryption selector holds two
// items whose meaning follows the authentication: none and WEP for an open
// network, TKIP and AES for the WPA family.
enum WpsAuthItem : int {
    WPS_AUTH_ITEM_OPEN = 0,
    WPS_AUTH_ITEM_WPA_PSK = 1,
    WPS_AUTH_ITEM_WPA2_PSK = 2,
};
enum WpsEncryptionItem : int {
    WPS_ENCRYPTION_ITEM_NONE = 0,  // open network
    WPS_ENCRYPTION_ITEM_WEP = 1,
    WPS_ENCRYPTION_ITEM_TKIP = 0,  // WPA family
    WPS_ENCRYPTION_ITEM_AES = 1,
};
// The WEP key-length selector: 5 or 13 characters, 10 or 26 hexadecimal digits.
enum WpsKeyLengthChoice : int {
    WPS_KEY_LENGTH_ITEM_5 = 0,
    WPS_KEY_LENGTH_ITEM_10 = 1,
    WPS_KEY_LENGTH_ITEM_13 = 2,
    WPS_KEY_LENGTH_ITEM_26 = 3,
    WPS_KEY_LENGTH_ITEM_COUNT = 4,
};
