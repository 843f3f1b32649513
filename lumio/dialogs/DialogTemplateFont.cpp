/*
 * Reads or replaces the font named in the header of an in-memory dialog template, plain or
 * extended. ReadLayout walks the variable-length header and records offsets; the getter reads the
 * font from them, while the setter builds a new template from the old header, new font fields,
 * padding and the unchanged item bytes. Values are moved with memcpy, so the buffer need not be
 * aligned.
 */
#include "lumio/dialogs/DialogTemplateFont.h"

#include <string.h>

#include <string>

namespace {

// Reads a template's header: where the font fields start and end and where
// the items begin. Every step is bounded by the template's size.
struct HeaderLayout {
    bool extended = false;
    size_t styleOffset = 0;
    size_t fontStart = 0; // first byte of the font fields (or of the items when none)
    size_t itemsStart = 0;
    bool hasFont = false;
};

// Moves at past one header field. A first word of 0xFFFF marks an ordinal, 4 bytes in all;
// anything else is text up to and including its zero word, so an empty field takes 2 bytes.
bool SkipSzOrOrd(const BYTE* t, size_t size, size_t& at)
{
    if (at + 2 > size)
        return false;
    WORD first;
    memcpy(&first, t + at, 2);
    if (first == 0xFFFF) {
        at += 4;
        return at <= size;
    }
    for (;;) {
        if (at + 2 > size)
            return false;
        WORD c;
        memcpy(&c, t + at, 2);
        at += 2;
        if (c == 0)
            return true;
    }
}

bool ReadLayout(const BYTE* t, size_t size, HeaderLayout& h)
{
    if (size < 18)
        return false;
    WORD version, signature;
    memcpy(&version, t, 2);
    memcpy(&signature, t + 2, 2);
    h.extended = version == 1 && signature == 0xFFFF;
    size_t at;
    if (h.extended) {
        if (size < 26)
            return false;
        h.styleOffset = 12;
        at = 26;
    } else {
        h.styleOffset = 0;
        at = 18;
    }
    DWORD style;
    memcpy(&style, t + h.styleOffset, 4);
    // Menu, window class and title, in that order; the font fields follow directly.
    if (!SkipSzOrOrd(t, size, at) || !SkipSzOrOrd(t, size, at) || !SkipSzOrOrd(t, size, at))
        return false;
    h.fontStart = at;
    h.hasFont = (style & DS_SETFONT) != 0;
    if (h.hasFont) {
        at += h.extended ? 6 : 2;
        if (at > size)
            return false;
        if (!SkipSzOrOrd(t, size, at))
            return false;
    }
    // Items start on a DWORD boundary: 46 becomes 48, and 48 stays. A template ending right after
    // its header passes even without the padding.
    h.itemsStart = (at + 3) & ~static_cast<size_t>(3);
    return h.itemsStart <= size || at == size;
}

} // namespace

bool GetDialogTemplateFont(const void* dialogTemplate, size_t size, std::wstring* faceName, WORD* pointSize)
{
    const BYTE* t = static_cast<const BYTE*>(dialogTemplate);
    HeaderLayout h;
    if (!t || !ReadLayout(t, size, h) || !h.hasFont)
        return false;
    memcpy(pointSize, t + h.fontStart, 2);
    size_t at = h.fontStart + (h.extended ? 6 : 2);
    faceName->clear();
    for (; at + 2 <= size; at += 2) {
        wchar_t c;
        memcpy(&c, t + at, 2);
        if (!c)
            break;
        faceName->push_back(c);
    }
    return true;
}

std::vector<BYTE> SetDialogTemplateFont(const void* dialogTemplate, size_t size, const wchar_t* faceName,
                                        WORD pointSize)
{
    const BYTE* t = static_cast<const BYTE*>(dialogTemplate);
    HeaderLayout h;
    if (!t || !ReadLayout(t, size, h))
        return {};
    std::vector<BYTE> out(t, t + h.fontStart);
    DWORD style;
    memcpy(&style, out.data() + h.styleOffset, 4);
    // Without this flag the dialog manager would take the font fields for item data.
    style |= DS_SETFONT;
    memcpy(out.data() + h.styleOffset, &style, 4);
    auto put = [&out](const void* p, size_t n) {
        out.insert(out.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    };
    put(&pointSize, 2);
    if (h.extended) {
        // Keep the weight, italic flag and character set when there were some.
        BYTE rest[4] = {0x90, 0x01, 0, DEFAULT_CHARSET}; // FW_NORMAL
        if (h.hasFont)
            memcpy(rest, t + h.fontStart + 2, 4);
        put(rest, 4);
    }
    size_t faceLength = wcslen(faceName);
    // The <= writes the terminating zero as well.
    for (size_t i = 0; i <= faceLength; ++i) {
        WORD c = static_cast<WORD>(faceName[i]);
        put(&c, 2);
    }
    // The new face name changes the header's length, so the padding is made afresh instead of
    // copied.
    while (out.size() % 4)
        out.push_back(0);
    if (h.itemsStart < size)
        out.insert(out.end(), t + h.itemsStart, t + size);
    return out;
}
