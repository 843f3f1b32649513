// The values of a station profile's fields (VdProfile in NivexTypes.h):
// the one list that the engines and the clients share.
#pragma once

#include <stdint.h>

// The values of a profile's NetworkType, AuthMode, CipherMode and IDMode.
// AuthMode and CipherMode are NDIS's authentication modes and encryption
// states, with this system's own values beyond them.
enum VdNetworkType : uint32_t {
    VD_NETWORK_ADHOC = 0,
    VD_NETWORK_INFRASTRUCTURE = 1,
};
enum VdAuthMode : uint32_t {
    VD_AUTH_OPEN = 0,
    VD_AUTH_SHARED = 1,
    VD_AUTH_AUTO_SWITCH = 2,
    VD_AUTH_WPA = 3,
    VD_AUTH_WPA_PSK = 4,
    VD_AUTH_WPA_NONE = 5,         // ad hoc WPA
    VD_AUTH_WPA2 = 6,
    VD_AUTH_WPA2_PSK = 7,
    VD_AUTH_WAPI_PSK = 10,
    VD_AUTH_WAPI_CERT = 11,
    VD_AUTH_CCKM = 13,
    VD_AUTH_CCX = 14,
};
enum VdCipherMode : uint32_t {
    VD_CIPHER_WEP = 0,
    VD_CIPHER_NONE = 1,
    VD_CIPHER_TKIP = 4,
    VD_CIPHER_AES = 6,
    VD_CIPHER_SMS4 = 9,           // WAPI
    VD_CIPHER_TKIP_MFP = 10,      // with management-frame protection
    VD_CIPHER_AES_MFP = 11,
};
enum VdIdMode : uint32_t {
    VD_ID_USER = 0,               // the profile's own identity
    VD_ID_MACHINE = 1,            // the machine's identity
};

// A profile's 802.1X method (AuthenProtocol) and the source of its password
// (PasswordMode). A profile names its inner method (TunnelProtocol,
// ProvisioningTunnel, TtlsTunnelProtocol) by its EAP type code
// (VdTunnelProtocol).
enum VdEapMethod : uint32_t {
    VD_EAP_PEAP = 0,
    VD_EAP_TLS = 1,               // TLS or smart card
    VD_EAP_TTLS = 2,
    VD_EAP_FAST = 3,
    VD_EAP_MD5 = 4,
    VD_EAP_LEAP = 5,
    VD_EAP_SIM = 6,
};
// The inner methods' EAP type codes: PEAP's and EAP-FAST's provisioning
// tunnel take MS-CHAP v2, TLS or GTC; TTLS takes CHAP, MS-CHAP, MS-CHAP v2,
// PAP or EAP-MD5 (its non-EAP methods by the 7x codes).
enum VdTunnelProtocol : uint32_t {
    VD_TUNNEL_MD5 = 4,
    VD_TUNNEL_GTC = 6,
    VD_TUNNEL_TLS = 13,
    VD_TUNNEL_MSCHAPV2 = 26,
    VD_TUNNEL_TTLS_MSCHAP = 71,
    VD_TUNNEL_TTLS_CHAP = 72,
    VD_TUNNEL_TTLS_PAP = 73,
};
enum VdPasswordMode : uint32_t {
    VD_PASSWORD_TOKEN = 0,        // a one-time password from a token
    VD_PASSWORD_PROFILE = 1,      // the password stored in the profile
    VD_PASSWORD_LOGON = 2,        // the Windows logon
    VD_PASSWORD_PROMPT = 3,       // asked of the user
};
