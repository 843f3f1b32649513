// The object-identifier sequence that hands a whole station profile to the
// adapter's driver on the driver path: disassociate, reset the keys, network
// type, preamble, thresholds, authentication and cipher, transmit power, the
// CCX LEAP flag, keys, power save, HT PHY mode, rates, channel, and last the
// BSSID or SSID, on which the driver associates.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "NivexTypes.h"
#include "ProfileValues.h"

// Identifiers the sequence sends, in the form the engine passes them on.
namespace ConnectOid {
constexpr ULONG kDisassociate = 0x0D010115;
constexpr ULONG kReloadDefaults = 0x0D01011C;
constexpr ULONG kInfrastructureMode = 0x0D010108;
constexpr ULONG kSetPreamble = 0x0DF10101;
constexpr ULONG kRtsThreshold = 0x0D01020A;
constexpr ULONG kFragmentationThreshold = 0x0D010209;
constexpr ULONG kAuthenticationMode = 0x0D010118;
constexpr ULONG kEncryptionStatus = 0x0D01011B;
constexpr ULONG kSetWapiMode = 0x0DF1013C;
constexpr ULONG kSetTxPowerLevel = 0x0DF10118;
constexpr ULONG kSetCcxLeap = 0x0DF10139;
constexpr ULONG kAddKey = 0x0D01011D;
constexpr ULONG kRemoveWep = 0x0D010114;
constexpr ULONG kPowerMode = 0x0D010216;
constexpr ULONG kDriverVersion = 0x00010110;
constexpr ULONG kSetAcCam = 0x0DF10104;
constexpr ULONG kSetHtPhyMode = 0x0DF1013B;
constexpr ULONG kConfiguration = 0x0D010211;
constexpr ULONG kBssid = 0x0D010101;
constexpr ULONG kSsid = 0x0D010102;
}  // namespace ConnectOid

inline bool IsWapiAuthMode(uint32_t authMode)
{
    return authMode == VD_AUTH_WAPI_PSK || authMode == VD_AUTH_WAPI_CERT;
}

// NDIS 5.1, the first driver version that knows the AC power CAM switch.
constexpr uint16_t kNdisVersionWithAcCam = 0x0501;
// Channel 14, where 40 MHz operation is not allowed.
constexpr uint32_t kChannel14KHz = 2484000;

// What the sequence needs from the engine.
class ConnectPort {
public:
    virtual ~ConnectPort() = default;
    virtual int SetOid(ULONG oid, const void* data, ULONG length) = 0;
    virtual int QueryOid(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) = 0;
    // The desired and supported rate sets for a wireless mode.
    virtual int SetRates(int wirelessMode, int mcs) = 0;
    // The pass-phrase hash: 40 bytes, the first 32 the pre-shared key. 1 or 0.
    virtual int HashPassPhrase(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key) = 0;
};

// The adapter's own settings that shape the sequence, read before it runs.
struct ConnectAdapterFacts {
    bool hasActiveProfile = false;   // the active profile's name reads and is not empty
    uint32_t adapterPsMode = 0;      // the adapter's "PSMode"
    bool supports11n = false;
    bool hasTransmitSetting = false; // the adapter's "TransmitSetting" read
    uint32_t transmitSetting = 0;
    bool hasWirelessMode = false;    // the adapter's "WirelessMode" read
    int wirelessMode = 0;
};

// Transmit power percentage of a profile's TXPower; -1 is automatic.
int32_t TxPowerPercent(uint32_t txPower);

class ConnectSequence {
public:
    ConnectSequence(ConnectPort& port, const ConnectAdapterFacts& facts) : m_port(port), m_facts(facts) {}

    // Sends the whole sequence. Failed sets are logged and skipped; the
    // driver's answer to the association is learned later from the link
    // status. May change the record's PreambleType and ProfilePSMode.
    // Returns 1.
    int Run(VdProfile* profile);

    // Adds every non-empty WEP key of the profile and removes the empty
    // slots. Returns 1 when every set succeeded, else 0.
    int SetWepKeys(const VdProfile& profile);

private:
    void ChoosePowerSaveMode(VdProfile* profile);
    void Disassociate();
    void ReloadDefaultKeys();
    void SetNetworkType(const VdProfile& profile);
    void SetPreamble(VdProfile* profile);
    void SetThresholds(const VdProfile& profile);
    void SetAuthenticationAndCipher(const VdProfile& profile);
    void SetTransmitPower(const VdProfile& profile);
    void SetCcxLeap(const VdProfile& profile);
    void SetAdhocWpaKey(const VdProfile& profile);
    void SetPowerSave(const VdProfile& profile);
    void SetHtPhyMode(const VdProfile& profile);
    void SetRates();
    void SetChannel(const VdProfile& profile);
    void Associate(const VdProfile& profile);

    bool SetWord(ULONG oid, uint32_t value);
    bool McsFromTransmitSetting() const;

    ConnectPort& m_port;
    ConnectAdapterFacts m_facts;
};
