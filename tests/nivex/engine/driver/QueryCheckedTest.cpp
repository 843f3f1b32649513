// The size-checked driver query: whole answers pass, short, oversized and
// lying answers fail with the buffer zeroed; the identifier list feeds both
// the constants and the log names.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>

#include "AdapterFunc.h"
#include "FakeDriverEngine.h"
#include "OidNames.h"

namespace {

// The fake must be given its answer under the same number the query asks for. It is also the
// number OidListTest expects in Oid::QueryLinkStatus.beforeVista.
constexpr ULONG kOid = 0x0D710102;

// Four 32-bit fields make 16 bytes without padding, so memcmp over a whole Record is exact and a
// 12-byte answer stops right before d.
struct Record {
    uint32_t a, b, c, d;
};

}  // namespace

TEST(QueryCheckedTest, OnlyWholeAnswersPass)
{
    const Record full{1, 2, 3, 4};
    // Eight bytes more than a Record holds, and nines occur in neither the full record nor the
    // zeroed one, so a spill into the output would show.
    const uint8_t bytes[24] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    // Lambdas without captures convert to plain function pointers, which is why the record and the
    // bytes are passed in as arguments. The needed column is the least size the caller accepts:
    // the same 12-byte answer fails when 16 are needed and passes when 12 are.
    const struct {
        const char* what;
        void (*arrange)(FakeDriverEngine&, const Record&, const uint8_t*);
        ULONG needed;
        int result;
    } cases[] = {
        {"whole", [](FakeDriverEngine& e, const Record& r, const uint8_t*) { e.AnswerValue(kOid, r); }, 16, 1},
        {"short", [](FakeDriverEngine& e, const Record& r, const uint8_t*) { e.Answer(kOid, &r, 12); }, 16, 0},
        {"short but enough", [](FakeDriverEngine& e, const Record& r, const uint8_t*) { e.Answer(kOid, &r, 12); }, 12,
         1},
        {"empty", [](FakeDriverEngine& e, const Record&, const uint8_t*) { e.AnswerEmpty(kOid); }, 16, 0},
        {"failed", [](FakeDriverEngine& e, const Record&, const uint8_t*) { e.Fail(kOid); }, 16, 0},
        {"too large", [](FakeDriverEngine& e, const Record&, const uint8_t* b) { e.AnswerOversized(kOid, b, 24, false); },
         16, 0},
        {"too large, written",
         [](FakeDriverEngine& e, const Record&, const uint8_t* b) { e.AnswerOversized(kOid, b, 24, true); }, 16, 0},
        {"claims less", [](FakeDriverEngine& e, const Record& r, const uint8_t*) { e.AnswerClaiming(kOid, &r, 16, 4); },
         16, 0},
        {"claims more", [](FakeDriverEngine& e, const Record& r, const uint8_t*) { e.AnswerClaiming(kOid, &r, 16, 65535); },
         16, 0},
    };
    for (const auto& c : cases) {
        // A new engine for each row keeps one row's arranged answer from serving the next.
        FakeDriverEngine engine;
        c.arrange(engine, full, bytes);
        Record out;
        // Filled with a value that is neither zero nor part of an answer, so the zeros checked
        // below must have been written by the query.
        memset(&out, 0xCC, sizeof out);
        EXPECT_EQ(engine.QueryChecked(kOid, &out, sizeof out, c.needed), c.result) << c.what;
        if (c.result == 1 && c.needed == 16) {
            EXPECT_EQ(memcmp(&out, &full, sizeof out), 0) << c.what;
        } else if (c.result == 1) {
            // The 12 answered bytes cover a, b and c. Without clearing, d at offset 12 would still
            // read 0xCCCCCCCC.
            EXPECT_EQ(out.d, 0u) << c.what << ": the bytes not answered start zeroed";
        } else {
            const Record zero{};
            EXPECT_EQ(memcmp(&out, &zero, sizeof out), 0) << c.what << ": a failed query leaves zeros";
        }
    }
}

