// CString and CStringArray: the counted single-byte text and text array of
// the MFC class library, as far as this suite uses them.
#pragma once

#include <stdarg.h>
#include <string>
#include <vector>

// Holds text in a std::string and offers it through int lengths and positions. Constructors,
// assignment, appending and comparison take a null pointer as empty text. Code that writes through
// GetBuffer must call ReleaseBuffer before using the length again, since the buffer's padding
// counts as text until then. The pointers handed out belong to the object and hold only until its
// text next changes or it is destroyed.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // A negative n gives empty text. Otherwise s must have n readable characters, as they are
    // copied by count and a NUL does not stop the copy.
    CString(const char* s, int n) : m_s(s ? std::string(s, n > 0 ? n : 0) : std::string()) {}
    CString(char c, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, c) {}
    CString(const std::string& s) : m_s(s) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    // The index is not checked: callers keep i between 0 and the length.
    char GetAt(int i) const { return m_s[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_s[static_cast<size_t>(i)] = c; }
    char operator[](int i) const { return GetAt(i); }

    // Raw access: the buffer holds at least minLength characters and a NUL.
    char* GetBuffer(int minLength = 0);
    // Pass the length when the written text may contain a NUL; the default cuts at the first one.
    void ReleaseBuffer(int newLength = -1);

    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);

    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    CString Left(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;
    CString Right(int n) const;
    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    // Trimming the right end first leaves fewer characters for TrimLeft to move down.
    CString& Trim() { return TrimRight().TrimLeft(); }
    int Replace(const char* from, const char* to);
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    // Against a plain pointer the comparison stops at the first NUL, while two CStrings are
    // compared over their whole counted length.
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }

private:
    std::string m_s;
};

class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // Returns the index of the new item, which is the old size.
    int Add(const CString& s) { m_items.push_back(s); return GetSize() - 1; }
    const CString& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    CString& operator[](int i) { return m_items[static_cast<size_t>(i)]; }
    const CString& operator[](int i) const { return GetAt(i); }
    void RemoveAll() { m_items.clear(); }
    // Later items move down by one, so a loop that removes while counting upwards must not advance
    // after a removal. The index must name an existing item.
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }

private:
    std::vector<CString> m_items;
};
