#include "WmmSettings.h"

#include <windows.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "MS80211.h"
#include "RegAccess.h"

namespace {

uint32_t QueryApsdWord(MS80211& engine)
{
    // 0 (all off) unless the driver answers the whole word.
    uint32_t word = 0;
    engine.QueryValue(OidForOs(Oid::QueryApsdSetting), &word);
    return word;
}

int SetWord(MS80211& engine, OidPair oid, uint32_t word)
{
    return engine.SetOID(OidForOs(oid), &word, sizeof word);
}

}  // namespace

uint32_t ApsdWordOf(const VdWmmSetting& setting)
{
    uint32_t word = VD_APSD_ON;
    if (setting.APSDAC_BE)
        word |= VD_APSD_AC_BE;
    if (setting.APSDAC_BK)
        word |= VD_APSD_AC_BK;
    if (setting.APSDAC_VI)
        word |= VD_APSD_AC_VI;
    if (setting.APSDAC_VO)
        word |= VD_APSD_AC_VO;
    return word;
}

void ApsdCategoriesOf(uint32_t word, VdWmmSetting* setting)
{
    setting->APSDAC_BE = (word & VD_APSD_AC_BE) ? 1 : 0;
    setting->APSDAC_BK = (word & VD_APSD_AC_BK) ? 1 : 0;
    setting->APSDAC_VI = (word & VD_APSD_AC_VI) ? 1 : 0;
    setting->APSDAC_VO = (word & VD_APSD_AC_VO) ? 1 : 0;
}

namespace AdapterFunc {

int QueryAndReadWMMCapability(VdWmmSetting* out, const char* subkey, MS80211& engine)
{
    if (!out)
        return 0;
    int value = 0;
    ReadAdapterNumber(subkey, "WMMCapable", &value);
    out->WMMCapable = value;
    ReadAdapterNumber(subkey, "APSDCapable", &value);
    out->APSDCapable = value;
    ReadAdapterNumber(subkey, "DLSCapable", &value);
    out->DLSCapable = value;
    ApsdCategoriesOf(QueryApsdWord(engine), out);
    return 1;
}

int WriteDLSCapable(int flag, const char* subkey)
{
    char text[kSettingBufferSize] = {};
    text[0] = flag ? '1' : '0';
    return WriteAdapterRegValue("DLSCapable", REG_SZ, text, sizeof text, subkey) == 1 ? 1 : 0;
}

int UpdateWMMEnable(const VdWmmSetting& setting, const char* subkey, MS80211& engine)
{
    if (setting.WMMCapable) {
        WriteAdapterText(subkey, "WMMCapable", "1");
    } else {
        WriteAdapterText(subkey, "APSDCapable", "0");
        WriteAdapterText(subkey, "DLSCapable", "0");
        WriteAdapterText(subkey, "WMMCapable", "0");
    }
    uint32_t apsd = QueryApsdWord(engine);
    apsd &= setting.WMMCapable && setting.APSDCapable ? 0x7Fu : 0x7Eu;
    SetWord(engine, Oid::SetApsdSetting, apsd);
    // Direct link runs over WMM: with WMM off it goes off as well, as stored.
    SetWord(engine, Oid::SetDls, setting.WMMCapable ? static_cast<uint32_t>(setting.DLSCapable) : 0u);
    const uint8_t wmm = static_cast<uint8_t>(setting.WMMCapable & 0xFF);
    engine.SetOID(OidForOs(Oid::SetEventCapable), &wmm, sizeof wmm);
    return 1;
}

int EnableAPSD(const VdWmmSetting& setting, const char* subkey, MS80211& engine)
{
    uint32_t apsd = QueryApsdWord(engine);
    if (setting.APSDCapable)
        apsd |= VD_APSD_ON;
    else
        apsd &= 0x7E;
    SetWord(engine, Oid::SetApsdSetting, apsd);
    WriteAdapterNumber(subkey, "APSDCapable", setting.APSDCapable);
    return 1;
}

int SetAndWriteAPSDSetting(const VdWmmSetting& setting, const char* subkey, MS80211& engine)
{
    SetWord(engine, Oid::SetApsdSetting, ApsdWordOf(setting));
    WriteAdapterNumber(subkey, "APSDAC_BE", setting.APSDAC_BE);
    WriteAdapterNumber(subkey, "APSDAC_BK", setting.APSDAC_BK);
    WriteAdapterNumber(subkey, "APSDAC_VI", setting.APSDAC_VI);
    WriteAdapterNumber(subkey, "APSDAC_VO", setting.APSDAC_VO);
    return 1;
}

int ReadWMMMacAddr(char* text, const char* subkey)
{
    if (!text)
        return 0;
    char buffer[kSettingBufferSize];
    ReadAdapterSetting(subkey, "WMMMacAddr", buffer);
    static_assert(sizeof buffer <= kWmmMacAddrSize, "the stored text fits the caller's room");
    memcpy(text, buffer, strnlen(buffer, sizeof buffer - 1) + 1);
    return 1;
}

int WriteWMMMacAddr(const char* text, const char* subkey)
{
    if (!text)
        return 0;
    char bounded[kWmmMacAddrSize];
    const size_t n = strnlen(text, sizeof bounded - 1);
    memcpy(bounded, text, n);
    bounded[n] = '\0';
    return WriteAdapterText(subkey, "WMMMacAddr", bounded);
}

}  // namespace AdapterFunc
