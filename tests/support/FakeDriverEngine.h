// The configurable fake driver: an engine whose driver is a table. QueryOID
// answers from the table (a whole answer, a short one, one larger than the
// buffer, one whose byte count lies, or a failure) and SetOID accepts or
// fails (all sets, or those of chosen identifiers); both record what was
// asked. The engine calls its own operations through the virtual table, so
// the real bodies run against it.
#pragma once

#include <stdint.h>
#include <string.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "MS80211.h"

class FakeDriverEngine : public MS80211 {
public:
    // An adapter of this chip family and registry subkey (none by default).
    explicit FakeDriverEngine(int chipFamily = 4, const char* driverInstance = "");

    struct Request {
        bool isSet;
        ULONG oid;
        ULONG length;
        std::vector<uint8_t> data;  // what a set carried
    };
    // A set as the driver received it: the identifier and its bytes.
    struct Sent {
        ULONG oid;
        std::vector<uint8_t> bytes;
        bool operator==(const Sent& other) const { return oid == other.oid && bytes == other.bytes; }
        friend void PrintTo(const Sent& sent, std::ostream* os);
    };

    // The driver's answer to a query of oid.
    void Answer(ULONG oid, const void* data, size_t size);
    void Answer(ULONG oid, const std::vector<uint8_t>& bytes) { Answer(oid, bytes.data(), bytes.size()); }
    template <typename T>
    void AnswerValue(ULONG oid, const T& value)
    {
        Answer(oid, &value, sizeof value);
    }
    // The query copies what fits of the bytes and reports claimed as the
    // count: a driver whose count does not match what it wrote.
    void AnswerClaiming(ULONG oid, const void* data, size_t size, ULONG claimed);
    // An answer larger than the caller's buffer: the call fails reporting the
    // size needed (as NDIS does), or with truncate the bytes that fit are
    // written and the whole size still reported.
    void AnswerOversized(ULONG oid, const void* data, size_t size, bool truncate);
    // The query succeeds and returns no bytes.
    void AnswerEmpty(ULONG oid);
    // Queries and sets of oid fail (unknown identifiers fail as well).
    void Fail(ULONG oid);
    void Forget(ULONG oid);
    // Whether sets succeed (default yes).
    void AcceptSets(bool accept) { m_acceptSets = accept; }
    // Sets of these identifiers fail, while queries of them still answer.
    void FailSets(std::initializer_list<ULONG> oids) { m_failingSets.insert(oids); }
    void ClearSetFailures() { m_failingSets.clear(); }

    int QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override;
    int SetOID(ULONG oid, const void* data, ULONG length) override;

    const std::vector<Request>& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }
    int Queries(ULONG oid) const;
    int Sets(ULONG oid) const;
    // The first query of oid in the log, or null.
    const Request* FirstQuery(ULONG oid) const;
    // The oids queried, in order.
    std::vector<ULONG> QueriedOids() const;

    // The identifiers set, in order.
    std::vector<ULONG> SetOids() const;
    bool WasSet(ULONG oid) const { return Sets(oid) != 0; }
    // Every set with its bytes, in order; those of one identifier.
    std::vector<Sent> SentSets() const;
    std::vector<Sent> SentSets(ULONG oid) const;

    // Selects an adapter of this registry subkey and hardware identifier
    // (the engine's Init).
    void SelectAdapter(const char* driverInstance, const char* hardwareId = "");
    void SetChipFamily(int family) { m_Adapter.ChipFamily = family; }
    VdAdapterInfo& Adapter() { return m_Adapter; }
    int FirstSample() const { return m_bFirstSample; }
    ULONG LastLinkQuality() const { return m_nLastLinkQuality; }
    ULONG LastRssiPercent() const { return m_nLastRssiPercent; }

private:
    std::vector<Sent> SentWhere(bool all, ULONG oid) const;

    struct Answer_ {
        std::vector<uint8_t> bytes;
        bool empty;
        bool claims = false;  // report `claimed` instead of the bytes' count
        ULONG claimed = 0;
        bool truncate = false;  // an answer too large writes what fits
    };
    std::map<ULONG, Answer_> m_answers;
    std::set<ULONG> m_failures;
    std::set<ULONG> m_failingSets;
    std::vector<Request> m_requests;
    bool m_acceptSets = true;
};

// The bytes of a value, for comparisons with what the driver received.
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
