// The texts that the profile documents are made of: strings whose storage is
// wiped when it is given back (a document carries keys and passwords in
// clear text), escaping of element content, hexadecimal forms, and a writer
// of fixed capacity that refuses what would not fit.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "Secret.h"

// Gives memory back only after wiping it: every copy a string leaves behind
// when it grows or ends is overwritten.
template <typename T>
struct WipingAllocator {
    using value_type = T;
    WipingAllocator() = default;
    template <typename U>
    WipingAllocator(const WipingAllocator<U>&) {}
    T* allocate(size_t n)
    {
        if (n > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n)
    {
        SecureWipe(p, n * sizeof(T));
        ::operator delete(p);
    }
    template <typename U>
    bool operator==(const WipingAllocator<U>&) const { return true; }
    template <typename U>
    bool operator!=(const WipingAllocator<U>&) const { return false; }
};

using WideText = std::basic_string<wchar_t, std::char_traits<wchar_t>, WipingAllocator<wchar_t>>;
using AnsiText = std::basic_string<char, std::char_traits<char>, WipingAllocator<char>>;

// Wipes the text's characters and empties it.
void WipeText(WideText& text);
void WipeText(AnsiText& text);

// The bytes of a text field: up to its first NUL, never past the field.
AnsiText FieldText(const char* field, size_t fieldSize);

// Element content from ANSI bytes: "&" first (so nothing is escaped twice),
// then blank, "<", ">", the double quote and the apostrophe, each as its
// entity ("&#32;" for the blank).
AnsiText EscapeXml(std::string_view bytes);

// Two lower-case digits per byte, no separators.
WideText HexText(const uint8_t* bytes, size_t length);

// A wide text of fixed capacity (its terminating NUL counted) that one
// document is written into. An append that would not fit writes nothing and
// marks the text as overflowed; every later append is refused as well.
class XmlWriter {
public:
    explicit XmlWriter(size_t capacity) : m_capacity(capacity) { m_text.reserve(capacity); }

    XmlWriter& operator+=(std::wstring_view text);
    // "<tag attribute>content</tag>"; nothing at all when content is empty.
    void Element(const wchar_t* tag, std::wstring_view content, const wchar_t* attribute = nullptr);

    bool Fits() const { return !m_overflow; }
    const WideText& Text() const { return m_text; }
    std::wstring_view View() const { return std::wstring_view(m_text.data(), m_text.size()); }
    size_t Capacity() const { return m_capacity; }

private:
    size_t m_capacity;
    WideText m_text;
    bool m_overflow = false;
};

inline std::wstring_view ViewOf(const WideText& text)
{
    return std::wstring_view(text.data(), text.size());
}

// ANSI (the system code page) to wide text.
WideText WidenAnsi(std::string_view ansi);
