// The texts of a window's controls from the language table, by identifier.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "ostra/language/UiStrings.h"

struct Caption {
    int id;
    UiText text;
};

inline void SetCaptions(HWND window, std::initializer_list<Caption> captions)
{
    for (const Caption& c : captions)
        ::SetDlgItemTextA(window, c.id, g_UIStrings[c.text]);
}
