// The CCX, diagnostics and WAPI exports of Nivex.dll on the plain engine
// against the simulated miniport: the identifier each sends (read back from
// the driver's log) on the running Windows version, its result and its
// guard. The identifiers that exist only before Vista are not sent later.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "SimNivexTest.h"

using namespace testsupport;

namespace {


constexpr unsigned kSetFlag = 0x00800000u;
// This is the query form of the identifier. The set form has bit 0x00800000 added, which turns
// 0x0D71011E into the 0x0DF1011E expected below.
constexpr unsigned kCcxInfoXp = 0x0D71011Eu;
constexpr unsigned kNothing = 0;

struct Sent {
    unsigned oid;  // as the driver receives it; kNothing when nothing is sent
    unsigned length;
    std::vector<unsigned char> data;
};

class CcxWapiExportsTest : public SimNivexTest {
protected:
    void SetUp() override
    {
        LoadNivex();
        InitialAndSelectUsb();
        // Cleared last, so that requests sent while loading the library and selecting the adapter
        // do not count in OnlySet.
        world.Control().ClearLog();
    }

    // The one set request the driver received since the log was cleared.
    Sent OnlySet()
    {
        // Queries and other adapters are skipped. The log is cleared once the sets are copied, so
        // the next call sees only what was sent after this one.
        std::vector<NivexSimLogEntry> sets;
        for (const NivexSimLogEntry& e : world.Log())
            if (e.Adapter == static_cast<unsigned>(index) && e.IsSet)
                sets.push_back(e);
        world.Control().ClearLog();
        if (sets.empty())
            return Sent{kNothing, 0, {}};
        // A second set request fails the test without stopping it, and the first one is still
        // returned for comparison.
        EXPECT_EQ(sets.size(), 1u);
        const NivexSimLogEntry& e = sets.front();
        // The data is cut at 64 bytes while length keeps the real size, so a longer request would
        // be compared by its beginning.
        return Sent{e.Oid, e.Length, std::vector<unsigned char>(e.Data, e.Data + (e.Length < 64 ? e.Length : 64))};
    }

    // Gives the word's bytes as they lie in memory, low byte first on Windows: 0xFADF becomes DF
    // FA 00 00.
    std::vector<unsigned char> Word(uint32_t w)
    {
        return std::vector<unsigned char>(reinterpret_cast<unsigned char*>(&w), reinterpret_cast<unsigned char*>(&w) + 4);
    }
};

TEST_F(CcxWapiExportsTest, CcxInformationWord)
{
    const bool vista = RunningVistaOrLater();
    // With enable 0 the value is altered before it is sent: 0xFFFF goes out as 0xFADF and 0 as
    // 0xFA00. With enable 1 it goes out unchanged.
    const struct {
        int enable;
        uint32_t value;
        uint32_t sent;
    } cases[] = {{0, 0xFFFF, 0xFADF}, {0, 0, 0xFA00}, {1, 0x1234, 0x1234}, {1, 0xFFFF, 0xFFFF}};
    for (const auto& c : cases) {
        NIVEX_EXPORT(*lib, NIVR_SetCCXInfo)(c.enable, c.value);
        const Sent s = OnlySet();
        EXPECT_EQ(s.oid, vista ? 0xFFF1011Eu : 0x0DF1011Eu) << c.value;
        EXPECT_EQ(s.data, Word(c.sent)) << c.value;
    }

    // The driver is given an answer on both Windows generations. On Vista and later the zero left
    // in info, with the empty log, therefore shows that the query was never sent.
    ASSERT_TRUE(world.Control().SetWord(index, kCcxInfoXp, 0x04000002));
    uint32_t info = 0;
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_QueryCCXInfo)(&info), vista ? 0 : 1);
    EXPECT_EQ(info, vista ? 0u : 0x04000002u);
    EXPECT_EQ(world.LogOf(index, kCcxInfoXp).size(), vista ? 0u : 1u);
}

TEST_F(CcxWapiExportsTest, IdentifiersOfWindowsBeforeVistaOnly)
{
    const bool vista = RunningVistaOrLater();
    // A result of 0 with no request in the log is the answer on Vista and later; before Vista the
    // call returns 1 and the driver receives the set.
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetCCXDiagAction)(0x1203), vista ? 0 : 1);
    Sent s = OnlySet();
    EXPECT_EQ(s.oid, vista ? kNothing : 0x0DF10162u);
    if (!vista) {
        EXPECT_EQ(s.length, 1u);
        EXPECT_EQ(s.data, std::vector<unsigned char>{0x03}) << "the action's low byte";
    }

    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetWAPIMode)(1, 0x0A0B0C0D), vista ? 0 : 1);
    s = OnlySet();
    EXPECT_EQ(s.oid, vista ? kNothing : 0x0DF1013Cu);
    if (!vista) {
        // The two arguments travel as eight bytes in call order: 01 00 00 00, then 0D 0C 0B 0A.
        std::vector<unsigned char> both = Word(1);
        const std::vector<unsigned char> second = Word(0x0A0B0C0D);
        both.insert(both.end(), second.begin(), second.end());
        EXPECT_EQ(s.data, both);
    }
}

TEST_F(CcxWapiExportsTest, FixedAnswersOfThePlainEngine)
{
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StartDiagTest)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StopDiagTest)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWAPIConnecting)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_GetWAPIProgress)(), 100);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_WlanSendClientAbort)(), 5);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_WlanSendS64Start)(L"S64"), 5);
    // Filled beforehand so that a buffer left alone can be told from one that was emptied.
    char text[256] = "untouched";
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_WlanBuildIHVMessage)(3, text), 0);
    EXPECT_STREQ(text, "untouched");
    // The log has not been cleared since SetUp, so this one check covers the calls above: none of
    // them sent a set request.
    EXPECT_EQ(OnlySet().oid, kNothing);
}

TEST_F(CcxWapiExportsTest, Guards)
{
    // The device goes away: each export's answer for an absent adapter.
    ASSERT_TRUE(world.Control().SetPresent(index, false));
    uint32_t word = 0;
    // The result is not looked at here; the OnlySet check after the adapter returns shows that
    // nothing was sent.
    NIVEX_EXPORT(*lib, NIVR_SetCCXInfo)(1, 1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_QueryCCXInfo)(&word), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetCCXDiagAction)(1), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetWAPIMode)(1, 1), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StartDiagTest)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWAPIConnecting)(), 0);
    // Unlike the two calls above, which still answer 0, the progress query reports the absent
    // adapter instead of its usual 100.
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_GetWAPIProgress)(), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_WlanSendClientAbort)(), NIVR_ERROR_NO_DEVICE);
    ASSERT_TRUE(world.Control().SetPresent(index, true));
    EXPECT_EQ(OnlySet().oid, kNothing);

    // Before NIVR_Initial.
    NIVEX_EXPORT(*lib, NIVR_DeInitial)();
    // A freshly loaded library has never been initialized, which is the state these guards test.
    // The progress query now answers 0, its third distinct answer beside 100 and
    // NIVR_ERROR_NO_DEVICE.
    LoadFreshNivex(&lib);
    ASSERT_TRUE(lib->Loaded());
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_QueryCCXInfo)(&word), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_GetWAPIProgress)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_StopDiagTest)(), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_WlanSendClientAbort)(), NIVR_ERROR_NOT_INITIALIZED);
}

}  // namespace
