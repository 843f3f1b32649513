/*
 * Reads the user-visible texts and the font settings from an ini file and hands them out by slot.
 * Load chooses the file from the program folder and the system language, then LoadFrom reads the
 * character set, the face name and the texts, each with its own default. One key list expands into
 * both the slot numbers and the key strings, so their order cannot drift apart. Slots 0 and 1 are
 * the font's, which is why text lookups subtract 2.
 */
#include "lumio/language/LanguageTable.h"
#include "platform/files/ProgramFiles.h"

#include <string.h>


CLanguageTable g_LangTable;

namespace {

const char* const kKeys[] = {
#define LANGUAGE_KEY_TEXT(key) #key,
    LANGUAGE_KEY_LIST(LANGUAGE_KEY_TEXT)
#undef LANGUAGE_KEY_TEXT
};
// Adding or removing a key in the list stops the build until this count is changed too.
static_assert(sizeof kKeys / sizeof kKeys[0] == 638, "the language table has 638 texts");

const struct {
    const char* name;
    int value;
} kCharSets[] = {
    {"ANSI_CHARSET", 0},         {"BALTIC_CHARSET", 186},  {"CHINESEBIG5_CHARSET", 136},
    {"DEFAULT_CHARSET", 1},      {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134},
    {"GREEK_CHARSET", 161},      {"HANGUL_CHARSET", 129},  {"HANGEUL_CHARSET", 129},
    {"MAC_CHARSET", 77},         {"OEM_CHARSET", 255},     {"RUSSIAN_CHARSET", 204},
    {"SHIFTJIS_CHARSET", 128},   {"SYMBOL_CHARSET", 2},    {"TURKISH_CHARSET", 162},
    {"VIETNAMESE_CHARSET", 163}, {"JOHAB_CHARSET", 130},   {"ARABIC_CHARSET", 178},
    {"HEBREW_CHARSET", 177},     {"THAI_CHARSET", 222},
};

} // namespace

const char* LanguageKeyOfSlot(int slot)
{
    // Slot 2 gives the first key and slot 639 the last, at index 637.
    return slot >= 2 && slot < LANG_SLOT_COUNT ? kKeys[slot - 2] : nullptr;
}

int CharSetFromName(const char* name)
{
    // Names must match exactly, including case; a null name ends up with the default as well.
    for (const auto& c : kCharSets)
        if (name && strcmp(name, c.name) == 0)
            return c.value;
    return 1;
}

// Looks up the directory entry without opening the file, so a file that cannot be read still
// counts as existing.
BOOL FileExists(LPCSTR path)
{
    WIN32_FIND_DATAA data;
    HANDLE found = ::FindFirstFileA(path, &data);
    if (found == INVALID_HANDLE_VALUE)
        return FALSE;
    ::FindClose(found);
    return TRUE;
}

CString CLanguageTable::ReadString(LPCSTR section, LPCSTR key, LPCSTR def, LPCSTR path)
{
    return CString(ReadLanguageString(section, key, def, path));
}

int CLanguageTable::ReadCharSet(LPCSTR path)
{
    return CharSetFromName(ReadString("Font", "CharSet", "DEFAULT_CHARSET", path));
}

CString CLanguageTable::ReadFaceName(LPCSTR path)
{
    return ReadString("Font", "FaceName", "Trebuchet MS", path);
}

CString CLanguageTable::LanguageFilePath(const CString& programFolder, const CString& language)
{
    std::string path = ::LanguageFilePath(programFolder.GetString(), "Lang", language.GetString());
    // The fallback path is not checked in turn; if it is missing too, the reads supply their
    // defaults.
    if (!FileExists(path.c_str()))
        path = ::LanguageFilePath(programFolder.GetString(), "Lang", "0409");
    return CString(path);
}

void CLanguageTable::Load()
{
    LoadFrom(LanguageFilePath(ProgramFolder().c_str(), SystemLanguageDigits().c_str()));
}

void CLanguageTable::LoadFrom(const char* path)
{
    m_nCharSet = ReadCharSet(path);
    m_strFaceName = ReadFaceName(path);
    for (int i = 0; i < kLanguageTextCount; ++i)
        m_strText[i] = ReadString("Strings", kKeys[i], "", path);
}

const CString& CLanguageTable::Text(int slot) const
{
    // Static, so the returned reference stays valid after the call.
    static const CString empty;
    return slot >= 2 && slot < LANG_SLOT_COUNT ? m_strText[slot - 2] : empty;
}

LOGFONTA CLanguageTable::MakeLogFont(LONG height) const
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfCharSet = static_cast<BYTE>(m_nCharSet & 0xFF);
    // Cuts a longer face name to 31 characters and always adds the closing zero.
    lstrcpynA(lf.lfFaceName, m_strFaceName, LF_FACESIZE);
    return lf;
}
