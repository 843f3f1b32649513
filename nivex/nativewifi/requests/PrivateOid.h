// CPrivateOid: the requests of the Native Wi-Fi path that go straight to the
// adapter's driver as object identifiers (signal, noise, the BSSID and
// channel to use, transmit power, 802.11n mode, power management,
// thresholds), through the owning engine's driver access.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "NivexTypes.h"
#include "Oids.h"

class CWlanEngine;

namespace privateoid {

// The identifiers, from the driver's one list. The preamble goes under its
// number before Vista, which the driver takes on every Windows.
constexpr ULONG kSetAddressRecord = Oid::NwDesiredBssidList.fromVista;
constexpr ULONG kRtsThreshold = Oid::NwRtsThreshold.fromVista;
constexpr ULONG kFragThreshold = Oid::NwFragmentationThreshold.fromVista;
constexpr ULONG kSetTxPower = Oid::SetTxPowerLevel1.fromVista;
constexpr ULONG kSupportedPhyTypes = Oid::NwSupportedPhyTypes.fromVista;
constexpr ULONG kDisassociate = Oid::NwDisconnectRequest.fromVista;
constexpr ULONG kQueryConfiguration = Oid::QueryConfiguration.fromVista;
constexpr ULONG kSetConfiguration = Oid::SetConfiguration.fromVista;
constexpr ULONG kSetHtPhyMode = Oid::SetHtPhymode.fromVista;
constexpr ULONG kQueryHtPhyMode = Oid::QueryHtPhymode.fromVista;
constexpr ULONG kWpsApChannel = Oid::WpsQueryWpsApChannel.fromVista;
constexpr ULONG kPowerMgmt = Oid::NwPowerMgmtRequest.fromVista;
constexpr ULONG kFlushBssList = Oid::Dot11FlushBssList.fromVista;
constexpr ULONG kRssi0 = Oid::QueryRssi.fromVista;
constexpr ULONG kRssi1 = Oid::Rssi1.fromVista;
constexpr ULONG kRssi2 = Oid::Rssi2.fromVista;
constexpr ULONG kExtraInfo = Oid::ExtraInfo.fromVista;
constexpr ULONG kSnr0 = Oid::Snr0.fromVista;
constexpr ULONG kSnr1 = Oid::Snr1.fromVista;
constexpr ULONG kStatistics = Oid::QueryStatistics.fromVista;
constexpr ULONG kSetPreamble = Oid::SetPreamble.beforeVista;

constexpr int kMaxPhyTypes = 64;
constexpr ULONG kPhyTypesHead = 8;  // the number of entries and the total number
constexpr int kNoRssi = -200;

// The 20-byte record that restricts the next association to one BSSID.
void BuildAddressRecord(const uint8_t bssid[6], uint8_t out[20]);
// The 32-bit value sent for a transmit power level (0..6; others automatic).
uint32_t TxPowerValue(uint32_t level);
// The supported-PHY answer: count (at most 64, and at most what the answer
// holds) and the PHY types, from the bytes the driver returned.
int ParsePhyTypes(const uint8_t* answer, ULONG returned, uint32_t list[kMaxPhyTypes]);
// The NDIS network type of a PHY type: OFDM (4) is 5 GHz OFDM, HR/DSSS (5)
// is DS, ERP (6) is 2.4 GHz OFDM; any other has no NDIS type of its own (5).
uint32_t NetworkTypeOfPhyType(uint32_t phy);
// The network-type record a caller hands in (VD_NETWORK_TYPE_LIST_SIZE bytes,
// every one written) from count PHY types: the count is held to the types
// that fit, the slots past them are zero.
void FillNetworkTypeList(const uint32_t* phys, uint32_t count, uint8_t out[VD_NETWORK_TYPE_LIST_SIZE]);

// The driver's statistics record (kStatisticsSize bytes): the counters at
// bytes 8..79 and 88..103 into the statistics, the 64-bit count of frames
// received at byte 176 into received. False, and nothing taken, when the
// driver returned less than the whole record.
constexpr ULONG kStatisticsSize = 184;
bool TakeStatistics(const uint8_t* answer, ULONG returned, NDIS_802_11_STATISTICS* out, uint64_t* received);

}  // namespace privateoid

class CPrivateOid {
public:
    explicit CPrivateOid(CWlanEngine* engine) : m_pEngine(engine) {}

    int SetAddressRecord(const uint8_t bssid[6]);
    int SetOid031F(uint32_t value);
    int SetOid0322(uint32_t value);
    int SetTxPower(uint32_t level);
    // 1 with the count (at most 64) and the types in the driver's order.
    int QueryNetworkTypeSupport(uint32_t list[privateoid::kMaxPhyTypes], uint32_t* count);
    int Disassociate();
    // Writes nothing when the configuration cannot be read first.
    int SetConfiguration(uint32_t kHz);
    int SetHTPhyMode(VdHtPhyMode mode);
    int QueryWpsApChannel(uint32_t* out);
    int SetPowerMgmt(uint32_t level);
    int FlushBssList();
    int QueryRssi0(int32_t* out);
    int QueryRssi1(int32_t* out);
    int QueryRssi2(int32_t* out);
    int QueryExtraInfo(uint32_t* out);
    int QuerySnr0(int32_t* out);
    int QuerySnr1(int32_t* out);

private:
    int QueryWord(ULONG oid, void* out, int32_t otherwise, bool writeOnFailure);
    int SetWord(ULONG oid, uint32_t value);
    CWlanEngine* m_pEngine;
};
