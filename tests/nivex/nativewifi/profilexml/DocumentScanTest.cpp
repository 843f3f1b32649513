// Documents from outside read without a parser: the CCX diagnostic test of
// a stored profile and the XML declaration of the EAP-FAST library's
// document.
#include <gtest/gtest.h>

#include <string>

#include "DocumentScan.h"

namespace {

TEST(DocumentScan, CcxDiagnosticNesting)
{
    const std::wstring diag = L"<IHV><connectivity><CCX xmlns=\"c\"><Diagnostics>";
    const struct { std::wstring doc; bool diagnostic; } rows[] = {
        {L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"w\">" + diag, true},
        {L"<WLANProfile x>" + diag, true},
        {L"<WLANProfile>" + diag, false},                        // the root without attributes
        {L"<wlanprofile x>" + diag, false},                      // case matters
        {L"<WLANProfile x><CCX a><IHV><connectivity><Diagnostics>", false},  // CCX before IHV
        {L"<WLANProfile x><IHV><CCX a><connectivity><Diagnostics>", false},
        {L"<WLANProfile x><IHV><connectivity><CCX><Diagnostics>", false},     // CCX without attributes
        {L"<WLANProfile x><IHV><connectivity><CCX a><Diagnostic>", false},
        {L"<WLANProfile x><IHV><connectivity><CCX a><WLANProfile y><Diagnostics>", false},  // starts over
        {L"<WLANProfile x><IHV><IHV><connectivity><CCX a><Diagnostics>", true},
        {L"<WLANProfile x><IHV><connectivity><CCX a><IHV><Diagnostics>", false},  // IHV again clears the rest
        {L"<WLANProfile <IHV><connectivity><CCX a><Diagnostics>", true},
        {L"<WLANProfile x><IHV<IHV><connectivity><CCX a><Diagnostics>", false},  // "<IHV<" hides the next "<"
        {L"<WLANProfile x><I<IHV><connectivity><CCX a><Diagnostics>", false},  // "<I<IHV>" is compared as one
        {L"", false},
        {L"<", false},
        {L"<WLANProfile x><IHV><connectivity><CCX a><Diagnostics", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.diagnostic, IsCCXDiagnosticXml(row.doc)) << std::string(row.doc.begin(), row.doc.end());
}

TEST(DocumentScan, LeadingDeclarationRemoved)
{
    const struct { const wchar_t* in; const wchar_t* out; } rows[] = {
        {L"<?xml version=\"1.0\"?>\r\n<a/>", L"<a/>"},
        {L"  <?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", L"<a/>"},
        {L"<a/>", L"<a/>"},
        {L"", L""},
        {L"<?xml-stylesheet href=\"x\"?><a/>", L"<?xml-stylesheet href=\"x\"?><a/>"},
        {L"<?xml version=\"1.0\"", L"<?xml version=\"1.0\""},  // never ends: left alone
        {L"<?xml", L"<?xml"},
        {L"<?xml ?>", L""},
        {L"<a/><?xml version=\"1.0\"?>", L"<a/><?xml version=\"1.0\"?>"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(row.out), std::wstring(WithoutXmlDeclaration(row.in))) << std::wstring(row.in).size();
}

}  // namespace
