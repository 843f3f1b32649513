/*
 * Turns one station profile into an ordered series of driver requests, sent through the port that
 * the caller supplies. Run fixes the order, and its steps draw on the profile and on the adapter
 * facts copied at construction. Two early steps may rewrite the profile's power-save mode and
 * preamble type, and the rewritten values are what the driver gets. A failed step does not stop
 * the series, so Run's result does not tell whether the driver took the settings. SetWepKeys can
 * also be called alone and reports its failures.
 */
#include "ConnectSequence.h"

#include <ntddndis.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "Hex.h"
#include "ProfileValues.h"
#include "Secret.h"
#include "WepKey.h"

// A bare literal that the compiler joins to the one after it, so it must be followed by a string
// literal, not a variable.
#define CONNECT_LOG_PREFIX "[VQ][Nivex] SetOIDForConnect: "

namespace {

constexpr uint32_t kPreambleAuto = 2;
constexpr uint32_t kSsidMax = 32;
// 64 digits decode to the 32 bytes of kWpaNoneKeyLength. Pass phrases end at 63 characters, so the
// length alone tells the two forms apart.
constexpr uint32_t kPskHexDigits = 64;
constexpr uint32_t kPassPhraseMin = 8;
constexpr uint32_t kPassPhraseMax = 63;

// Keeps the hash input and the copy in Associate within the 32-byte SSID array: a stored length of
// 40 counts as 32.
uint32_t ClampedSsidLength(const VdProfile& profile)
{
    return profile.SSID.SsidLength > kSsidMax ? kSsidMax : profile.SSID.SsidLength;
}

}  // namespace

// Maps the profile's power step to a percentage: 3 gives 50, while 0 or 7 falls to the default and
// gives -1.
int32_t TxPowerPercent(uint32_t txPower)
{
    switch (txPower) {
    case 1: return 100;
    case 2: return 75;
    case 3: return 50;
    case 4: return 25;
    case 5: return 10;
    case 6: return 6;
    default: return -1;  // automatic
    }
}

// The profile must not be null, since the first step already dereferences it; SetOIDForConnect
// checks before calling.
int ConnectSequence::Run(VdProfile* profile)
{
    // Must precede SetPowerSave, which sends the ProfilePSMode chosen here.
    ChoosePowerSaveMode(profile);
    Disassociate();
    // Must come before the key steps: reloading the defaults after them would discard the keys
    // just added.
    ReloadDefaultKeys();
    SetNetworkType(*profile);
    SetPreamble(profile);
    SetThresholds(*profile);
    SetAuthenticationAndCipher(*profile);
    SetTransmitPower(*profile);
    SetCcxLeap(*profile);
    if (profile->AuthMode == VD_AUTH_WPA_NONE)
        SetAdhocWpaKey(*profile);
    // Either condition is enough, so shared authentication loads the WEP keys whatever the cipher
    // mode says.
    if (profile->AuthMode == VD_AUTH_SHARED || profile->CipherMode == VD_CIPHER_WEP)
        SetWepKeys(*profile);
    if (profile->NetworkType == VD_NETWORK_INFRASTRUCTURE)
        SetPowerSave(*profile);
    if (m_facts.supports11n)
        SetHtPhyMode(*profile);
    SetRates();
    if (profile->NetworkType == VD_NETWORK_ADHOC || profile->FixedBssid == 1)
        SetChannel(*profile);
    // Stays last because this request starts the association, and the driver needs the settings
    // above by then.
    Associate(*profile);
    return NIVR_ERROR_SUCCESS;
}

// Sends four bytes from the local copy of value. Any non-zero answer from the port counts as
// success.
bool ConnectSequence::SetWord(ULONG oid, uint32_t value)
{
    return m_port.SetOid(oid, &value, sizeof value) != 0;
}

// Without an active profile, and when joining one access point by its BSSID,
// the adapter's own power-save setting applies.
void ConnectSequence::ChoosePowerSaveMode(VdProfile* profile)
{
    if (profile->FixedBssid == 1 || !m_facts.hasActiveProfile)
        profile->ProfilePSMode = m_facts.adapterPsMode;
}

void ConnectSequence::Disassociate()
{
    if (!m_port.SetOid(ConnectOid::kDisassociate, nullptr, 0))
        DebugLog(CONNECT_LOG_PREFIX "Set OID_802_11_DISASSOCIATE Failed!\n");
}

