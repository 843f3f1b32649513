// The files a program keeps beside itself: its folder, its own settings file
// (the program's path with the extension replaced, Lumio.ini, Ostra.ini) and
// the language files under Languages\ named after the system's language.
// Shared by Lumio and Ostra.
#pragma once

#include <windows.h>

#include <stddef.h>

#include <string>

// The program's folder with a trailing backslash; empty when the path does
// not fit MAX_PATH.
std::string ProgramFolder();
// The program's own path with everything after the last dot replaced by
// extension.
std::string ProgramSettingsPath(const char* extension);
// Reads [section] key from the file beside the program named after it with
// the given extension ("ini"); the default when it is missing. At most
// outSize - 1 characters are copied; out is always terminated.
void ReadIniString(const char* section, const char* key, const char* def, char* out, const char* extension,
                   size_t outSize = 64);
// One value of a language file (at most 511 characters; the default when
// the key or the file is missing).
std::string ReadLanguageString(const char* section, const char* key, const char* def, const char* path);
// The four hexadecimal digits of the system default locale's language
// ("0409"); empty when Windows does not tell.
std::string SystemLanguageDigits();
// folder + "Languages\" + prefix + digits + ".ini" ("APStr0409.ini").
std::string LanguageFilePath(const std::string& folder, const char* prefix, const std::string& digits);