// An answer passes when the call succeeded and the returned count lies between the needed size and
// the buffer size, both included. The arguments are success, returned, buffer, buffer size and
// needed size.
TEST(QueryCheckedTest, TheRuleOnItsOwn)
{
    uint8_t buffer[8];
    memset(buffer, 0x77, sizeof buffer);
    EXPECT_EQ(AdapterFunc::CheckQueryAnswer(1, 8, buffer, 8, 8), 1);
    // An accepted answer is left as it came; only a refusal clears the buffer.
    EXPECT_EQ(buffer[0], 0x77);
    EXPECT_EQ(AdapterFunc::CheckQueryAnswer(1, 6, buffer, 8, 6), 1);
    // Nine bytes returned for a buffer of eight cannot be true, so the answer is refused although
    // more than the needed eight are claimed.
    EXPECT_EQ(AdapterFunc::CheckQueryAnswer(1, 9, buffer, 8, 8), 0);
    EXPECT_EQ(buffer[0], 0);
    // The refusal above zeroed the buffer, so it is filled again; otherwise the next check would
    // pass without any clearing.
    memset(buffer, 0x77, sizeof buffer);
    EXPECT_EQ(AdapterFunc::CheckQueryAnswer(0, 8, buffer, 8, 8), 0);
    EXPECT_EQ(buffer[7], 0);
    // The lower edge: nothing needed and nothing returned is a whole answer, even with no buffer
    // at all.
    EXPECT_EQ(AdapterFunc::CheckQueryAnswer(1, 0, nullptr, 0, 0), 1);
}

TEST(OidListTest, ConstantsAndLogNamesComeFromOneList)
{
    EXPECT_EQ(Oid::QueryLinkStatus.beforeVista, 0x0D710102u);
    EXPECT_EQ(Oid::QueryLinkStatus.fromVista, 0xFF0C0009u);
    EXPECT_EQ(Oid::SetPhyMode.beforeVista, 0x0DF1010Cu);
    EXPECT_EQ(Oid::SetPhyMode.fromVista, 0xFF8C0002u);
    EXPECT_EQ(Oid::DesiredRatesSet.fromVista, 0xFF8C0045u);
    EXPECT_EQ(Oid::QueryApsdSetting.fromVista, 0xFF71012Au);

    // Every number of the list that carries a name is logged by it, unless
    // an earlier row already named the number.
    std::set<uint32_t> named;
    // The null test comes first, so a row without a log name does not claim its number, and a
    // later row with a name is still checked. insert reports false for a number seen before, which
    // leaves the first name as the expected one.
    auto expectNamed = [&](uint32_t number, const char* name, const char* constant) {
        if (name && named.insert(number).second) {
            EXPECT_STREQ(OidNameOf(number), name) << constant;
        }
    };
#define NIVEX_OID(name, beforeVista, beforeName, fromVista, fromName) \
    expectNamed(beforeVista, beforeName, #name);                        \
    expectNamed(fromVista, fromName, #name);
#include "OidList.h"
#undef NIVEX_OID
    // Counts distinct numbers that carry a name. A new row changes it only if it names a number
    // not named before.
    EXPECT_EQ(named.size(), 282u);

    // Written out by hand, so a mistake in the list shows here even though the loop above compares
    // the list with itself.
    const struct {
        uint32_t oid;
        const char* name;
    } cases[] = {
        {0x0D01011B, "OID_802_11_WEP_STATUS"},  // before OID_802_11_ENCRYPTION_STATUS
        {0xFF0C0005, "VN_OID_QUERY_FIRMWARE_VERSION"},
        {0x0D710129, "VN_OID_802_11_QUERY_FIRMWARE_VERSION"},
        {0xFF020010, "VN_OID_802_11_QUERY_TX_POWER_LEVEL"},
        {0xFF8C000C, "VN_OID_RESET_COUNTERS"},
        {0x01010102, "OID_802_3_CURRENT_ADDRESS"},
        {0xFF81011A, "Unknow"},  // a number of the list without a log name
        {0x12345678, "Unknow"},
        {0, "Unknow"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(OidNameOf(c.oid), c.name) << std::hex << c.oid;
}

TEST(QueryCheckedTest, CountedRecordsReadOnlyWhatCame)
{
    // The expected count is the least of announced, capacity and (returned - head) / entry,
    // rounded down. For 15 bytes with a head of 4 and entries of 4 that is 11 / 4 = 2. Returned
    // below head must be caught before the unsigned subtraction wraps, and an entry size of 0
    // before the division.
    const struct {
        uint32_t announced;
        ULONG returned, head, entry;
        uint32_t capacity, expected;
    } cases[] = {
        {3, 16, 4, 4, 4, 3},    // all that was announced came
        {3, 12, 4, 4, 4, 2},    // two came
        {3, 15, 4, 4, 4, 2},    // a part of the third is no entry
        {9, 36, 4, 4, 4, 4},    // the room holds four
        {3, 3, 4, 4, 4, 0},     // short of the head
        {0, 40, 8, 4, 64, 0},   // none announced
        {70, 300, 8, 4, 64, 64},
        {0xFFFFFFFF, 0xFFFFFFFF, 8, 4, 64, 64},
        {2, 16, 8, 0, 4, 0},    // no entry size: nothing to read
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdapterFunc::AnsweredEntries(c.announced, c.returned, c.head, c.entry, c.capacity), c.expected)
            << c.announced << " announced in " << c.returned << " bytes";
}
