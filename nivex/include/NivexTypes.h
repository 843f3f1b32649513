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

// ---------------------------------------------------------------------------
// Link status (NIVR_QueryWLANStatus)
// ---------------------------------------------------------------------------

// VdWlanStatus.State.
enum VdConnectionState : int32_t {
    VdStatus_Device_Inactive = 0,  // the driver did not answer
    VdStatus_Disconnected = 2,
    VdStatus_Connected = 3,
};

// Which groups of VdWlanStatus to fill: a group is filled when its switch is 1.
struct VdStatusQuery {
    int32_t QueryExtraInfo;
    int32_t QueryConnection;
    int32_t QueryRssi;
    int32_t QueryLink;
    int32_t QueryStatistics;
};
static_assert(sizeof(VdStatusQuery) == 20, "VdStatusQuery is 20 bytes");
static_assert(offsetof(VdStatusQuery, QueryStatistics) == 16, "");

// NIVR_QueryNetworkTypeSupport fills the caller's NDIS_802_11_NETWORK_TYPE_LIST
// of this many bytes: the number of types and at most four types.
constexpr uint32_t VD_NETWORK_TYPE_LIST_SIZE = 20;

// An adapter's TCP/IP settings; addresses in network order.
struct VdNetConfig {
    int32_t DhcpEnabled;
    uint8_t IpAddress[4];
    uint8_t SubnetMask[4];
    uint8_t DefaultGateway[4];
    uint8_t DhcpServer[4];
    uint8_t NameServer1[4];
    uint8_t NameServer2[4];
    uint8_t Unused[4];
};
static_assert(sizeof(VdNetConfig) == 32, "VdNetConfig is 32 bytes");
static_assert(offsetof(VdNetConfig, IpAddress) == 4, "");
static_assert(offsetof(VdNetConfig, NameServer1) == 20, "");
static_assert(offsetof(VdNetConfig, NameServer2) == 24, "");

// The driver's link-status record: 16 bytes from the older chips, 20 (with
// ExtraWord) from chip families 4 to 8.
struct VdLinkStatus {
    uint32_t CurrentTxRate;   // 500 kb/s units
    uint32_t ChannelQuality;  // in VdWlanStatus: the smoothed link-quality percent
    uint32_t TxByteCount;
    uint32_t RxByteCount;
    uint32_t ExtraWord;
};
static_assert(sizeof(VdLinkStatus) == 20, "VdLinkStatus is 20 bytes");

// The link status record. Only the groups asked for are written; the rest
// keeps what the caller put there.
struct VdWlanStatus {
    int32_t State;  // VdConnectionState
    uint32_t ExtraInfo;  // 2: hardware radio switch off, 3: radio off by software
    NDIS_802_11_SSID Ssid;
    uint8_t Bssid[6];
    uint8_t BssidPadding[2];
    uint32_t InfrastructureMode;
    int32_t Rssi1;  // dBm, -200 when the driver has no value
    uint32_t Rssi1Percent;
    int32_t Rssi2Valid;
    int32_t Rssi2;
    uint32_t Rssi2Percent;
    int32_t Rssi3Valid;
    int32_t Rssi3;
    uint32_t Rssi3Percent;
    uint32_t Snr0;
    uint32_t Snr1;
    int32_t NoisePercent;
    int32_t NoiseDbm;
    NDIS_802_11_CONFIGURATION Configuration;
    uint32_t AuthMode;
    uint32_t EncryptionStatus;
    VdLinkStatus LinkStatus;
    uint8_t LinkStatusPadding[4];
    double TxRateMbps;
    double RxRateMbps;
    double TxThroughput;  // kbit/s
    double RxThroughput;  // kbit/s
    uint32_t TxPower;     // percent
    uint16_t HtTxRate;    // last transmit-rate word
    uint8_t HtTxRatePadding[2];
    NDIS_802_11_STATISTICS Statistics;
    uint64_t RxOkCount64;
    uint32_t RxOkCount;
    uint32_t RxNoBufferCount;
    VdNetConfig NetConfig;
    uint32_t ConnectionMode;
    WCHAR ProfileName[34];
    uint32_t OneXEnabled;
    uint32_t IsWapi;
    uint8_t Reserved[8];
};
static_assert(sizeof(NDIS_802_11_STATISTICS) == 200, "the extended 802.11 statistics are 200 bytes");
static_assert(sizeof(VdWlanStatus) == 544, "VdWlanStatus is 544 bytes");
static_assert(offsetof(VdWlanStatus, Ssid) == 8, "");
static_assert(offsetof(VdWlanStatus, Bssid) == 44, "");
static_assert(offsetof(VdWlanStatus, InfrastructureMode) == 52, "");
static_assert(offsetof(VdWlanStatus, Rssi1) == 56, "");
static_assert(offsetof(VdWlanStatus, Rssi3Percent) == 84, "");
static_assert(offsetof(VdWlanStatus, NoiseDbm) == 100, "");
static_assert(offsetof(VdWlanStatus, Configuration) == 104, "");
static_assert(offsetof(VdWlanStatus, AuthMode) == 136, "");
static_assert(offsetof(VdWlanStatus, LinkStatus) == 144, "");
static_assert(offsetof(VdWlanStatus, TxRateMbps) == 168, "");
static_assert(offsetof(VdWlanStatus, RxThroughput) == 192, "");
static_assert(offsetof(VdWlanStatus, TxPower) == 200, "");
static_assert(offsetof(VdWlanStatus, HtTxRate) == 204, "");
static_assert(offsetof(VdWlanStatus, Statistics) == 208, "");
static_assert(offsetof(VdWlanStatus, RxOkCount64) == 408, "");
static_assert(offsetof(VdWlanStatus, RxOkCount) == 416, "");
static_assert(offsetof(VdWlanStatus, RxNoBufferCount) == 420, "");
static_assert(offsetof(VdWlanStatus, NetConfig) == 424, "");
static_assert(offsetof(VdWlanStatus, ConnectionMode) == 456, "");
static_assert(offsetof(VdWlanStatus, ProfileName) == 460, "");
static_assert(offsetof(VdWlanStatus, OneXEnabled) == 528, "");
static_assert(offsetof(VdWlanStatus, IsWapi) == 532, "");

