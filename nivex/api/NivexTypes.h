// Records, result codes and constants that cross Nivex's exported interface.
// Lumio includes this header as it is; every record keeps its exact packing,
// checked below by size and field offsets.
#pragma once

#include <windows.h>
#include <ntddndis.h>
#include <stddef.h>
#include <stdint.h>

// The caller tag that NIVR_Initial accepts: six characters, compared
// case-sensitively; longer tags that start with it are accepted too.
#define NIVR_CALLER_TAG "VdLumo"
#define NIVR_CALLER_TAG_LENGTH 6

// ---------------------------------------------------------------------------
// Result codes (VdResultCode)
// ---------------------------------------------------------------------------
enum VdResultCode : int {
    NIVR_ERROR_SUCCESS = 1,
    NIVR_ERROR_FAILURE = 0,
    NIVR_ERROR_INVALID_CALLER = -1,
    NIVR_ERROR_NOT_INITIALIZED = -2,
    NIVR_ERROR_REG_OPEN = -4,
    NIVR_ERROR_REG_DELETE = -5,
    NIVR_ERROR_REG_WRITE = -6,
    NIVR_ERROR_DEVICE_LIST = -7,
    NIVR_ERROR_DRIVER_FILE = -8,
    NIVR_ERROR_NO_DEVICE = -9,
    NIVR_ERROR_BUFFER_TOO_SMALL = -10,
    NIVR_ERROR_NOT_VENDOR_ADAPTER = -11,
    NIVR_ERROR_SUPPLICANT_UNAVAILABLE = -12,
    NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE = -14,
    NIVR_ERROR_NO_PROFILE_IN_FILE = -15,
    NIVR_ERROR_DUPLICATE_PROFILE = -16,
    NIVR_ERROR_WAPI_NOT_SUPPORTED = -17,
    NIVR_ERROR_OTHER = -99,
};

// ---------------------------------------------------------------------------
// Windows version codes (VdOsCode)
// ---------------------------------------------------------------------------
enum VdOsCode : int {
    VD_OS_UNKNOWN = 0,
    VD_OS_WIN95 = 1,
    VD_OS_WIN98 = 2,
    VD_OS_WIN98SE = 3,
    VD_OS_WINME = 4,
    VD_OS_NT4 = 5,
    VD_OS_WIN2000 = 6,
    VD_OS_WINXP = 7,
    VD_OS_NT52_X64 = 8,
    VD_OS_NT52 = 9,
    VD_OS_VISTA = 10,
    VD_OS_VISTA_X64 = 11,
    VD_OS_WIN7 = 12,
    VD_OS_WIN7_X64 = 13,
};

// ---------------------------------------------------------------------------
// Adapter family (VdChipFamily): the HWID.ini section index.
// ---------------------------------------------------------------------------
enum VdChipFamily : int32_t {
    VNK10 = 0,
    VNK10USB = 1,
    VNK20 = 2,
    VNK21 = 3,
    VNK30 = 4,
    VNK31 = 5,
    VNK32 = 6,
    VNK33 = 7,
    VNK40 = 8,
};

#pragma pack(push, 1)

// One adapter of the maker's family.
struct VdAdapterInfo {
    char Name[64];
    char HardwareId[64];
    char DriverInstance[8];
    char FriendlyName[256];
    char DevicePath[64];
    char NetCfgInstanceId[64];
    char KernelDeviceName[256];
    char Location[256];
    char Manufacturer[256];
    int32_t ChipFamily;
    int32_t IsPci;
    uint8_t Reserved[4];
};
static_assert(sizeof(VdAdapterInfo) == 1300, "VdAdapterInfo is 1300 bytes");
static_assert(offsetof(VdAdapterInfo, HardwareId) == 64, "");
static_assert(offsetof(VdAdapterInfo, DriverInstance) == 128, "");
static_assert(offsetof(VdAdapterInfo, FriendlyName) == 136, "");
static_assert(offsetof(VdAdapterInfo, DevicePath) == 392, "");
static_assert(offsetof(VdAdapterInfo, NetCfgInstanceId) == 456, "");
static_assert(offsetof(VdAdapterInfo, KernelDeviceName) == 520, "");
static_assert(offsetof(VdAdapterInfo, Location) == 776, "");
static_assert(offsetof(VdAdapterInfo, Manufacturer) == 1032, "");
static_assert(offsetof(VdAdapterInfo, ChipFamily) == 1288, "");
static_assert(offsetof(VdAdapterInfo, IsPci) == 1292, "");

