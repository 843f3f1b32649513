/*
 * Builds one ApSettings record by asking a SettingsReader for each key. The parsing does not
 * depend on where the values come from; ProgramIniReader supplies the reader backed by the ini
 * file. No value is reported as an error: an unexpected one becomes 0, a default or its leading
 * digits.
 */
#include "ostra/settings/ApSettings.h"

#include <stdlib.h>

#include "platform/files/ProgramFiles.h"

namespace {

int Flag(const SettingsReader& read, const char* section, const char* key)
{
    // An exact comparison: "01" or "true" leaves the flag at 0.
    return read(section, key, "0") == "1" ? 1 : 0;
}

// Leading decimal digits, at most nine of them so that the value fits;
// 0 when there are none.
int LeadingNumber(const std::string& text)
{
    int value = 0;
    for (size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

std::string TextOr(const SettingsReader& read, const char* key, const std::string& def)
{
    std::string value = read("VdSwap", key, def.c_str());
    // The default is passed to the reader for a missing key and used again here for a key that is
    // present but empty.
    return value.empty() ? def : value;
}

} // namespace

ApSettings ReadApSettings(const SettingsReader& read)
{
    ApSettings s;
    s.m_bShowCountryRegion = Flag(read, "CountryRegion", "ShowCountryRegion");
    s.m_bShowPassword = Flag(read, "AuthEncry", "ShowPassword");
    s.m_b11nSetting = Flag(read, "Page", "11n Setting");
    s.m_bSelect11nDialog = Flag(read, "Advance", "Select11nDialog");
    // This switch forces both flags on, and the TxRate and HT Setting keys are then not read.
    if (s.m_bSelect11nDialog) {
        s.m_bTxRate = 1;
        s.m_bHtSetting = 1;
    } else {
        s.m_bTxRate = Flag(read, "Advance", "TxRate");
        s.m_bHtSetting = Flag(read, "Advance", "HT Setting");
    }
    s.m_bBgProtection = Flag(read, "Advance", "BgProtection");
    s.m_nWaitforDriverInitialized = LeadingNumber(read("Advance", "WaitforDriverInitialized", "5"));
    s.m_bRTSSuccessCount = Flag(read, "Statistics", "RTSSuccessCount");
    s.m_bRTSFailureCount = Flag(read, "Statistics", "RTSFailureCount");
    s.m_bShowTraceMessage = Flag(read, "Settings", "ShowTraceMessage");
    // The keys prohibit but the fields allow, hence the inversion: a key that reads as "0" gives
    // 1.
    s.m_bAllowTKIPonHT = Flag(read, "Settings", "ProhibitTKIPonHT") ? 0 : 1;
    s.m_bAllowWEPonHT = Flag(read, "Settings", "ProhibitWEPonHT") ? 0 : 1;
    s.m_strUtilityFileName = TextOr(read, "UTILITY_FILE_NAME", s.m_strUtilityFileName);
    s.m_strShortcutFolderName = TextOr(read, "SHORTCUT_FOLDER_NAME", s.m_strShortcutFolderName);
    s.m_strShortcutUiName = TextOr(read, "SHORTCUT_UI_NAME", s.m_strShortcutUiName);
    return s;
}

SettingsReader ProgramIniReader()
{
    // Captures nothing, so the reader can be copied and kept after this function returns.
    return [](const char* section, const char* key, const char* def) {
        char value[64] = "";
        ReadIniString(section, key, def, value, "ini", sizeof value);
        return std::string(value);
    };
}
