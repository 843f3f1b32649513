/*
 * Translates values through small constant tables searched from the top, with a fixed fallback for
 * anything unlisted, and checks the registry for two EAP methods. The tables for the two
 * directions are not mirror images, so a value sent there and back may change.
 */
#include "Dot11Util.h"

#include <windows.h>

namespace {

struct Pair {
    uint32_t from;
    uint32_t to;
};

// The first match wins; otherwise is returned for an unlisted value, so callers cannot tell it
// from a real match.
template <size_t N>
uint32_t Lookup(const Pair (&table)[N], uint32_t value, uint32_t otherwise)
{
    for (const Pair& p : table)
        if (p.from == value)
            return p.to;
    return otherwise;
}

const Pair kAuthToNdis[] = {
    {1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7},
    {kDot11AuthCckm, 13}, {kDot11AuthWapiPsk, 10}, {kDot11AuthWapiCert, 11},
};
// Modes 0 and 2 both become 1, which converts back to 0, so 2 does not survive a round trip.
const Pair kNdisToAuth[] = {
    {0, 1}, {1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7},
    {10, kDot11AuthWapiPsk}, {11, kDot11AuthWapiCert}, {13, kDot11AuthCckm},
};
// Every WEP cipher (WEP-40, WEP-104 and WEP of any length) is "WEP enabled":
// a WEP link never shows as unencrypted.
const Pair kCipherToNdis[] = {
    {0, 1}, {1, 0}, {2, 4}, {4, 6}, {5, 0}, {0x101, 0},
    {0x80000001u, 11}, {0x80000002u, 10}, {0x80000003u, 9},
};
// 0 becomes the WEP cipher of any length: cipher 1 turns into 0 and returns as 0x101.
const Pair kNdisToCipher[] = {
    {0, 0x101}, {1, 0}, {4, 2}, {6, 4}, {9, 0x80000003u}, {10, 0x80000002u}, {11, 0x80000001u},
};

int MethodKeyOpens(const char* path)
{
    HKEY key = nullptr;
    // KEY_WOW64_64KEY makes a 32-bit process look in the 64-bit registry too. Any failure, not
    // just a missing key, counts as absent.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return 0;
    RegCloseKey(key);
    return 1;
}

}  // namespace

int CDot11Util::ConvertDot112NdisAuthType(uint32_t v) { return static_cast<int>(Lookup(kAuthToNdis, v, 0)); }
uint32_t CDot11Util::ConvertNdis2Dot11AuthType(int v) { return Lookup(kNdisToAuth, static_cast<uint32_t>(v), 1); }
// An unlisted cipher gives 1, the same as cipher 0, no encryption.
int CDot11Util::ConvertDot112NdisEncryptType(uint32_t v) { return static_cast<int>(Lookup(kCipherToNdis, v, 1)); }
uint32_t CDot11Util::ConvertNdis2Dot11EncryptType(int v) { return Lookup(kNdisToCipher, static_cast<uint32_t>(v), 0); }
// Only 2, the independent BSS type, maps to 0; everything else counts as infrastructure.
int CDot11Util::ConvertDot112NdisNetworkType(uint32_t v) { return v == 2 ? 0 : 1; }
uint32_t CDot11Util::ConvertNdis2Dot11NetworkType(int v) { return v == 0 ? 2 : 1; }

int CDot11Util::IsEapHostLeapInstalled()
{
    return MethodKeyOpens("SYSTEM\\CurrentControlSet\\Services\\EapHost\\Methods\\9\\17");
}

int CDot11Util::IsEapHostFastInstalled()
{
    return MethodKeyOpens("SYSTEM\\CurrentControlSet\\Services\\EapHost\\Methods\\9\\43");
}

int CDot11Util::IsEapHostInstalled()
{
    int leap = IsEapHostLeapInstalled();
    int fast = IsEapHostFastInstalled();
    return leap == 1 && fast == 1 ? 1 : 0;
}
