// Nivex starts a thread, and hands a callback to the system's timer queue or
// thread pool, in one place only: the worker of common/WorkerThread.cpp,
// which holds the library while the code runs and which the owners wait
// for. A thread of the system's holds no reference to the library, so a
// callback run on one may return into a library that was unloaded meanwhile.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "tests/support/BuildPaths.h"

using namespace sourcetree;

namespace {

const char kTheOnePlace[] = "common/WorkerThread.cpp";

// The calls that run code of the library on a thread it did not get from its
// caller (by name; a name taken from GetProcAddress counts as well).
const std::set<std::string>& Starters()
{
    static const std::set<std::string> names = {
        "CreateThread",
        "CreateRemoteThread",
        "_beginthread",
        "_beginthreadex",
        "SHCreateThread",
        "CreateTimerQueue",
        "CreateTimerQueueTimer",
        "ChangeTimerQueueTimer",
        "QueueUserWorkItem",
        "RegisterWaitForSingleObject",
        "RegisterWaitForSingleObjectEx",
        "BindIoCompletionCallback",
        "timeSetEvent",
        "QueueUserAPC",
        "CreateThreadpool",
        "CreateThreadpoolWork",
        "CreateThreadpoolTimer",
        "CreateThreadpoolWait",
        "CreateThreadpoolIo",
        "SubmitThreadpoolWork",
        "TrySubmitThreadpoolCallback",
        "SetThreadpoolTimer",
        "SetThreadpoolWait",
    };
    return names;
}

// The standard library's threads, written std::thread and so on.
const std::set<std::string>& StandardStarters()
{
    static const std::set<std::string> names = {"thread", "jthread", "async"};
    return names;
}

// Every start in the files: "path:line name".
std::vector<std::string> StartsIn(const std::vector<SourceFile>& files)
{
    std::vector<std::string> found;
    for (const SourceFile& file : files) {
        const std::vector<Word> words = Identifiers(file.code);
        for (size_t i = 0; i < words.size(); ++i) {
            const bool standard = i > 0 && words[i - 1].text == "std" && StandardStarters().count(words[i].text);
            if (Starters().count(words[i].text) || standard)
                found.push_back(file.path + ":" + std::to_string(words[i].line) + " " + words[i].text);
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

}  // namespace

TEST(ThreadStarts, OnlyTheWorkerPlaceStartsThreadsOrTimerCallbacks)
{
    const std::vector<SourceFile> files = ReadTree(NIVEX_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the library's sources were not found at " << NIVEX_SOURCE_DIR;

    std::vector<SourceFile> place, elsewhere;
    for (const SourceFile& file : files)
        (file.path == kTheOnePlace ? place : elsewhere).push_back(file);
    // The scan sees the one place's own start.
    ASSERT_EQ(1u, place.size());
    EXPECT_FALSE(StartsIn(place).empty());

    const std::vector<std::string> starts = StartsIn(elsewhere);
    EXPECT_TRUE(starts.empty()) << "a thread or a timer or thread-pool callback started outside " << kTheOnePlace
                                << " (start it through WorkerThread.h):\n"
                                << Joined(starts);
}

// The scan's own reading: comments do not count, names in code and in
// literals do, a name inside a longer one does not.
TEST(ThreadStarts, TheScanReadsCodeNotComments)
{
    const struct {
        const char* text;
        size_t starts;
    } cases[] = {
        {"HANDLE t = CreateThread(nullptr, 0, Main, job, 0, nullptr);", 1},
        {"// CreateThread here is a comment\nint x;", 0},
        {"/* QueueUserWorkItem(\n Run) */ int y;", 0},
        {"GetProcAddress(kernel, \"QueueUserWorkItem\");", 1},
        {"FreeLibraryAndExitThread(self, code); MyCreateThreadHelper();", 0},
        {"std::thread worker(Run); auto f = std::async(Run);", 2},
        {"const char* s = \"// not a comment\"; CreateTimerQueueTimer(&t, 0, Cb, 0, 5, 0, 0);", 1},
    };
    for (const auto& c : cases) {
        const std::vector<SourceFile> one = {SourceFile{"x.cpp", WithoutComments(c.text)}};
        EXPECT_EQ(c.starts, StartsIn(one).size()) << c.text;
    }
}
