// Reading documents that come from outside without parsing them: the
// profile documents the Native Wi-Fi service hands back and the EAP-FAST
// method library's configuration document. Pure functions over a text of
// known length; they never read past it.
#pragma once

#include <string_view>

// The document without a leading XML declaration ("<?xml ... ?>", with the
// blanks and line breaks around it), which may not stand inside another
// element. A declaration that never ends leaves the text as it is.
std::wstring_view WithoutXmlDeclaration(std::wstring_view document);

// Whether a profile document is a CCX diagnostic profile: it holds, nested
// in this order, the root "<WLANProfile " (with attributes), "<IHV>",
// "<connectivity>", "<CCX " (with attributes) and "<Diagnostics>". The text
// is scanned once; at each "<" the characters that follow are compared with
// the one start tag the next character selects, exactly and case-sensitive,
// and the scan goes on behind them. A tag seen out of order changes nothing;
// the root start tag starts over.
bool IsCCXDiagnosticXml(std::wstring_view document);
