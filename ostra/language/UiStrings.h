// CUISTR and its one instance g_UIStrings: every text Ostra shows where a
// language text exists, loaded once at start from Languages\APStr<language>.ini
// beside the program (APStr0409.ini when the system language has none).
#pragma once

#include <string>

#include "ostra/language/UiTextKeys.h"

enum UiText {
#define UI_TEXT_NAME(key) key,
    UI_TEXT_KEYS(UI_TEXT_NAME)
#undef UI_TEXT_NAME
    UI_TEXT_COUNT
};

class CUISTR {
public:
    virtual ~CUISTR() = default;
    // One value of a language file: at most 511 characters, the default
    // when the key or file is missing.
    virtual std::string ReadString(const char* section, const char* key, const char* def, const char* file);
    // Picks the language file and fills every text; 1.
    virtual int GetString();
    // Fills every text from this file.
    void LoadFrom(const char* path);

    const std::string& Text(UiText key) const;
    const char* operator[](UiText key) const { return Text(key).c_str(); }
    static const char* KeyName(UiText key);

private:
    std::string m_strText[UI_TEXT_COUNT];
};

extern CUISTR g_UIStrings;