void ConnectSequence::ReloadDefaultKeys()
{
    // In the NDIS reload enumeration, 0 asks for the WEP keys to be reloaded.
    if (!SetWord(ConnectOid::kReloadDefaults, 0))
        DebugLog(CONNECT_LOG_PREFIX "Set OID_802_11_RELOAD_DEFAULTS Failed!\n");
}

void ConnectSequence::SetNetworkType(const VdProfile& profile)
{
    if (!SetWord(ConnectOid::kInfrastructureMode, profile.NetworkType))
        DebugLog(CONNECT_LOG_PREFIX "Set Network Type %u Failed!\n", profile.NetworkType);
}

void ConnectSequence::SetPreamble(VdProfile* profile)
{
    // Overwrites the caller's record for infrastructure networks; other network types send the
    // preamble type the profile holds.
    if (profile->NetworkType == VD_NETWORK_INFRASTRUCTURE)
        profile->PreambleType = kPreambleAuto;
    if (!SetWord(ConnectOid::kSetPreamble, profile->PreambleType))
        DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_802_11_SET_PREAMBLE Failed!\n");
}

// Sent whether or not UseRts and UseFrag are set: the stores put the
// switched-off defaults in place.
void ConnectSequence::SetThresholds(const VdProfile& profile)
{
    if (!SetWord(ConnectOid::kRtsThreshold, profile.RtsThresh))
        DebugLog(CONNECT_LOG_PREFIX "Set RTS Threshold %u Failed!\n", profile.RtsThresh);
    if (!SetWord(ConnectOid::kFragmentationThreshold, profile.FragThresh))
        DebugLog(CONNECT_LOG_PREFIX "Set Fragmentation Threshold %u Failed!\n", profile.FragThresh);
}

void ConnectSequence::SetAuthenticationAndCipher(const VdProfile& profile)
{
    if (IsWapiAuthMode(profile.AuthMode)) {
        // WAPI takes both modes in one eight-byte request, authentication first, and the return
        // below keeps the two standard identifiers from being sent as well.
        uint32_t modes[2] = {profile.AuthMode, profile.CipherMode};
        if (!m_port.SetOid(ConnectOid::kSetWapiMode, modes, sizeof modes))
            DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_WAPI_802_11_SET_WAPI_MODE Failed!\n");
        return;
    }
    if (!SetWord(ConnectOid::kAuthenticationMode, profile.AuthMode))
        DebugLog(CONNECT_LOG_PREFIX "Set Authentication %u Failed!\n", profile.AuthMode);
    if (!SetWord(ConnectOid::kEncryptionStatus, profile.CipherMode))
        DebugLog(CONNECT_LOG_PREFIX "Set Encryption %u Failed!\n", profile.CipherMode);
}

void ConnectSequence::SetTransmitPower(const VdProfile& profile)
{
    // Kept signed and sent directly, because automatic is -1 and SetWord takes an unsigned value.
    int32_t percent = TxPowerPercent(profile.TXPower);
    if (!m_port.SetOid(ConnectOid::kSetTxPowerLevel, &percent, sizeof percent))
        DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_802_11_SET_TX_POWER_LEVEL_1 Failed!\n");
}

void ConnectSequence::SetCcxLeap(const VdProfile& profile)
{
    // The conditional applies to the whole && expression. A 0 is sent too, so a flag set for an
    // earlier profile is replaced.
    uint32_t leap = profile.Use8021X != 0 && profile.AuthenProtocol == VD_EAP_LEAP ? 1 : 0;
    if (!SetWord(ConnectOid::kSetCcxLeap, leap))
        DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_SET_CCX_LEAP Failed!\n");
}

