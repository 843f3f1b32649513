// Connecting on the driver path: the profile goes to the driver as one
// object-identifier sequence (ConnectSequence), preceded by what the engine
// knows of the adapter's own settings.
#include "MS80211.h"

#include <string.h>

#include <string>
#include <vector>

#include "AdvanceSettings.h"
#include "ConnectSequence.h"
#include "DebugLog.h"
#include "PasswordHash.h"
#include "ProfileValues.h"
#include "ProfileRegValues.h"
#include "RegAccess.h"
#include "SysInfo.h"
#include "WepKey.h"

namespace {

// The sequence's view of the engine: every identifier goes through the
// engine's own QueryOID and SetOID operations, so subclasses take part.
class EngineConnectPort : public ConnectPort {
public:
    explicit EngineConnectPort(MS80211& engine) : m_engine(engine) {}

    int SetOid(ULONG oid, const void* data, ULONG length) override { return m_engine.SetOID(oid, data, length); }
    int QueryOid(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override
    {
        return m_engine.QueryOID(oid, buffer, length, bytesReturned);
    }
    int SetRates(int wirelessMode, int mcs) override { return m_engine.AdvanceSetOIDRates(wirelessMode, mcs); }
    int HashPassPhrase(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key) override
    {
        return AdapterFunc::PasswordHash(passPhrase, ssid, ssidLength, key);
    }

private:
    MS80211& m_engine;
};

}  // namespace

int MS80211::SetWLANProfile(VdProfile* profile, const char*)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;
    if (IsWapiAuthMode(profile->AuthMode) && IsWAPISupported() == NIVR_ERROR_WAPI_NOT_SUPPORTED) {
        DebugLog("[VQ][Nivex] SetWLANProfile: Don't support WAPI feature for the adapter.\n");
        return NIVR_ERROR_WAPI_NOT_SUPPORTED;
    }
    return SetOIDForConnect(profile);
}

int MS80211::SetOIDForConnect(VdProfile* profile)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;

    const AdapterKey subkey(m_Adapter.DriverInstance);
    ConnectAdapterFacts facts;
    CString active;
    facts.hasActiveProfile = GetActiveProfileName(&active, subkey.c_str(), m_Adapter.DevicePath) == 1 &&
                             !active.IsEmpty();
    int psMode = 0;
    ReadPSMode(&psMode);
    facts.adapterPsMode = static_cast<uint32_t>(psMode);
    facts.supports11n = Is80211nSupport() == 1;
    if (facts.supports11n)
        facts.hasTransmitSetting = ReadAdapterWord(subkey.c_str(), "TransmitSetting", &facts.transmitSetting) == 1;
    facts.hasWirelessMode = ReadAdapterNumber(subkey.c_str(), "WirelessMode", &facts.wirelessMode) == 1;

    EngineConnectPort port(*this);
    return ConnectSequence(port, facts).Run(profile);
}

int MS80211::MakeWEPKey(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber, int transmitKeyNumber)
{
    // 1 built; 0 for an empty key and for a key that is no WEP key.
    return BuildWepKeyRecord(out, key, keyType, keyNumber, transmitKeyNumber) == 1 ? 1 : 0;
}

int MS80211::SetWEPKey(VdProfile* profile)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;
    EngineConnectPort port(*this);
    return ConnectSequence(port, ConnectAdapterFacts()).SetWepKeys(*profile);
}

int MS80211::Disassociate()
{
    return SetOID(ConnectOid::kDisassociate, nullptr, 0);
}

// Writes every value of the profile into its key (the adapter key for an
// empty name), creating the key when needed. 1 when every value was
// written, else 0; a value that fails does not stop the others.
int MS80211::SetRegForConnect(VdProfile* profile, const char* profileName)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;
    const AdapterKey adapter(m_Adapter.DriverInstance);
    if (adapter.Empty())
        return NIVR_ERROR_FAILURE;
    const std::string keyPath = adapter.ProfilePath(profileName);

    char userName[257] = "";
    if (profile->IDMode == VD_ID_MACHINE) {
        DWORD size = sizeof userName - 1;
        if (!GetUserNameA(userName, &size))
            userName[0] = '\0';
    }

    bool allWritten = true;
    // The texts hold keys and passwords in clear: they wipe themselves.
    for (const ProfileRegValue& value : ProfileRegValues(*profile, g_nOsCode, userName)) {
        if (AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), value.name, value.text.Text(), REG_SZ,
                                       static_cast<DWORD>(value.text.Size())) != NIVR_ERROR_SUCCESS)
            allWritten = false;
    }
    return allWritten ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}
