// Wiping secrets held in texts (keys, pass phrases, passwords): the
// characters are overwritten before the text is emptied. A text that grew
// may have left copies in memory it gave back; keep secrets in texts only as
// long as a control or a check needs them, and wipe every copy made.
#pragma once

#include <windows.h>

#include <string>

#include "afxstr.h"

inline void SecureWipe(CString& text)
{
    if (text.GetLength() > 0) {
        char* buffer = text.GetBuffer(text.GetLength());
        SecureZeroMemory(buffer, static_cast<SIZE_T>(text.GetLength()));
        text.ReleaseBuffer(0);
    }
    text.Empty();
}

inline void SecureWipe(std::string& text)
{
    if (!text.empty())
        SecureZeroMemory(&text[0], text.size());
    text.clear();
}

// Wipes the text, or every text of an array, when the scope ends, however
// it ends.
template <typename Text>
class WipeOnExit {
public:
    explicit WipeOnExit(Text& text) : m_first(&text), m_count(1) {}
    template <size_t N>
    explicit WipeOnExit(Text (&texts)[N]) : m_first(texts), m_count(N)
    {
    }
    ~WipeOnExit()
    {
        for (size_t i = 0; i < m_count; ++i)
            SecureWipe(m_first[i]);
    }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    Text* m_first;
    size_t m_count;
};
