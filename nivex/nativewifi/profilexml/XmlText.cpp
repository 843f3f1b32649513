/*
 * Supplies the wiping, escaping, hexadecimal and widening helpers behind the profile texts, and
 * the bounded XmlWriter. Element builds on the writer's append, so an overflow can leave an
 * element half written; callers must ask Fits before using Text.
 */
#include "XmlText.h"

#include <windows.h>
#include <string.h>

void WipeText(WideText& text)
{
    // The wipe must precede clear, which sets the size to 0 but does not overwrite the characters.
    if (!text.empty())
        SecureWipe(&text[0], text.size() * sizeof(wchar_t));
    text.clear();
}

void WipeText(AnsiText& text)
{
    if (!text.empty())
        SecureWipe(&text[0], text.size());
    text.clear();
}

AnsiText FieldText(const char* field, size_t fieldSize)
{
    const void* end = memchr(field, 0, fieldSize);
    return AnsiText(field, end ? static_cast<const char*>(end) - field : fieldSize);
}

AnsiText EscapeXml(std::string_view bytes)
{
    AnsiText out;
    // The longest entities have six characters, so the output never has to grow.
    out.reserve(bytes.size() * 6);
    for (char c : bytes) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case ' ': out += "&#32;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

WideText HexText(const uint8_t* bytes, size_t length)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    WideText out;
    out.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

XmlWriter& XmlWriter::operator+=(std::wstring_view text)
{
    if (m_overflow)
        return *this;
    // The stored size never exceeds the capacity, so the subtraction cannot wrap. An empty writer
    // of capacity 5000 takes 4999 characters.
    if (text.size() >= m_capacity - m_text.size()) {
        m_overflow = true;
        return *this;
    }
    m_text.append(text.data(), text.size());
    return *this;
}

void XmlWriter::Element(const wchar_t* tag, std::wstring_view content, const wchar_t* attribute)
{
    if (content.empty())
        return;
    *this += L"<";
    *this += tag;
    if (attribute) {
        *this += L" ";
        *this += attribute;
    }
    *this += L">";
    *this += content;
    *this += L"</";
    *this += tag;
    *this += L">";
}

WideText WidenAnsi(std::string_view ansi)
{
    WideText out;
    if (ansi.empty() || ansi.size() > 0x7FFFFFFF)
        return out;
    // Flags of 0 let invalid bytes be replaced instead of failing, which is why SsidIsText
    // converts back.
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    if (n <= 0)
        return out;
    out.resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &out[0], n);
    return out;
}
