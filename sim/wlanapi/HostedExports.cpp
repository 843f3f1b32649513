// The simulated service's hosted network and IHV control channel: the
// published functions, recording what they are given, and the test's
// controls (the stations of the hosted network, its state).
#include <string.h>

#include <string>

#include "WlanWorld.h"

using namespace wlan;

namespace {

// Writes two upper-case digits per byte, high half first, so the bytes 0x0A 0xFF become 0AFF. Null
// data gives an empty string whatever n is, so a null key with a non-zero length can still be
// recorded.
std::wstring HexOf(const void* data, size_t n)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    const BYTE* bytes = static_cast<const BYTE*>(data);
    std::wstring out;
    for (size_t i = 0; bytes && i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::wstring Number(unsigned long v)
{
    return std::to_wstring(v);
}

// The recorded failure of the function, or an unknown client.
DWORD CheckClient(WlanWorld& w, HANDLE client, const char* function)
{
    // A failure set up for the function wins over the handle check, so it is returned even when
    // the client is unknown too.
    if (DWORD fail = w.FailureOf(function))
        return fail;
    // The handle is only looked up among the open clients, not dereferenced, so any value may be
    // passed in.
    return client && w.clients.count(client) ? 0 : ERROR_INVALID_HANDLE;
}

// The hosted network's BSSID and virtual adapter.
const UCHAR kHostedBssid[6] = {0x02, 0x0C, 0x43, 0x48, 0x4E, 0x01};
const GUID kVirtualAdapter = {0x5C0D1E1A, 0x7F2B, 0x4C11, {0x9A, 0x3E, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};
constexpr ULONG kHostedFrequency = 2437000;

// Start, stop and force stop all end here and differ only in the recorded name and the target
// state. The call is recorded before any check, so refused calls show up in the record as well,
// and a refusal leaves the state as it was.
DWORD SetState(HANDLE client, PDWORD reason, const char* function, DWORD state)
{
    WorldLock l;
    l.w.Record(function, L"");
    if (reason)
        *reason = 0;
    if (DWORD e = CheckClient(l.w, client, function))
        return e;
    // Only going active needs settings stored earlier by WlanHostedNetworkSetProperty. Going idle
    // is accepted from any state, as is starting again while already active.
    if (state == kHostedNetworkActive && !l.w.hosted.hasSettings)
        return ERROR_INVALID_STATE;
    l.w.hosted.state = state;
    return 0;
}

}  // namespace

extern "C" {

DWORD WINAPI WlanHostedNetworkStartUsing(HANDLE client, PDWORD reason, PVOID)
{
    return SetState(client, reason, "WlanHostedNetworkStartUsing", kHostedNetworkActive);
}

DWORD WINAPI WlanHostedNetworkStopUsing(HANDLE client, PDWORD reason, PVOID)
{
    return SetState(client, reason, "WlanHostedNetworkStopUsing", kHostedNetworkIdle);
}

DWORD WINAPI WlanHostedNetworkForceStop(HANDLE client, PDWORD reason, PVOID)
{
    return SetState(client, reason, "WlanHostedNetworkForceStop", kHostedNetworkIdle);
}

DWORD WINAPI WlanHostedNetworkSetProperty(HANDLE client, DWORD opcode, DWORD size, PVOID data, PDWORD reason, PVOID)
{
    WorldLock l;
    std::wstring args = L"opcode=" + Number(opcode) + L"\nsize=" + Number(size);
    const auto* settings = static_cast<const WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS*>(data);
    // The fields are recorded for any buffer large enough to hold them, even one whose size is
    // refused further down. The SSID length is the caller's, so it is capped at the 32 bytes of
    // the array: a length of 40 records 32 bytes.
    if (opcode == kHostedOpcodeConnectionSettings && settings && size >= sizeof *settings)
        args += L"\nssid=" +
                HexOf(settings->hostedNetworkSSID.ucSSID,
                      settings->hostedNetworkSSID.uSSIDLength <= 32 ? settings->hostedNetworkSSID.uSSIDLength : 32) +
                L"\npeers=" + Number(settings->dwMaxNumberOfPeers);
    l.w.Record("WlanHostedNetworkSetProperty", args);
    if (reason)
        *reason = 0;
    if (DWORD e = CheckClient(l.w, client, "WlanHostedNetworkSetProperty"))
        return e;
    // Here the size must match exactly and an SSID length above 32 is refused. Earlier settings
    // stay in force after a refusal.
    if (opcode != kHostedOpcodeConnectionSettings || !settings || size != sizeof *settings ||
        settings->hostedNetworkSSID.uSSIDLength > 32)
        return ERROR_INVALID_PARAMETER;
    l.w.hosted.settings = *settings;
    // This flag is what lets SetState make the network active.
    l.w.hosted.hasSettings = true;
    return 0;
}

DWORD WINAPI WlanHostedNetworkSetSecondaryKey(HANDLE client, DWORD length, PUCHAR key, BOOL passPhrase,
                                              BOOL persistent, PDWORD reason, PVOID)
{
    WorldLock l;
    l.w.Record("WlanHostedNetworkSetSecondaryKey", L"length=" + Number(length) + L"\nkey=" + HexOf(key, length) +
                                                       L"\npassPhrase=" + Number(passPhrase ? 1 : 0) +
                                                       L"\npersistent=" + Number(persistent ? 1 : 0));
    if (reason)
        *reason = 0;
    if (DWORD e = CheckClient(l.w, client, "WlanHostedNetworkSetSecondaryKey"))
        return e;
    // A passphrase length counts its closing NUL, so 9 to 64 means 8 to 63 characters: "password"
    // is passed with length 9. A raw key must be exactly 32 bytes. The length is tested before
    // key[length - 1] is read, so length 0 never indexes in front of the buffer.
    if (!key || (passPhrase ? length < 9 || length > 64 || key[length - 1] != 0 : length != 32))
        return ERROR_INVALID_PARAMETER;
    // A passphrase is kept with its NUL, and passPhrase tells readers of the key which form it
    // has. The persistent flag is only recorded.
    l.w.hosted.key.assign(key, key + length);
    l.w.hosted.passPhrase = passPhrase != FALSE;
    return 0;
}

DWORD WINAPI WlanHostedNetworkQueryProperty(HANDLE client, DWORD opcode, PDWORD size, PVOID* data, PDWORD valueType,
                                            PVOID)
{
    WorldLock l;
    l.w.Record("WlanHostedNetworkQueryProperty", L"opcode=" + Number(opcode));
    if (DWORD e = CheckClient(l.w, client, "WlanHostedNetworkQueryProperty"))
        return e;
    if (!size || !data)
        return ERROR_INVALID_PARAMETER;
    if (valueType)
        *valueType = 0;
    if (opcode == kHostedOpcodeConnectionSettings) {
        // The caller receives a separate copy, so a later WlanHostedNetworkSetProperty does not
        // change a buffer already handed out.
        auto* settings = static_cast<WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS*>(
            l.w.Allocate(sizeof(WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS)));
        *settings = l.w.hosted.settings;
        *data = settings;
        *size = sizeof *settings;
        return 0;
    }
    if (opcode == kHostedOpcodeSecuritySettings) {
        auto* security = static_cast<WLAN_HOSTED_NETWORK_SECURITY_SETTINGS*>(
            l.w.Allocate(sizeof(WLAN_HOSTED_NETWORK_SECURITY_SETTINGS)));
        // These values are fixed: they do not depend on the key or the settings stored before.
        security->dot11AuthAlgo = kAuthRsnaPsk;
        security->dot11CipherAlgo = kCipherCcmp;
        *data = security;
        *size = sizeof *security;
        return 0;
    }
    return ERROR_INVALID_PARAMETER;
}

DWORD WINAPI WlanHostedNetworkQueryStatus(HANDLE client, WLAN_HOSTED_NETWORK_STATUS** status, PVOID)
{
    WorldLock l;
    l.w.Record("WlanHostedNetworkQueryStatus", L"");
    if (DWORD e = CheckClient(l.w, client, "WlanHostedNetworkQueryStatus"))
        return e;
    if (!status)
        return ERROR_INVALID_PARAMETER;
    const SimHostedState& h = l.w.hosted;
    // Stations count only while the network is active. The stored list survives a stop, so two
    // stations read as 0 while idle and as 2 again after the next start.
    const size_t peers = h.state == kHostedNetworkActive ? h.peers.size() : 0;
    // Room for at least one entry is kept, so the block is never smaller than the declared
    // structure. With the list at offset 40 and 12 bytes an entry, zero or one station takes 52
    // bytes and three take 76.
    const size_t size = offsetof(WLAN_HOSTED_NETWORK_STATUS, PeerList) +
                        (peers ? peers : 1) * sizeof(WLAN_HOSTED_NETWORK_PEER_STATE);
    auto* out = static_cast<WLAN_HOSTED_NETWORK_STATUS*>(l.w.Allocate(size));
    out->HostedNetworkState = h.state;
    out->IPDeviceID = kVirtualAdapter;
    memcpy(out->wlanHostedNetworkBSSID, kHostedBssid, 6);
    out->dot11PhyType = kPhyErp;
    out->ulChannelFrequency = h.state == kHostedNetworkActive ? kHostedFrequency : 0;
    out->dwNumberOfPeers = static_cast<DWORD>(peers);
    for (size_t i = 0; i < peers; ++i)
        out->PeerList[i] = h.peers[i];
    *status = out;
    return 0;
}

DWORD WINAPI WlanIhvControl(HANDLE client, const GUID* iface, DWORD type, DWORD inSize, PVOID in, DWORD outSize,
                            PVOID out, PDWORD bytesReturned)
{
    WorldLock l;
    l.w.Record("WlanIhvControl", L"type=" + Number(type) + L"\ninSize=" + Number(inSize) + L"\noutSize=" +
                                     Number(outSize) + L"\nin=" + HexOf(in, in ? inSize : 0));
    if (DWORD e = CheckClient(l.w, client, "WlanIhvControl"))
        return e;
    // The output buffer and the byte count are touched only once both the client and the interface
    // are accepted.
    if (!l.w.Find(iface))
        return ERROR_NOT_FOUND;
    // The driver's answer is simulated as success without data: a cleared buffer and a count of 0.
    if (out && outSize)
        memset(out, 0, outSize);
    if (bytesReturned)
        *bytesReturned = 0;
    return 0;
}

DWORD WINAPI WlanSetSecuritySettings(HANDLE client, DWORD object, LPCWSTR sddl)
{
    WorldLock l;
    // A null sddl is recorded as (null), because appending a null pointer to a wstring is
    // undefined. Neither argument is checked or kept beyond the record.
    l.w.Record("WlanSetSecuritySettings", L"object=" + Number(object) + L"\nsddl=" + (sddl ? sddl : L"(null)"));
    return CheckClient(l.w, client, "WlanSetSecuritySettings");
}

// The stations of the hosted network while it is active.
void WINAPI SimWlanSetHostedPeers(const WLAN_HOSTED_NETWORK_PEER_STATE* peers, DWORD count)
{
    WorldLock l;
    // Replaces the whole list, in any state of the network. With null peers the range is empty,
    // which clears the list whatever count says.
    l.w.hosted.peers.assign(peers, peers + (peers ? count : 0));
}

DWORD WINAPI SimWlanHostedState()
{
    WorldLock l;
    return l.w.hosted.state;
}

}  // extern "C"
