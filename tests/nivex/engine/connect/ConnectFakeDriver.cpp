#include "ConnectFakeDriver.h"

#include <string.h>

int OidRecorder::Set(ULONG oid, const void* data, ULONG length)
{
    OidCall call{true, oid, {}};
    if (data && length)
        call.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
    // Recorded before the failure check, so refused sets appear in the log too.
    m_calls.push_back(call);
    return m_failing.count(oid) ? 0 : 1;
}

int OidRecorder::Query(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned)
{
    m_calls.push_back(OidCall{false, oid, std::vector<uint8_t>(length)});
    auto it = m_answers.find(oid);
    if (it == m_answers.end()) {
        if (bytesReturned)
            *bytesReturned = 0;
        return 0;
    }
    // An answer too long for the buffer still reports its full size, but the query fails and
    // copies nothing.
    if (bytesReturned)
        *bytesReturned = static_cast<ULONG>(it->second.size());
    if (it->second.size() > length)
        return 0;
    memcpy(buffer, it->second.data(), it->second.size());
    return 1;
}

void OidRecorder::Answer(ULONG oid, const void* data, size_t length)
{
    m_answers[oid].assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length);
}

std::vector<ULONG> OidRecorder::SetOids() const
{
    std::vector<ULONG> oids;
    for (const OidCall& call : m_calls)
        if (call.set)
            oids.push_back(call.oid);
    return oids;
}

std::vector<OidCall> OidRecorder::SetsOf(ULONG oid) const
{
    std::vector<OidCall> sets;
    for (const OidCall& call : m_calls)
        if (call.set && call.oid == oid)
            sets.push_back(call);
    return sets;
}

ConnectFakeDriver::ConnectFakeDriver() : MS80211(nullptr) {}

int ConnectFakeDriver::GetActiveProfileName(CString* out, const char*, const char*)
{
    if (!activeProfileReadable)
        return 0;
    *out = CString(activeProfile.c_str());
    return 1;
}

void ConnectFakeDriver::SelectAdapter(const char* hardwareId, const char* driverInstance, int chipFamily)
{
    VdAdapterInfo adapter;
    memset(&adapter, 0, sizeof adapter);
    // The zeroed struct and the size less one keep the text terminated even when it is cut.
    strncpy(adapter.HardwareId, hardwareId, sizeof adapter.HardwareId - 1);
    strncpy(adapter.DriverInstance, driverInstance, sizeof adapter.DriverInstance - 1);
    // The NUL device can be opened without any adapter present.
    strcpy(adapter.DevicePath, "\\\\.\\NUL");
    adapter.ChipFamily = chipFamily;
    Init(&adapter, nullptr, nullptr);
}

int RecordingPort::SetRates(int wirelessMode, int mcs)
{
    rateCalls.emplace_back(wirelessMode, mcs);
    return 1;
}

int RecordingPort::HashPassPhrase(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key)
{
    hashCalls.push_back(HashCall{passPhrase, std::string(reinterpret_cast<const char*>(ssid), ssidLength)});
    // Writes 40 bytes, so key must have that room; a seed of 0xA0 ends at 0xC7.
    for (int i = 0; i < 40; ++i)
        key[i] = static_cast<uint8_t>(hashSeed + i);
    return 1;
}
