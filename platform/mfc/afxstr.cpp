/*
 * Implements the text operations on top of one std::string, translating between int positions and
 * the string's size_t. Searches turn npos into -1, and the slicing methods clamp or reject
 * out-of-range arguments before they reach substr, which would throw on a start past the end.
 */
#include "afxstr.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

char* CString::GetBuffer(int minLength)
{
    // The text only ever grows here, padded with NULs. With "abc", GetBuffer(10) makes the length
    // 10 until ReleaseBuffer cuts it back.
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return &m_s[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first NUL; strnlen stops at the string's size if the
    // caller filled it completely.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_s.c_str(), m_s.size()));
    m_s.resize(static_cast<size_t>(newLength));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    // Measuring uses up a va_list, so the first pass works on a copy and args stays fresh for the
    // second.
    va_list probe;
    va_copy(probe, args);
    int n = vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // The extra character is room for the NUL: "%d" with 42 gives n = 2, a buffer of 3, and a
    // final length of 2. Writing to a separate string lets the arguments point into this object's
    // own text.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    m_s.swap(out);
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_s.find(c, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is allowed, so an empty sub
    // is found there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t at = m_s.find(sub, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const
{
    size_t at = m_s.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int n) const
{
    if (n <= 0)
        return CString();
    return CString(m_s.substr(0, static_cast<size_t>(n)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (first >= GetLength())
        return CString();
    return CString(m_s.substr(static_cast<size_t>(first)));
}

CString CString::Mid(int first, int n) const
{
    // A negative start moves to 0 without shortening n: Mid(-2, 3) returns the first three
    // characters.
    if (first < 0)
        first = 0;
    if (first >= GetLength() || n <= 0)
        return CString();
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

CString CString::Right(int n) const
{
    if (n <= 0)
        return CString();
    if (n >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

CString& CString::MakeUpper()
{
    // toupper is defined only for unsigned char values and EOF, so a negative char must be cast
    // first.
    for (char& c : m_s)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && isspace(static_cast<unsigned char>(m_s[i])))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && isspace(static_cast<unsigned char>(m_s.back())))
        m_s.pop_back();
    return *this;
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    std::string with = to ? to : "";
    size_t len = strlen(from);
    int count = 0;
    // The search resumes behind the inserted text, so a replacement that contains the pattern
    // cannot loop: "a" to "aa" turns "aba" into "aabaa" and counts 2.
    for (size_t at = m_s.find(from); at != std::string::npos; at = m_s.find(from, at + with.size())) {
        m_s.replace(at, len, with);
        ++count;
    }
    return count;
}

int CString::Compare(const char* s) const
{
    return strcmp(m_s.c_str(), s ? s : "");
}

int CString::CompareNoCase(const char* s) const
{
    return _stricmp(m_s.c_str(), s ? s : "");
}
