// The records of the access-point library Tolvan.dll, shared by Ostra and
// the simulated library. Records are packed and keep their 32-bit Windows
// sizes and offsets; all multi-byte fields are little-endian.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "nivex/include/NivexTypes.h"

// Answers of the library: non-zero is yes/success; -10 tells that a caller's
// list is too small (the list's count then says how many records it needs).
enum : int {
    TOLV_LIST_TOO_SMALL = -10,
};

// The fixed caller tag that TOLV_Initial compares.
#define TOLV_CALLER_TAG "OSTRA8"

#pragma pack(push, 1)

// Authentication and keys of the access point, inside ApConfigData.
struct ApSecurityConfig {
    uint32_t AuthenMode;       // 0 open, 1 shared, 2 auto, 3 WPA, 4 WPA-PSK, 6 WPA2, 7 WPA2-PSK, 9 WPA/WPA2-PSK
    uint32_t EncryStatus;      // 0 WEP, 1 none, 4 TKIP, 6 AES, 8 TKIP and AES
    char Psk[64];              // nPskLen characters, not terminated
    uint32_t nPskLen;
    uint32_t nRekeyInterval;
    uint32_t nRekeyMethod;     // 0 time (10 s units), 1 packets (1000s)
    uint32_t nRadiusPort;
    uint32_t RadiusServerIp;   // first octet in the most significant byte
    char RadiusKey[64];        // NUL-terminated
    uint32_t nDefaultKeyIndex; // 0..3
    uint32_t KeyFormat[4];     // 0 hexadecimal, 1 ASCII
    char WepKey[4][64];        // NUL-terminated
};
static_assert(sizeof(ApSecurityConfig) == 432, "ApSecurityConfig is 432 bytes");
static_assert(offsetof(ApSecurityConfig, Psk) == 8, "");
static_assert(offsetof(ApSecurityConfig, nPskLen) == 72, "");
static_assert(offsetof(ApSecurityConfig, nRekeyInterval) == 76, "");
static_assert(offsetof(ApSecurityConfig, nRekeyMethod) == 80, "");
static_assert(offsetof(ApSecurityConfig, nRadiusPort) == 84, "");
static_assert(offsetof(ApSecurityConfig, RadiusServerIp) == 88, "");
static_assert(offsetof(ApSecurityConfig, RadiusKey) == 92, "");
static_assert(offsetof(ApSecurityConfig, nDefaultKeyIndex) == 156, "");
static_assert(offsetof(ApSecurityConfig, KeyFormat) == 160, "");
static_assert(offsetof(ApSecurityConfig, WepKey) == 176, "");

// The access point's whole configuration.
struct ApConfigData {
    uint32_t nSsidLen;  // 0..32
    uint8_t Ssid[32];   // not terminated when 32 long
    uint32_t WirelessMode;
    uint32_t lFreq;     // kHz
    uint32_t bAllowBW40;
    uint32_t HT_PhyMode;
    uint32_t nTXRate;   // 500 kbit/s units, 0 automatic
    uint32_t nTxPower;  // 0 100 % .. 4 lowest
    uint32_t nBGProtection;
    uint32_t CountryRegion_11BG;
    uint32_t CountryRegion_11A;
    uint32_t nPreamble;
    uint32_t nBeaconPeriod;
    uint32_t nRtsThreshold;
    uint32_t nFragThreshold;
    uint32_t bTxBurst;
    uint32_t bTurboRate;
    uint32_t bNoForwarding;
    uint32_t bHideSsid;
    uint32_t bShortSlot;
    uint32_t bAutoChannel;
    ApSecurityConfig Security;
    uint32_t nIdleTime;
};
static_assert(sizeof(ApConfigData) == 548, "ApConfigData is 548 bytes");
static_assert(offsetof(ApConfigData, Ssid) == 4, "");
static_assert(offsetof(ApConfigData, WirelessMode) == 36, "");
static_assert(offsetof(ApConfigData, HT_PhyMode) == 48, "");
static_assert(offsetof(ApConfigData, CountryRegion_11BG) == 64, "");
static_assert(offsetof(ApConfigData, nBeaconPeriod) == 76, "");
static_assert(offsetof(ApConfigData, bAutoChannel) == 108, "");
static_assert(offsetof(ApConfigData, Security) == 112, "");
static_assert(offsetof(ApConfigData, nIdleTime) == 544, "");

// The companion of ApConfigData on the two operations that apply it.
struct ApConfigExtra {
    uint32_t bTxBurst;
    uint32_t bTurboRate;
    uint32_t bNoForwarding;
    uint32_t bHideSsid;
    uint32_t nBGProtection;
    uint32_t bShortSlot;
    uint16_t nIdleTime;  // low 16 bits
    uint8_t Zero[6];
    uint32_t RadiusServerIp;
    uint32_t nRadiusPort;
    char RadiusKey[64];
    uint32_t nRekeyMethod;
    uint32_t nRekeyInterval;
};
static_assert(sizeof(ApConfigExtra) == 112, "ApConfigExtra is 112 bytes");
static_assert(offsetof(ApConfigExtra, nIdleTime) == 24, "");
static_assert(offsetof(ApConfigExtra, RadiusServerIp) == 32, "");
static_assert(offsetof(ApConfigExtra, RadiusKey) == 40, "");
static_assert(offsetof(ApConfigExtra, nRekeyMethod) == 104, "");

