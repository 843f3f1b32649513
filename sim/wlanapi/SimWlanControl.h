// The simulated Native Wi-Fi service as tests steer it: functions that the
// simulated wlanapi.dll exports beside the published ones. A test finds them
// with GetProcAddress on the wlanapi.dll its process loaded (the one Nivex
// uses too), scripts interfaces, networks and radio states, injects
// notifications and reads back the record of the latest published calls.
#pragma once

#include <windows.h>

#include "WlanApiTypes.h"

#pragma pack(push, 4)

// One interface: the adapter it stands for is named by its description and
// GUID; DriverIndex is the simulated miniport's index of that adapter (-1:
// none), whose link follows the interface's connection.
struct SimWlanInterface {
    GUID Guid;
    WCHAR Description[256];
    int DriverIndex;
};

// One access point of a network.
struct SimWlanBss {
    UCHAR Bssid[6];
    LONG Rssi;             // dBm
    ULONG LinkQuality;     // 0..100
    DWORD PhyType;         // wlan::PhyType
    ULONG FrequencyKHz;
    USHORT BeaconPeriod;
    USHORT Capability;     // bit 4: privacy
    ULONG RateCount;       // entries of Rates
    USHORT Rates[16];      // 500 kbit/s units, bit 15: basic rate
    ULONG IeSize;          // bytes of Ies
    UCHAR Ies[512];
};

// Key kinds of a network.
enum SimWlanKeyKind : DWORD {
    kSimKeyNone = 0,
    kSimKeyPassPhrase = 1,  // Key holds the pass phrase (8..63 characters)
    kSimKeyWep = 2,         // Key holds the WEP key bytes (5 or 13) of KeyIndex
    kSimKeyPeapMschapV2 = 3,  // 802.1X with PEAP-MSCHAPv2: Key holds the user name, a NUL and the password
    kSimKeyEapTls = 4,        // 802.1X with EAP-TLS: Key holds the SHA-1 thumbprint (20 bytes) of the
                              // client certificate the server accepts
};

// A network the interface sees and can join.
struct SimWlanNetwork {
    wlan::DOT11_SSID Ssid;
    DWORD BssType;         // wlan::BssType
    DWORD AuthAlgorithm;   // wlan::AuthAlgorithm
    DWORD CipherAlgorithm; // wlan::CipherAlgorithm
    DWORD KeyKind;         // SimWlanKeyKind
    ULONG KeyIndex;        // WEP: 0..3
    ULONG KeyLength;
    UCHAR Key[64];
    ULONG BssCount;        // entries of Bss
    SimWlanBss Bss[4];
};

#pragma pack(pop)

// What a scan request answers: 0 a completed scan, otherwise the reason code
// of a failed one.
typedef void(WINAPI* PfnSimWlanReset)();
typedef int(WINAPI* PfnSimWlanAddInterface)(const SimWlanInterface* iface);
typedef BOOL(WINAPI* PfnSimWlanRemoveInterface)(const GUID* iface);
typedef BOOL(WINAPI* PfnSimWlanAddNetwork)(const GUID* iface, const SimWlanNetwork* network);
typedef BOOL(WINAPI* PfnSimWlanSetRadio)(const GUID* iface, DWORD phyCount, const wlan::WLAN_PHY_RADIO_STATE* phys);
typedef BOOL(WINAPI* PfnSimWlanSetScanResult)(const GUID* iface, DWORD reason);
// Makes the published function of that name answer the error (0: no more).
typedef void(WINAPI* PfnSimWlanFailFunction)(const char* function, DWORD error);
// Hands a notification to every registered client on the notification thread.
typedef void(WINAPI* PfnSimWlanNotify)(DWORD source, DWORD code, const GUID* iface, const void* data, DWORD size);
// Waits until the notification thread has delivered everything queued so far.
typedef BOOL(WINAPI* PfnSimWlanDrain)(DWORD timeoutMs);
// The record of published calls: their number, and one call's function name
// and arguments ("key=value" lines; a profile document comes last as
// "xml=" followed by the whole text). Both give the length they need. The
// record keeps the latest calls only (at most kCallRecordLimit, and at most
// kCallRecordBytes of text); the older ones dropped since the last clear are
// counted. Clearing empties the record and the count.
constexpr DWORD kCallRecordLimit = 4096;
constexpr size_t kCallRecordBytes = 1024 * 1024;
typedef DWORD(WINAPI* PfnSimWlanCallCount)();
typedef DWORD(WINAPI* PfnSimWlanReadCall)(DWORD index, char* function, DWORD functionSize, WCHAR* arguments,
                                          DWORD argumentsSize);
typedef void(WINAPI* PfnSimWlanClearCalls)();
typedef DWORD(WINAPI* PfnSimWlanDroppedCalls)();
// Blocks of service memory handed out and not freed with WlanFreeMemory.
typedef LONG(WINAPI* PfnSimWlanOutstandingMemory)();
// Registered notification clients.
typedef DWORD(WINAPI* PfnSimWlanRegistrations)();
// The service forgets every registration, as when it restarts: no callback
// is called afterwards (the clients keep their handles).
typedef void(WINAPI* PfnSimWlanForgetRegistrations)();
// The stations of the simulated hosted network while it is active, and its
// state (wlan::HostedNetworkState).
typedef void(WINAPI* PfnSimWlanSetHostedPeers)(const wlan::WLAN_HOSTED_NETWORK_PEER_STATE* peers, DWORD count);
typedef DWORD(WINAPI* PfnSimWlanHostedState)();
// The access point ends the connection: the disconnect notifications (MSM
// and ACM) carry the reason, and the adapter's link goes down. FALSE when
// the interface is not connected.
typedef BOOL(WINAPI* PfnSimWlanDropLink)(const GUID* iface, DWORD reason);
// The signal the interface hears, in dBm (-127..0): the connected network's
// access points take it with its quality (signal-quality notification), and
// the adapter's signal words answer it from now on.
typedef BOOL(WINAPI* PfnSimWlanSetSignal)(const GUID* iface, LONG rssi);
// The service's automatic configuration runs now (as after a link was
// lost): a disconnected interface connects with the first stored profile
// whose document asks for it (connectionMode auto) and whose network is in
// range. FALSE when it starts no connection.
typedef BOOL(WINAPI* PfnSimWlanAutoConnect)(const GUID* iface);
