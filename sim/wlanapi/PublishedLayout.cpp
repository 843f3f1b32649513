// The header shared with Nivex, checked against the service's own statement
// of the published layout.
#include "PublishedLayout.h"

#include "WlanApiTypes.h"

namespace {

using namespace wlan;
using namespace published;

// These offsets depend on the pointer width. The 4-byte mode is followed by a pointer, which lands
// at 8 after padding in a 64-bit build and at 4 in a 32-bit one.
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, wlanConnectionMode) == kConnectMode, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, strProfile) == kConnectProfile, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDot11Ssid) == kConnectSsid, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, pDesiredBssidList) == kConnectBssids, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dot11BssType) == kConnectBssType, "");
static_assert(offsetof(WLAN_CONNECTION_PARAMETERS, dwFlags) == kConnectFlags, "");
static_assert(sizeof(WLAN_CONNECTION_PARAMETERS) == kConnectSize, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, NotificationSource) == kNotifySource, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, NotificationCode) == kNotifyCode, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, InterfaceGuid) == kNotifyGuid, "");
static_assert(offsetof(WLAN_NOTIFICATION_DATA, dwDataSize) == kNotifyDataSize, "");
// The data size ends at 28. A 64-bit build pads to 32 before the pointer, a 32-bit one does not.
static_assert(offsetof(WLAN_NOTIFICATION_DATA, pData) == kNotifyData, "");
static_assert(sizeof(WLAN_NOTIFICATION_DATA) == kNotifySize, "");

// A 4-byte length and 32 bytes of SSID; the offsets of the records that embed an SSID build on
// this 36.
static_assert(sizeof(DOT11_SSID) == kSsidSize, "");
// A 16-byte GUID, 256 wide characters of description and the 4-byte state: 16 + 512 + 4 = 532.
static_assert(sizeof(WLAN_INTERFACE_INFO) == kInterfaceInfoSize, "");
static_assert(offsetof(WLAN_INTERFACE_INFO, isState) == kInterfaceState, "");
// Two DWORDs, the count and the index, come before the first item.
static_assert(offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo) == kInterfaceListItems, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dot11Ssid) == kNetworkSsid, "");
// The SSID starts at 512 and takes 36 bytes, so the BSS type follows at 548.
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dot11BssType) == kNetworkBssType, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, bSecurityEnabled) == kNetworkSecurity, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK, dwFlags) == kNetworkFlags, "");
static_assert(sizeof(WLAN_AVAILABLE_NETWORK) == kNetworkSize, "");
static_assert(offsetof(WLAN_AVAILABLE_NETWORK_LIST, Network) == kNetworkListItems, "");
static_assert(offsetof(WLAN_BSS_ENTRY, uPhyId) == kBssPhyId, "");
static_assert(offsetof(WLAN_BSS_ENTRY, dot11Bssid) == kBssBssid, "");
// The six address bytes end at 46 and are padded to 48, because the BSS type needs 4-byte
// alignment.
static_assert(offsetof(WLAN_BSS_ENTRY, dot11BssType) == kBssType, "");
static_assert(offsetof(WLAN_BSS_ENTRY, lRssi) == kBssRssi, "");
static_assert(offsetof(WLAN_BSS_ENTRY, bInRegDomain) == kBssInRegDomain, "");
// The one-byte flag at 64 is followed by one byte of padding, which puts the 16-bit period at 66.
static_assert(offsetof(WLAN_BSS_ENTRY, usBeaconPeriod) == kBssBeaconPeriod, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ullTimestamp) == kBssTimestamp, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ullHostTimestamp) == kBssHostTimestamp, "");
static_assert(offsetof(WLAN_BSS_ENTRY, usCapabilityInformation) == kBssCapability, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulChCenterFrequency) == kBssFrequency, "");
// The rate set fills 256 bytes, from 96 up to the IE offset at 352.
static_assert(offsetof(WLAN_BSS_ENTRY, wlanRateSet) == kBssRateSet, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulIeOffset) == kBssIeOffset, "");
static_assert(offsetof(WLAN_BSS_ENTRY, ulIeSize) == kBssIeSize, "");
// 360 is a multiple of 8, so the 64-bit timestamps stay aligned in every entry of the list.
static_assert(sizeof(WLAN_BSS_ENTRY) == kBssSize, "");
static_assert(offsetof(WLAN_BSS_LIST, wlanBssEntries) == kBssListItems, "");
static_assert(offsetof(WLAN_ASSOCIATION_ATTRIBUTES, dot11Bssid) == kAssociationBssid, "");
static_assert(offsetof(WLAN_ASSOCIATION_ATTRIBUTES, dot11PhyType) == kAssociationPhyType, "");
static_assert(sizeof(WLAN_ASSOCIATION_ATTRIBUTES) == kAssociationSize, "");
// State and mode take 8 bytes and the profile name 512, which gives 520. The 68 bytes of
// association attributes then lead to the security attributes at 588.
static_assert(offsetof(WLAN_CONNECTION_ATTRIBUTES, wlanAssociationAttributes) == kAttributesAssociation, "");
static_assert(offsetof(WLAN_CONNECTION_ATTRIBUTES, wlanSecurityAttributes) == kAttributesSecurity, "");
static_assert(sizeof(WLAN_CONNECTION_ATTRIBUTES) == kAttributesSize, "");
// A 4-byte count and 64 entries of 12 bytes: 4 + 768 = 772.
static_assert(sizeof(WLAN_RADIO_STATE) == kRadioStateSize, "");
static_assert(offsetof(WLAN_AUTH_CIPHER_PAIR_LIST, pAuthCipherPairList) == kAuthCipherPairs, "");
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, dot11Ssid) == kConnectionNotifySsid, "");
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, wlanReasonCode) == kConnectionNotifyReason, "");
// The XML is a trailing array of characters inside the record, not a pointer, so its offset is the
// same at both widths.
static_assert(offsetof(WLAN_CONNECTION_NOTIFICATION_DATA, strProfileXml) == kConnectionNotifyXml, "");
// Mode, name, SSID and BSS type add up to 4 + 512 + 36 + 4 = 556. The address is then padded from
// 562 to 564.
static_assert(offsetof(WLAN_MSM_NOTIFICATION_DATA, dot11MacAddr) == kMsmMacAddress, "");
static_assert(offsetof(WLAN_MSM_NOTIFICATION_DATA, bSecurityEnabled) == kMsmSecurity, "");
static_assert(sizeof(WLAN_MSM_NOTIFICATION_DATA) == kMsmSize, "");
static_assert(sizeof(WLAN_PROFILE_INFO) == kProfileInfoSize, "");
static_assert(offsetof(WLAN_PROFILE_INFO_LIST, ProfileInfo) == kProfileListItems, "");
// The 6-byte address is padded to 8 before the 4-byte authentication state.
static_assert(sizeof(WLAN_HOSTED_NETWORK_PEER_STATE) == kHostedPeerSize, "");
// The 4-byte state and the 16-byte device GUID come first, so the address starts at 20; it ends at
// 26 and is padded to 28.
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, wlanHostedNetworkBSSID) == kHostedBssid, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, dot11PhyType) == kHostedPhyType, "");
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, dwNumberOfPeers) == kHostedPeers, "");
// WlanHostedNetworkQueryStatus sizes its block from this offset plus one peer entry per station.
static_assert(offsetof(WLAN_HOSTED_NETWORK_STATUS, PeerList) == kHostedPeerList, "");

}  // namespace
