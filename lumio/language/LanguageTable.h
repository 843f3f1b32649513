// CLanguageTable and its one instance g_LangTable: every user-visible text of
// Lumio, loaded once at start from Languages\Lang<language>.ini beside the
// program (Lang0409.ini when the system language has no file), read by
// slot: slot 0 is the font's character set, slot 1 its face name, slots 2
// to 639 the texts in the order of LanguageKeys.h.
#pragma once

#include <windows.h>

#include "platform/mfc/afxstr.h"

#include "lumio/language/LanguageKeys.h"

enum LangSlot {
    LANG_SLOT_CHARSET = 0,
    LANG_SLOT_FACENAME = 1,
#define LANGUAGE_SLOT(key) key,
    LANGUAGE_KEY_LIST(LANGUAGE_SLOT)
#undef LANGUAGE_SLOT
    LANG_SLOT_COUNT
};

const int kLanguageTextCount = LANG_SLOT_COUNT - 2;

class CLanguageTable {
public:
    // Picks the file and fills every slot; missing files or keys give the
    // defaults (character set 1, "Trebuchet MS", empty texts).
    void Load();
    // Fills every slot from this file.
    void LoadFrom(const char* path);

    // The text of a slot (2 .. 639); an empty text for any other slot.
    const CString& Text(int slot) const;
    const char* operator[](int slot) const { return Text(slot); }
    // A LOGFONT of the table's character set and face name at this height.
    LOGFONTA MakeLogFont(LONG height) const;

    static CString ReadString(LPCSTR section, LPCSTR key, LPCSTR def, LPCSTR path);
    static int ReadCharSet(LPCSTR path);
    static CString ReadFaceName(LPCSTR path);
    // The language file for a four-digit language text such as "0409".
    static CString LanguageFilePath(const CString& programFolder, const CString& language);

    int m_nCharSet = 0;
    CString m_strFaceName;
    CString m_strText[kLanguageTextCount];
};

extern CLanguageTable g_LangTable;

// The character-set number of a [Font] CharSet name (1 for an unknown one).
int CharSetFromName(const char* name);
// The key of a text slot, or null.
const char* LanguageKeyOfSlot(int slot);
BOOL FileExists(LPCSTR path);