// ---------------------------------------------------------------------------
// Information elements of one scan entry (NIVR_ParseInfoElement)
// ---------------------------------------------------------------------------

// VdIeInfo.AuthBits
enum VdIeAuthBits : uint32_t {
    VD_IE_AUTH_WPA = 1,
    VD_IE_AUTH_WPA_PSK = 2,
    VD_IE_AUTH_WPA_NONE = 4,
    VD_IE_AUTH_WPA2 = 8,  // also CCKM
    VD_IE_AUTH_WPA2_PSK = 16,
    VD_IE_AUTH_WPA2_PSK_ADHOC = 32,
    VD_IE_AUTH_WAPI_PSK = 64,
    VD_IE_AUTH_WAPI_CERT = 128,
};

// VdIeInfo.CipherBits
enum VdIeCipherBits : uint32_t {
    VD_IE_CIPHER_WEP = 1,
    VD_IE_CIPHER_TKIP = 2,
    VD_IE_CIPHER_AES = 4,
    VD_IE_CIPHER_SMS4 = 8,
};

// What a scan entry's information elements say: security suites, WPS
// attributes as text, and the 802.11n capability and operation fields.
struct VdIeInfo {
    uint32_t AuthBits;
    uint32_t CipherBits;
    uint32_t Cckm;
    uint32_t CcxFlagA;
    uint32_t CcxFlagB;
    uint32_t HasWps;
    char WpsConfigMethods[8];
    char WpsDevicePasswordId[8];
    char WpsSelectedRegistrar[8];
    char WpsState[16];
    char WpsVersion[24];
    char WpsUuid[36];
    char WpsApSetupLocked[8];
    char WpsRfBands[16];
    uint32_t HasHtInfo;
    uint8_t Reserved1[16];
    uint32_t HasHtCapabilities;
    uint32_t HtLdpc;
    uint8_t HtChannelWidth;
    uint8_t HtSmPowerSave;
    uint8_t Padding1[2];
    uint32_t HtGreenfield;
    uint32_t HtShortGi20;
    uint32_t HtShortGi40;
    uint32_t HtTxStbc;
    uint8_t HtRxStbc;
    uint8_t Padding2[3];
    uint32_t HtDelayedBlockAck;
    uint8_t HtMaxAmsdu;
    uint8_t Padding3[3];
    uint32_t HtDsssCck40;
    uint32_t HtPsmp;
    uint8_t Reserved2[8];
    uint32_t HtFortyMhzIntolerant;
    uint32_t HtLsigTxopProtection;
    uint8_t HtMaxAmpduFactor;
    uint8_t HtMpduDensity;
    uint8_t Padding4[2];
    uint32_t HtMcsTxParams;
    uint8_t Reserved3[12];
    uint8_t Reserved4[24];
    uint8_t HtPrimaryChannel;
    uint8_t HtSecondaryChannelOffset;
    uint8_t HtStaChannelWidth;
    uint8_t Padding5;
    uint32_t HtRifsMode;
    uint32_t HtControlledAccessOnly;
    uint8_t HtServiceInterval;
    uint8_t HtProtection;
    uint8_t Padding6[2];
    uint32_t HtNonGreenfieldPresent;
    uint32_t HtTxBurstLimit;
    uint32_t HtObssNonHtPresent;
    uint32_t HtByte4Bit5;
    uint32_t HtDualBeacon;
    uint32_t HtDualCtsProtection;
    uint32_t HtStbcBeacon;
    uint32_t HtLsigTxopFullSupport;
    uint32_t HtPcoActive;
    uint32_t HtPcoPhase;
    uint8_t BasicMcsSet[16];
    uint8_t SupportedMcsSet[16];
    uint8_t Timestamp[8];
    uint16_t BeaconInterval;
    uint16_t Capabilities;
};
static_assert(sizeof(VdIeInfo) == 376, "VdIeInfo is 376 bytes");
static_assert(offsetof(VdIeInfo, WpsConfigMethods) == 24, "");
static_assert(offsetof(VdIeInfo, WpsDevicePasswordId) == 32, "");
static_assert(offsetof(VdIeInfo, WpsSelectedRegistrar) == 40, "");
static_assert(offsetof(VdIeInfo, WpsState) == 48, "");
static_assert(offsetof(VdIeInfo, WpsVersion) == 64, "");
static_assert(offsetof(VdIeInfo, WpsUuid) == 88, "");
static_assert(offsetof(VdIeInfo, WpsApSetupLocked) == 124, "");
static_assert(offsetof(VdIeInfo, WpsRfBands) == 132, "");
static_assert(offsetof(VdIeInfo, HasHtInfo) == 148, "");
static_assert(offsetof(VdIeInfo, HasHtCapabilities) == 168, "");
static_assert(offsetof(VdIeInfo, HtChannelWidth) == 176, "");
static_assert(offsetof(VdIeInfo, HtSmPowerSave) == 177, "");
static_assert(offsetof(VdIeInfo, HtGreenfield) == 180, "");
static_assert(offsetof(VdIeInfo, HtRxStbc) == 196, "");
static_assert(offsetof(VdIeInfo, HtDelayedBlockAck) == 200, "");
static_assert(offsetof(VdIeInfo, HtMaxAmsdu) == 204, "");
static_assert(offsetof(VdIeInfo, HtDsssCck40) == 208, "");
static_assert(offsetof(VdIeInfo, HtPsmp) == 212, "");
static_assert(offsetof(VdIeInfo, HtFortyMhzIntolerant) == 224, "");
static_assert(offsetof(VdIeInfo, HtMaxAmpduFactor) == 232, "");
static_assert(offsetof(VdIeInfo, HtMpduDensity) == 233, "");
static_assert(offsetof(VdIeInfo, HtMcsTxParams) == 236, "");
static_assert(offsetof(VdIeInfo, HtPrimaryChannel) == 276, "");
static_assert(offsetof(VdIeInfo, HtStaChannelWidth) == 278, "");
static_assert(offsetof(VdIeInfo, HtRifsMode) == 280, "");
static_assert(offsetof(VdIeInfo, HtServiceInterval) == 288, "");
static_assert(offsetof(VdIeInfo, HtProtection) == 289, "");
static_assert(offsetof(VdIeInfo, HtNonGreenfieldPresent) == 292, "");
static_assert(offsetof(VdIeInfo, HtPcoPhase) == 328, "");
static_assert(offsetof(VdIeInfo, BasicMcsSet) == 332, "");
static_assert(offsetof(VdIeInfo, SupportedMcsSet) == 348, "");
static_assert(offsetof(VdIeInfo, Timestamp) == 364, "");
static_assert(offsetof(VdIeInfo, BeaconInterval) == 372, "");
static_assert(offsetof(VdIeInfo, Capabilities) == 374, "");

