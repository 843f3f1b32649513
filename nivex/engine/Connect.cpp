// Connecting on the driver path: the profile goes to the driver as one
// object-identifier sequence (ConnectSequence), preceded by what the engine
// knows of the adapter's own settings.
#include "MS80211.h"

#include <string.h>

#include "ConnectSequence.h"
#include "DebugLog.h"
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
    int SetRates(int, int) override { return NIVR_ERROR_FAILURE; }
    int HashPassPhrase(const char*, const uint8_t*, int, uint8_t*) override { return 0; }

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

    ConnectAdapterFacts facts;
    CString active;
    facts.hasActiveProfile = GetActiveProfileName(&active, m_Adapter.DriverInstance, m_Adapter.DevicePath) == 1 &&
                             !active.IsEmpty();

    EngineConnectPort port(*this);
    return ConnectSequence(port, facts).Run(profile);
}

int MS80211::MakeWEPKey(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber, int transmitKeyNumber)
{
    return BuildWepKeyRecord(out, key, keyType, keyNumber, transmitKeyNumber);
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

int MS80211::SetRegForConnect(VdProfile*, const char*) { return NIVR_ERROR_FAILURE; }
