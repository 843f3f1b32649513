// A driver stand-in for the connect tests: an engine whose QueryOID and
// SetOID slots answer from a table and record every identifier with its
// bytes. The engine calls its own operations through the virtual table, so
// the real connect code runs against it.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConnectSequence.h"
#include "MS80211.h"

struct OidCall {
    bool set;
    ULONG oid;
    std::vector<uint8_t> bytes;  // what was sent (sets) or asked for (queries: length only)
};

// Records identifiers and answers queries from a table.
class OidRecorder {
public:
    int Set(ULONG oid, const void* data, ULONG length);
    int Query(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned);

    // A query of oid answers these bytes; without an answer it fails.
    void Answer(ULONG oid, const void* data, size_t length);
    template <typename T>
    void Answer(ULONG oid, const T& value)
    {
        Answer(oid, &value, sizeof value);
    }
    // Sets of oid fail (and are still recorded).
    void Fail(ULONG oid) { m_failing.insert(oid); }

    const std::vector<OidCall>& Calls() const { return m_calls; }
    // The identifiers set, in order.
    std::vector<ULONG> SetOids() const;
    // Every set of oid, in order.
    std::vector<OidCall> SetsOf(ULONG oid) const;
    bool WasSet(ULONG oid) const { return !SetsOf(oid).empty(); }
    void Clear() { m_calls.clear(); }

private:
    std::vector<OidCall> m_calls;
    std::map<ULONG, std::vector<uint8_t>> m_answers;
    std::set<ULONG> m_failing;
};

// The engine with the recorder in place of the driver. The active profile's
// name is the test's to choose.
class ConnectFakeDriver : public MS80211 {
public:
    ConnectFakeDriver();

    int QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override
    {
        return driver.Query(oid, buffer, length, bytesReturned);
    }
    int SetOID(ULONG oid, const void* data, ULONG length) override { return driver.Set(oid, data, length); }
    int GetActiveProfileName(CString* out, const char* subkey, const char* devicePath) override;

    // Selects an adapter with this hardware identifier, registry subkey and
    // chip family.
    void SelectAdapter(const char* hardwareId, const char* driverInstance, int chipFamily = 0);

    OidRecorder driver;
    bool activeProfileReadable = false;
    std::string activeProfile;
};

// A ConnectPort over the recorder, with the rate and hash steps recorded.
class RecordingPort : public ConnectPort {
public:
    int SetOid(ULONG oid, const void* data, ULONG length) override { return driver.Set(oid, data, length); }
    int QueryOid(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override
    {
        return driver.Query(oid, buffer, length, bytesReturned);
    }
    int SetRates(int wirelessMode, int mcs) override;
    int HashPassPhrase(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key) override;

    OidRecorder driver;
    std::vector<std::pair<int, int>> rateCalls;
    struct HashCall {
        std::string passPhrase;
        std::string ssid;
    };
    std::vector<HashCall> hashCalls;
    // The hash answers 40 bytes counting up from this value.
    uint8_t hashSeed = 0xA0;
};

// Bytes of a value, for comparisons.
template <typename T>
std::vector<uint8_t> BytesOf(const T& value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof value);
}
inline std::vector<uint8_t> WordBytes(uint32_t value)
{
    return BytesOf(value);
}
