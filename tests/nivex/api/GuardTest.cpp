// The guard around export bodies: the frame guard's answers first, and an
// exception escaping a body turns into the export's failure answer.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "Frame.h"

namespace {

// The library state as a test leaves it: not initialised, no engine.
struct NotInitialised {
    NotInitialised() : saved(g_bInitialized) { g_bInitialized = false; }
    ~NotInitialised() { g_bInitialized = saved; }
    bool saved;
};

}  // namespace

TEST(ExportGuardTest, ExceptionsBecomeTheFailureAnswer)
{
    EXPECT_EQ(Shielded("t", -1, [] { return 7; }), 7);
    EXPECT_EQ(Shielded("t", -1, []() -> int { throw std::runtime_error("boom"); }), -1);
    EXPECT_EQ(Shielded("t", -3, []() -> int { throw std::bad_alloc(); }), -3);
    EXPECT_EQ(Shielded("t", 0u, []() -> unsigned { throw 42; }), 0u) << "not only standard exceptions";

    bool ran = false;
    ShieldedVoid("t", [&] {
        ran = true;
        throw std::logic_error("late");
    });
    EXPECT_TRUE(ran);
}

TEST(ExportGuardTest, TheFrameGuardAnswersBeforeTheBody)
{
    NotInitialised state;
    int calls = 0;
    auto body = [&] {
        ++calls;
        return 1;
    };
    EXPECT_EQ(GuardedExport("t", kGuardStandard, NIVR_ERROR_FAILURE, body), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(GuardedExport("t", kGuardZero, NIVR_ERROR_FAILURE, body), 0);
    EXPECT_EQ(GuardedExport("t", kGuardInitOnly, NIVR_ERROR_FAILURE, body), NIVR_ERROR_NOT_INITIALIZED);
    GuardedExportVoid("t", kGuardStandard, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
}
