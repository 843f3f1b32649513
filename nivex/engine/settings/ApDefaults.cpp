// The access-point defaults of an adapter: the "ApDefault" key under the
// adapter key, written once, that the access-point utility starts from.
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "SysInfo.h"

namespace {

class ApDefaultWriter {
public:
    ApDefaultWriter(HKEY key, const char* keyPath) : m_key(key), m_keyPath(keyPath) {}

    bool Text(const char* name, const char* text)
    {
        return Write(name, REG_SZ, text, static_cast<DWORD>(strlen(text)));
    }
    // A multi-string value of one zero byte: an empty list.
    bool EmptyList(const char* name)
    {
        static const char empty[1] = {'\0'};
        return Write(name, REG_MULTI_SZ, empty, sizeof empty);
    }

private:
    bool Write(const char* name, DWORD type, const void* data, DWORD length)
    {
        return g_pRegProxy->SetValue(m_key, name, 0, type, static_cast<const BYTE*>(data), length, m_keyPath,
                                     kRegKindSetting, HKEY_LOCAL_MACHINE, 1) == ERROR_SUCCESS;
    }

    HKEY m_key;
    const char* m_keyPath;
};

}  // namespace

void AdapterFunc::InitAPSetting(const char* subkey, MS80211& engine)
{
    if (!g_pRegProxy)
        return;
    const std::string apDefault = AdapterKey::FromSubkey(subkey).Below("ApDefault");
    if (apDefault.empty())
        return;
    const char* path = apDefault.c_str();

    // Written once: an existing key is left as it is.
    if (OpenRegKey(HKEY_LOCAL_MACHINE, path, KEY_QUERY_VALUE) == ERROR_SUCCESS)
        return;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (g_pRegProxy->CreateKey(HKEY_LOCAL_MACHINE, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &key, &disposition, kRegKindSetting) != ERROR_SUCCESS)
        return;

    // An address not answered whole names the network from zeros.
    uint8_t mac[6] = {};
    engine.QueryChecked(SettingsOid::kCurrentAddress, mac, sizeof mac);
    char ssid[16];
    snprintf(ssid, sizeof ssid, "RiveVO-%02X", mac[5]);
    int mode = VD_PHY_BGN;
    engine.GetCompensativeWirelessMode(&mode);
    char modeText[16];
    snprintf(modeText, sizeof modeText, "%d", mode);

    ApDefaultWriter w(key, path);
    w.Text("SSID", ssid);
    w.Text("Radio", "0");
    w.Text("WirelessMode", modeText);
    w.Text("TransRate", "0");
    w.Text("TurboRate", "0");
    w.Text("BGProtection", "0");
    w.Text("ShortSlot", "1");
    w.Text("Channel", "1");
    w.Text("PreambleType", "0");
    w.Text("TXPower", "0");
    w.Text("RtsThresh", "2347");
    w.Text("FragThresh", "0");
    if (g_nOsCode < VD_OS_VISTA) {
        w.Text("AuthenType", "0");
        w.Text("Encryption", "1");
    } else {
        w.Text("AuthMode", "1");
        w.Text("CipherMode", "0");
    }
    w.Text("WPAPSK", "");
    w.Text("WAPIPSK_KEYTYPE", "0");
    w.Text("WEPKey1Type", "0");
    w.Text("WEPKey2Type", "0");
    w.Text("WEPKey3Type", "0");
    w.Text("WEPKey4Type", "0");
    w.Text("WEPKeyUse", "1");
    w.Text("WEPKey1", "");
    w.Text("WEPKey2", "");
    w.Text("WEPKey3", "");
    w.Text("WEPKey4", "");
    w.Text("RekeyInterval", "60");
    w.Text("RekeyMethod", "0");
    w.Text("RadiusIP", "");
    w.Text("RadiusPort", "");
    w.Text("RadiusKey", "");
    w.Text("AccessControlPolicy", "0");
    w.EmptyList("AccessControlList");
    w.Text("WdsEnable", "1");
    w.EmptyList("WdsList");
    w.Text("AutoChannelSelect", "0");
    w.Text("NoForwarding", "0");
    w.Text("HideSSID", "0");
    w.Text("BeaconPeriod", "100");
    if (!w.Text("AllowBW40Capability", "1"))
        DebugLog("[Tolvan]RegSetValueEx REGSTR_ALLOW_BW40_CAPABILITY '%s' failed\n", "1");
    if (!w.Text("CountryRegion", "0"))
        DebugLog("[Ostra]RegSetValueEx REGSTR_COUNTRY_REGION '%s' failed\n", "0");
    if (!w.Text("CountryRegionABand", "0"))
        DebugLog("[Ostra]RegSetValueEx REGSTR_COUNTRY_REGION_A_BAND '%s' failed\n", "0");

    if (key)
        RegCloseKey(key);
}
