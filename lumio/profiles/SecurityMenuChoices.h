// The items of the editors' authentication and encryption menus, by their
// place in the menu: the one list of these numbers. A profile stores NDIS's
// modes instead (VdAuthMode, VdCipherMode in ProfileValues.h);
// SecurityChoices.h converts between the two.
#pragma once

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
