// The published 802.11 records of the NDIS interface that the pure parsers
// read, for the Linux build that fuzzes them (see windows.h beside this).
// Layouts as on Windows; the asserts below hold them to it.
#pragma once

#include <stddef.h>

#include "windows.h"

typedef UCHAR NDIS_802_11_MAC_ADDRESS[6];
typedef UCHAR NDIS_802_11_RATES[8];
typedef UCHAR NDIS_802_11_RATES_EX[16];
typedef LONG NDIS_802_11_RSSI;
typedef ULONGLONG NDIS_802_11_KEY_RSC;

// The values count up from 0 in this order and arrive as plain numbers in the records, so an entry
// inserted or moved would change the meaning of those after it.
typedef enum _NDIS_802_11_NETWORK_TYPE {
    Ndis802_11FH,
    Ndis802_11DS,
    Ndis802_11OFDM5,
    Ndis802_11OFDM24,
    Ndis802_11Automode,
    Ndis802_11NetworkTypeMax
} NDIS_802_11_NETWORK_TYPE;

typedef enum _NDIS_802_11_NETWORK_INFRASTRUCTURE {
    Ndis802_11IBSS,
    Ndis802_11Infrastructure,
    Ndis802_11AutoUnknown,
    Ndis802_11InfrastructureMax
} NDIS_802_11_NETWORK_INFRASTRUCTURE;

// The name is counted, not terminated: 32 bytes can all be in use, so read SsidLength bytes and no
// more than the array holds.
typedef struct _NDIS_802_11_SSID {
    ULONG SsidLength;
    UCHAR Ssid[32];
} NDIS_802_11_SSID;

typedef struct _NDIS_802_11_CONFIGURATION_FH {
    ULONG Length;
    ULONG HopPattern;
    ULONG HopSet;
    ULONG DwellTime;
} NDIS_802_11_CONFIGURATION_FH;

typedef struct _NDIS_802_11_CONFIGURATION {
    ULONG Length;
    ULONG BeaconPeriod;
    ULONG ATIMWindow;
    ULONG DSConfig;
    NDIS_802_11_CONFIGURATION_FH FHConfig;
} NDIS_802_11_CONFIGURATION;

// Length takes 4 bytes and 4 of padding follow, because the counters align to 8; 24 counters of 8
// bytes then give 8 + 192 = 200.
typedef struct _NDIS_802_11_STATISTICS {
    ULONG Length;
    LARGE_INTEGER TransmittedFragmentCount;
    LARGE_INTEGER MulticastTransmittedFrameCount;
    LARGE_INTEGER FailedCount;
    LARGE_INTEGER RetryCount;
    LARGE_INTEGER MultipleRetryCount;
    LARGE_INTEGER RTSSuccessCount;
    LARGE_INTEGER RTSFailureCount;
    LARGE_INTEGER ACKFailureCount;
    LARGE_INTEGER FrameDuplicateCount;
    LARGE_INTEGER ReceivedFragmentCount;
    LARGE_INTEGER MulticastReceivedFrameCount;
    LARGE_INTEGER FCSErrorCount;
    LARGE_INTEGER TKIPLocalMICFailures;
    LARGE_INTEGER TKIPICVErrorCount;
    LARGE_INTEGER TKIPCounterMeasuresInvoked;
    LARGE_INTEGER TKIPReplays;
    LARGE_INTEGER CCMPFormatErrors;
    LARGE_INTEGER CCMPReplays;
    LARGE_INTEGER CCMPDecryptErrors;
    LARGE_INTEGER FourWayHandshakeFailures;
    LARGE_INTEGER WEPUndecryptableCount;
    LARGE_INTEGER WEPICVErrorCount;
    LARGE_INTEGER DecryptSuccessCount;
    LARGE_INTEGER DecryptFailureCount;
} NDIS_802_11_STATISTICS;

// BSSID ends at 18 and KeyRSC aligns to 8, which leaves 6 bytes of padding. KeyMaterial is the
// start of KeyLength bytes; sizeof counts one of them plus tail padding, so measure a record from
// offsetof(KeyMaterial).
typedef struct _NDIS_802_11_KEY {
    ULONG Length;
    ULONG KeyIndex;
    ULONG KeyLength;
    NDIS_802_11_MAC_ADDRESS BSSID;
    NDIS_802_11_KEY_RSC KeyRSC;
    UCHAR KeyMaterial[1];
} NDIS_802_11_KEY;

// IEs is the start of IELength bytes that run on past the struct. The fixed part ends at 116,
// while sizeof says 120 because of tail padding, so a bounds check on the fixed part needs the
// offset.
typedef struct _NDIS_WLAN_BSSID_EX {
    ULONG Length;
    NDIS_802_11_MAC_ADDRESS MacAddress;
    UCHAR Reserved[2];
    NDIS_802_11_SSID Ssid;
    ULONG Privacy;
    NDIS_802_11_RSSI Rssi;
    NDIS_802_11_NETWORK_TYPE NetworkTypeInUse;
    NDIS_802_11_CONFIGURATION Configuration;
    NDIS_802_11_NETWORK_INFRASTRUCTURE InfrastructureMode;
    NDIS_802_11_RATES_EX SupportedRates;
    ULONG IELength;
    UCHAR IEs[1];
} NDIS_WLAN_BSSID_EX;

// Entries vary in size with their IEs, so just the first can be reached by index; each next one
// lies Length bytes after the start of the one before.
typedef struct _NDIS_802_11_BSSID_LIST_EX {
    ULONG NumberOfItems;
    NDIS_WLAN_BSSID_EX Bssid[1];
} NDIS_802_11_BSSID_LIST_EX;

static_assert(sizeof(NDIS_802_11_SSID) == 36, "");
static_assert(sizeof(NDIS_802_11_CONFIGURATION) == 32, "");
static_assert(sizeof(NDIS_802_11_STATISTICS) == 200, "");
// A host that aligns 64-bit integers to 4 would put KeyRSC at 20 and stops here.
static_assert(offsetof(NDIS_802_11_KEY, KeyRSC) == 24 && offsetof(NDIS_802_11_KEY, KeyMaterial) == 32, "");
static_assert(offsetof(NDIS_WLAN_BSSID_EX, Ssid) == 12, "");
// This also holds the enum before it to 4 bytes: 56 + 4 = 60.
static_assert(offsetof(NDIS_WLAN_BSSID_EX, Configuration) == 60, "");
static_assert(offsetof(NDIS_WLAN_BSSID_EX, InfrastructureMode) == 92, "");
static_assert(offsetof(NDIS_WLAN_BSSID_EX, IELength) == 112, "");
static_assert(offsetof(NDIS_WLAN_BSSID_EX, IEs) == 116 && sizeof(NDIS_WLAN_BSSID_EX) == 120, "");
static_assert(sizeof(NDIS_802_11_BSSID_LIST_EX) == 124, "");
