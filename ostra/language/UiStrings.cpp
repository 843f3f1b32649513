/*
 * Loads the language texts into an array indexed by UiText and hands them out by key. GetString
 * settles the path, and LoadFrom reads each key through the virtual ReadString, so an override can
 * supply the values.
 */
#include "ostra/language/UiStrings.h"

#include "ostra/library/ApLibrary.h"
#include "platform/files/ProgramFiles.h"

CUISTR g_UIStrings;

namespace {

// Expanded from the same list as the enum, so position i names text i.
const char* const kKeys[] = {
#define UI_TEXT_KEY(key) #key,
    UI_TEXT_KEYS(UI_TEXT_KEY)
#undef UI_TEXT_KEY
};
static_assert(sizeof kKeys / sizeof kKeys[0] == UI_TEXT_COUNT, "one key per text");

} // namespace

const char* CUISTR::KeyName(UiText key)
{
    return key >= 0 && key < UI_TEXT_COUNT ? kKeys[key] : "";
}

std::string CUISTR::ReadString(const char* section, const char* key, const char* def, const char* file)
{
    return ReadLanguageString(section, key, def, file);
}

int CUISTR::GetString()
{
    const std::string folder = ProgramFolder();
    std::string path = LanguageFilePath(folder, "APStr", SystemLanguageDigits());
    DebugTrace("[Ostra][UISTR] language file: %s", path.c_str());
    // With no library bound the pointer is null, and the 0409 file is used directly.
    if (!g_ApLib.IsFileExist || !g_ApLib.IsFileExist(path.c_str()))
        path = LanguageFilePath(folder, "APStr", "0409");
    LoadFrom(path.c_str());
    return 1;
}

void CUISTR::LoadFrom(const char* path)
{
    for (int i = 0; i < UI_TEXT_COUNT; ++i)
        m_strText[i] = ReadString("Strings", kKeys[i], "", path);
}

const std::string& CUISTR::Text(UiText key) const
{
    // Static because a reference to it is returned.
    static const std::string empty;
    return key >= 0 && key < UI_TEXT_COUNT ? m_strText[key] : empty;
}