// The MAC access-control record applied to the driver.
enum : uint32_t { AP_ACL_MAX_ENTRIES = 32 };
struct ApAclEntry {
    uint8_t Mac[6];
    uint8_t Zero[2];
};
struct ApAclRecord {
    uint32_t Policy;  // 0 disabled, 1 allow listed, 2 reject listed
    uint32_t Count;   // 0..32
    ApAclEntry Entries[AP_ACL_MAX_ENTRIES];
};
static_assert(sizeof(ApAclRecord) == 264, "ApAclRecord is 264 bytes");
static_assert(offsetof(ApAclRecord, Entries) == 8, "");

// The stored access texts (policy as decimal text, the list as MAC texts).
enum : uint32_t { AP_ACCESS_TEXT_SIZE = 1024 };

// One access-point event.
struct ApEventLogRecord {
    uint32_t TimeLow;  // FILETIME, UTC
    uint32_t TimeHigh;
    uint8_t Mac[6];
    uint16_t Code;     // 0..5
};
static_assert(sizeof(ApEventLogRecord) == 16, "ApEventLogRecord is 16 bytes");
static_assert(offsetof(ApEventLogRecord, Code) == 14, "");

enum : uint32_t { AP_EVENT_TABLE_MAX = 10 };
struct ApEventTable {
    uint32_t Count;  // at most 10
    uint32_t Reserved;
    ApEventLogRecord Events[AP_EVENT_TABLE_MAX];
};
static_assert(sizeof(ApEventTable) == 168, "ApEventTable is 168 bytes");

// The associated stations.
enum : uint32_t { AP_MAC_TABLE_MAX = 32 };
struct ApMacEntryNot11n {
    uint8_t Mac[6];
    uint8_t Aid;
    uint8_t PowerSave;
};
struct ApMacTableNot11n {
    uint32_t Count;  // at most 32
    ApMacEntryNot11n Entries[AP_MAC_TABLE_MAX];
};
static_assert(sizeof(ApMacTableNot11n) == 260, "ApMacTableNot11n is 260 bytes");

struct ApMacEntry {
    uint8_t Mac[6];
    uint8_t Aid;
    uint8_t PowerSave;
    uint16_t HtTransmit;  // bits 0-6 MCS, 7 BW40, 8 short GI, 9-10 STBC, 14-15 mode
};
struct ApMacTable {
    uint32_t Count;  // at most 32
    ApMacEntry Entries[AP_MAC_TABLE_MAX];
};
static_assert(sizeof(ApMacEntry) == 10, "ApMacEntry is 10 bytes");
static_assert(sizeof(ApMacTable) == 324, "ApMacTable is 324 bytes");

// The access point's status and counters. The statistics keep the published
// NDIS_802_11_STATISTICS layout from offset 216.
struct ApStatistics {
    uint32_t Length;
    uint32_t Reserved;
    uint64_t TransmittedFragmentCount;  // 224
    uint64_t MulticastTransmittedFrameCount;
    uint64_t FailedCount;               // 240
    uint64_t RetryCount;                // 248
    uint64_t MultipleRetryCount;
    uint64_t RTSSuccessCount;           // 264
    uint64_t RTSFailureCount;           // 272
    uint64_t ACKFailureCount;
    uint64_t FrameDuplicateCount;       // 288
    uint64_t ReceivedFragmentCount;
    uint64_t MulticastReceivedFrameCount;
    uint64_t FCSErrorCount;             // 312
    uint8_t Rest[96];
};
struct ApWlanStatus {
    uint8_t Head[216];
    ApStatistics Statistics;
    uint64_t RxOk64;        // read on Windows Vista and later
    uint32_t RxOk32;        // read before Vista
    uint32_t RxDropped;     // frames dropped for lack of resources
    uint8_t Tail[120];
};
static_assert(sizeof(ApStatistics) == 200, "");
static_assert(sizeof(ApWlanStatus) == 552, "ApWlanStatus is 552 bytes");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, TransmittedFragmentCount) == 224, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, FailedCount) == 240, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, RetryCount) == 248, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, RTSSuccessCount) == 264, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, RTSFailureCount) == 272, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, FrameDuplicateCount) == 288, "");
static_assert(offsetof(ApWlanStatus, Statistics) + offsetof(ApStatistics, FCSErrorCount) == 312, "");
static_assert(offsetof(ApWlanStatus, RxOk64) == 416, "");
static_assert(offsetof(ApWlanStatus, RxOk32) == 424, "");
static_assert(offsetof(ApWlanStatus, RxDropped) == 428, "");

// The radio configuration as the published NDIS_802_11_CONFIGURATION.
struct ApRadioConfig {
    uint32_t Length;
    uint32_t BeaconPeriod;
    uint32_t ATIMWindow;
    uint32_t DSConfig;  // kHz
    uint32_t FHLength;
    uint32_t HopPattern;
    uint32_t HopSet;
    uint32_t DwellTime;
};
static_assert(sizeof(ApRadioConfig) == 32, "ApRadioConfig is 32 bytes");

#pragma pack(pop)
