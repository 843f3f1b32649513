// CDot11Util: conversions between the NDIS terms of the host and the driver
// path (authentication mode, encryption status, infrastructure mode) and the
// Native Wi-Fi enumerations (authentication and cipher algorithm, BSS type),
// and the test whether the EapHost methods for LEAP and EAP-FAST are there.
#pragma once

#include <stdint.h>

class CDot11Util {
public:
    static int ConvertDot112NdisAuthType(uint32_t authAlgorithm);
    static uint32_t ConvertNdis2Dot11AuthType(int authMode);
    static int ConvertDot112NdisEncryptType(uint32_t cipherAlgorithm);
    static uint32_t ConvertNdis2Dot11EncryptType(int encryptionStatus);
    static int ConvertDot112NdisNetworkType(uint32_t bssType);
    static uint32_t ConvertNdis2Dot11NetworkType(int infrastructureMode);

    // 1 when the method's key under EapHost\Methods\9 opens, else 0.
    static int IsEapHostLeapInstalled();
    static int IsEapHostFastInstalled();
    static int IsEapHostInstalled();
};

// The WAPI authentication algorithms of the vendor range.
constexpr uint32_t kDot11AuthWapiPsk = 0x80000102u;
constexpr uint32_t kDot11AuthWapiCert = 0x80000103u;
constexpr uint32_t kDot11AuthCckm = 0x80000001u;
inline bool IsWapiAlgorithm(uint32_t auth)
{
    return auth == kDot11AuthWapiPsk || auth == kDot11AuthWapiCert;
}
