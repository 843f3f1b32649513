// Structured exceptions caught around one call: what is caught, what goes
// on to the handlers further out, and that the thread carries on normally.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>

#include "SehCatch.h"

namespace {

struct Steps {
    int Before = 0;
    int After = 0;
    DWORD Raise = 0;
};

void Body(void* context)
{
    Steps* steps = static_cast<Steps*>(context);
    ++steps->Before;
    if (steps->Raise)
        RaiseException(steps->Raise, 0, 0, nullptr);
    ++steps->After;
}

bool CatchAll(DWORD)
{
    return true;
}

// An inner catch for RPC failures around Body, inside an outer catch-all.
struct Nested {
    Steps Inner;
    DWORD InnerAnswer = 0xFFFFFFFF;
};

void InnerCall(void* context)
{
    Nested* nested = static_cast<Nested*>(context);
    nested->InnerAnswer = SehCatch::Run(Body, &nested->Inner, SehCatch::IsRpcFailure);
}

TEST(SehCatchTest, AnswersZeroWhenTheBodyReturns)
{
    Steps steps;
    EXPECT_EQ(SehCatch::Run(Body, &steps, CatchAll), 0u);
    EXPECT_EQ(steps.Before, 1);
    EXPECT_EQ(steps.After, 1);
}

TEST(SehCatchTest, CatchesWhatTheFilterAccepts)
{
    // Many rounds: each catch leaves the thread's handlers as they were.
    for (int round = 0; round < 1000; ++round) {
        Steps steps;
        steps.Raise = RPC_S_SERVER_UNAVAILABLE;
        ASSERT_EQ(SehCatch::Run(Body, &steps, SehCatch::IsRpcFailure), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
        ASSERT_EQ(steps.Before, 1);
        ASSERT_EQ(steps.After, 0);
    }
    // C++ exceptions still find their handlers.
    bool caught = false;
    try {
        throw std::runtime_error("after");
    } catch (const std::runtime_error&) {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

TEST(SehCatchTest, PassesOnWhatTheFilterRefuses)
{
    Nested nested;
    nested.Inner.Raise = EXCEPTION_ACCESS_VIOLATION;
    EXPECT_EQ(SehCatch::Run(InnerCall, &nested, CatchAll), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_EQ(nested.InnerAnswer, 0xFFFFFFFFu) << "the inner call does not return";
    EXPECT_EQ(nested.Inner.After, 0);

    // What the inner filter accepts stays inside.
    Nested rpc;
    rpc.Inner.Raise = RPC_X_BAD_STUB_DATA;
    EXPECT_EQ(SehCatch::Run(InnerCall, &rpc, CatchAll), 0u);
    EXPECT_EQ(rpc.InnerAnswer, static_cast<DWORD>(RPC_X_BAD_STUB_DATA));
}

TEST(SehCatchTest, RpcFailures)
{
    const struct {
        DWORD Code;
        bool Caught;
    } kRows[] = {
        {RPC_S_SERVER_UNAVAILABLE, true},
        {RPC_S_ACCESS_DENIED, true},
        {RPC_X_BAD_STUB_DATA, true},
        {EXCEPTION_ACCESS_VIOLATION, false},
        {EXCEPTION_STACK_OVERFLOW, false},
        {EXCEPTION_BREAKPOINT, false},
        {0xC0000409, false},  // stack buffer overrun
    };
    for (const auto& row : kRows)
        EXPECT_EQ(SehCatch::IsRpcFailure(row.Code), row.Caught) << std::hex << row.Code;
}

}  // namespace