// WPA-None: the group key is the pre-shared key itself when it is given as
// 64 hexadecimal digits, else the pass phrase (8 to 63 characters) hashed
// over the SSID. A key that is neither is refused: no key is sent.
void ConnectSequence::SetAdhocWpaKey(const VdProfile& profile)
{
    // The key is handled by length, not by a terminator, and the cap keeps reads inside the WPAPSK
    // array.
    uint32_t pskLength = profile.WPAPSKLen > sizeof profile.WPAPSK ? sizeof profile.WPAPSK : profile.WPAPSKLen;
    const char* psk = reinterpret_cast<const char*>(profile.WPAPSK);
    uint8_t pmk[kWpaNoneKeyLength] = {};
    // The wipe runs on each way out of the function, including the early returns below.
    WipeOnExit<decltype(pmk)> wipePmk(pmk);
    if (pskLength == kPskHexDigits) {
        if (!IsHexDigits(psk, pskLength)) {
            DebugLog(CONNECT_LOG_PREFIX "WPA-None key of 64 characters that are not hexadecimal digits refused\n");
            return;
        }
        HexDecode(psk, pskLength, pmk, sizeof pmk);
    } else {
        // 7 characters are refused, 8 and 63 pass, and 65 is refused; 64 went to the other branch.
        if (pskLength < kPassPhraseMin || pskLength > kPassPhraseMax) {
            DebugLog(CONNECT_LOG_PREFIX "WPA-None pass phrase of %u characters refused\n", pskLength);
            return;
        }
        // One byte longer than the stored field and zeroed, so the copy is terminated for
        // HashPassPhrase, which gets no length.
        char passPhrase[sizeof profile.WPAPSK + 1] = {};
        WipeOnExit<decltype(passPhrase)> wipePassPhrase(passPhrase);
        memcpy(passPhrase, psk, pskLength);
        // The hash fills 40 bytes, eight more than pmk holds, so it needs a buffer of its own.
        uint8_t hashed[40] = {};
        WipeOnExit<decltype(hashed)> wipeHashed(hashed);
        if (!m_port.HashPassPhrase(passPhrase, profile.SSID.Ssid, static_cast<int>(ClampedSsidLength(profile)),
                                   hashed)) {
            DebugLog(CONNECT_LOG_PREFIX "Hash of the pass phrase Failed!\n");
            return;
        }
        memcpy(pmk, hashed, sizeof pmk);
    }

    // Must be zeroed: header and key fill 32 + 32 = 64 bytes, and the builder leaves the last 7 of
    // the 71 as they are.
    uint8_t block[kWpaNoneKeyBlockSize] = {};
    WipeOnExit<decltype(block)> wipeBlock(block);
    BuildWpaNoneKeyRecord(block, pmk);
    if (!m_port.SetOid(ConnectOid::kAddKey, block, sizeof block))
        DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_802_11_ADD_KEY Failed!\n");
}

