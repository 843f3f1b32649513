// The Native Wi-Fi client interface (wlanapi.dll) as Windows publishes it:
// the records, values and function types that Nivex binds at run time with
// GetProcAddress. Declared here because the library builds for Windows XP,
// whose headers do not offer them; the simulated wlanapi.dll of the tests
// shares this header. Every record takes its natural alignment, as in the
// Windows SDK; the published offsets of both widths are checked below (and
// the simulated service checks them against its own table).
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

namespace wlan {

// The value for the clientVersion argument of WlanOpenHandle, which asks for the Vista form of the
// interface.
constexpr DWORD kClientVersionVista = 2;
// Counted in WCHARs with the terminator, so a name field takes 512 bytes; the offsets checked
// further down rest on that.
constexpr int kMaxNameLength = 256;
constexpr int kMaxPhyTypes = 8;
// Both the array size in WLAN_RADIO_STATE and the bound that RadioWalk puts on the announced PHY
// count. Changing it moves the record's size away from the 772 bytes checked below.
constexpr int kMaxPhyIndex = 64;
constexpr int kMaxSsidLength = 32;

// Published values of the Native Wi-Fi enumerations that Nivex uses.
enum InterfaceState : DWORD {
    // The enumerations here are unscoped, so their values compare with the DWORD fields of the
    // records without a cast; going from a DWORD to the enumeration does need one.
    kStateNotReady = 0,
    kStateConnected = 1,
    kStateAdHocNetworkFormed = 2,
    kStateDisconnecting = 3,
    kStateDisconnected = 4,
    kStateAssociating = 5,
    kStateDiscovering = 6,
    kStateAuthenticating = 7,
};

// The opcode decides what the untyped data of WlanQueryInterface points to: WLAN_RADIO_STATE for
// kOpcodeRadioState, WLAN_CONNECTION_ATTRIBUTES for kOpcodeCurrentConnection, and
// WLAN_AUTH_CIPHER_PAIR_LIST for the two pair opcodes. A cast that does not match the opcode reads
// the wrong layout.
enum IntfOpcode : DWORD {
    kOpcodeAutoconfEnabled = 1,
    kOpcodeRadioState = 4,
    kOpcodeBssType = 5,
    kOpcodeInterfaceState = 6,
    kOpcodeCurrentConnection = 7,
    kOpcodeChannelNumber = 8,
    kOpcodeSupportedInfrastructureAuthCipherPairs = 9,
    kOpcodeSupportedAdhocAuthCipherPairs = 10,
};

// The mode also decides how strProfile of a connection request is read: as a profile's name with
// kModeProfile, as the profile XML itself with kModeTemporaryProfile.
enum ConnectionMode : DWORD {
    kModeProfile = 0,
    kModeTemporaryProfile = 1,
    kModeDiscoverySecure = 2,
    kModeDiscoveryUnsecure = 3,
    kModeAuto = 4,
    kModeInvalid = 5,
};

// AppendBssEntry translates the first two; kBssAny, like any other value, comes out there as
// Ndis802_11AutoUnknown.
enum BssType : DWORD { kBssInfrastructure = 1, kBssIndependent = 2, kBssAny = 3 };

// NetworkTypeOfPhy has cases for kPhyOfdm, kPhyHrdsss, kPhyErp and kPhyHt; the other four values
// fall to its default, Ndis802_11Automode.
enum PhyType : DWORD {
    kPhyUnknown = 0,
    kPhyFhss = 1,
    kPhyDsss = 2,
    kPhyIrBaseband = 3,
    kPhyOfdm = 4,
    kPhyHrdsss = 5,
    kPhyErp = 6,
    // HT runs in both the 2.4 and the 5 GHz band, so this value alone does not give the network
    // type and the centre frequency has to be looked at as well.
    kPhyHt = 7,
};

// Zero means unknown, not off, so a zeroed record does not read as a radio that is switched off.
// RadioWalk tests the software state for unknown before it looks at the hardware state.
enum RadioState : DWORD { kRadioUnknown = 0, kRadioOn = 1, kRadioOff = 2 };

// kAuthWpa and kAuthRsna authenticate through 802.1X, their Psk counterparts with a pre-shared
// key. RSNA is what users know as WPA2.
enum AuthAlgorithm : DWORD {
    kAuthOpen = 1,
    kAuthSharedKey = 2,
    kAuthWpa = 3,
    kAuthWpaPsk = 4,
    kAuthWpaNone = 5,
    kAuthRsna = 6,
    kAuthRsnaPsk = 7,
};

// The numbers have gaps and must stay written out. kCipherWep leaves the key length open, where
// kCipherWep40 and kCipherWep104 fix it.
enum CipherAlgorithm : DWORD {
    kCipherNone = 0,
    kCipherWep40 = 1,
    kCipherTkip = 2,
    kCipherCcmp = 4,
    kCipherWep104 = 5,
    kCipherWep = 0x101,
};

// Notification sources and the codes Nivex acts on.
constexpr DWORD kSourceAcm = 0x08;
// The sources are single bits and combine into one registration mask: ACM with MSM is 0x08 | 0x10
// = 0x18.
constexpr DWORD kSourceMsm = 0x10;
constexpr DWORD kSourceIhv = 0x40;
// Registering again with this value ends the delivery of notifications.
constexpr DWORD kSourceNone = 0;

// Codes are numbered anew for each source, so NotificationSource has to be tested first: 10 is
// kAcmConnectionComplete from the ACM source but kMsmDisconnected from the MSM source.
enum AcmCode : DWORD {
    kAcmAutoconfEnabled = 1,
    kAcmAutoconfDisabled = 2,
    kAcmBackgroundScanEnabled = 3,
    kAcmBackgroundScanDisabled = 4,
    kAcmBssTypeChange = 5,
    kAcmPowerSettingChange = 6,
    kAcmScanComplete = 7,
    kAcmScanFail = 8,
    kAcmConnectionStart = 9,
    // Completion does not by itself mean success; wlanReasonCode in the notification's data tells,
    // with kReasonSuccess for a connection that stands.
    kAcmConnectionComplete = 10,
    kAcmConnectionAttemptFail = 11,
    kAcmFilterListChange = 12,
    kAcmInterfaceArrival = 13,
    kAcmInterfaceRemoval = 14,
    kAcmProfileChange = 15,
    kAcmProfileNameChange = 16,
    kAcmProfilesExhausted = 17,
    kAcmNetworkNotAvailable = 18,
    kAcmNetworkAvailable = 19,
    kAcmDisconnecting = 20,
    kAcmDisconnected = 21,
};

// Values 5, 6 and 8 are left out here, so the numbers must stay explicit: by plain counting
// kMsmRadioStateChange would become 5 instead of 7.
enum MsmCode : DWORD {
    kMsmAssociating = 1,
    kMsmAssociated = 2,
    kMsmAuthenticating = 3,
    kMsmConnected = 4,
    kMsmRadioStateChange = 7,
    kMsmDisassociating = 9,
    kMsmDisconnected = 10,
    kMsmSignalQualityChange = 11,
};

// Flags of an available network and of a connection request.
constexpr DWORD kAvailableNetworkConnected = 1;
// These are bits of dwFlags to be tested with a mask: a connected network that has a profile shows
// 1 | 2 = 3, which equals neither constant.
constexpr DWORD kAvailableNetworkHasProfile = 2;
constexpr DWORD kConnectionHiddenNetwork = 1;
// The request flags use the same numbers 1 and 2 as the network flags above but belong to the
// dwFlags of WLAN_CONNECTION_PARAMETERS, so the two sets must not be mixed.
constexpr DWORD kConnectionAdhocJoinOnly = 2;

// Reason codes (WLAN_REASON_CODE) the simulated service and Nivex name.
constexpr DWORD kReasonSuccess = 0;
constexpr DWORD kReasonNetworkNotAvailable = 0x00028002;
constexpr DWORD kReasonProfileNotCompatible = 0x00038001;
constexpr DWORD kReasonAssociationFailure = 0x00038002;
constexpr DWORD kReasonSecurityFailure = 0x00048003;  // MSM: keys did not match (4-way handshake failure range)
constexpr DWORD kReasonPskMismatchSuspected = 0x00048012;
constexpr DWORD kReasonInvalidProfileSchema = 0x00080005;
constexpr DWORD kReasonBadProfile = 0x00080006;

// An SSID is a counted run of bytes, without a terminator and possibly with zero bytes inside, so
// string functions do not suit it. The length field can hold more than the 32 bytes of room;
// AppendBssEntry tests it before it copies.
struct DOT11_SSID {
    ULONG uSSIDLength;
    UCHAR ucSSID[kMaxSsidLength];
};

struct WLAN_INTERFACE_INFO {
    GUID InterfaceGuid;
    WCHAR strInterfaceDescription[kMaxNameLength];
    DWORD isState;  // InterfaceState
};

// The one-element array stands for dwNumberOfItems records that follow the 8-byte head. Three
// interfaces take 8 + 3 * 532 = 1604 bytes, so sizeof of this type does not give the size of an
// answer.
struct WLAN_INTERFACE_INFO_LIST {
    DWORD dwNumberOfItems;
    DWORD dwIndex;
    WLAN_INTERFACE_INFO InterfaceInfo[1];
};

struct WLAN_AVAILABLE_NETWORK {
    WCHAR strProfileName[kMaxNameLength];
    DOT11_SSID dot11Ssid;
    DWORD dot11BssType;
    ULONG uNumberOfBssids;
    BOOL bNetworkConnectable;
    // Has a meaning when bNetworkConnectable is FALSE, and then holds a reason code.
    DWORD wlanNotConnectableReason;
    ULONG uNumberOfPhyTypes;
    // Room for eight types; bMorePhyTypes is set when the network has more than fit here.
    DWORD dot11PhyTypes[kMaxPhyTypes];
    BOOL bMorePhyTypes;
    // A percentage from 0 to 100, linear between -100 and -50 dBm: 50 corresponds to -75 dBm.
    ULONG wlanSignalQuality;
    BOOL bSecurityEnabled;
    DWORD dot11DefaultAuthAlgorithm;
    DWORD dot11DefaultCipherAlgorithm;
    DWORD dwFlags;
    DWORD dwReserved;
};

struct WLAN_AVAILABLE_NETWORK_LIST {
    DWORD dwNumberOfItems;
    DWORD dwIndex;
    WLAN_AVAILABLE_NETWORK Network[1];
};

// The length counts bytes while the array counts two-byte rates, so 24 means 12 rates.
struct WLAN_RATE_SET {
    ULONG uRateSetLength;  // bytes
    // Bit 15 marks a basic rate and the low 15 bits give the speed in units of 0.5 Mbps: 0x8002 is
    // a basic rate of 1 Mbps, 0x006C is 54 Mbps.
    USHORT usRateSet[126];
};

// The fixed 360 bytes of one entry. Its information elements lie elsewhere in the same answer and
// are reached through ulIeOffset, so a copy of this struct alone loses them.
struct WLAN_BSS_ENTRY {
    DOT11_SSID dot11Ssid;
    ULONG uPhyId;
    // Two bytes of padding follow the six address bytes, which puts dot11BssType at 48 rather than
    // 46.
    UCHAR dot11Bssid[6];
    DWORD dot11BssType;
    DWORD dot11BssPhyType;
    LONG lRssi;
    ULONG uLinkQuality;
    BOOLEAN bInRegDomain;
    USHORT usBeaconPeriod;
    // The 8-byte alignment of this field moves it from 68 to 72 and gives the whole entry an
    // alignment of 8, which is why a list has to start on an 8-byte boundary.
    ULONGLONG ullTimestamp;
    ULONGLONG ullHostTimestamp;
    USHORT usCapabilityInformation;
    ULONG ulChCenterFrequency;  // kHz
    WLAN_RATE_SET wlanRateSet;
    ULONG ulIeOffset;  // from the start of this entry
    ULONG ulIeSize;
};

// dwTotalSize takes in the information elements too, so it can exceed 8 + dwNumberOfItems * 360.
// Entries are still 360 bytes apart, which lets AppendBssList index them directly.
struct WLAN_BSS_LIST {
    DWORD dwTotalSize;
    DWORD dwNumberOfItems;
    WLAN_BSS_ENTRY wlanBssEntries[1];
};

// Declared but not defined, so a request can carry a pointer to such a list while code using this
// header cannot build one or look into it.
struct DOT11_BSSID_LIST;

// The profile text, the SSID and the BSSID list are pointed to, not held, so they have to stay
// alive until WlanConnect has returned.
struct WLAN_CONNECTION_PARAMETERS {
    DWORD wlanConnectionMode;
    LPCWSTR strProfile;
    DOT11_SSID* pDot11Ssid;
    DOT11_BSSID_LIST* pDesiredBssidList;
    DWORD dot11BssType;
    DWORD dwFlags;
};

struct WLAN_ASSOCIATION_ATTRIBUTES {
    DOT11_SSID dot11Ssid;
    DWORD dot11BssType;
    UCHAR dot11Bssid[6];
    DWORD dot11PhyType;
    ULONG uDot11PhyIndex;
    ULONG wlanSignalQuality;
    ULONG ulRxRate;
    ULONG ulTxRate;
};

struct WLAN_SECURITY_ATTRIBUTES {
    BOOL bSecurityEnabled;
    BOOL bOneXEnabled;
    DWORD dot11AuthAlgorithm;
    DWORD dot11CipherAlgorithm;
};

struct WLAN_CONNECTION_ATTRIBUTES {
    DWORD isState;
    DWORD wlanConnectionMode;
    WCHAR strProfileName[kMaxNameLength];
    WLAN_ASSOCIATION_ATTRIBUTES wlanAssociationAttributes;
    WLAN_SECURITY_ATTRIBUTES wlanSecurityAttributes;
};

struct WLAN_PHY_RADIO_STATE {
    DWORD dwPhyIndex;
    DWORD dot11SoftwareRadioState;
    DWORD dot11HardwareRadioState;
};

// Unlike the list records, this one has its full array inside: 4 + 64 * 12 = 772 bytes. The count
// is a plain DWORD that may say more than 64, hence the clamp in RadioWalk.
struct WLAN_RADIO_STATE {
    DWORD dwNumberOfPhys;
    WLAN_PHY_RADIO_STATE PhyRadioState[kMaxPhyIndex];
};

struct DOT11_AUTH_CIPHER_PAIR {
    DWORD AuthAlgoId;
    DWORD CipherAlgoId;
};

// There is no dwIndex here, so the pairs begin at 4 and not at 8 as in the interface list: three
// pairs take 4 + 3 * 8 = 28 bytes.
struct WLAN_AUTH_CIPHER_PAIR_LIST {
    DWORD dwNumberOfItems;
    DOT11_AUTH_CIPHER_PAIR pAuthCipherPairList[1];
};

// Source and code together decide what pData points to. ACM connection codes bring
// WLAN_CONNECTION_NOTIFICATION_DATA, while kMsmRadioStateChange brings a WLAN_PHY_RADIO_STATE and
// not the MSM record, so dwDataSize should be compared with the expected type before a cast.
struct WLAN_NOTIFICATION_DATA {
    DWORD NotificationSource;
    DWORD NotificationCode;
    GUID InterfaceGuid;
    DWORD dwDataSize;
    PVOID pData;
};

struct WLAN_CONNECTION_NOTIFICATION_DATA {
    DWORD wlanConnectionMode;
    WCHAR strProfileName[kMaxNameLength];
    DOT11_SSID dot11Ssid;
    DWORD dot11BssType;
    BOOL bSecurityEnabled;
    DWORD wlanReasonCode;
    DWORD dwFlags;
    // Start of a text of variable length. The fixed part ends at 568, whereas sizeof gives 572
    // because it counts this one WCHAR and the padding after it.
    WCHAR strProfileXml[1];
};

struct WLAN_MSM_NOTIFICATION_DATA {
    DWORD wlanConnectionMode;
    WCHAR strProfileName[kMaxNameLength];
    DOT11_SSID dot11Ssid;
    DWORD dot11BssType;
    UCHAR dot11MacAddr[6];
    BOOL bSecurityEnabled;
    BOOL bFirstPeer;
    BOOL bLastPeer;
    DWORD wlanReasonCode;
};

struct WLAN_PROFILE_INFO {
    WCHAR strProfileName[kMaxNameLength];
    DWORD dwFlags;
};

struct WLAN_PROFILE_INFO_LIST {
    DWORD dwNumberOfItems;
    DWORD dwIndex;
    WLAN_PROFILE_INFO ProfileInfo[1];
};

// Called on a thread that is not the registering one, so state reached through context needs its
// own locking.
typedef VOID(WINAPI* WLAN_NOTIFICATION_CALLBACK)(WLAN_NOTIFICATION_DATA* data, PVOID context);

// The published functions, as Nivex binds them by name.
typedef DWORD(WINAPI* PfnWlanOpenHandle)(DWORD clientVersion, PVOID reserved, PDWORD negotiatedVersion,
                                         PHANDLE client);
// WINAPI belongs to these types: on 32-bit Windows the callee removes the arguments from the
// stack, and a type without it would leave the stack pointer wrong after the call.
typedef DWORD(WINAPI* PfnWlanCloseHandle)(HANDLE client, PVOID reserved);
// The library allocates the list and the caller hands it back through WlanFreeMemory; the same
// holds for the other functions here that return data through a pointer to a pointer.
typedef DWORD(WINAPI* PfnWlanEnumInterfaces)(HANDLE client, PVOID reserved, WLAN_INTERFACE_INFO_LIST** list);
// Returns before the scan is done; its end is announced by kAcmScanComplete or kAcmScanFail.
typedef DWORD(WINAPI* PfnWlanScan)(HANDLE client, const GUID* iface, const DOT11_SSID* ssid, const void* ieData,
                                   PVOID reserved);
typedef DWORD(WINAPI* PfnWlanQueryInterface)(HANDLE client, const GUID* iface, DWORD opcode, PVOID reserved,
                                             PDWORD dataSize, PVOID* data, PDWORD valueType);
typedef DWORD(WINAPI* PfnWlanSetInterface)(HANDLE client, const GUID* iface, DWORD opcode, DWORD dataSize,
                                           const void* data, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanGetAvailableNetworkList)(HANDLE client, const GUID* iface, DWORD flags,
                                                      PVOID reserved, WLAN_AVAILABLE_NETWORK_LIST** list);
// The list returned here has the layout that AppendBssList walks.
typedef DWORD(WINAPI* PfnWlanGetNetworkBssList)(HANDLE client, const GUID* iface, const DOT11_SSID* ssid,
                                                DWORD bssType, BOOL securityEnabled, PVOID reserved,
                                                WLAN_BSS_LIST** list);
typedef DWORD(WINAPI* PfnWlanDisconnect)(HANDLE client, const GUID* iface, PVOID reserved);
typedef VOID(WINAPI* PfnWlanFreeMemory)(PVOID memory);
// Success means that the request was taken up, not that a connection exists; the outcome arrives
// later as a notification.
typedef DWORD(WINAPI* PfnWlanConnect)(HANDLE client, const GUID* iface, const WLAN_CONNECTION_PARAMETERS* params,
                                      PVOID reserved);
typedef DWORD(WINAPI* PfnWlanSetProfileEapXmlUserData)(HANDLE client, const GUID* iface, LPCWSTR profileName,
                                                       DWORD flags, LPCWSTR userDataXml, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanRegisterNotification)(HANDLE client, DWORD sources, BOOL ignoreDuplicate,
                                                   WLAN_NOTIFICATION_CALLBACK callback, PVOID context,
                                                   PVOID reserved, PDWORD previousSources);
// bufferSize counts WCHARs, not bytes: an array of 256 WCHARs is passed as 256, not 512.
typedef DWORD(WINAPI* PfnWlanReasonCodeToString)(DWORD reason, DWORD bufferSize, PWCHAR buffer, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanSetProfile)(HANDLE client, const GUID* iface, DWORD flags, LPCWSTR profileXml,
                                         LPCWSTR allUserSecurity, BOOL overwrite, PVOID reserved,
                                         DWORD* reasonCode);
typedef DWORD(WINAPI* PfnWlanGetProfile)(HANDLE client, const GUID* iface, LPCWSTR profileName, PVOID reserved,
                                         LPWSTR* profileXml, DWORD* flags, DWORD* grantedAccess);
typedef DWORD(WINAPI* PfnWlanDeleteProfile)(HANDLE client, const GUID* iface, LPCWSTR profileName,
                                            PVOID reserved);
typedef DWORD(WINAPI* PfnWlanGetProfileList)(HANDLE client, const GUID* iface, PVOID reserved,
                                             WLAN_PROFILE_INFO_LIST** list);
typedef DWORD(WINAPI* PfnWlanSetProfileCustomUserData)(HANDLE client, const GUID* iface, LPCWSTR profileName,
                                                       DWORD dataSize, const BYTE* data, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanGetProfileCustomUserData)(HANDLE client, const GUID* iface, LPCWSTR profileName,
                                                       PVOID reserved, DWORD* dataSize, BYTE** data);

// The published layout. The records that hold a pointer differ between the
// widths; the others are the same in both. (The host build of the parsers
// has 64-bit pointers too.)
#if defined(_WIN64) || defined(__LP64__)
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, strProfile) == 8, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDot11Ssid) == 16, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDesiredBssidList) == 24, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dot11BssType) == 32, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dwFlags) == 36, "");
static_assert(sizeof(WLAN_CONNECTION_PARAMETERS) == 40, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, dwDataSize) == 24, "");
// dwDataSize ends at 28, and the 8-byte pointer needs four bytes of padding to reach 32.
static_assert(offsetof(WLAN_NOTIFICATION_DATA, pData) == 32, "");
static_assert(sizeof(WLAN_NOTIFICATION_DATA) == 40, "");
#else
// With 4-byte pointers no padding arises, so the six fields of the request sit 4 bytes apart and
// make 24 bytes.
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, strProfile) == 4, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDot11Ssid) == 8, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDesiredBssidList) == 12, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dot11BssType) == 16, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dwFlags) == 20, "");
static_assert(sizeof(WLAN_CONNECTION_PARAMETERS) == 24, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, dwDataSize) == 24, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, pData) == 28, "");
static_assert(sizeof(WLAN_NOTIFICATION_DATA) == 32, "");
#endif
static_assert(sizeof(DOT11_SSID) == 36, "");
static_assert(sizeof(WLAN_INTERFACE_INFO) == 532, "");
static_assert(offsetof(WLAN_INTERFACE_INFO, isState) == 528, "");
static_assert(offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo) == 8, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dot11Ssid) == 512, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dot11BssType) == 548, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, bSecurityEnabled) == 608, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dwFlags) == 620, "");
static_assert(sizeof(WLAN_AVAILABLE_NETWORK) == 628, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK_LIST, Network) == 8, "");
static_assert(sizeof(WLAN_RATE_SET) == 256, "");
static_assert(offsetof(WLAN_BSS_ENTRY, uPhyId) == 36, "");
static_assert(offsetof(WLAN_BSS_ENTRY, dot11Bssid) == 40, "");
static_assert(offsetof(WLAN_BSS_ENTRY, dot11BssType) == 48, "");
static_assert(offsetof(WLAN_BSS_ENTRY, lRssi) == 56, "");
static_assert(offsetof(WLAN_BSS_ENTRY, bInRegDomain) == 64, "");
static_assert(offsetof(WLAN_BSS_ENTRY, usBeaconPeriod) == 66, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ullTimestamp) == 72, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ullHostTimestamp) == 80, "");
static_assert(offsetof(WLAN_BSS_ENTRY, usCapabilityInformation) == 88, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulChCenterFrequency) == 92, "");
static_assert(offsetof(WLAN_BSS_ENTRY, wlanRateSet) == 96, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulIeOffset) == 352, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulIeSize) == 356, "");
// 360 is a multiple of 8, so consecutive entries keep their alignment; the third one starts at 8 +
// 2 * 360 = 728.
static_assert(sizeof(WLAN_BSS_ENTRY) == 360, "");
static_assert(offsetof(WLAN_BSS_LIST, wlanBssEntries) == 8, "");
static_assert(offsetof(WLAN_ASSOCIATION_ATTRIBUTES, dot11Bssid) == 40, "");
static_assert(offsetof(WLAN_ASSOCIATION_ATTRIBUTES, dot11PhyType) == 48, "");
static_assert(sizeof(WLAN_ASSOCIATION_ATTRIBUTES) == 68, "");
static_assert(offsetof(WLAN_CONNECTION_ATTRIBUTES, wlanAssociationAttributes) == 520, "");
static_assert(offsetof(WLAN_CONNECTION_ATTRIBUTES, wlanSecurityAttributes) == 588, "");
static_assert(sizeof(WLAN_CONNECTION_ATTRIBUTES) == 604, "");
static_assert(sizeof(WLAN_RADIO_STATE) == 772, "");
static_assert(offsetof(WLAN_AUTH_CIPHER_PAIR_LIST, pAuthCipherPairList) == 4, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, InterfaceGuid) == 8, "");
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, dot11Ssid) == 516, "");
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, wlanReasonCode) == 560, "");
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, strProfileXml) == 568, "");
static_assert(offsetof(WLAN_MSM_NOTIFICATION_DATA, dot11MacAddr) == 556, "");
static_assert(offsetof(WLAN_MSM_NOTIFICATION_DATA, bSecurityEnabled) == 564, "");
static_assert(sizeof(WLAN_MSM_NOTIFICATION_DATA) == 580, "");
static_assert(sizeof(WLAN_PROFILE_INFO) == 516, "");
static_assert(offsetof(WLAN_PROFILE_INFO_LIST, ProfileInfo) == 8, "");

