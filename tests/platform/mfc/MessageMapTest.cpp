// Message maps: lookup along the base classes, commands, notifications
// reflected to the control that sent them, and handlers that throw.
#include <gtest/gtest.h>

#include <stdexcept>

#include "afxwin.h"

#include "TestSupport.h"

namespace {

// Private messages count up from WM_APP, clear of the system's own numbers.
const UINT WM_PING = WM_APP + 1;
const UINT WM_BASE_ONLY = WM_APP + 2;
const UINT WM_THROW = WM_APP + 3;
const UINT kCommandId = 40001;
const UINT kSelfButtonId = 50;
const UINT kSharingButtonId = 51;

// Its two handlers answer differently from those of the derived class, so a result tells which map
// entry ran.
class CBaseWnd : public CWnd {
public:
    int baseOnly = 0;
    int pings = 0;

protected:
    // Returns the new count, so successive sends give 1, then 2.
    LRESULT OnBaseOnly(WPARAM, LPARAM) { return ++baseOnly; }
    // Doubles its parameter: a ping with 5 would give 10 here, against the fixed 7 of the derived
    // handler.
    LRESULT OnPing(WPARAM w, LPARAM) { ++pings; return static_cast<LRESULT>(w) * 2; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
    ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

// A button that handles its own click (the parent never hears of it) and one
// that lets the parent see it as well.
class CSelfClickButton : public CButton {
public:
    int clicks = 0;

protected:
    // A plain reflected handler returns nothing and so consumes the click.
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CSharingButton : public CButton {
public:
    int clicks = 0;

protected:
    // With the EX form the result decides: FALSE means not finished, so the click goes on to the
    // parent, while TRUE would keep it here.
    BOOL OnClicked() { ++clicks; return FALSE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSharingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    int derivedPings = 0;
    int commands = 0;
    int parentClicks = 0;
    int parentClicksEx = 0;
    CSelfClickButton button;
    CSharingButton buttonEx;

protected:
    // Overrides the base's entry for the same message.
    LRESULT OnPing(WPARAM, LPARAM) { ++derivedPings; return 7; }
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    void OnCmd() { ++commands; }
    void OnButton() { ++parentClicks; }
    void OnButtonEx() { ++parentClicksEx; }
    DECLARE_MESSAGE_MAP()
};

// Naming CBaseWnd as the base links the two maps: a message without an entry here, such as
// WM_BASE_ONLY, is looked up there next.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_PING, OnPing)
    ON_MESSAGE(WM_THROW, OnThrow)
    ON_COMMAND(kCommandId, OnCmd)
    ON_BN_CLICKED(kSelfButtonId, OnButton)
    ON_BN_CLICKED(kSharingButtonId, OnButtonEx)
END_MESSAGE_MAP()

struct MessageMapTest : ::testing::Test {
    // The buttons are members of this window object, so all three objects live equally long and
    // each test starts with fresh counts.
    CDerivedWnd wnd;
    void SetUp() override
    {
        // The parent comes first because both buttons need its window; ASSERT leaves SetUp at the
        // first failure.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map test", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(wnd.button.Create("self", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &wnd, kSelfButtonId));
        ASSERT_TRUE(wnd.buttonEx.Create("shared", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &wnd,
                                        kSharingButtonId));
    }
};

TEST_F(MessageMapTest, DerivedEntryWinsAndBaseEntriesStillApply)
{
    EXPECT_EQ(7, wnd.SendMessage(WM_PING, 5));
    EXPECT_EQ(1, wnd.derivedPings);
    // The derived entry replaces the base one; the base handler is not called in addition.
    EXPECT_EQ(0, wnd.pings);
    EXPECT_EQ(1, wnd.SendMessage(WM_BASE_ONLY));
    EXPECT_EQ(2, wnd.SendMessage(WM_BASE_ONLY));
}

TEST_F(MessageMapTest, CommandsByIdentifier)
{
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandId, 0), 0);
    // The next identifier has no entry and must leave the count alone.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kCommandId + 1, 0), 0);
    EXPECT_EQ(1, wnd.commands);
}

TEST_F(MessageMapTest, ReflectedClickStaysWithTheControlUnlessItPassesItOn)
{
    // BM_CLICK makes the button notify its parent, which offers the notification back to the
    // button before trying its own ON_BN_CLICKED entry.
    wnd.button.SendMessage(BM_CLICK);
    EXPECT_EQ(1, wnd.button.clicks);
    EXPECT_EQ(0, wnd.parentClicks);

    wnd.buttonEx.SendMessage(BM_CLICK);
    EXPECT_EQ(1, wnd.buttonEx.clicks);
    EXPECT_EQ(1, wnd.parentClicksEx);
}

TEST_F(MessageMapTest, ExceptionInAHandlerStopsAtTheWindowProcedure)
{
    // Has to exist before the message is sent, so that it catches the text written while the
    // exception is handled.
    testsupport::DebugCapture capture;
    // The exception must not pass through the system's code between SendMessage and the handler;
    // the caller sees a result of 0 instead.
    EXPECT_EQ(0, wnd.SendMessage(WM_THROW));
    EXPECT_TRUE(capture.Contains("handler failed"));
    // The window works on.
    EXPECT_EQ(7, wnd.SendMessage(WM_PING));
}

TEST_F(MessageMapTest, ObjectsFollowTheirWindows)
{
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(wnd.m_hWnd));
    EXPECT_EQ(&wnd.button, wnd.GetDlgItem(kSelfButtonId));
    EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
    // Copied first, because DestroyWindow clears the member and the old handle is needed for the
    // lookup below.
    HWND hWnd = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_EQ(nullptr, wnd.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
    EXPECT_EQ(nullptr, wnd.button.m_hWnd); // destroyed with its parent
}

TEST(MfcCollections, MapIteratesEveryPairOnce)
{
    // The argument is the block size for allocating entries, not a limit on their number.
    CMap<int, int, int, int> map(10);
    for (int i = 0; i < 5; ++i)
        map.SetAt(i, i * i);
    map.RemoveKey(2);
    int sum = 0, count = 0;
    // GetNextAssoc moves pos on and sets it to null after the last pair, which ends the loop. The
    // order is unspecified, so only the sum and the count are checked.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key = 0, value = 0;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key * key, value);
        sum += value;
        ++count;
    }
    EXPECT_EQ(4, count);
    // The squares of 0, 1, 3 and 4 make 26; the 4 stored under the removed key 2 is missing.
    EXPECT_EQ(0 + 1 + 9 + 16, sum);
    int found = -1;
    EXPECT_FALSE(map.Lookup(2, found));
    EXPECT_TRUE(map.Lookup(3, found));
    EXPECT_EQ(9, found);
}

// Runs on the worker thread and gets only the window handle; posting hands the work to the
// window's own thread, so no window object is touched from here.
UINT __cdecl PostBack(LPVOID param)
{
    ::PostMessageA(static_cast<HWND>(param), WM_PING, 21, 0);
    return 0;
}

TEST_F(MessageMapTest, WorkerThreadReportsByPostedMessage)
{
    // Started suspended so that m_bAutoDelete can be cleared before the thread runs. Otherwise the
    // object could delete itself at the thread's end, and the wait and the delete below would use
    // freed memory.
    CWinThread* thread = AfxBeginThread(PostBack, wnd.m_hWnd, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(nullptr, thread);
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    // Once the thread has ended its message is surely queued, so a single pass over the queue is
    // enough.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(thread->m_hThread, 10000));
    delete thread;
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    // The ping waits in this thread's queue until it is dispatched here, so exactly one is
    // counted.
    EXPECT_EQ(1, wnd.derivedPings);
}

} // namespace
