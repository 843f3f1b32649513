// The re-entrancy rule over real windows: a loop run inside a window (here a
// child's RunModalLoop, as the identity prompt runs, and marked scopes, as
// boxes are) holds back the close of every window it sits in until the code
// that ran it has returned to the loop around it.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

#include "afxmodal.h"
#include "afxwin.h"

namespace {

// Runs a function once from inside whatever message loop the thread is in.
class Later {
public:
    explicit Later(std::function<void()> run) : m_run(std::move(run))
    {
        s_current = this;
        m_timer = ::SetTimer(nullptr, 0, 10, Fire);
    }
    ~Later()
    {
        if (m_timer)
            ::KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }

private:
    static void CALLBACK Fire(HWND, UINT, UINT_PTR, DWORD)
    {
        Later* self = s_current;
        if (!self || !self->m_timer)
            return;
        ::KillTimer(nullptr, self->m_timer);
        self->m_timer = 0;
        self->m_run();
    }
    static Later* s_current;
    std::function<void()> m_run;
    UINT_PTR m_timer = 0;
};
Later* Later::s_current = nullptr;

class ModalScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(top_.CreateEx(0, nullptr, "modal test top", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(child_.CreateEx(0, nullptr, "modal test child", WS_CHILD, CRect(0, 0, 50, 50), &top_, 1));
        ASSERT_TRUE(other_.CreateEx(0, nullptr, "modal test other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    }
    void TearDown() override
    {
        testsupport::PumpMessagesFor(20);
        for (CWnd* w : {&child_, &top_, &other_})
            if (w->m_hWnd)
                w->DestroyWindow();
    }
    CWnd top_, child_, other_;
    std::vector<std::string> log_;
};

TEST_F(ModalScopeTest, AWindowWithoutALoopInsideClosesAtOnce)
{
    CModalScope elsewhere(other_.m_hWnd);
    EXPECT_FALSE(ModalLoopRunsIn(top_.m_hWnd));
    EXPECT_TRUE(CloseWhenFree(top_.m_hWnd, [this] { log_.push_back("closed"); }));
    EXPECT_EQ(std::vector<std::string>{"closed"}, log_);
    EXPECT_TRUE(CloseWhenFree(nullptr, [this] { log_.push_back("no window"); }));
    EXPECT_EQ(2u, log_.size());
}

TEST_F(ModalScopeTest, ACloseAskedInsideAChildsLoopWaitsUntilTheCodeAroundItReturns)
{
    // As the identity prompt: a loop on a child of the window that a timer
    // tick wants gone.
    int result = 0;
    {
        Later tick([this] {
            EXPECT_TRUE(ModalLoopRunsIn(top_.m_hWnd));
            EXPECT_TRUE(ModalLoopRunsIn(child_.m_hWnd));
            EXPECT_FALSE(ModalLoopRunsIn(other_.m_hWnd));
            EXPECT_FALSE(CloseWhenFree(top_.m_hWnd, [this] {
                log_.push_back("closed");
                top_.DestroyWindow();
            }));
            log_.push_back("asked");
        });
        result = child_.RunModalLoop(0);
        log_.push_back("loop returned");
        // The handler that ran the loop still uses its window.
        EXPECT_TRUE(::IsWindow(child_.m_hWnd));
    }
    EXPECT_EQ(IDCANCEL, result);  // asked to end, cancelled
    EXPECT_EQ((std::vector<std::string>{"asked", "loop returned"}), log_);
    testsupport::PumpMessagesFor(200);
    EXPECT_EQ((std::vector<std::string>{"asked", "loop returned", "closed"}), log_);
    EXPECT_FALSE(::IsWindow(top_.m_hWnd));
}

TEST_F(ModalScopeTest, NestedLoopsAndBoxesHoldTheCloseUntilTheLastEnds)
{
    {
        CModalScope box(child_.m_hWnd);  // a box: waits for its answer, not ended
        {
            CModalScope inner(child_.m_hWnd);
            EXPECT_FALSE(CloseWhenFree(top_.m_hWnd, [this] { log_.push_back("closed"); }));
            // Asked twice: both run, in order, once free.
            EXPECT_FALSE(CloseWhenFree(top_.m_hWnd, [this] { log_.push_back("closed again"); }));
        }
        testsupport::PumpMessagesFor(100);
        EXPECT_TRUE(log_.empty());
    }
    EXPECT_TRUE(log_.empty());  // not from inside the code that ran the loop
    testsupport::PumpMessagesFor(200);
    EXPECT_EQ((std::vector<std::string>{"closed", "closed again"}), log_);
}

TEST_F(ModalScopeTest, AnOwnedDialogHoldsItsOwnerAndAnEndingWindowRunsWhatIsFree)
{
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, "modal test owned", WS_POPUP, CRect(0, 0, 10, 10), &top_, 0));
    {
        CModalScope dialog(owned.m_hWnd);
        EXPECT_TRUE(ModalLoopRunsIn(top_.m_hWnd));
        EXPECT_FALSE(CloseWhenFree(top_.m_hWnd, [this] { log_.push_back("closed"); }));
        // Destroyed meanwhile: the chain was taken when the loop began.
        owned.DestroyWindow();
        EXPECT_TRUE(ModalLoopRunsIn(top_.m_hWnd));
    }
    RunFreeCloses();
    EXPECT_EQ(std::vector<std::string>{"closed"}, log_);
    testsupport::PumpMessagesFor(50);
    EXPECT_EQ(1u, log_.size());
}

// A window's code can tell that a box it asked for waits, whichever way
// the box was shown and whatever owns it; its own loop, a loop or box in a
// window it holds, and a box another window asked are not its boxes.
TEST_F(ModalScopeTest, ABoxTellsTheWindowThatAskedForIt)
{
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, "modal test owned", WS_POPUP, CRect(0, 0, 10, 10), &top_, 0));
    const struct {
        const char* what;
        HWND window;
        CModalScope::Kind kind;
        bool boxOfTop;
    } rows[] = {
        {"a box the window asked for", top_.m_hWnd, CModalScope::Box, true},
        {"the window's own loop", top_.m_hWnd, CModalScope::Loop, false},
        {"a box its child asked for", child_.m_hWnd, CModalScope::Box, false},
        {"a box a window it owns asked for", owned.m_hWnd, CModalScope::Box, false},
        {"a box another window asked for", other_.m_hWnd, CModalScope::Box, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        {
            CModalScope scope(r.window, std::function<void()>(), r.kind);
            EXPECT_EQ(r.boxOfTop, BoxAskedBy(top_.m_hWnd));
        }
        EXPECT_FALSE(BoxAskedBy(top_.m_hWnd));
    }
    // The window's MessageBox marks it while the box waits.
    bool during = false;
    {
        Later answer([&] {
            during = BoxAskedBy(top_.m_hWnd);
            if (HWND box = ::FindWindowA("#32770", "modal test box"))
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        top_.MessageBox("text", "modal test box", MB_OK);
    }
    EXPECT_TRUE(during);
    EXPECT_FALSE(BoxAskedBy(top_.m_hWnd));
    EXPECT_FALSE(BoxAskedBy(nullptr));
    owned.DestroyWindow();
}

TEST_F(ModalScopeTest, AWaitAnswersMessagesWithoutUsingTheProcessor)
{
    // A message posted during the wait is handled before it ends, and the
    // window the wait runs in is held meanwhile.
    bool held = false;
    Later posted([&] {
        held = ModalLoopRunsIn(top_.m_hWnd);
        log_.push_back("handled");
    });
    FILETIME created, exited, kernelBefore, userBefore, kernelAfter, userAfter;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernelBefore, &userBefore);
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(WaitHandlingMessages(child_.m_hWnd, 600));
    const DWORD waited = ::GetTickCount() - start;
    ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernelAfter, &userAfter);
    EXPECT_GE(waited, 590u);
    EXPECT_EQ(std::vector<std::string>{"handled"}, log_);
    EXPECT_TRUE(held);
    auto ms = [](const FILETIME& f) {
        return ((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000;
    };
    // Spinning would take most of the wait even on a busy machine.
    EXPECT_LT(ms(kernelAfter) + ms(userAfter) - ms(kernelBefore) - ms(userBefore), 150u);
}

TEST_F(ModalScopeTest, AWaitEndsAtAQuitRequestAndKeepsIt)
{
    ::PostQuitMessage(3);
    EXPECT_FALSE(WaitHandlingMessages(top_.m_hWnd, 5000));
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

} // namespace