// ---------------------------------------------------------------------------
// The hosted network (Windows 7) and the IHV control channel
// ---------------------------------------------------------------------------

enum HostedNetworkOpcode : DWORD {
    // As with the interface opcodes, the value fixes the type of the data: the two settings
    // records below for 0 and 1, the profile's XML text for 2 and a BOOL for 3.
    kHostedOpcodeConnectionSettings = 0,
    kHostedOpcodeSecuritySettings = 1,
    kHostedOpcodeStationProfile = 2,
    kHostedOpcodeEnable = 3,
};

enum HostedNetworkState : DWORD { kHostedNetworkUnavailable = 0, kHostedNetworkIdle = 1, kHostedNetworkActive = 2 };
enum HostedPeerAuthState : DWORD { kHostedPeerInvalid = 0, kHostedPeerAuthenticated = 1 };

enum IhvControlType : DWORD { kIhvControlService = 0, kIhvControlDriver = 1 };
constexpr DWORD kSecureIhvControl = 7;  // wlan_secure_ihv_control

struct WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS {
    DOT11_SSID hostedNetworkSSID;
    DWORD dwMaxNumberOfPeers;
};

struct WLAN_HOSTED_NETWORK_SECURITY_SETTINGS {
    DWORD dot11AuthAlgo;    // AuthAlgorithm
    DWORD dot11CipherAlgo;  // CipherAlgorithm
};

