// Every export of Nivex.dll runs its body inside the shield (common/Shield.h,
// api/Frame.h): no exception may cross into the host. Read from the sources
// of api/: an export's body calls a shield, or a helper of api/ whose own body
// does, and calls nothing outside it but the log and the wipe.
#include <gtest/gtest.h>

#include <string.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"
#include "tests/support/BuildPaths.h"

using namespace sourcetree;

namespace {

struct Function {
    std::string file;
    std::string name;
    std::string body;  // from its opening brace to its closing one
    bool exported;
};

// The index of the bracket that closes the one at open, or npos.
size_t Closing(const std::string& code, size_t open)
{
    const char opening = code[open];
    const char closing = opening == '(' ? ')' : opening == '{' ? '}' : '>';
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '"' || code[i] == '\'') {  // a literal's brackets do not count
            const char quote = code[i];
            for (++i; i < code.size() && code[i] != quote; ++i)
                if (code[i] == '\\')
                    ++i;
            continue;
        }
        if (code[i] == opening)
            ++depth;
        else if (code[i] == closing && --depth == 0)
            return i;
    }
    return std::string::npos;
}

const std::set<std::string>& NotCalls()
{
    static const std::set<std::string> words = {
        "if",          "for",        "while",     "switch",     "return",   "sizeof",      "catch",
        "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "decltype", "alignof", "noexcept",
    };
    return words;
}

// The functions defined in the code: a name, its parameters, then a body.
std::vector<Function> FunctionsOf(const SourceFile& file)
{
    std::vector<Function> out;
    static const std::regex head(R"(([A-Za-z_]\w*)\s*\()");
    const std::string& code = file.code;
    for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (NotCalls().count(name))
            continue;
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        const size_t close = Closing(code, open);
        if (close == std::string::npos)
            continue;
        size_t next = code.find_first_not_of(" \t\r\n", close + 1);
        // "const" or "noexcept" may stand between the parameters and the body.
        for (const char* word : {"const", "noexcept", "override"})
            if (next != std::string::npos && code.compare(next, strlen(word), word) == 0)
                next = code.find_first_not_of(" \t\r\n", next + strlen(word));
        if (next == std::string::npos || code[next] != '{')
            continue;
        const size_t bodyEnd = Closing(code, next);
        if (bodyEnd == std::string::npos)
            continue;
        const size_t lineStart = code.rfind('\n', static_cast<size_t>(it->position(0)));
        const std::string headLine = code.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                                                 static_cast<size_t>(it->position(0)) - (lineStart + 1));
        const bool exported = headLine.find("NIVR_API") != std::string::npos && name.compare(0, 5, "NIVR_") == 0;
        out.push_back(Function{file.path, name, code.substr(next, bodyEnd + 1 - next), exported});
    }
    return out;
}

// What a body calls outside the shields it calls: their names, or "none"
// when it calls no shield at all.
std::vector<std::string> UnshieldedCalls(const std::string& body, const std::set<std::string>& shields)
{
    static const std::regex call(R"(([A-Za-z_]\w*)\s*(<[^;{}()]*>)?\s*\()");
    static const std::regex wipeGuard(R"(WipeOnExit\s*<[^;]*>\s*\w+\s*\([^;]*\))");
    static const std::set<std::string> harmless = {"DebugLog", "SecureZeroMemory", "SecureWipe"};
    // A wipe guard's construction is no call that can fail.
    const std::string code = std::regex_replace(body, wipeGuard, " ");
    bool shielded = false;
    size_t insideUntil = 0;  // the arguments of a shield call run inside it
    std::vector<std::string> calls;
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        if (open < insideUntil)
            continue;
        const std::string name = (*it)[1];
        if (shields.count(name)) {
            const size_t close = Closing(code, open);
            insideUntil = close == std::string::npos ? code.size() : close;
            shielded = true;
        } else if (!NotCalls().count(name) && !harmless.count(name)) {
            calls.push_back(name);
        }
    }
    if (!shielded)
        return {"none"};
    return calls;
}

}  // namespace

TEST(ExportShields, EveryExportRunsInsideTheShield)
{
    std::vector<Function> functions;
    for (const SourceFile& file : ReadTree(std::string(NIVEX_SOURCE_DIR) + "/api"))
        for (Function& f : FunctionsOf(file))
            functions.push_back(std::move(f));

    // The shields, and the functions of api/ that are shielded themselves
    // (helpers, and exports that others call).
    std::set<std::string> shields = {"Shielded", "ShieldedVoid"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Function& f : functions)
            if (!shields.count(f.name) && UnshieldedCalls(f.body, shields).empty())
                grew = shields.insert(f.name).second || grew;
    }
    for (const char* frame : {"GuardedExport", "GuardedExportVoid", "GuardedQuery", "GuardedSet"})
        EXPECT_TRUE(shields.count(frame)) << frame << " is not seen as a shield";

    int exports = 0;
    std::string unshielded;
    for (const Function& f : functions) {
        if (!f.exported)
            continue;
        ++exports;
        const std::vector<std::string> calls = UnshieldedCalls(f.body, shields);
        if (calls.empty())
            continue;
        unshielded += "  " + f.file + " " + f.name + ":";
        for (const std::string& c : calls)
            unshielded += " " + c;
        unshielded += "\n";
    }
    EXPECT_GT(exports, 150) << "the exports were not found below " << NIVEX_SOURCE_DIR;
    EXPECT_TRUE(unshielded.empty()) << "exports that call outside the shield (what they call there):\n" << unshielded;
}
