// The library settings of Nivex.ini beside the host program, section [Settings].
#pragma once

#include <stddef.h>

class Settings {
public:
    // Reads the five keys of [Settings] once.
    Settings();

    int GetAllowStandardUserSetAdvance() const { return m_allowStandardUserSetAdvance; }
    int GetAllowStandardUserSetProfile() const { return m_allowStandardUserSetProfile; }
    int GetDebugMode() const { return m_debugMode; }
    int GetSupplicant() const { return m_supplicant; }
    int GetEncryptedPassword() const { return m_encryptedPassword; }

private:
    int m_allowStandardUserSetAdvance;
    int m_allowStandardUserSetProfile;
    int m_debugMode;
    int m_supplicant;
    int m_encryptedPassword;
};

extern Settings* g_pSettings;

// Full path of Nivex.ini: the folder of the calling process's executable
// (not of the library) followed by "Nivex.ini". False when it does not fit.
bool GetNivexIniPath(char* path, size_t size);

// Reads a text key of Nivex.ini (at most 255 characters) into out.
void ReadNivexIniString(const char* section, const char* key, const char* defaultText, char* out,
                        size_t size);
