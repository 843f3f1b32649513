/*
 * Turns the text values of an ini file into the numeric fields of a UiConfig. ReadUiConfig fetches
 * each value through the caller's reader, together with a default, and hands the button list and
 * the retry timer to their own parsers, which can also be called alone. The parsers report no
 * errors: text that is not a number counts as 0, and the timer then falls back to 60.
 */
#include "lumio/binding/UiConfig.h"

#include <stdlib.h>

namespace {

// The decimal value of a token the way atoi reads it: leading blanks, a
// sign, digits; anything else ends it, no digits give 0.
int DecimalValue(const std::string& token)
{
    return atoi(token.c_str());
}

} // namespace

// Splits at commas and stops after PAGE_COUNT kept codes. With allowExtAp false, "3,12,1" stores 3
// and 1 and returns 2, because 12 is PAGE_EXTAP.
int ParseButtonSequence(const std::string& text, bool allowExtAp, int order[PAGE_COUNT])
{
    int count = 0;
    if (text.empty()) {
        for (int i = 0; i < PAGE_COUNT; ++i)
            order[i] = i;
        return PAGE_COUNT;
    }
    size_t start = 0;
    while (start <= text.size() && count < PAGE_COUNT) {
        size_t comma = text.find(',', start);
        std::string token = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = DecimalValue(token);
        if (value != PAGE_EXTAP || allowExtAp)
            order[count++] = value;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // The unused tail becomes 0, which is also the code of PAGE_PROFILE, so a reader must go by
    // the returned count.
    for (int i = count; i < PAGE_COUNT; ++i)
        order[i] = 0;
    return count;
}

int ParseRetryConnectTimer(const std::string& text)
{
    int value = DecimalValue(text);
    return value < 1 ? 60 : value;
}

UiConfig ReadUiConfig(UiConfigReader read, void* context, bool allowExtAp)
{
    UiConfig c;
    auto flag = [&](const char* section, const char* key, const char* def) {
        return read(section, key, def, context) == "1" ? 1 : 0;
    };
    c.m_bShowCountryRegion = flag("CountryRegion", "ShowCountryRegion", "0");
    // Unlike flag, which needs exactly "1", this setting stays on for any text but "0".
    c.m_bSupportWAPI = read("AuthEncry", "SupportWAPI", "1", context) == "0" ? 0 : 1;
    c.m_bShowPassword = flag("AuthEncry", "ShowPassword", "0");
    c.m_bEAPFastEnhancement = flag("Advance", "EAPFastEnhancement", "0");
    c.m_bTxRate = flag("Advance", "TxRate", "0");
    c.m_bBgProtection = flag("Advance", "BgProtection", "0");
    c.m_bHTSetting = flag("Advance", "HT Setting", "0");
    c.m_bSupportPhyModeInWps = flag("Advance", "SupportPhyModeinWps", "0");
    c.m_bActiveProfileIcon = flag("Advance", "ActiveProfileIcon", "1");
    c.m_nButtonCount = ParseButtonSequence(read("UI Button", "Button Sequence", "", context), allowExtAp,
                                           c.m_nButtonOrder);
    c.m_bRTSSuccessCount = flag("Statistics", "RTSSuccessCount", "0");
    c.m_bRTSFailureCount = flag("Statistics", "RTSFailureCount", "0");
    c.m_nRetryConnectTimer = ParseRetryConnectTimer(read("Advance", "RetryConnectTimer", "60", context));
    c.m_bProhibitWEPonHT = flag("Settings", "ProhibitWEPonHT", "0");
    c.m_bProhibitTKIPonHT = flag("Settings", "ProhibitTKIPonHT", "0");
    c.m_bSelect11nDialog = flag("Advance", "Select11nDialog", "0");
    // Must follow the reads of TxRate and HT Setting, because it overrides both.
    if (c.m_bSelect11nDialog) {
        c.m_bTxRate = 1;
        c.m_bHTSetting = 1;
    }
    return c;
}
