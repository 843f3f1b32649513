// The engine reaches an export once, held: the frame hands it out under its
// lock (api/Frame.h, EngineHold) and keeps the place where it lies to itself.
// No other file names that place, and none declares an engine pointer that
// every file shares: a body that read the engine there again after its guard
// could meet none, or one that another thread ended and freed meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SourceTree.h"
#include "tests/support/BuildPaths.h"

using namespace sourcetree;

namespace {

const char kTheFrame[] = "api/Frame.cpp";
const char kThePlace[] = "g_pEngine";

// "path:line" of every word in the files.
std::vector<std::string> PlacesNaming(const std::vector<SourceFile>& files, const std::string& name)
{
    std::vector<std::string> found;
    for (const SourceFile& file : files)
        for (const Word& word : Identifiers(file.code))
            if (word.text == name)
                found.push_back(file.path + ":" + std::to_string(word.line));
    return found;
}

// "path:line" of every shared declaration of an engine pointer: extern, then
// the engine's class or one of its kinds, then a pointer.
std::vector<std::string> SharedEnginePointers(const std::vector<SourceFile>& files)
{
    static const char* const kEngines[] = {"MS80211", "FuncParmis", "FuncNativeWiFi"};
    std::vector<std::string> found;
    for (const SourceFile& file : files) {
        const std::vector<Word> words = Identifiers(file.code);
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text != "extern")
                continue;
            size_t next = i + 1;
            if (words[next].text == "const" && next + 1 < words.size())
                ++next;
            for (const char* engine : kEngines)
                if (words[next].text == engine)
                    found.push_back(file.path + ":" + std::to_string(words[i].line));
        }
    }
    return found;
}

}  // namespace

TEST(EngineReads, OnlyTheFrameKnowsWhereTheEngineLies)
{
    const std::vector<SourceFile> files = ReadTree(NIVEX_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the library's sources were not found at " << NIVEX_SOURCE_DIR;
    std::vector<SourceFile> frame, elsewhere;
    SplitOff(files, kTheFrame, &frame, &elsewhere);
    ASSERT_EQ(1u, frame.size());
    EXPECT_FALSE(PlacesNaming(frame, kThePlace).empty()) << "the frame keeps its engine under another name: update the rule";

    const std::vector<std::string> named = PlacesNaming(elsewhere, kThePlace);
    EXPECT_TRUE(named.empty()) << "the engine read outside the frame (take it from the guard, or HoldEngine):\n"
                               << Listed(named);
    const std::vector<std::string> shared = SharedEnginePointers(files);
    EXPECT_TRUE(shared.empty()) << "an engine pointer shared by every file:\n" << Listed(shared);
}

// The rule's own reading: a declaration, a comment, a longer name.
TEST(EngineReads, TheScanReadsDeclarationsNotComments)
{
    const struct {
        const char* text;
        size_t named;
        size_t shared;
    } cases[] = {
        {"extern MS80211* g_pEngine;", 1, 1},
        {"extern FuncNativeWiFi *engine;", 0, 1},
        {"// g_pEngine->Release();\nint x;", 0, 0},
        {"return g_pEngineCount + my_g_pEngine;", 0, 0},
        {"extern bool g_bInitialized; MS80211* local = nullptr;", 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<SourceFile> one = {SourceFile{"x.cpp", WithoutComments(c.text)}};
        EXPECT_EQ(c.named, PlacesNaming(one, kThePlace).size()) << c.text;
        EXPECT_EQ(c.shared, SharedEnginePointers(one).size()) << c.text;
    }
}
