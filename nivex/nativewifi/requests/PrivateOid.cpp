/*
 * Builds and parses the byte records of driver requests and sends them through the engine's SetOID
 * and QueryOID. The functions in privateoid only convert between buffers and values; the
 * CPrivateOid methods add the request code and the engine call. Most single-value requests go
 * through SetWord or QueryWord. Queries check the returned length before an answer is used.
 */
#include "PrivateOid.h"

#include <string.h>

#include "AdapterFunc.h"
#include "WlanEngine.h"

namespace privateoid {

// The 6 address bytes end at offset 18, and two zero bytes pad the record to 20. Sizes and counts
// are little-endian, so setting the low byte is enough after the memset.
void BuildAddressRecord(const uint8_t bssid[6], uint8_t out[20])
{
    memset(out, 0, 20);
    out[0] = 0x80;  // object header: type, revision, size
    out[1] = 1;
    out[2] = 20;
    out[4] = 1;  // number of entries
    out[8] = 1;  // total number of entries
    memcpy(out + 12, bssid, 6);
}

uint32_t TxPowerValue(uint32_t level)
{
    static const uint32_t kValues[] = {0xFFFFFFFFu, 100, 75, 50, 25, 10, 6};
    // Level 1 gives 100 and level 6 gives 6; level 0 and anything above 6 give 0xFFFFFFFF.
    return level < sizeof kValues / sizeof kValues[0] ? kValues[level] : 0xFFFFFFFFu;
}

// Returns 0 and leaves list untouched when the head did not arrive. The count sizes the copy, so
// it must stay within both the returned bytes and kMaxPhyTypes.
int ParsePhyTypes(const uint8_t* answer, ULONG returned, uint32_t list[kMaxPhyTypes])
{
    if (returned < kPhyTypesHead)
        return 0;
    uint32_t announced;
    memcpy(&announced, answer, 4);
    const uint32_t count = AdapterFunc::AnsweredEntries(announced, returned, kPhyTypesHead, 4, kMaxPhyTypes);
    memcpy(list, answer + kPhyTypesHead, count * 4);
    return static_cast<int>(count);
}

uint32_t NetworkTypeOfPhyType(uint32_t phy)
{
    switch (phy) {
    case 4: return Ndis802_11OFDM5;
    case 5: return Ndis802_11DS;
    case 6: return Ndis802_11OFDM24;
    default: return Ndis802_11NetworkTypeMax;
    }
}

// The count comes first, then one 32-bit type per entry: for the types 4 and 6 it writes 2 at
// offset 0 and the mapped values at 4 and 8. An unknown type keeps its place as
// Ndis802_11NetworkTypeMax, so the count stays true.
void FillNetworkTypeList(const uint32_t* phys, uint32_t count, uint8_t out[VD_NETWORK_TYPE_LIST_SIZE])
{
    constexpr uint32_t kFit = (VD_NETWORK_TYPE_LIST_SIZE - sizeof(uint32_t)) / sizeof(uint32_t);
    memset(out, 0, VD_NETWORK_TYPE_LIST_SIZE);
    const uint32_t held = count < kFit ? count : kFit;
    memcpy(out, &held, sizeof held);
    for (uint32_t i = 0; i < held; ++i) {
        const uint32_t type = NetworkTypeOfPhyType(phys[i]);
        memcpy(out + sizeof held + i * sizeof type, &type, sizeof type);
    }
}

bool TakeStatistics(const uint8_t* answer, ULONG returned, NDIS_802_11_STATISTICS* out, uint64_t* received)
{
    static_assert(sizeof(NDIS_802_11_STATISTICS) >= 104, "the counters taken fit the record");
    if (returned < kStatisticsSize)
        return false;
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    // Bytes 0 to 7 and 80 to 87 of out are not written and keep what the caller put there. The
    // last copy reads up to byte 184 of the answer.
    memcpy(bytes + 8, answer + 8, 72);
    memcpy(bytes + 88, answer + 88, 16);
    memcpy(received, answer + 176, 8);
    return true;
}

}  // namespace privateoid

using namespace privateoid;

int CPrivateOid::SetWord(ULONG oid, uint32_t value)
{
    return m_pEngine->SetOID(oid, &value, sizeof value);
}