// ---------------------------------------------------------------------------
// Advanced configuration: wireless mode, 802.11n mode, rates, station
// configuration (NIVR_ReadAdvanceCfgData, NIVR_SetAdvanceSetting and family)
// ---------------------------------------------------------------------------

// The wireless mode.
enum VdPhyMode : int32_t {
    VD_PHY_BG = 0,
    VD_PHY_B = 1,
    VD_PHY_A = 2,
    VD_PHY_ABG = 3,
    VD_PHY_G = 4,
    VD_PHY_ABGN = 5,
    VD_PHY_N = 6,
    VD_PHY_GN = 7,
    VD_PHY_AN = 8,
    VD_PHY_BGN = 9,
    VD_PHY_AGN = 10,
};

// The driver's 802.11n transmit mode. Mcs 33 asks for automatic rate choice.
struct VdHtPhyMode {
    uint32_t PhyMode;
    uint8_t TransmitMode;
    uint8_t HtMode;
    uint8_t ExtChannel;
    uint8_t Mcs;
    uint8_t Bandwidth;
    uint8_t Stbc;
    uint8_t ShortGi;
    uint8_t Unused;
};
static_assert(sizeof(VdHtPhyMode) == 12, "VdHtPhyMode is 12 bytes");
static_assert(offsetof(VdHtPhyMode, TransmitMode) == 4, "");
static_assert(offsetof(VdHtPhyMode, Mcs) == 7, "");
static_assert(offsetof(VdHtPhyMode, ShortGi) == 10, "");

