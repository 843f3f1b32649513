// Nivex starts a thread, and hands a callback to the system's timer queue or
// thread pool, in one place only: the worker of common/WorkerThread.cpp,
// which holds the library while the code runs and which the owners wait
// for. A thread of the system's holds no reference to the library, so a
// callback run on one may return into a library that was unloaded meanwhile.
// The starters that the platform layer offers (the MFC layer's
// AfxBeginThread, which Nivex links) count as well. A thread timer with a
// procedure is no thread (it runs on the thread that started it, from its
// message loop), but it calls into the library too: it is started in the
// one place whose timers hold the library while they are due, the scan-done
// timers.
#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "tests/support/BuildPaths.h"

using namespace sourcetree;

namespace {

const char kTheOnePlace[] = "common/WorkerThread.cpp";
const char kTheTimerPlace[] = "engine/survey/ScanDone.cpp";

// The platform layer's own thread starters: each file of platform/ that
// starts a thread, and the names through which it offers that start.
const struct {
    const char* file;
    const char* starters[2];
} kPlatformStarters[] = {
    {"mfc/thread.cpp", {"AfxBeginThread", "CWinThread"}},
};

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
        "SetWaitableTimer",
        "SetWaitableTimerEx",
        // The platform layer's (kPlatformStarters).
        "AfxBeginThread",
        "CWinThread",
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

// The arguments of the call whose name ends at `at` in code, split at the
// commas outside brackets; empty when no call follows.
std::vector<std::string> CallArguments(const std::string& code, size_t at)
{
    std::vector<std::string> arguments;
    size_t i = code.find_first_not_of(" \t\r\n", at);
    if (i == std::string::npos || code[i] != '(')
        return arguments;
    int depth = 0;
    std::string current;
    for (++i; i < code.size(); ++i) {
        const char c = code[i];
        if (depth == 0 && (c == ',' || c == ')')) {
            const size_t first = current.find_first_not_of(" \t\r\n");
            const size_t last = current.find_last_not_of(" \t\r\n");
            arguments.push_back(first == std::string::npos ? "" : current.substr(first, last - first + 1));
            current.clear();
            if (c == ')')
                break;
            continue;
        }
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        if (c == ')' || c == ']' || c == '}')
            --depth;
        current += c;
    }
    return arguments;
}

bool IsIdentifierChar(char c)
{
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Every timer with a procedure in the files: SetTimer(window, id, elapse,
// procedure) or a window's SetTimer(id, elapse, procedure) whose procedure
// is not null. "path:line".
std::vector<std::string> TimerProceduresIn(const std::vector<SourceFile>& files)
{
    static const std::set<std::string> kNull = {"nullptr", "NULL", "0"};
    std::vector<std::string> found;
    for (const SourceFile& file : files) {
        const std::string& code = file.code;
        for (size_t at = code.find("SetTimer"); at != std::string::npos; at = code.find("SetTimer", at + 1)) {
            const size_t end = at + strlen("SetTimer");
            if ((at > 0 && IsIdentifierChar(code[at - 1])) || (end < code.size() && IsIdentifierChar(code[end])))
                continue;
            const std::vector<std::string> arguments = CallArguments(code, end);
            const bool withProcedure = (arguments.size() == 4 && !kNull.count(arguments[3])) ||
                                       (arguments.size() == 3 && !kNull.count(arguments[2]));
            if (withProcedure)
                found.push_back(file.path + ":" + std::to_string(1 + std::count(code.begin(), code.begin() + at, '\n')));
        }
    }
    return found;
}

}  // namespace

TEST(ThreadStarts, OnlyTheWorkerPlaceStartsThreadsOrTimerCallbacks)
{
    const std::vector<SourceFile> files = ReadTree(NIVEX_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the library's sources were not found at " << NIVEX_SOURCE_DIR;

    std::vector<SourceFile> place, elsewhere;
    SplitOff(files, kTheOnePlace, &place, &elsewhere);
    // The scan sees the one place's own start.
    ASSERT_EQ(1u, place.size());
    EXPECT_FALSE(StartsIn(place).empty());

    const std::vector<std::string> starts = StartsIn(elsewhere);
    EXPECT_TRUE(starts.empty()) << "a thread or a timer or thread-pool callback started outside " << kTheOnePlace
                                << " (start it through WorkerThread.h):\n"
                                << Listed(starts);
}

// A timer with a procedure only where it holds the library while due.
TEST(ThreadStarts, TimerProceduresOnlyInTheScanDonePlace)
{
    const std::vector<SourceFile> files = ReadTree(NIVEX_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the library's sources were not found at " << NIVEX_SOURCE_DIR;
    std::vector<SourceFile> place, elsewhere;
    SplitOff(files, kTheTimerPlace, &place, &elsewhere);
    ASSERT_EQ(1u, place.size());
    EXPECT_FALSE(TimerProceduresIn(place).empty());
    const std::vector<std::string> timers = TimerProceduresIn(elsewhere);
    EXPECT_TRUE(timers.empty()) << "a timer with a procedure started outside " << kTheTimerPlace << ":\n"
                                << Listed(timers);

    // The reading of the calls.
    const struct {
        const char* text;
        size_t timers;
    } cases[] = {
        {"SetTimer(nullptr, 0, 5000, ScanTimerProc);", 1},
        {"::SetTimer(m_hWnd, id, elapse, nullptr);", 0},
        {"SetTimer(hwnd, 7, 100, NULL); SetTimer(hwnd, 8, 100, 0);", 0},
        {"SetTimer(TIMER_HIDE, milliseconds);", 0},
        {"m_wnd.SetTimer(1, Elapse(a, b), &CPage::OnTick);", 1},
        {"KillTimer(nullptr, id); MySetTimer(a, b, c, d);", 0},
    };
    for (const auto& c : cases) {
        const std::vector<SourceFile> one = {SourceFile{"x.cpp", WithoutComments(c.text)}};
        EXPECT_EQ(c.timers, TimerProceduresIn(one).size()) << c.text;
    }
}

// The list holds every thread starter of the platform layer: a file of
// platform/ that starts a thread is named with what it offers.
TEST(ThreadStarts, TheListHoldsThePlatformsStarters)
{
    const std::vector<SourceFile> files = ReadTree(PLATFORM_SOURCE_DIR);
    ASSERT_GT(files.size(), 20u) << "the platform's sources were not found at " << PLATFORM_SOURCE_DIR;
    std::set<std::string> offered;
    for (const auto& entry : kPlatformStarters)
        for (const char* name : entry.starters)
            if (name)
                offered.insert(name);
    for (const std::string& name : offered)
        EXPECT_TRUE(Starters().count(name)) << name << " is not in the list";
    for (const SourceFile& file : files) {
        // A start of the system's own (not one of the platform's names).
        bool starts = false;
        for (const Word& word : Identifiers(file.code))
            starts = starts || (Starters().count(word.text) && !offered.count(word.text));
        bool named = false;
        for (const auto& entry : kPlatformStarters)
            named = named || file.path == entry.file;
        EXPECT_EQ(starts, named) << file.path
                                 << (starts ? " starts a thread: name it and what it offers in kPlatformStarters"
                                            : " is named as a starter but starts none");
    }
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
        {"CWinThread* t = AfxBeginThread(Run, this);", 2},
    };
    for (const auto& c : cases) {
        const std::vector<SourceFile> one = {SourceFile{"x.cpp", WithoutComments(c.text)}};
        EXPECT_EQ(c.starts, StartsIn(one).size()) << c.text;
    }
}
