// CPrivateOid: the requests of the Native Wi-Fi path that go straight to the
// adapter's driver as object identifiers (signal, noise, the BSSID and
// channel to use, transmit power, 802.11n mode, power management,
// thresholds), through the owning engine's driver access.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "NivexTypes.h"

class CWlanEngine;

namespace privateoid {

constexpr ULONG kSetAddressRecord = 0x0E01017E;
constexpr ULONG kRtsThreshold = 0x0D01031F;
constexpr ULONG kFragThreshold = 0x0D010322;
constexpr ULONG kSetTxPower = 0xFF8C0007;
constexpr ULONG kSupportedPhyTypes = 0x0D010326;
constexpr ULONG kDisassociate = 0x0E01018E;
constexpr ULONG kQueryConfiguration = 0xFF0C003B;
constexpr ULONG kSetConfiguration = 0xFF8C003B;
constexpr ULONG kSetHtPhyMode = 0xFF8C0028;
constexpr ULONG kQueryHtPhyMode = 0xFF0C0028;
constexpr ULONG kWpsApChannel = 0xFF710152;
constexpr ULONG kPowerMgmt = 0x0E01017B;
constexpr ULONG kFlushBssList = 0x0E01017A;
constexpr ULONG kRssi0 = 0xFF0C000F;
constexpr ULONG kRssi1 = 0xFF0C0010;
constexpr ULONG kRssi2 = 0xFF0C0022;
constexpr ULONG kExtraInfo = 0xFF0C000D;
constexpr ULONG kSnr0 = 0xFF0C0023;
constexpr ULONG kSnr1 = 0xFF0C0024;
constexpr ULONG kStatistics = 0xFF0C000B;
constexpr ULONG kSetPreamble = 0x0DF10101;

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