// The advanced settings as the adapter key keeps them. TransmitSetting packs
// a VdHtPhyMode: bits 0-3 PhyMode, 4-10 Mcs, 11 Bandwidth, 12 ShortGi,
// 13 Stbc, 14-15 TransmitMode, 16 HtMode, 17-18 ExtChannel.
struct VdAdvanceConfig {
    int32_t BGProtection;
    int32_t Ccx2Control;
    int32_t CountryRegion;
    int32_t CountryRegionABand;
    int32_t ShowAuthStatus;
    int32_t TransmitSetting;
    int32_t TransRate;
    int32_t TxBurst;
    int32_t WirelessMode;  // VdPhyMode
    int32_t TcpWindow;     // 1: the TCP window tuning is on
};
static_assert(sizeof(VdAdvanceConfig) == 40, "VdAdvanceConfig is 40 bytes");
static_assert(offsetof(VdAdvanceConfig, Ccx2Control) == 4, "");
static_assert(offsetof(VdAdvanceConfig, TransmitSetting) == 20, "");
static_assert(offsetof(VdAdvanceConfig, WirelessMode) == 32, "");
static_assert(offsetof(VdAdvanceConfig, TcpWindow) == 36, "");

// What NIVR_SetAdvanceSetting applies to the running driver.
struct VdAdvanceSetting {
    VdHtPhyMode HtPhyMode;
    int32_t BGProtection;
    int32_t TxBurst;
    int32_t CountryRegion;
    int32_t CountryRegionABand;
    int32_t WirelessMode;  // VdPhyMode
    int32_t TxRateIndex;
};
static_assert(sizeof(VdAdvanceSetting) == 36, "VdAdvanceSetting is 36 bytes");
static_assert(offsetof(VdAdvanceSetting, BGProtection) == 12, "");
static_assert(offsetof(VdAdvanceSetting, CountryRegion) == 20, "");
static_assert(offsetof(VdAdvanceSetting, WirelessMode) == 28, "");
static_assert(offsetof(VdAdvanceSetting, TxRateIndex) == 32, "");

// The driver's station configuration; Nivex changes TxBurst, BGProtection,
// AdhocMode and Word6 and passes the other words back as they came.
struct VdStaConfig {
    uint32_t TxBurst;
    uint32_t Word1;
    uint32_t BGProtection;
    uint32_t Word3;
    uint32_t AdhocMode;
    uint32_t Word5;
    uint32_t Word6;
    uint32_t Word7;
};
static_assert(sizeof(VdStaConfig) == 32, "VdStaConfig is 32 bytes");
static_assert(offsetof(VdStaConfig, BGProtection) == 8, "");
static_assert(offsetof(VdStaConfig, AdhocMode) == 16, "");
static_assert(offsetof(VdStaConfig, Word6) == 24, "");

// Supported and extended rates in 500 kb/s units; bit 7 marks a basic rate.
struct VdSupportedRates {
    uint8_t SupportedCount;
    uint8_t Supported[12];
    uint8_t ExtendedCount;
    uint8_t Extended[12];
};
static_assert(sizeof(VdSupportedRates) == 26, "VdSupportedRates is 26 bytes");
static_assert(offsetof(VdSupportedRates, ExtendedCount) == 13, "");

// ---------------------------------------------------------------------------
// WMM, APSD, direct link and Block Ack
// ---------------------------------------------------------------------------

// The WMM, APSD and direct-link switches.
struct VdWmmSetting {
    int32_t DLSCapable;
    int32_t WMMCapable;
    int32_t APSDCapable;
    int32_t APSDAC_BE;
    int32_t APSDAC_BK;
    int32_t APSDAC_VI;
    int32_t APSDAC_VO;
    uint8_t Unused[4];
};
static_assert(sizeof(VdWmmSetting) == 32, "VdWmmSetting is 32 bytes");
static_assert(offsetof(VdWmmSetting, APSDCapable) == 8, "");
static_assert(offsetof(VdWmmSetting, APSDAC_VO) == 24, "");

// The APSD word of the driver.
enum VdApsdBits : uint32_t {
    VD_APSD_ON = 0x01,
    VD_APSD_AC_BE = 0x02,
    VD_APSD_AC_BK = 0x04,
    VD_APSD_AC_VI = 0x08,
    VD_APSD_AC_VO = 0x10,
};

// One direct-link entry; the driver's table holds four.
struct VdDlsEntry {
    uint16_t Timeout;  // seconds
    uint16_t Reserved;
    uint8_t PeerMac[6];
    uint8_t Status;  // 2: established
    uint8_t Valid;   // 1: set up, 0: tear down
};
static_assert(sizeof(VdDlsEntry) == 12, "VdDlsEntry is 12 bytes");
static_assert(offsetof(VdDlsEntry, PeerMac) == 4, "");
static_assert(offsetof(VdDlsEntry, Valid) == 11, "");

// The Block Ack capability as the driver takes it; Nivex passes it unchanged.
struct BaCapRecord {
    uint8_t PassThrough0;
    uint8_t PassThrough1;
    uint8_t MpduAggregation;  // 1 on, 2 off
    uint8_t MpduDensity;
    uint8_t AmsduEnable;
    uint8_t AmsduSize;
    uint8_t SmPowerSave;
    uint8_t AutoBa;
};
static_assert(sizeof(BaCapRecord) == 8, "BaCapRecord is 8 bytes");