// An answer shorter than four bytes counts as failure. With writeOnFailure the substitute is
// stored but the result is still 0; without it, out keeps its old value.
int CPrivateOid::QueryWord(ULONG oid, void* out, int32_t otherwise, bool writeOnFailure)
{
    uint32_t value = 0;
    ULONG returned = 0;
    if (m_pEngine->QueryOID(oid, &value, sizeof value, &returned) && returned >= sizeof value) {
        memcpy(out, &value, sizeof value);
        return 1;
    }
    if (writeOnFailure)
        memcpy(out, &otherwise, sizeof otherwise);
    return 0;
}

int CPrivateOid::SetAddressRecord(const uint8_t bssid[6])
{
    uint8_t record[20];
    BuildAddressRecord(bssid, record);
    return m_pEngine->SetOID(kSetAddressRecord, record, sizeof record);
}

int CPrivateOid::SetOid031F(uint32_t value) { return SetWord(kRtsThreshold, value); }
int CPrivateOid::SetOid0322(uint32_t value) { return SetWord(kFragThreshold, value); }
int CPrivateOid::SetTxPower(uint32_t level) { return SetWord(kSetTxPower, TxPowerValue(level)); }

int CPrivateOid::QueryNetworkTypeSupport(uint32_t list[kMaxPhyTypes], uint32_t* count)
{
    // The list's two counts must arrive; only the types that came are read.
    uint8_t answer[kPhyTypesHead + 4 * kMaxPhyTypes] = {};
    ULONG returned = 0;
    const int ok = m_pEngine->QueryOID(kSupportedPhyTypes, answer, sizeof answer, &returned);
    // Only the head is required, so a shortened list still succeeds; on failure neither list nor
    // count is written.
    if (!AdapterFunc::CheckQueryAnswer(ok, returned, answer, sizeof answer, kPhyTypesHead))
        return 0;
    *count = static_cast<uint32_t>(ParsePhyTypes(answer, returned, list));
    return 1;
}

int CPrivateOid::Disassociate() { return m_pEngine->SetOID(kDisassociate, nullptr, 0); }

int CPrivateOid::SetConfiguration(uint32_t kHz)
{
    NDIS_802_11_CONFIGURATION config = {};
    ULONG returned = 0;
    // The current configuration is read first so that setting DSConfig sends the other fields back
    // unchanged. The frequency is in kHz: channel 6 at 2437 MHz is 2437000.
    if (!m_pEngine->QueryOID(kQueryConfiguration, &config, sizeof config, &returned) || returned < sizeof config)
        return 0;
    config.DSConfig = kHz;
    return m_pEngine->SetOID(kSetConfiguration, &config, sizeof config);
}

int CPrivateOid::SetHTPhyMode(VdHtPhyMode mode) { return m_pEngine->SetOID(kSetHtPhyMode, &mode, sizeof mode); }
int CPrivateOid::QueryWpsApChannel(uint32_t* out) { return QueryWord(kWpsApChannel, out, 0, false); }
int CPrivateOid::SetPowerMgmt(uint32_t level) { return SetWord(kPowerMgmt, level); }
int CPrivateOid::FlushBssList() { return m_pEngine->SetOID(kFlushBssList, nullptr, 0); }
// A failed signal query stores kNoRssi, whereas the SNR queries below store 0, so only their
// return value tells a failure from a measured 0.
int CPrivateOid::QueryRssi0(int32_t* out) { return QueryWord(kRssi0, out, kNoRssi, true); }
int CPrivateOid::QueryRssi1(int32_t* out) { return QueryWord(kRssi1, out, kNoRssi, true); }
int CPrivateOid::QueryRssi2(int32_t* out) { return QueryWord(kRssi2, out, kNoRssi, true); }
int CPrivateOid::QueryExtraInfo(uint32_t* out) { return QueryWord(kExtraInfo, out, 0, false); }
int CPrivateOid::QuerySnr0(int32_t* out) { return QueryWord(kSnr0, out, 0, true); }
int CPrivateOid::QuerySnr1(int32_t* out) { return QueryWord(kSnr1, out, 0, true); }
