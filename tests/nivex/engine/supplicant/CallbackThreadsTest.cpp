// The threads that ran a callback of the supplicant: one entry, and so one
// handle in a wait, per thread however often it left a callback, forgotten
// once it ended.
#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <vector>

#include "CallbackThreads.h"

namespace {

// A thread that follows itself the given number of times, one after the
// other thread's (the record is its owner's to lock), then lives until told.
struct Follower {
    CallbackThreads* threads;
    int times;
    HANDLE followed;
    HANDLE end;
    bool answer;
};

DWORD WINAPI FollowThenWait(void* argument)
{
    Follower* f = static_cast<Follower*>(argument);
    f->answer = true;
    for (int i = 0; i < f->times; ++i)
        f->answer = f->threads->FollowCurrent() && f->answer;
    SetEvent(f->followed);
    WaitForSingleObject(f->end, 60000);
    return 0;
}

class Followers {
public:
    explicit Followers(CallbackThreads* threads) : m_threads(threads), m_end(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~Followers()
    {
        EndAll();
        CloseHandle(m_end);
    }

    // Starts a thread that follows itself `times` times; false when it did
    // not start or could not be followed.
    bool Start(int times)
    {
        m_records.push_back(Follower{m_threads, times, CreateEventA(nullptr, TRUE, FALSE, nullptr), m_end, false});
        Follower& f = m_records.back();
        HANDLE thread = CreateThread(nullptr, 0, FollowThenWait, &f, 0, nullptr);
        if (!thread)
            return false;
        m_handles.push_back(thread);
        const bool followed = WaitForSingleObject(f.followed, 60000) == WAIT_OBJECT_0;
        CloseHandle(f.followed);
        return followed && f.answer;
    }

    void EndAll()
    {
        SetEvent(m_end);
        for (HANDLE t : m_handles) {
            WaitForSingleObject(t, 60000);
            CloseHandle(t);
        }
        m_handles.clear();
    }

private:
    CallbackThreads* m_threads;
    HANDLE m_end;
    std::deque<Follower> m_records;  // each stays where its thread reads it
    std::vector<HANDLE> m_handles;
};

DWORD SnapshotCount(CallbackThreads& threads)
{
    HANDLE living[CallbackThreads::kMost];
    const DWORD n = threads.Snapshot(living);
    for (DWORD i = 0; i < n; ++i)
        CloseHandle(living[i]);
    return n;
}

TEST(CallbackThreads, EachThreadIsFollowedOnceHoweverOftenItLeavesACallback)
{
    CallbackThreads threads;
    Followers others(&threads);
    EXPECT_TRUE(threads.FollowCurrent());
    EXPECT_TRUE(threads.FollowCurrent());
    ASSERT_TRUE(others.Start(3));
    ASSERT_TRUE(others.Start(1));

    HANDLE living[CallbackThreads::kMost];
    const DWORD n = threads.Snapshot(living);
    EXPECT_EQ(n, 3u) << "a thread that left callbacks twice is followed twice";
    // A wait for all of them, as the retirement makes, is one that Windows
    // takes (it refuses an array holding one thread twice): every other
    // thread is alive, so it times out rather than failing.
    EXPECT_EQ(WaitForMultipleObjects(n, living, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    for (DWORD i = 0; i < n; ++i)
        CloseHandle(living[i]);

    others.EndAll();
    EXPECT_EQ(threads.Prune(), 1u) << "the ended threads are forgotten; the test's own lives";
    EXPECT_EQ(SnapshotCount(threads), 1u);
    EXPECT_FALSE(threads.Lost());
}

TEST(CallbackThreads, OneThreadBeyondWhatAWaitTakesIsLostForGood)
{
    CallbackThreads threads;
    Followers others(&threads);
    for (DWORD i = 0; i < CallbackThreads::kMost; ++i)
        ASSERT_TRUE(others.Start(1)) << i;
    EXPECT_FALSE(threads.FollowCurrent());
    EXPECT_TRUE(threads.Lost());
    others.EndAll();
    // Room again, but a thread went unfollowed: nobody can tell it has left.
    EXPECT_TRUE(threads.FollowCurrent());
    EXPECT_TRUE(threads.Lost());
}

}  // namespace