// A request to add an immediate Block Ack agreement.
struct VdAddBaRequest {
    uint8_t Direction;  // 0 originator, 1 recipient
    uint8_t PeerMac[6];
    uint8_t Tid;
    uint8_t WindowSize;
    uint8_t Padding1;
    uint16_t Timeout;  // written 0
    uint8_t AllTids;   // written 0
    uint8_t Padding2;
};
static_assert(sizeof(VdAddBaRequest) == 14, "VdAddBaRequest is 14 bytes");
static_assert(offsetof(VdAddBaRequest, Tid) == 7, "");
static_assert(offsetof(VdAddBaRequest, Timeout) == 10, "");
static_assert(offsetof(VdAddBaRequest, AllTids) == 12, "");

// One Block Ack agreement peer of the driver's table.
struct BaTableEntry {
    uint8_t PeerMac[6];
    uint8_t TidBitmap;      // bit n: an agreement for traffic identifier n
    uint8_t WindowSize[8];  // per traffic identifier
    uint8_t Padding;
    uint32_t TidValue[8];   // per traffic identifier; the low 16 bits are shown
};
static_assert(sizeof(BaTableEntry) == 48, "BaTableEntry is 48 bytes");
static_assert(offsetof(BaTableEntry, WindowSize) == 7, "");
static_assert(offsetof(BaTableEntry, TidValue) == 16, "");

// The driver's Block Ack table.
struct BaTableRecord {
    BaTableEntry Originator[32];
    BaTableEntry Recipient[32];
    uint8_t OriginatorCount;
    uint8_t RecipientCount;
    uint8_t Padding[2];
};
static_assert(sizeof(BaTableRecord) == 3076, "BaTableRecord is 3076 bytes");
static_assert(offsetof(BaTableRecord, Recipient) == 1536, "");
static_assert(offsetof(BaTableRecord, OriginatorCount) == 3072, "");

// A WMM call-admission-control command. Its layout is the driver's; the
// library passes it unchanged. The host writes the command code (1 ADDTS,
// 2 DELTS, 3 RESET) and the dialog token.
struct VdAcmCommand {
    uint16_t Command;
    uint16_t DialogToken;
    uint8_t Data[152];
};
static_assert(sizeof(VdAcmCommand) == 156, "VdAcmCommand is 156 bytes");

// ---------------------------------------------------------------------------
// WPS: the exchange settings, the credentials the driver obtained, and the
// status word of a session. The layouts are the driver's.
// ---------------------------------------------------------------------------

// VdWpsConfig.Mode
enum VdWpsMode : uint32_t {
    VD_WPS_MODE_PIN = 0x10000000,
    VD_WPS_MODE_PBC = 0x20000000,
};

// The driver's WPS status word: bit 28 marks a PIN session, the rest is the
// session's code.
enum VdWpsStatus : uint32_t {
    VD_WPS_STATUS_PIN_SESSION = 0x10000000,
    VD_WPS_STATUS_NOT_USED = 0,
    VD_WPS_STATUS_IDLE = 1,
    VD_WPS_STATUS_SCANNING = 2,
    VD_WPS_STATUS_SUCCESS = 15,  // the credentials are ready (NIVR_QueryWPSProfile)
    VD_WPS_STATUS_TOO_MANY_PBC_AP = 257,
    VD_WPS_STATUS_NO_PBC_AP = 258,
    VD_WPS_STATUS_EAP_FAIL = 259,
    VD_WPS_STATUS_WRONG_PIN = 262,  // R-Hash mismatch
    VD_WPS_STATUS_INVALID_SSID = 513,
    VD_WPS_STATUS_EAP_FAILED = 516,
};

// VdWpsCredential.AuthType bits
enum VdWpsAuthType : uint32_t {
    VD_WPS_AUTH_OPEN = 1,
    VD_WPS_AUTH_WPA_PSK = 2,
    VD_WPS_AUTH_SHARED = 4,
    VD_WPS_AUTH_WPA = 8,
    VD_WPS_AUTH_WPA2 = 16,
    VD_WPS_AUTH_WPA2_PSK = 32,
};

// VdWpsCredential.EncryType bits
enum VdWpsEncrType : uint32_t {
    VD_WPS_ENCR_NONE = 1,
    VD_WPS_ENCR_WEP = 2,
    VD_WPS_ENCR_TKIP = 4,
    VD_WPS_ENCR_AES = 8,
};

constexpr uint32_t VD_WPS_MAX_CREDENTIALS = 8;
constexpr uint32_t VD_WPS_MAX_KEY_LENGTH = 64;
constexpr uint32_t VD_WPS_PIN_LENGTH = 8;