// A count followed by that many adapter records; the caller says how many fit.
struct VdAdapterList {
    uint32_t Count;
    VdAdapterInfo Adapters[1];
};
static_assert(offsetof(VdAdapterList, Adapters) == 4, "");

// A hardware register of the adapter (Type 3: the EEPROM); the caller fills
// Type and Offset, the driver answers Value.
struct VdHwRegister {
    uint32_t Type;
    uint32_t Offset;
    uint32_t Value;
};
static_assert(sizeof(VdHwRegister) == 12, "");
static_assert(offsetof(VdHwRegister, Value) == 8, "");

// The access point's IPv4 address as the driver gives it, and driver bytes
// the host does not read.
struct VdApIpInfo {
    uint8_t Address[4];
    uint8_t Reserved[16];
};
static_assert(sizeof(VdApIpInfo) == 20, "");

// Records passed by value whose fields arrive with the functions that use
// them; until then they are carried whole, at their exact size.
struct VdStatusQuery { uint8_t Raw[20]; };
static_assert(sizeof(VdStatusQuery) == 20, "");
struct VdAdvanceSetting { uint8_t Raw[36]; };
static_assert(sizeof(VdAdvanceSetting) == 36, "");
struct VdWpsConfig { uint8_t Raw[56]; };
static_assert(sizeof(VdWpsConfig) == 56, "");
struct VdWpsCredential { uint8_t Raw[124]; };
static_assert(sizeof(VdWpsCredential) == 124, "");
struct VdWpsProfileList { uint8_t Raw[996]; };
static_assert(sizeof(VdWpsProfileList) == 996, "");
struct VdExtApConfig { uint8_t Raw[144]; };
static_assert(sizeof(VdExtApConfig) == 144, "");

// One WEP key slot of a station profile: the key text and how to read it
// (0: hexadecimal digits, 10 or 26 of them; non-zero: the key bytes as typed,
// 5 or 13 characters). An empty key marks a slot that is not in use.
struct VdWepKeyEntry {
    char Key[64];
    uint32_t KeyType;
};
static_assert(sizeof(VdWepKeyEntry) == 68, "VdWepKeyEntry is 68 bytes");

