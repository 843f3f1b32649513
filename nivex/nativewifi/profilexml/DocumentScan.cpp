#include "DocumentScan.h"

namespace {

bool IsXmlBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

}  // namespace

std::wstring_view WithoutXmlDeclaration(std::wstring_view d)
{
    size_t at = 0;
    while (at < d.size() && IsXmlBlank(d[at]))
        ++at;
    const std::wstring_view open = L"<?xml";
    if (d.substr(at, open.size()) != open || at + open.size() >= d.size() || !IsXmlBlank(d[at + open.size()]))
        return d;
    const size_t end = d.find(L"?>", at + open.size());
    if (end == std::wstring_view::npos)
        return d;
    at = end + 2;
    while (at < d.size() && IsXmlBlank(d[at]))
        ++at;
    return d.substr(at);
}

bool IsCCXDiagnosticXml(std::wstring_view d)
{
    // The tags in nesting order; each needs all before it.
    static const std::wstring_view kTags[] = {L"<WLANProfile ", L"<IHV>", L"<connectivity>", L"<CCX ",
                                              L"<Diagnostics>"};
    constexpr int kCount = sizeof kTags / sizeof kTags[0];
    int reached = 0;  // how many of the tags, in order, have been seen
    size_t at = 0;
    while (reached < kCount && (at = d.find(L'<', at)) != std::wstring_view::npos) {
        if (at + 1 >= d.size())
            break;
        // The candidate is the tag whose second character is the next one.
        int tag = -1;
        for (int i = 0; i < kCount; ++i)
            if (kTags[i][1] == d[at + 1])
                tag = i;
        if (tag < 0) {
            ++at;
            continue;
        }
        const std::wstring_view want = kTags[tag];
        const std::wstring_view seen = d.substr(at, want.size());
        if (seen == want) {
            if (tag == 0)
                reached = 1;
            else if (reached >= tag)
                reached = tag + 1;
        }
        at += seen.size();
    }
    return reached == kCount;
}