int ConnectSequence::SetWepKeys(const VdProfile& profile)
{
    bool allSet = true;
    // Slots are numbered from 1 here and from 0 in the array and at the driver. A failure marks
    // the result, but the remaining slots are still handled.
    for (int number = 1; number <= 4; ++number) {
        const VdWepKeyEntry& entry = profile.WEPKey[number - 1];
        // A fresh record for every key, so that no byte of one key rides
        // along in the record of the next.
        alignas(8) uint8_t buffer[kWepKeyRecordSize] = {};
        NDIS_802_11_KEY* key = reinterpret_cast<NDIS_802_11_KEY*>(buffer);
        const int built = BuildWepKeyRecord(key, entry.Key, static_cast<int>(entry.KeyType), number,
                                            static_cast<int>(profile.WEPKeyUse));
        // Nothing is sent for a refused key, neither an add nor a remove; only an empty text,
        // built as 0, clears its slot.
        if (built < 0) {
            DebugLog(CONNECT_LOG_PREFIX "WEP Key %d refused: not 5 or 13 bytes\n", number);
            allSet = false;
        } else if (built) {
            // Sends the record's own Length, not the whole buffer: 5 + 39 = 44 bytes for a short
            // key, 13 + 39 = 52 for a long one.
            if (!m_port.SetOid(ConnectOid::kAddKey, buffer, key->Length)) {
                DebugLog(CONNECT_LOG_PREFIX "Set WEP Key %d Failed!\n", number);
                allSet = false;
            }
        } else if (!SetWord(ConnectOid::kRemoveWep, static_cast<uint32_t>(number - 1))) {
            DebugLog(CONNECT_LOG_PREFIX "Remove WEP Key %d Failed!\n", number);
            allSet = false;
        }
        // A plain memset of a buffer about to go out of scope could be optimized away, leaving the
        // key on the stack.
        SecureZeroMemory(buffer, sizeof buffer);
    }
    return allSet ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

void ConnectSequence::SetPowerSave(const VdProfile& profile)
{
    if (!SetWord(ConnectOid::kPowerMode, profile.ProfilePSMode))
        DebugLog(CONNECT_LOG_PREFIX "Set Power Mode %u Failed!\n", profile.ProfilePSMode);

    // The driver version is two bytes, major number in the high one, so 5.1 reads as 0x0501.
    uint16_t version = 0;
    ULONG returned = 0;
    if (!m_port.QueryOid(ConnectOid::kDriverVersion, &version, sizeof version, &returned) ||
        returned != sizeof version) {
        DebugLog(CONNECT_LOG_PREFIX "Get Ndis Version failed!\n");
        return;
    }
    // The version test short-circuits: for 0x0500 nothing is sent or logged, while 0x0600 sends
    // the switch.
    if (version >= kNdisVersionWithAcCam && !SetWord(ConnectOid::kSetAcCam, profile.ACPowerCam))
        DebugLog(CONNECT_LOG_PREFIX "Set VN_OID_802_11_SET_AC_CAM Failed!\n");
}

bool ConnectSequence::McsFromTransmitSetting() const
{
    return m_facts.supports11n && m_facts.hasTransmitSetting;
}

void ConnectSequence::SetHtPhyMode(const VdProfile& profile)
{
    // Without a stored TransmitSetting the all-zero record is what the driver gets.
    VdHtPhyMode mode;
    memset(&mode, 0, sizeof mode);
    if (m_facts.hasTransmitSetting)
        mode = UnpackTransmitSetting(m_facts.transmitSetting);
    // Has to follow the unpacking, or the stored bandwidth would overwrite it.
    if (profile.Channel == kChannel14KHz)
        mode.Bandwidth = 0;  // 20 MHz only on channel 14
    if (!m_port.SetOid(ConnectOid::kSetHtPhyMode, &mode, sizeof mode))
        DebugLog(CONNECT_LOG_PREFIX "Set Frequency VN_OID_802_11_SET_PHY_MODE Failed!\n");
}

void ConnectSequence::SetRates()
{
    if (!m_facts.hasWirelessMode)
        return;
    // The rate index is 0 unless the adapter supports 802.11n and its TransmitSetting was read.
    int mcs = McsFromTransmitSetting() ? UnpackTransmitSetting(m_facts.transmitSetting).Mcs : 0;
    m_port.SetRates(m_facts.wirelessMode, mcs);
}

// Reads the configuration, changes one field and writes it back, so the other radio settings keep
// the driver's values. If the read fails or is short, nothing is written.
void ConnectSequence::SetChannel(const VdProfile& profile)
{
    NDIS_802_11_CONFIGURATION configuration;
    memset(&configuration, 0, sizeof configuration);
    ULONG returned = 0;
    if (!m_port.QueryOid(ConnectOid::kConfiguration, &configuration, sizeof configuration, &returned) ||
        returned != sizeof configuration) {
        DebugLog(CONNECT_LOG_PREFIX "Get Phy Configuration Failed!\n");
        return;
    }
    // DSConfig is a frequency in kHz, so channel 14 is 2484000 here, not 14.
    configuration.DSConfig = profile.Channel;
    if (!m_port.SetOid(ConnectOid::kConfiguration, &configuration, sizeof configuration))
        DebugLog(CONNECT_LOG_PREFIX "Set Frequency %u Failed!\n", profile.Channel);
}

void ConnectSequence::Associate(const VdProfile& profile)
{
    // Joining by BSSID returns before the SSID request, so only one of the two is sent.
    if (profile.FixedBssid == 1) {
        const uint8_t* b = profile.ProfileBssid;
        DebugLog(CONNECT_LOG_PREFIX "Set BSSID :%02X-%02X-%02X-%02X-%02X-%02X\n", b[0], b[1], b[2], b[3], b[4], b[5]);
        if (!m_port.SetOid(ConnectOid::kBssid, profile.ProfileBssid, sizeof profile.ProfileBssid))
            DebugLog(CONNECT_LOG_PREFIX "Set BSSID Failed!\n");
        return;
    }

    NDIS_802_11_SSID ssid;
    // The whole structure is sent, so the bytes after a short SSID must be zero: a 4-byte name
    // leaves 28.
    memset(&ssid, 0, sizeof ssid);
    ssid.SsidLength = ClampedSsidLength(profile);
    memcpy(ssid.Ssid, profile.SSID.Ssid, ssid.SsidLength);
    // The precision bounds the print, as an SSID of 32 bytes has no terminator.
    if (!m_port.SetOid(ConnectOid::kSsid, &ssid, sizeof ssid))
        DebugLog(CONNECT_LOG_PREFIX "Set SSID %.*s Failed!\n", static_cast<int>(ssid.SsidLength),
                 reinterpret_cast<const char*>(ssid.Ssid));
}
