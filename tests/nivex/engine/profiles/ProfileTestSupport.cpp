/*
 * Builds the records and the registry state that the profile store tests run on.
 * ScopedProfileRegistry puts a registry proxy and a fixed system code into globals for its
 * lifetime, so a test creates it before it uses an engine and keeps it until the engine is done.
 * Tests then fill keys through Seed or the raw writers and compare what the engine reads with what
 * the raw readers find. The raw functions call the Windows registry directly, so a mistake in the
 * proxy cannot hide itself.
 */
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>
#include <string.h>

#include "NivexTypes.h"
#include "ProfileDefaults.h"
#include "ProfileRegValues.h"
#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "SysInfo.h"

namespace profiletest {

VdProfile FullProfile(const char* name)
{
    VdProfile p;
    // Starting from the defaults gives a defined value to what is not set below, such as
    // WEPKey[1], so two records can be compared with memcmp.
    SetProfileDefaults(&p);
    SetText(p.ProfileName, name);
    p.ProfileID = 7;
    // The SSID uses its full 32 bytes and has no terminator; the length alone marks its end.
    p.SSID.SsidLength = 32;
    memcpy(p.SSID.Ssid, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32);
    p.Channel = 2437000;
    p.NetworkType = VD_NETWORK_ADHOC;
    p.PreambleType = 2;
    p.ACPowerCam = 1;
    p.ProfilePSMode = 1;
    p.TXPower = 3;
    p.UseRts = 1;
    p.RtsThresh = 500;
    p.UseFrag = 1;
    p.FragThresh = 800;
    p.UseDiagnostic = 1;
    p.AuthMode = VD_AUTH_WPA_PSK;
    p.CipherMode = VD_CIPHER_AES;
    memcpy(p.WPAPSK, "correct horse battery staple", 28);
    p.WPAPSKLen = 28;
    p.WAPIPSK_KEYTYPE = 1;
    p.WEPKeyUse = 3;
    SetText(p.WEPKey[0].Key, "0102030405");
    p.WEPKey[0].KeyType = 0;
    // Five characters with key type 1, where the first and last keys are digit strings of type 0.
    SetText(p.WEPKey[2].Key, "Secrt");
    p.WEPKey[2].KeyType = 1;
    SetText(p.WEPKey[3].Key, "0123456789abcdef0123456789");
    p.Use8021X = 1;
    p.AuthenProtocol = VD_EAP_FAST;
    p.TunnelProtocol = 26;
    p.ProvisioningTunnel = 2;
    p.IDMode = VD_ID_USER;
    SetText(p.ID, "alice@example");
    SetText(p.Password, "p@ss;word\\x");
    SetText(p.DomainName, "CORP");
    p.SessionResumption = 1;
    p.PasswordMode = VD_PASSWORD_LOGON;
    p.UseClientCert = 1;
    p.ClientCertLen = 20;
    // The bytes wrap past 0xFF: i = 15 gives 0xFF and i = 16 gives 0x00, so the data hold a zero
    // byte that must not end them.
    for (int i = 0; i < 20; ++i)
        p.ClientCertData[i] = static_cast<uint8_t>(0xF0 + i);
    p.UseServerCert = 1;
    p.ServerCertLen = 3;
    // Copied with memcpy because the first byte is zero, which SetText would take for the end of
    // the text.
    memcpy(p.ServerCertData, "\x00\x10\xff", 3);
    p.UsePAC = 1;
    p.ProvisionMode = 1;
    SetText(p.PACFilePath, "C:\\pac\\alice.pac");
    SetText(p.ServerName, "radius.example");
    p.NameRule = 1;
    p.IntermediateCert = 1;
    SetText(p.UserCertPath, "C:\\wapi\\user.cer");
    SetText(p.ASCertPath, "C:\\wapi\\as.cer");
    return p;
}

void ScopedProfileRegistry::Seed(const VdProfile& profile) const
{
    // A record without a name is written to the adapter key, where the current settings live.
    const std::string key = profile.ProfileName[0] ? ProfileKey(profile.ProfileName) : m_adapterKey;
    for (const ProfileRegValue& value : ProfileRegValues(profile, g_nOsCode, "MACHINE"))
        WriteRegText(key, value.name, value.text.Text());
}

ScopedProfileRegistry::ScopedProfileRegistry(const char* driverInstance, int encryptedPassword)
    : m_savedOs(g_nOsCode)
{
    g_nOsCode = VD_OS_WINXP;
    m_adapterKey = std::string("SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\") +
                   driverInstance;
    // Removes what an interrupted earlier run may have left, as its destructor would not have run.
    RawDeleteTree(m_adapterKey);
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_adapterKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (key)
        RegCloseKey(key);
    m_proxy.reset(new CRegProxy(0, 0, encryptedPassword, 1, 0));
    // The global only borrows the proxy; m_proxy owns it.
    g_pRegProxy = m_proxy.get();
}

ScopedProfileRegistry::~ScopedProfileRegistry()
{
    // Cleared first, because m_proxy is destroyed after this body and the global would otherwise
    // point at a deleted object.
    g_pRegProxy = nullptr;
    RawDeleteTree(m_adapterKey);
    g_nOsCode = m_savedOs;
}

void RawWrite(const std::string& keyPath, const char* name, DWORD type, const void* data, DWORD length)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (!key)
        return;
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), length);
    RegCloseKey(key);
}

void RawWriteText(const std::string& keyPath, const char* name, const std::string& text)
{
    // The length leaves out the terminator, so the stored text may be unterminated as far as this
    // call goes.
    RawWrite(keyPath, name, REG_SZ, text.data(), static_cast<DWORD>(text.size()));
}

bool RawRead(const std::string& keyPath, const char* name, std::string* bytes, DWORD* type)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD size = 0;
    DWORD localType = REG_NONE;
    // The first query gives the size and type, the second fills a buffer of that size. When the
    // value is absent, bytes is left as it was.
    LONG error = RegQueryValueExA(key, name, nullptr, &localType, nullptr, &size);
    if (error == ERROR_SUCCESS) {
        bytes->assign(size, '\0');
        error = RegQueryValueExA(key, name, nullptr, &localType, reinterpret_cast<BYTE*>(&(*bytes)[0]), &size);
        bytes->resize(size);
        // A text may come back with the terminator the store adds to it.
        if (localType == REG_SZ && !bytes->empty() && bytes->back() == '\0')
            bytes->pop_back();
    }
    RegCloseKey(key);
    if (type)
        *type = localType;
    return error == ERROR_SUCCESS;
}

bool KeyExists(const std::string& keyPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

DWORD ValueCount(const std::string& keyPath)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD values = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                     nullptr);
    RegCloseKey(key);
    return values;
}

void RawDeleteTree(const std::string& keyPath)
{
    // The results are ignored, so a key that does not exist is no error here.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, keyPath.c_str());
}

VdProfile ReadBack(MS80211& engine, const char* name)
{
    VdProfile p;
    memset(&p, 0x5A, sizeof p);
    // A failed read is recorded without stopping the test, and the record is still returned.
    EXPECT_EQ(1, engine.SetProfileFromReg(&p, name));
    return p;
}

std::string RawOrAbsent(const std::string& keyPath, const char* name)
{
    std::string bytes;
    // The marker keeps a missing value apart from one stored as an empty text.
    return RawRead(keyPath, name, &bytes) ? bytes : std::string("(absent)");
}

}  // namespace profiletest

