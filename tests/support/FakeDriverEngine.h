// The configurable fake driver: an engine whose driver is a table. QueryOID
// answers from the table (a whole answer, a short one, one larger than the
// buffer, one whose byte count lies, or a failure) and SetOID accepts or
// fails; both record what was asked. The engine calls its own
// operations through the virtual table, so the real bodies run against it.
#pragma once

#include <stdint.h>
#include <string.h>

#include <map>
#include <set>
#include <vector>

#include "MS80211.h"

class FakeDriverEngine : public MS80211 {
public:
    explicit FakeDriverEngine(int chipFamily = 4);

    struct Request {
        bool isSet;
        ULONG oid;
        ULONG length;
        std::vector<uint8_t> data;  // what a set carried
    };

    // The driver's answer to a query of oid.
    void Answer(ULONG oid, const void* data, size_t size);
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

    // Selects an adapter of this registry subkey (the engine's Init).
    void SelectAdapter(const char* driverInstance);
    void SetChipFamily(int family) { m_Adapter.ChipFamily = family; }
    VdAdapterInfo& Adapter() { return m_Adapter; }
    int FirstSample() const { return m_bFirstSample; }
    ULONG LastLinkQuality() const { return m_nLastLinkQuality; }
    ULONG LastRssiPercent() const { return m_nLastRssiPercent; }

private:
    struct Answer_ {
        std::vector<uint8_t> bytes;
        bool empty;
        bool claims = false;  // report `claimed` instead of the bytes' count
        ULONG claimed = 0;
        bool truncate = false;  // an answer too large writes what fits
    };
    std::map<ULONG, Answer_> m_answers;
    std::set<ULONG> m_failures;
    std::vector<Request> m_requests;
    bool m_acceptSets = true;
};