struct WLAN_HOSTED_NETWORK_PEER_STATE {
    UCHAR PeerMacAddress[6];
    DWORD PeerAuthState;  // HostedPeerAuthState
};

// Peers follow the 40-byte head, so two of them make 40 + 2 * 12 = 64 bytes. With no peers the
// PeerList element declared here holds nothing, and dwNumberOfPeers has to be read first.
struct WLAN_HOSTED_NETWORK_STATUS {
    DWORD HostedNetworkState;  // HostedNetworkState
    GUID IPDeviceID;
    UCHAR wlanHostedNetworkBSSID[6];
    DWORD dot11PhyType;
    ULONG ulChannelFrequency;
    DWORD dwNumberOfPeers;
    WLAN_HOSTED_NETWORK_PEER_STATE PeerList[1];
};

typedef DWORD(WINAPI* PfnWlanHostedNetworkStartUsing)(HANDLE client, PDWORD failReason, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanHostedNetworkStopUsing)(HANDLE client, PDWORD failReason, PVOID reserved);
// Stops the hosted network even while other programs use it, whereas StopUsing gives up just the
// caller's own use.
typedef DWORD(WINAPI* PfnWlanHostedNetworkForceStop)(HANDLE client, PDWORD failReason, PVOID reserved);
// The reserved argument comes last here but directly after the opcode in WlanQueryInterface, so
// the argument lists cannot be copied from one to the other.
typedef DWORD(WINAPI* PfnWlanHostedNetworkQueryProperty)(HANDLE client, DWORD opcode, PDWORD dataSize, PVOID* data,
                                                         PDWORD valueType, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanHostedNetworkSetProperty)(HANDLE client, DWORD opcode, DWORD dataSize, PVOID data,
                                                       PDWORD failReason, PVOID reserved);
