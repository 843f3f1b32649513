// Profile documents that come from outside: the ones the Native Wi-Fi
// service hands back (the CCX diagnostic test) and the EAP-FAST method
// library's configuration document (its XML declaration removed). The
// input is read as UTF-16 text, two bytes a character.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "../FuzzCheck.h"
#include "DocumentScan.h"

namespace {

// The test as a plain state machine over the same rules, to compare with.
bool Reference(const std::wstring& d)
{
    static const wchar_t* const kTags[] = {L"<WLANProfile ", L"<IHV>", L"<connectivity>", L"<CCX ", L"<Diagnostics>"};
    int reached = 0;
    for (size_t at = 0; at < d.size() && reached < 5;) {
        if (d[at] != L'<' || at + 1 >= d.size()) {
            ++at;
            continue;
        }
        int tag = -1;
        for (int i = 0; i < 5; ++i)
            if (kTags[i][1] == d[at + 1])
                tag = i;
        if (tag < 0) {
            ++at;
            continue;
        }
        const std::wstring want = kTags[tag];
        const std::wstring seen = d.substr(at, want.size());
        if (seen == want && (tag == 0 || reached >= tag))
            reached = tag + 1;
        at += seen.size();
    }
    return reached == 5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    const std::wstring_view view(text);

    FUZZ_REQUIRE(IsCCXDiagnosticXml(view) == Reference(text));

    const std::wstring_view rest = WithoutXmlDeclaration(view);
    // What is left is the end of the document, never more.
    FUZZ_REQUIRE(rest.size() <= view.size());
    FUZZ_REQUIRE(rest.data() + rest.size() == view.data() + view.size());
    if (rest.size() < view.size())
        FUZZ_REQUIRE(view.find(L"?>") != std::wstring_view::npos);
    return 0;
}
