// The published offsets of the Native Wi-Fi records that pass between a
// client and the service, for the width this DLL is built for: the simulated
// service's own statement of them, apart from the header it shares with
// Nivex. The service reads the records that hold pointers (the connection
// parameters it is handed, the notification it hands out) at these offsets,
// and PublishedLayout.cpp checks the shared header against every one of them,
// so a header with a layout no real wlanapi.dll has cannot go unseen.
#pragma once

#include <stddef.h>

namespace published {

#if defined(_WIN64)
// WLAN_CONNECTION_PARAMETERS
constexpr size_t kConnectMode = 0, kConnectProfile = 8, kConnectSsid = 16, kConnectBssids = 24,
                 kConnectBssType = 32, kConnectFlags = 36, kConnectSize = 40;
// WLAN_NOTIFICATION_DATA
constexpr size_t kNotifySource = 0, kNotifyCode = 4, kNotifyGuid = 8, kNotifyDataSize = 24, kNotifyData = 32,
                 kNotifySize = 40;
#else
constexpr size_t kConnectMode = 0, kConnectProfile = 4, kConnectSsid = 8, kConnectBssids = 12,
                 kConnectBssType = 16, kConnectFlags = 20, kConnectSize = 24;
constexpr size_t kNotifySource = 0, kNotifyCode = 4, kNotifyGuid = 8, kNotifyDataSize = 24, kNotifyData = 28,
                 kNotifySize = 32;
#endif

// The same at both widths.
constexpr size_t kSsidSize = 36;
constexpr size_t kInterfaceInfoSize = 532, kInterfaceState = 528, kInterfaceListItems = 8;
constexpr size_t kNetworkSsid = 512, kNetworkBssType = 548, kNetworkSecurity = 608, kNetworkFlags = 620,
                 kNetworkSize = 628, kNetworkListItems = 8;
constexpr size_t kBssPhyId = 36, kBssBssid = 40, kBssType = 48, kBssRssi = 56, kBssInRegDomain = 64,
                 kBssBeaconPeriod = 66, kBssTimestamp = 72, kBssHostTimestamp = 80, kBssCapability = 88,
                 kBssFrequency = 92, kBssRateSet = 96, kBssIeOffset = 352, kBssIeSize = 356, kBssSize = 360,
                 kBssListItems = 8;
constexpr size_t kAssociationBssid = 40, kAssociationPhyType = 48, kAssociationSize = 68;
constexpr size_t kAttributesAssociation = 520, kAttributesSecurity = 588, kAttributesSize = 604;
constexpr size_t kRadioStateSize = 772, kAuthCipherPairs = 4;
constexpr size_t kConnectionNotifySsid = 516, kConnectionNotifyReason = 560, kConnectionNotifyXml = 568;
constexpr size_t kMsmMacAddress = 556, kMsmSecurity = 564, kMsmSize = 580;
constexpr size_t kProfileInfoSize = 516, kProfileListItems = 8;
constexpr size_t kHostedPeerSize = 12, kHostedBssid = 20, kHostedPhyType = 28, kHostedPeers = 36,
                 kHostedPeerList = 40;

}  // namespace published
