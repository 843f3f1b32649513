/*
 * Checks and converts hosted network data without touching the system: it classifies keys, copies
 * the service's status into the caller's structure, and builds the command lines for the sharing
 * program. IsHoskelArgument has to accept an identifier before HoskelStartCommandLine is given it,
 * because the latter quotes without checking.
 */
#include "HostedConfig.h"

#include <string.h>

#include "Hex.h"

namespace hosted {

namespace {

constexpr uint32_t kMinPassPhrase = 8;
constexpr uint32_t kMaxPassPhrase = 63;
constexpr uint32_t kHexKeyLength = 64;
constexpr size_t kMaxHoskelArgument = 63;

}  // namespace

KeyKind KeyKindOf(const uint8_t* key, uint32_t length)
{
    // Length decides first: 64 characters must all be hex digits, 8 to 63 must be printable ASCII,
    // and 7 or 65 are invalid.
    if (length == kHexKeyLength)
        return IsHexDigits(reinterpret_cast<const char*>(key), length) ? KeyKind::HexKey : KeyKind::Invalid;
    if (length < kMinPassPhrase || length > kMaxPassPhrase)
        return KeyKind::Invalid;
    for (uint32_t i = 0; i < length; ++i)
        if (key[i] < 0x20 || key[i] > 0x7E)
            return KeyKind::Invalid;
    return KeyKind::PassPhrase;
}

void StatusFromService(const wlan::WLAN_HOSTED_NETWORK_STATUS& service, VdHostedNetworkStatus* out)
{
    memset(out, 0, sizeof *out);
    out->Active = service.HostedNetworkState == wlan::kHostedNetworkActive ? 1 : 0;
    memcpy(out->IPDeviceID, &service.IPDeviceID, sizeof out->IPDeviceID);
    memcpy(out->Bssid, service.wlanHostedNetworkBSSID, sizeof out->Bssid);
    out->PhyType = service.dot11PhyType;
    out->ChannelFrequency = service.ulChannelFrequency;
    out->NumberOfPeers = service.dwNumberOfPeers;
    // NumberOfPeers above keeps the service's full count while the copy stops at the array's size,
    // so readers of Peers must limit their loop to kMaxHostedPeers.
    const uint32_t copied = service.dwNumberOfPeers < kMaxHostedPeers ? service.dwNumberOfPeers : kMaxHostedPeers;
    for (uint32_t i = 0; i < copied; ++i) {
        memcpy(out->Peers[i].MacAddress, service.PeerList[i].PeerMacAddress, sizeof out->Peers[i].MacAddress);
        out->Peers[i].Authenticated = service.PeerList[i].PeerAuthState == wlan::kHostedPeerAuthenticated ? 1 : 0;
    }
}

bool IsHoskelArgument(const char* text)
{
    if (!text)
        return false;
    // Looks at 64 characters at most, so a result of 64 means too long.
    const size_t length = strnlen(text, kMaxHoskelArgument + 1);
    // A trailing backslash would escape the closing quote of the argument.
    if (length == 0 || length > kMaxHoskelArgument || text[length - 1] == '\\')
        return false;
    for (size_t i = 0; i < length; ++i)
        if (text[i] == '"' || static_cast<unsigned char>(text[i]) < 0x20)
            return false;
    return true;
}

std::string HoskelStartCommandLine(const std::string& program, const char* argument)
{
    return "\"" + program + "\" \"" + argument + "\"";
}

std::string HoskelStopCommandLine(const std::string& program)
{
    return "\"" + program + "\" ICS_DOWN";
}

}  // namespace hosted
