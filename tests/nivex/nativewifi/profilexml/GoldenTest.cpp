// Every fixture's profile document and user-credential document, byte for
// byte, against golden/<fixture>.xml and golden/<fixture>.credentials.xml.
// A document that differs is written beside the test program as
// <fixture>.actual.xml.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ProfileFixtures.h"
#include "tests/support/BuildPaths.h"

namespace {

// Returns false only when the file cannot be opened, leaving the output untouched; an empty file
// gives true and an empty string. Binary mode keeps line endings as they are stored.
bool ReadFile(const std::string& path, std::string* out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. The explicit length leaves out a terminator, and empty text
    // gives 0 and so an empty string.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

void Compare(const std::string& file, const std::wstring& built)
{
    std::string golden;
    const bool present = ReadFile(std::string(PROFILEXML_GOLDEN_DIR) + "/" + file, &golden);
    // Only the golden text loses its trailing line breaks, so an actual file, written with one at
    // its end, matches when copied over it.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    // A document that is rightly empty, such as the credentials of a profile without any, needs no
    // golden file.
    if (!present && built.empty())
        return;
    const std::string actual = Utf8(built);
    if (present && golden == actual)
        return;
    // Cuts the four characters of ".xml", so "a.credentials.xml" becomes
    // "a.credentials.actual.xml".
    std::ofstream(file.substr(0, file.size() - 4) + ".actual.xml", std::ios::binary) << actual << "\n";
    ADD_FAILURE() << file << (present ? " differs" : " is missing") << ":\n" << actual;
}

TEST(ProfileXmlGolden, EveryFixture)
{
    for (const fixtures::Named& f : fixtures::All()) {
        SCOPED_TRACE(f.name);
        fixtures::Services services;
        ProfileXmlResult r;
        // A failed build ends the whole test, whereas a differing document is only recorded and
        // the remaining fixtures still run.
        ASSERT_TRUE(services.Builder().BuildProfileXml(f.profile, &r));
        Compare(std::string(f.name) + ".xml", fixtures::Wide(r.document));
        Compare(std::string(f.name) + ".credentials.xml", fixtures::Wide(r.userCredentials));
    }
}

}  // namespace
