// Wiping secrets held in texts: the characters are overwritten before the
// text is emptied.
#pragma once

#include <windows.h>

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