// A station profile: the network to join, its security and 802.1X settings,
// and the profile's name and number. Texts are zero-terminated inside their
// arrays; SSID and WPAPSK are counted by their length fields.
struct VdProfile {
    uint32_t FixedBssid;          // 1: join ProfileBssid by BSSID instead of by SSID
    NDIS_802_11_SSID SSID;
    uint8_t ProfileBssid[6];
    uint8_t BssidReserved[2];
    uint32_t NetworkType;         // 0 ad hoc, 1 infrastructure
    uint32_t PreambleType;        // 0 long, 2 automatic
    uint32_t RtsThresh;
    uint32_t FragThresh;
    uint32_t AuthMode;            // NDIS_802_11_AUTHENTICATION_MODE; 10 WAPI-PSK, 11 WAPI certificate
    uint32_t CipherMode;          // NDIS_802_11_ENCRYPTION_STATUS, 0..11
    uint32_t TXPower;             // 0 automatic, 1..6 from 100 % down
    VdWepKeyEntry WEPKey[4];
    uint32_t WEPKeyUse;           // transmit key number 1..4
    uint32_t ProfilePSMode;       // 0 constantly awake, 1 power save
    uint32_t ACPowerCam;
    uint32_t Channel;             // centre frequency in kHz
    uint32_t ProfileKind;
    uint32_t UseDiagnostic;
    uint32_t SkipPhySetup;
    uint8_t Reserved1[72];
    uint32_t CCX2Control;
    uint32_t Reserved2;
    uint32_t Use8021X;
    uint32_t AuthenProtocol;      // 0 PEAP, 1 TLS, 2 TTLS, 3 EAP-FAST, 4 MD5, 5 LEAP, 6 SIM
    uint32_t TunnelProtocol;
    uint32_t ProvisioningTunnel;
    uint32_t SessionResumption;
    uint32_t UseClientCert;
    uint32_t UseSmartCard;
    uint32_t UseServerCert;
    uint32_t UsePAC;
    uint32_t ProvisionMode;
    char PACFilePath[256];
    uint32_t IntermediateCert;
    uint32_t NameRule;
    char ID[128];
    char Password[128];
    char ServerName[128];
    char DomainName[128];
    uint8_t WPAPSK[64];           // WPAPSKLen bytes: a pass phrase or 64 hexadecimal digits
    uint32_t IDMode;
    uint32_t WPAPSKLen;
    uint32_t WAPIPSK_KEYTYPE;
    uint32_t PasswordMode;
    uint32_t ServerCertLen;
    uint8_t ServerCertData[152];
    uint32_t ClientCertLen;
    uint8_t ClientCertData[152];
    uint8_t EapConfigBlob[3000];
    uint32_t EapConfigBlobLen;
    uint32_t SSOInfoInProf;
    char UserCertPath[256];
    char ASCertPath[256];
    char Pin[128];
    uint32_t FromWps;
    uint32_t UseFrag;
    uint32_t UseRts;
    char ProfileName[128];
    uint32_t ProfileID;
    uint32_t CacheUserInfo;
};
static_assert(sizeof(VdProfile) == 5460, "VdProfile is 5460 bytes");
static_assert(offsetof(VdProfile, SSID) == 4, "");
static_assert(offsetof(VdProfile, ProfileBssid) == 40, "");
static_assert(offsetof(VdProfile, BssidReserved) == 46, "");
static_assert(offsetof(VdProfile, NetworkType) == 48, "");
static_assert(offsetof(VdProfile, PreambleType) == 52, "");
static_assert(offsetof(VdProfile, RtsThresh) == 56, "");
static_assert(offsetof(VdProfile, FragThresh) == 60, "");
static_assert(offsetof(VdProfile, AuthMode) == 64, "");
static_assert(offsetof(VdProfile, CipherMode) == 68, "");
static_assert(offsetof(VdProfile, TXPower) == 72, "");
static_assert(offsetof(VdProfile, WEPKey) == 76, "");
static_assert(offsetof(VdProfile, WEPKey) + 0 * sizeof(VdWepKeyEntry) + offsetof(VdWepKeyEntry, KeyType) == 140, "");
static_assert(offsetof(VdProfile, WEPKey) + 1 * sizeof(VdWepKeyEntry) == 144, "");
static_assert(offsetof(VdProfile, WEPKey) + 1 * sizeof(VdWepKeyEntry) + offsetof(VdWepKeyEntry, KeyType) == 208, "");
static_assert(offsetof(VdProfile, WEPKey) + 2 * sizeof(VdWepKeyEntry) == 212, "");
static_assert(offsetof(VdProfile, WEPKey) + 2 * sizeof(VdWepKeyEntry) + offsetof(VdWepKeyEntry, KeyType) == 276, "");
static_assert(offsetof(VdProfile, WEPKey) + 3 * sizeof(VdWepKeyEntry) == 280, "");
static_assert(offsetof(VdProfile, WEPKey) + 3 * sizeof(VdWepKeyEntry) + offsetof(VdWepKeyEntry, KeyType) == 344, "");
static_assert(offsetof(VdProfile, WEPKeyUse) == 348, "");
static_assert(offsetof(VdProfile, ProfilePSMode) == 352, "");
static_assert(offsetof(VdProfile, ACPowerCam) == 356, "");
static_assert(offsetof(VdProfile, Channel) == 360, "");
static_assert(offsetof(VdProfile, ProfileKind) == 364, "");
static_assert(offsetof(VdProfile, UseDiagnostic) == 368, "");
static_assert(offsetof(VdProfile, SkipPhySetup) == 372, "");
static_assert(offsetof(VdProfile, Reserved1) == 376, "");
static_assert(offsetof(VdProfile, CCX2Control) == 448, "");
static_assert(offsetof(VdProfile, Reserved2) == 452, "");
static_assert(offsetof(VdProfile, Use8021X) == 456, "");
static_assert(offsetof(VdProfile, AuthenProtocol) == 460, "");
static_assert(offsetof(VdProfile, TunnelProtocol) == 464, "");
static_assert(offsetof(VdProfile, ProvisioningTunnel) == 468, "");
static_assert(offsetof(VdProfile, SessionResumption) == 472, "");
static_assert(offsetof(VdProfile, UseClientCert) == 476, "");
static_assert(offsetof(VdProfile, UseSmartCard) == 480, "");
static_assert(offsetof(VdProfile, UseServerCert) == 484, "");
static_assert(offsetof(VdProfile, UsePAC) == 488, "");
static_assert(offsetof(VdProfile, ProvisionMode) == 492, "");
static_assert(offsetof(VdProfile, PACFilePath) == 496, "");
static_assert(offsetof(VdProfile, IntermediateCert) == 752, "");
static_assert(offsetof(VdProfile, NameRule) == 756, "");
static_assert(offsetof(VdProfile, ID) == 760, "");
static_assert(offsetof(VdProfile, Password) == 888, "");
static_assert(offsetof(VdProfile, ServerName) == 1016, "");
static_assert(offsetof(VdProfile, DomainName) == 1144, "");
static_assert(offsetof(VdProfile, WPAPSK) == 1272, "");
static_assert(offsetof(VdProfile, IDMode) == 1336, "");
static_assert(offsetof(VdProfile, WPAPSKLen) == 1340, "");
static_assert(offsetof(VdProfile, WAPIPSK_KEYTYPE) == 1344, "");
static_assert(offsetof(VdProfile, PasswordMode) == 1348, "");
static_assert(offsetof(VdProfile, ServerCertLen) == 1352, "");
static_assert(offsetof(VdProfile, ServerCertData) == 1356, "");
static_assert(offsetof(VdProfile, ClientCertLen) == 1508, "");
static_assert(offsetof(VdProfile, ClientCertData) == 1512, "");
static_assert(offsetof(VdProfile, EapConfigBlob) == 1664, "");
static_assert(offsetof(VdProfile, EapConfigBlobLen) == 4664, "");
static_assert(offsetof(VdProfile, SSOInfoInProf) == 4668, "");
static_assert(offsetof(VdProfile, UserCertPath) == 4672, "");
static_assert(offsetof(VdProfile, ASCertPath) == 4928, "");
static_assert(offsetof(VdProfile, Pin) == 5184, "");
static_assert(offsetof(VdProfile, FromWps) == 5312, "");
static_assert(offsetof(VdProfile, UseFrag) == 5316, "");
static_assert(offsetof(VdProfile, UseRts) == 5320, "");
static_assert(offsetof(VdProfile, ProfileName) == 5324, "");
static_assert(offsetof(VdProfile, ProfileID) == 5452, "");
static_assert(offsetof(VdProfile, CacheUserInfo) == 5456, "");

#pragma pack(pop)

// Records that pass by pointer only; their layouts arrive with their users.
struct VdWlanStatus;
struct VdIeInfo;
struct VdCertEntry;
struct VdCertBlob;
struct VdPacRecord;
struct VdHostedNetworkSettings;
struct VdHostedNetworkStatus;

// Callbacks handed to NIVR_AdapterSelect and NIVR_SiteSurveyScan.
// VdNotifyCallback: plain C convention; the low byte of the event type is the
// event code, data points to the event's data, reply is the host's answer buffer.
typedef void(__cdecl* VdNotifyCallback)(uint32_t eventType, const void* data, void* reply);
// VdScanDoneCallback: run once when a requested scan is taken as finished.
typedef void (*VdScanDoneCallback)(void);
