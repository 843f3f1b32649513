// Ostra's settings, read once at start from Ostra.ini beside the program.
// A flag is on exactly when its value is the text "1".
#pragma once

#include <functional>
#include <string>

struct ApSettings {
    int m_bShowCountryRegion = 0;
    int m_bShowPassword = 0;
    int m_bTxRate = 0;
    int m_bBgProtection = 0;
    int m_bHtSetting = 0;
    int m_b11nSetting = 0;
    int m_nWaitforDriverInitialized = 5;
    int m_bRTSSuccessCount = 0;
    int m_bRTSFailureCount = 0;
    int m_bShowTraceMessage = 0;
    int m_bAllowTKIPonHT = 1;
    int m_bAllowWEPonHT = 1;
    int m_bSelect11nDialog = 0;
    std::string m_strUtilityFileName = "Lumio";
    std::string m_strShortcutFolderName = "Vandek Wireless";
    std::string m_strShortcutUiName = "Vandek Wireless Utility";
};

// Reads one value: section, key, default; at most 63 characters.
typedef std::function<std::string(const char* section, const char* key, const char* def)> SettingsReader;

// The settings from a reader, applied in the file's order.
ApSettings ReadApSettings(const SettingsReader& read);
// The reader of Ostra.ini beside the program.
SettingsReader ProgramIniReader();
