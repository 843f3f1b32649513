// A WLAN profile document as the simulated service reads it: parsed with
// MSXML and checked the way the service checks a profile before it stores it.
#pragma once

#include <windows.h>

#include <string>

#include "WlanApiTypes.h"

struct ProfileDocument {
    std::wstring name;
    wlan::DOT11_SSID ssid{};
    DWORD bssType = wlan::kBssInfrastructure;
    DWORD authAlgorithm = wlan::kAuthOpen;
    DWORD cipherAlgorithm = wlan::kCipherNone;
    bool oneX = false;
    bool hasKey = false;
    bool passPhrase = false;  // keyType passPhrase, else networkKey
    std::string keyMaterial;  // as written (the simulated service stores it unprotected)
    ULONG keyIndex = 0;
    // connectionMode auto (the default of an ESS profile): the service
    // connects with it by itself while its network is in range.
    bool autoConnect = false;
};

// Parses and checks a profile document. False with the service's reason
// code for a document that is not XML, is not a WLAN profile, or lacks or
// garbles a required element.
bool ParseProfileDocument(const wchar_t* xml, ProfileDocument* out, DWORD* reason);

// The key bytes a profile's WEP key material stands for (5 or 13 characters
// as text, 10 or 26 hexadecimal digits); empty when it is neither.
std::string WepKeyBytes(const std::string& material);
