// The simulated service's call record in its fixed storage: whatever the
// sizes of the calls, it keeps the newest ones whole and in order within
// both bounds, counts every call it dropped, and keeps a call larger than
// the whole store alone until the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CallRecord.h"

namespace {

struct Call {
    std::string function;
    std::wstring arguments;
};

size_t TextBytes(const Call& c)
{
    return c.function.size() + c.arguments.size() * sizeof(wchar_t);
}

// The i-th call of a run: its name and its arguments of the given length,
// both telling which call it is.
Call MakeCall(size_t i, size_t chars)
{
    Call c;
    c.function = "Wlan" + std::to_string(i % 7);
    for (size_t k = 0; k < chars; ++k)
        c.arguments.push_back(static_cast<wchar_t>(L'a' + (i + k) % 26));
    return c;
}

std::vector<Call> Kept(const CallRecord& record)
{
    std::vector<Call> kept(record.Size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(record.Read(i, &kept[i].function, &kept[i].arguments)) << i;
    std::string f;
    std::wstring a;
    EXPECT_FALSE(record.Read(kept.size(), &f, &a));
    return kept;
}

// After every call: the record holds the newest calls, exactly, in order;
// within its bounds; the rest are counted as dropped. Returns how many are
// kept at the end.
size_t RunCalls(size_t limit, size_t bytes, const std::vector<size_t>& sizes)
{
    CallRecord record(limit, bytes);
    std::vector<Call> all;
    for (size_t i = 0; i < sizes.size(); ++i) {
        all.push_back(MakeCall(i, sizes[i]));
        record.Add(all.back().function.c_str(), all.back().arguments);
        const std::vector<Call> kept = Kept(record);
        EXPECT_GE(kept.size(), 1u) << "call " << i;
        EXPECT_LE(kept.size(), limit) << "call " << i;
        EXPECT_EQ(all.size(), kept.size() + record.Dropped()) << "call " << i;
        size_t text = 0;
        for (size_t k = 0; k < kept.size(); ++k) {
            const Call& expected = all[all.size() - kept.size() + k];
            EXPECT_EQ(expected.function, kept[k].function) << "call " << i << ", kept " << k;
            EXPECT_TRUE(expected.arguments == kept[k].arguments) << "call " << i << ", kept " << k;
            text += TextBytes(kept[k]);
        }
        if (kept.size() > 1) {
            EXPECT_LE(text, bytes) << "call " << i;
        }
    }
    return record.Size();
}

} // namespace

TEST(CallRecord, KeepsTheNewestCallsWholeWithinBothBounds)
{
    struct Case {
        const char* what;
        size_t limit, bytes;
        std::vector<size_t> sizes;  // argument characters of each call
    };
    std::vector<Case> cases = {
        {"small calls, the count bound", 8, 4096, std::vector<size_t>(50, 3)},
        {"calls that just fill the store", 100, 4 * 16, std::vector<size_t>(40, 6)},
        {"growing calls wrap round the store", 1000, 500, {}},
        {"one call the size of the store", 10, 200, {10, 95, 10, 10}},
        {"empty arguments", 5, 64, {0, 0, 1, 0, 0, 0, 0}},
    };
    for (size_t i = 0; i < 120; ++i)
        cases[2].sizes.push_back((i * 37) % 113);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunCalls(c.limit, c.bytes, c.sizes);
    }
    // Mixed sizes over many rounds of the store: small ones go on being kept
    // once the large ones have gone.
    std::vector<size_t> mixed;
    for (size_t i = 0; i < 2000; ++i)
        mixed.push_back(i % 50 == 0 ? 300 : (i * 7) % 23);
    EXPECT_GT(RunCalls(64, 2048, mixed), 20u);
}

TEST(CallRecord, KeepsACallLargerThanTheStoreAloneUntilTheNext)
{
    CallRecord record(16, 256);
    const Call before = MakeCall(1, 20);
    record.Add(before.function.c_str(), before.arguments);
    const Call huge = MakeCall(2, 1000);
    record.Add(huge.function.c_str(), huge.arguments);
    std::vector<Call> kept = Kept(record);
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(huge.function, kept[0].function);
    EXPECT_TRUE(huge.arguments == kept[0].arguments);
    EXPECT_EQ(1u, record.Dropped());

    const Call after = MakeCall(3, 5);
    record.Add(after.function.c_str(), after.arguments);
    kept = Kept(record);
    ASSERT_EQ(1u, kept.size());
    EXPECT_EQ(after.function, kept[0].function);
    EXPECT_EQ(2u, record.Dropped());

    record.Clear();
    EXPECT_EQ(0u, record.Size());
    EXPECT_EQ(0u, record.Dropped());
    record.Add(huge.function.c_str(), huge.arguments);
    record.Clear();
    EXPECT_EQ(0u, record.Size());
}
