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

#pragma pack(pop)

// Records that pass by pointer only; their layouts arrive with their users.
struct VdWlanStatus;
struct VdIeInfo;
struct VdProfile;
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
