// Short driver answers: a query answered with fewer bytes than its caller
// needs must come out exactly as a failed query does, and the whole answer
// as it always did.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeDriverEngine.h"

// The short sizes tried for an answer of `whole` bytes: none, one, one short.
inline std::vector<size_t> ShortSizes(size_t whole)
{
    std::vector<size_t> sizes{0};
    if (whole > 2)
        sizes.push_back(1);
    if (whole > 1)
        sizes.push_back(whole - 1);
    return sizes;
}

// Sets as the driver received them, as text.
inline std::string SentText(const std::vector<FakeDriverEngine::Sent>& sets)
{
    std::string text;
    for (const FakeDriverEngine::Sent& sent : sets)
        text += ::testing::PrintToString(sent) + ";";
    return text;
}

// One caller of one query: the identifier, the driver's whole answer, what
// the caller makes of an answer (run after the requests are cleared), what
// it makes of the whole one, and the bytes it needs (0: the whole answer;
// the fixed head of a counted record).
struct ShortAnswerCase {
    const char* what;
    ULONG oid;
    std::vector<uint8_t> whole;
    std::function<std::string()> outcome;
    std::string full;
    size_t needed = 0;
};

// Every short answer gives what the failed query gave; the whole answer gives
// the full outcome, which must differ from the failure's.
inline void ExpectShortAnswersFail(FakeDriverEngine& engine, const ShortAnswerCase& c)
{
    SCOPED_TRACE(c.what);
    engine.Fail(c.oid);
    engine.ClearRequests();
    const std::string failed = c.outcome();
    for (size_t n : ShortSizes(c.needed ? c.needed : c.whole.size())) {
        engine.Answer(c.oid, c.whole.data(), n);
        engine.ClearRequests();
        EXPECT_EQ(c.outcome(), failed) << "an answer of " << n << " of " << c.whole.size() << " bytes";
    }
    engine.Answer(c.oid, c.whole);
    engine.ClearRequests();
    EXPECT_EQ(c.outcome(), c.full) << "the whole answer";
    EXPECT_NE(c.full, failed) << "the case does not tell a whole answer from a failure";
}