// One WPS exchange: the method, the PIN and the access point chosen.
struct VdWpsConfig {
    uint32_t Mode;                         // VdWpsMode
    char PinCode[VD_WPS_PIN_LENGTH];       // eight digits, not terminated
    NDIS_802_11_SSID ApSsid;
    uint8_t Bssid[6];
    uint8_t Channel;
    // The engine only asks whether this is 1: then a WPS connection joins the
    // issuing access point by its BSSID. The host's WPS page writes its role
    // here (1 enrollee, 2 registrar), so an enrollee always joins by BSSID.
    uint8_t ConfigMode;
};
static_assert(sizeof(VdWpsConfig) == 56, "VdWpsConfig is 56 bytes");
static_assert(offsetof(VdWpsConfig, PinCode) == 4, "");
static_assert(offsetof(VdWpsConfig, ApSsid) == 12, "");
static_assert(offsetof(VdWpsConfig, Bssid) == 48, "");
static_assert(offsetof(VdWpsConfig, Channel) == 54, "");
static_assert(offsetof(VdWpsConfig, ConfigMode) == 55, "");

// One network's credentials as a registrar handed them out.
struct VdWpsCredential {
    NDIS_802_11_SSID SSID;
    uint32_t AuthType;    // VdWpsAuthType bits
    uint32_t EncryType;   // VdWpsEncrType bits
    uint32_t KeyIndex;    // WEP key index 0..3; bit 31 is ignored
    uint32_t KeyLength;   // bytes used in Key, 0..64
    uint8_t Key[VD_WPS_MAX_KEY_LENGTH];  // WEP key, pass phrase or 64 hexadecimal digits
    uint8_t MacAddress[6];               // the issuing access point
    uint8_t Reserved[2];
};
static_assert(sizeof(VdWpsCredential) == 124, "VdWpsCredential is 124 bytes");
static_assert(offsetof(VdWpsCredential, AuthType) == 36, "");
static_assert(offsetof(VdWpsCredential, EncryType) == 40, "");
static_assert(offsetof(VdWpsCredential, KeyIndex) == 44, "");
static_assert(offsetof(VdWpsCredential, KeyLength) == 48, "");
static_assert(offsetof(VdWpsCredential, Key) == 52, "");
static_assert(offsetof(VdWpsCredential, MacAddress) == 116, "");

// The credentials of one exchange: Count (0..8) of them in use.
struct VdWpsProfileList {
    uint32_t Count;
    VdWpsCredential Credentials[VD_WPS_MAX_CREDENTIALS];
};
static_assert(sizeof(VdWpsProfileList) == 996, "VdWpsProfileList is 996 bytes");
static_assert(offsetof(VdWpsProfileList, Credentials) == 4, "");

// The extended access point's settings (the hosted network on Windows 7).
struct VdExtApConfig {
    uint32_t SsidLength;          // 0..32
    uint8_t Ssid[32];
    uint32_t Channel;             // channel number
    uint8_t Psk[64];              // WPA2 key: 8..63 characters, or 64 hexadecimal digits
    uint32_t PskLength;           // characters in Psk
    uint32_t MaxNumOfClient;      // most stations; 20 when not stored
    VdNetConfig NetConfig;        // the hosted network's virtual adapter, filled when reading
};
static_assert(sizeof(VdExtApConfig) == 144, "VdExtApConfig is 144 bytes");
static_assert(offsetof(VdExtApConfig, Ssid) == 4, "");
static_assert(offsetof(VdExtApConfig, Channel) == 36, "");
static_assert(offsetof(VdExtApConfig, Psk) == 40, "");
static_assert(offsetof(VdExtApConfig, PskLength) == 104, "");
static_assert(offsetof(VdExtApConfig, MaxNumOfClient) == 108, "");
static_assert(offsetof(VdExtApConfig, NetConfig) == 112, "");

// The hosted network's settings as the service keeps them.
struct VdHostedSsid {
    uint32_t uSSIDLength;
    uint8_t ucSSID[32];
};
struct VdHostedNetworkSettings {
    VdHostedSsid Ssid;
    uint32_t MaxNumberOfPeers;
    uint32_t AuthAlgorithm;       // DOT11_AUTH_ALGORITHM
    uint32_t CipherAlgorithm;     // DOT11_CIPHER_ALGORITHM
};
static_assert(sizeof(VdHostedNetworkSettings) == 48, "VdHostedNetworkSettings is 48 bytes");
static_assert(offsetof(VdHostedNetworkSettings, MaxNumberOfPeers) == 36, "");

// One station of the hosted network.
struct VdHostedPeer {
    uint8_t MacAddress[6];
    uint8_t Reserved[2];
    uint32_t Authenticated;       // 1 when the station is authenticated
};
static_assert(sizeof(VdHostedPeer) == 12, "VdHostedPeer is 12 bytes");

constexpr uint32_t kMaxHostedPeers = 50;

