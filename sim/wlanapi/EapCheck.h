// How the simulated service authenticates an 802.1X profile: against a
// network that asks for PEAP with MS-CHAP v2, the profile's EAP
// configuration must name that method, and the EAP user credentials handed
// over for the profile must carry the network's user name and password;
// against one that asks for EAP-TLS, the configuration must name EAP-TLS
// and the credentials must name the client certificate the server expects,
// by its SHA-1 thumbprint.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "SimWlanControl.h"

// The EAP method a WLAN profile document configures (its EapHostConfig's
// method type and the inner method of PEAP); false when it names none.
bool EapMethodOfProfile(const std::wstring& profileXml, DWORD* outer, DWORD* inner);

// The PEAP user name and password of an EapHost user-credential document;
// false when it is not one for PEAP with MS-CHAP v2.
bool PeapMschapV2Credentials(const std::wstring& userData, std::string* username, std::string* password);

// The bytes of a certificate thumbprint written as hexadecimal digits, in
// either case, pairs optionally separated by blanks; false for anything
// else, an odd digit or more than 64 bytes.
bool ParseThumbprint(const std::wstring& text, std::vector<uint8_t>* bytes);

// The client certificate an EAP-TLS user-credential document names (its
// UserCert, as a thumbprint); false when it is not one for EAP-TLS or names
// no well-formed thumbprint.
bool EapTlsUserCertificate(const std::wstring& userData, std::vector<uint8_t>* thumbprint);

// 0 when the profile and the credentials open the network (KeyKind
// kSimKeyPeapMschapV2: Key holds the user name, a NUL and the password),
// else the reason code of the refusal.
DWORD AdmitsPeapMschapV2(const std::wstring& profileXml, const std::wstring& userData, const SimWlanNetwork& network);

// The same for a network of KeyKind kSimKeyEapTls (Key holds the expected
// thumbprint): a profile for another method is not compatible; missing
// credentials or another certificate fail the security check.
DWORD AdmitsEapTls(const std::wstring& profileXml, const std::wstring& userData, const SimWlanNetwork& network);
