// How the simulated service authenticates an 802.1X profile against a
// network that asks for PEAP with MS-CHAP v2: the profile's EAP
// configuration must name that method, and the EAP user credentials handed
// over for the profile must carry the network's user name and password.
#pragma once

#include <windows.h>

#include <string>

#include "SimWlanControl.h"

// The EAP method a WLAN profile document configures (its EapHostConfig's
// method type and the inner method of PEAP); false when it names none.
bool EapMethodOfProfile(const std::wstring& profileXml, DWORD* outer, DWORD* inner);

// The PEAP user name and password of an EapHost user-credential document;
// false when it is not one for PEAP with MS-CHAP v2.
bool PeapMschapV2Credentials(const std::wstring& userData, std::string* username, std::string* password);

// 0 when the profile and the credentials open the network (KeyKind
// kSimKeyPeapMschapV2: Key holds the user name, a NUL and the password),
// else the reason code of the refusal.
DWORD AdmitsPeapMschapV2(const std::wstring& profileXml, const std::wstring& userData, const SimWlanNetwork& network);