// The hosted network's state and stations (at most 50 listed).
struct VdHostedNetworkStatus {
    uint32_t Active;              // 1 while the hosted network is active
    uint8_t IPDeviceID[16];       // GUID of the virtual adapter
    uint8_t Bssid[6];
    uint8_t Reserved[2];
    uint32_t PhyType;
    uint32_t ChannelFrequency;
    uint32_t NumberOfPeers;       // as the service reports them
    VdHostedPeer Peers[kMaxHostedPeers];
};
static_assert(sizeof(VdHostedNetworkStatus) == 640, "VdHostedNetworkStatus is 640 bytes");
static_assert(offsetof(VdHostedNetworkStatus, Bssid) == 20, "");
static_assert(offsetof(VdHostedNetworkStatus, PhyType) == 28, "");
static_assert(offsetof(VdHostedNetworkStatus, NumberOfPeers) == 36, "");
static_assert(offsetof(VdHostedNetworkStatus, Peers) == 40, "");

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
    uint8_t Reserved1[40];
    VdStaConfig StaConfig;        // the station configuration at the activation; not stored
    uint32_t CCX2Control;
    uint32_t CountryRegionWord;   // A band region x 256 + B/G region at the activation; not stored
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
static_assert(offsetof(VdProfile, StaConfig) == 416, "");
static_assert(offsetof(VdProfile, CCX2Control) == 448, "");
static_assert(offsetof(VdProfile, CountryRegionWord) == 452, "");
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

// One EAP-FAST PAC file of a profile's PAC list.
struct VdPacListEntry {
    uint32_t InUse;               // 1: the file is to be tried
    char FileName[256];           // the file's name without its folder
    char FilePath[256];           // the file's full path
};
static_assert(sizeof(VdPacListEntry) == 516, "VdPacListEntry is 516 bytes");
static_assert(offsetof(VdPacListEntry, FileName) == 4, "");
static_assert(offsetof(VdPacListEntry, FilePath) == 260, "");

// A PAC list as NIVR_WritePACList takes it: a count and that many entries.
struct VdPacList {
    uint32_t Count;
    VdPacListEntry Entries[1];    // Count entries follow
};
static_assert(offsetof(VdPacList, Entries) == 4, "");

// ---------------------------------------------------------------------------
// EAP-FAST PAC, certificates and single sign-on
// ---------------------------------------------------------------------------

// A Protected Access Credential as the supplicant hands it over; also the
// whole content of a PAC file (exactly 1040 bytes). Data holds the A-ID
// (AidLen bytes), then the I-ID (IidLen), then the PAC key and the
// PAC-Opaque (KeyLen + OpaqueLen); the four lengths sum to at most 1024.
struct VdPacRecord {
    uint32_t AidLen;
    uint32_t IidLen;
    uint32_t KeyLen;              // 32 in every record that is saved
    uint32_t OpaqueLen;
    uint8_t Data[1024];
};
static_assert(sizeof(VdPacRecord) == 1040, "VdPacRecord is 1040 bytes");
static_assert(offsetof(VdPacRecord, IidLen) == 4, "");
static_assert(offsetof(VdPacRecord, KeyLen) == 8, "");
static_assert(offsetof(VdPacRecord, OpaqueLen) == 12, "");
static_assert(offsetof(VdPacRecord, Data) == 16, "");

// One certificate of a system store (NIVR_EnumCert). Texts are cut to their
// fields and stay terminated. Hash holds the address of a block that Nivex
// allocated below 4 GB; it is Nivex's until NIVR_FreeCertArray.
struct VdCertEntry {
    char Subject[256];            // display name; never empty in a listed entry
    char Issuer[256];
    char ExpiryDate[256];         // NotAfter (UTC) as year/month/day, e.g. "2011/3/5"
    uint8_t FriendlyName[256];    // UTF-16LE with its terminator, as the store holds it
    uint32_t HashLength;          // 20 (SHA-1)
    uint32_t Hash;                // address of the hash block; 0 once freed
    uint32_t Reserved;
    uint32_t NotMyStore;          // 1 when listed from a store other than "MY"
};
static_assert(sizeof(VdCertEntry) == 1040, "VdCertEntry is 1040 bytes");
static_assert(offsetof(VdCertEntry, Issuer) == 256, "");
static_assert(offsetof(VdCertEntry, ExpiryDate) == 512, "");
static_assert(offsetof(VdCertEntry, FriendlyName) == 768, "");
static_assert(offsetof(VdCertEntry, HashLength) == 1024, "");
static_assert(offsetof(VdCertEntry, Hash) == 1028, "");
static_assert(offsetof(VdCertEntry, Reserved) == 1032, "");
static_assert(offsetof(VdCertEntry, NotMyStore) == 1036, "");

// The bytes that identify a profile's client (or server) certificate.
struct VdCertBlob {
    uint32_t Length;              // 0..152
    uint8_t Data[152];
};
static_assert(sizeof(VdCertBlob) == 156, "VdCertBlob is 156 bytes");
static_assert(offsetof(VdCertBlob, Data) == 4, "");

// Single sign-on state and settings (the Winlogon "Vandek" key's values).
struct VdSsoRecord {
    uint32_t SSOInstall;
    uint32_t SSOEnable;
    uint32_t SSOStringEncrypted;
    char SavedPassword[128];      // a number as text
    char GinaDLL[128];
    char CardName[256];
    char ProfileName[128];
    char SSOProfilePath[256];
    char SSOEnablePersistentConnection[128];  // a number as text
};
static_assert(sizeof(VdSsoRecord) == 1036, "VdSsoRecord is 1036 bytes");
static_assert(offsetof(VdSsoRecord, SSOStringEncrypted) == 8, "");
static_assert(offsetof(VdSsoRecord, SavedPassword) == 12, "");
static_assert(offsetof(VdSsoRecord, GinaDLL) == 140, "");
static_assert(offsetof(VdSsoRecord, CardName) == 268, "");
static_assert(offsetof(VdSsoRecord, ProfileName) == 524, "");
static_assert(offsetof(VdSsoRecord, SSOProfilePath) == 652, "");
static_assert(offsetof(VdSsoRecord, SSOEnablePersistentConnection) == 908, "");

