/*
 * Stands in for the driver beneath the engine by answering queries from a table keyed by
 * identifier and logging each request. Tests fill the table through the Answer calls, run engine
 * code that reaches QueryOID and SetOID, then read the log through the counting and listing
 * methods. A failure mark outranks a table entry, and set-only failures are kept apart from both.
 */
#include "FakeDriverEngine.h"

#include <stdio.h>

void PrintTo(const FakeDriverEngine::Sent& sent, std::ostream* os)
{
    char text[16];
    // The longest piece, such as "0x0D010102:", takes 11 characters and a NUL, which fits the 16
    // bytes.
    snprintf(text, sizeof text, "0x%08lX:", static_cast<unsigned long>(sent.oid));
    *os << text;
    for (uint8_t b : sent.bytes) {
        snprintf(text, sizeof text, " %02X", b);
        *os << text;
    }
}

FakeDriverEngine::FakeDriverEngine(int chipFamily, const char* driverInstance) : MS80211(nullptr)
{
    m_Adapter.ChipFamily = chipFamily;
    memcpy(m_Adapter.DriverInstance, driverInstance, strnlen(driverInstance, sizeof m_Adapter.DriverInstance));
    // The Windows null device can be opened on any machine, so no hardware is needed.
    strcpy(m_Adapter.DevicePath, "\\\\.\\NUL");
    strcpy(m_Adapter.NetCfgInstanceId, "{00000000-0000-0000-0000-00000000FA6E}");
}

void FakeDriverEngine::Answer(ULONG oid, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The whole entry is replaced, which also resets the claimed count and the truncate flag of an
    // earlier answer.
    m_answers[oid] = Answer_{std::vector<uint8_t>(bytes, bytes + size), false};
    m_failures.erase(oid);
}

void FakeDriverEngine::AnswerClaiming(ULONG oid, const void* data, size_t size, ULONG claimed)
{
    // Must come first, since it replaces the entry and would wipe flags set before it.
    Answer(oid, data, size);
    m_answers[oid].claims = true;
    m_answers[oid].claimed = claimed;
    m_answers[oid].truncate = true;
}

void FakeDriverEngine::AnswerOversized(ULONG oid, const void* data, size_t size, bool truncate)
{
    Answer(oid, data, size);
    m_answers[oid].truncate = truncate;
}

void FakeDriverEngine::AnswerEmpty(ULONG oid)
{
    m_answers[oid] = Answer_{{}, true};
    m_failures.erase(oid);
}

void FakeDriverEngine::Fail(ULONG oid)
{
    // The table entry stays but is masked until Answer, AnswerEmpty or Forget removes the mark.
    m_failures.insert(oid);
}

void FakeDriverEngine::Forget(ULONG oid)
{
    m_answers.erase(oid);
    m_failures.erase(oid);
}

int FakeDriverEngine::QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned)
{
    // Logged before the outcome is known, so failed queries count too.
    m_requests.push_back(Request{false, oid, length, {}});
    ULONG dummy = 0;
    ULONG* returned = bytesReturned ? bytesReturned : &dummy;
    *returned = 0;
    const auto found = m_answers.find(oid);
    if (m_failures.count(oid) || found == m_answers.end())
        return 0;
    const Answer_& a = found->second;
    const std::vector<uint8_t>& answer = a.bytes;
    *returned = a.claims ? a.claimed : static_cast<ULONG>(answer.size());
    // With an 8-byte answer and a 4-byte buffer this returns 0 and reports 8; with truncate set, 4
    // bytes are copied, 8 is still reported and the call succeeds.
    if (answer.size() > length && !a.truncate)
        return 0;  // too small: the needed size is reported
    const size_t n = answer.size() < length ? answer.size() : length;
    if (n)
        memcpy(buffer, answer.data(), n);
    return 1;
}

int FakeDriverEngine::SetOID(ULONG oid, const void* data, ULONG length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied, so the log outlives the caller's buffer. Null data is logged as no
    // bytes, with the length kept as passed.
    m_requests.push_back(Request{true, oid, length, bytes ? std::vector<uint8_t>(bytes, bytes + length)
                                                          : std::vector<uint8_t>()});
    return m_acceptSets && !m_failures.count(oid) && !m_failingSets.count(oid) ? 1 : 0;
}

int FakeDriverEngine::Queries(ULONG oid) const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += !r.isSet && r.oid == oid;
    return n;
}

int FakeDriverEngine::Sets(ULONG oid) const
{
    int n = 0;
    for (const Request& r : m_requests)
        n += r.isSet && r.oid == oid;
    return n;
}

const FakeDriverEngine::Request* FakeDriverEngine::FirstQuery(ULONG oid) const
{
    // The pointer goes into the log's vector, so a later request or ClearRequests can invalidate
    // it.
    for (const Request& r : m_requests)
        if (!r.isSet && r.oid == oid)
            return &r;
    return nullptr;
}

std::vector<ULONG> FakeDriverEngine::QueriedOids() const
{
    std::vector<ULONG> oids;
    for (const Request& r : m_requests)
        if (!r.isSet)
            oids.push_back(r.oid);
    return oids;
}

std::vector<ULONG> FakeDriverEngine::SetOids() const
{
    std::vector<ULONG> oids;
    for (const Request& r : m_requests)
        if (r.isSet)
            oids.push_back(r.oid);
    return oids;
}

std::vector<FakeDriverEngine::Sent> FakeDriverEngine::SentSets() const
{
    return SentWhere(true, 0);
}

std::vector<FakeDriverEngine::Sent> FakeDriverEngine::SentSets(ULONG oid) const
{
    return SentWhere(false, oid);
}

std::vector<FakeDriverEngine::Sent> FakeDriverEngine::SentWhere(bool all, ULONG oid) const
{
    std::vector<Sent> sent;
    for (const Request& r : m_requests)
        if (r.isSet && (all || r.oid == oid))
            sent.push_back(Sent{r.oid, r.data});
    return sent;
}

void FakeDriverEngine::SelectAdapter(const char* driverInstance, const char* hardwareId)
{
    // Starting from the current adapter keeps its chip family and device path; only the two
    // identifying fields change.
    VdAdapterInfo adapter = m_Adapter;
    memset(adapter.DriverInstance, 0, sizeof adapter.DriverInstance);
    memcpy(adapter.DriverInstance, driverInstance, strnlen(driverInstance, sizeof adapter.DriverInstance));
    memset(adapter.HardwareId, 0, sizeof adapter.HardwareId);
    memcpy(adapter.HardwareId, hardwareId, strnlen(hardwareId, sizeof adapter.HardwareId - 1));
    Init(&adapter, nullptr, nullptr);
}