typedef DWORD(WINAPI* PfnWlanHostedNetworkQueryStatus)(HANDLE client, WLAN_HOSTED_NETWORK_STATUS** status,
                                                       PVOID reserved);
// For a passphrase keyLength includes the terminating zero, so eight characters are passed as 9; a
// binary key is 32 bytes long.
typedef DWORD(WINAPI* PfnWlanHostedNetworkSetSecondaryKey)(HANDLE client, DWORD keyLength, PUCHAR keyData,
                                                           BOOL isPassPhrase, BOOL persistent, PDWORD failReason,
                                                           PVOID reserved);
// The output buffer belongs to the caller and bytesReturned says how much of it was filled, so
// WlanFreeMemory has no part here.
typedef DWORD(WINAPI* PfnWlanIhvControl)(HANDLE client, const GUID* iface, DWORD type, DWORD inSize, PVOID in,
                                         DWORD outSize, PVOID out, PDWORD bytesReturned);
// securableObject takes a value such as kSecureIhvControl, and sddl is a security descriptor in
// its string form.
typedef DWORD(WINAPI* PfnWlanSetSecuritySettings)(HANDLE client, DWORD securableObject, LPCWSTR sddl);

static_assert(sizeof(WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS) == 40, "");
static_assert(sizeof(WLAN_HOSTED_NETWORK_PEER_STATE) == 12, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, wlanHostedNetworkBSSID) == 20, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, dot11PhyType) == 28, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, dwNumberOfPeers) == 36, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, PeerList) == 40, "");


}  // namespace wlan