// What single sign-on shows of a profile: its method and SSID.
struct VdSsoInfo {
    char Protocol[256];           // "EAP-FAST" or "LEAP"
    char Ssid[256];
};
static_assert(sizeof(VdSsoInfo) == 512, "VdSsoInfo is 512 bytes");
static_assert(offsetof(VdSsoInfo, Ssid) == 256, "");

// ---------------------------------------------------------------------------
// WAPI certificates: the records the certificate exports pass, unchanged,
// between the host and the WAPI certificate module
// ---------------------------------------------------------------------------
// A certificate file as the module read it.
struct WapiCertFile {
    uint16_t Identifier;
    uint16_t Length;
    uint8_t Data[8192];
};
static_assert(sizeof(WapiCertFile) == 8196, "WapiCertFile is 8196 bytes");

// One installed certificate as the listing gives it: its kind (0: its
// validity is a date text) and, 8 bytes in, the module's reference to it.
struct WapiCertSlot {
    uint32_t Kind;
    uint32_t Reserved;
    uint8_t Reference[8456];
};
static_assert(sizeof(WapiCertSlot) == 8464, "WapiCertSlot is 8464 bytes");

// One text of a certificate: a length byte, then that many bytes.
struct WapiCertField {
    uint8_t Length;
    char Text[259];
};
static_assert(sizeof(WapiCertField) == 260, "WapiCertField is 260 bytes");

#pragma pack(pop)

// Records that pass by pointer only; their layouts arrive with their users.
struct VdWlanStatus;
struct VdIeInfo;

// Callbacks handed to NIVR_AdapterSelect and NIVR_SiteSurveyScan.
// VdNotifyCallback: plain C convention; the low byte of the event type is the
// event code, data points to the event's data, reply is the host's answer buffer.
typedef void(__cdecl* VdNotifyCallback)(uint32_t eventType, const void* data, void* reply);
// VdScanDoneCallback: run once when a requested scan is taken as finished.
typedef void (*VdScanDoneCallback)(void);

// ---------------------------------------------------------------------------
// Window messages of the Native Wi-Fi path (WM_USER, 0x0400, + 1 to + 12),
// posted (never sent) to the window given to NIVR_Initial. NIVRM_SCAN_FAILED and NIVRM_RADIO_ON share their
// numbers with the standard dialog messages DM_SETDEFID (WM_USER+1) and
// DM_REPOSITION (WM_USER+2): a host that gives NIVR_Initial a dialog
// receives them through its dialog procedure, where the dialog manager also
// sends those two; tell them apart by the sender (Nivex posts both with
// wParam 0 and lParam 0) or hand NIVR_Initial a plain window.
// ---------------------------------------------------------------------------
enum : unsigned {
    NIVRM_SCAN_FAILED = 0x0400 + 1,           // a scan of the adapter failed
    NIVRM_RADIO_ON = 0x0400 + 2,              // the software radio went on
    NIVRM_RADIO_OFF = 0x0400 + 3,             // the software radio went off
    NIVRM_IHV_STATE = 0x0400 + 4,             // lParam 1: diagnostic channel up, 0: down
    NIVRM_DIAG_EXITED = 0x0400 + 5,           // the diagnostic mode ended
    NIVRM_DIAG_EVENT = 0x0400 + 6,            // wParam: the diagnostic event (NIVR_WlanBuildIHVMessage)
    NIVRM_IHV_EVENT = 0x0400 + 7,             // the driver's IHV event
    NIVRM_INTERFACE_ARRIVED = 0x0400 + 8,     // the selected adapter's interface arrived
    NIVRM_ADHOC_CONNECT_FAILED = 0x0400 + 9,  // a profile connect to an ad hoc network failed
    NIVRM_CONNECT_START = 0x0400 + 10,        // the service started a connection
    NIVRM_EAP_UI_DONE = 0x0400 + 11,          // wParam 1: an EAP configuration dialog ended
    NIVRM_EAP_UI_THREAD_END = 0x0400 + 12,    // the EAP profile configuration thread ended
};

// The connection type of NIVR_WlanConnect (VdWlanConnectionMode).
enum VdWlanConnectionMode : int {
    VD_WLAN_CONNECT_PROFILE = 0,
    VD_WLAN_CONNECT_TEMPORARY_PROFILE = 1,
    VD_WLAN_CONNECT_DISCOVERY_SECURE = 2,
    VD_WLAN_CONNECT_DISCOVERY_UNSECURE = 3,
    VD_WLAN_CONNECT_AUTO = 4,
};
