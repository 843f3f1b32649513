// What the settings tests share besides the fake driver: the driver's list
// of network types, and the registry scaffolding (a registry access object,
// the test's own adapter subkey, and the debug log switched on).
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdvanceSettings.h"
#include "FakeDriverEngine.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "Settings.h"
#include "SysInfo.h"
#include "TestSupport.h"

using Sent = FakeDriverEngine::Sent;

// The driver's list of supported network types: a count (the number of types
// unless given) and the types.
inline std::vector<uint8_t> NetworkTypeList(const std::vector<uint32_t>& types, uint32_t count = UINT32_MAX)
{
    std::vector<uint8_t> bytes(4 + 4 * types.size());
    const uint32_t n = count == UINT32_MAX ? static_cast<uint32_t>(types.size()) : count;
    memcpy(bytes.data(), &n, 4);
    if (!types.empty())
        memcpy(bytes.data() + 4, types.data(), 4 * types.size());
    return bytes;
}
inline void AnswerNetworkTypes(FakeDriverEngine& engine, const std::vector<uint32_t>& types,
                               uint32_t count = UINT32_MAX)
{
    engine.Answer(SettingsOid::kNetworkTypesSupported, NetworkTypeList(types, count));
}

// A registry access object, the debug log on, and an empty adapter key of
// the test's own under the network class key; the Windows version code is
// the test's to choose and goes back afterwards.
class RegistryScaffold {
public:
    explicit RegistryScaffold(const char* subkey) : m_subkey(subkey)
    {
        m_savedOs = g_nOsCode;
        g_nOsCode = VD_OS_WINXP;
        m_path = AdapterKey::FromSubkey(subkey).Path();
        testsupport::WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        m_savedSettings = g_pSettings;
        g_pSettings = new Settings();
        m_savedProxy = g_pRegProxy;
        g_pRegProxy = new CRegProxy(0, 0, 0, 1, 0);
        ClearAdapterKey();
    }
    ~RegistryScaffold()
    {
        ClearAdapterKey();
        delete g_pRegProxy;
        g_pRegProxy = m_savedProxy;
        delete g_pSettings;
        g_pSettings = m_savedSettings;
        g_nOsCode = m_savedOs;
    }

    // The adapter key as Windows 2000 and later keep it.
    const std::string& KeyPath() const { return m_path; }
    void ClearAdapterKey()
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_path.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_path.c_str());
    }

    // Values written straight through Windows.
    void PutText(const char* name, const std::string& text, const char* sub = nullptr)
    {
        Put(name, REG_SZ, text.data(), static_cast<DWORD>(text.size()), sub);
    }
    void PutWord(const char* name, uint32_t value, const char* sub = nullptr)
    {
        Put(name, REG_DWORD, &value, sizeof value, sub);
    }
    void Put(const char* name, DWORD type, const void* data, DWORD length, const char* sub = nullptr)
    {
        HKEY key;
        const std::string path = sub ? KeyPath() + "\\" + sub : KeyPath();
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), length);
            RegCloseKey(key);
        }
    }

    struct Value {
        bool present = false;
        DWORD type = REG_NONE;
        std::vector<uint8_t> bytes;
        // The text without the NUL that Windows keeps after a text written
        // without one (RegSetValueExA counts it in when it follows the text).
        std::string Text() const
        {
            std::string t(bytes.begin(), bytes.end());
            while (!t.empty() && t.back() == '\0')
                t.pop_back();
            return t;
        }
        uint32_t Word() const
        {
            uint32_t w = 0;
            memcpy(&w, bytes.data(), bytes.size() < 4 ? bytes.size() : 4);
            return w;
        }
    };
    Value Get(const char* name, const char* sub = nullptr) const
    {
        return GetAt(HKEY_LOCAL_MACHINE, sub ? KeyPath() + "\\" + sub : KeyPath(), name);
    }
    // A value as stored: string values read in their wide form, so that the
    // characters are exactly those stored (a text written without its NUL
    // comes back without it), one byte per character.
    static Value GetAt(HKEY root, const std::string& path, const char* name)
    {
        Value v;
        HKEY key;
        if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return v;
        const std::wstring wideName(name, name + strlen(name));
        std::vector<BYTE> raw(8192);
        DWORD size = static_cast<DWORD>(raw.size());
        if (RegQueryValueExW(key, wideName.c_str(), nullptr, &v.type, raw.data(), &size) == ERROR_SUCCESS) {
            v.present = true;
            if (v.type == REG_SZ || v.type == REG_MULTI_SZ || v.type == REG_EXPAND_SZ) {
                for (DWORD i = 0; i + 1 < size; i += 2)
                    v.bytes.push_back(raw[i]);
            } else {
                v.bytes.assign(raw.begin(), raw.begin() + size);
            }
        }
        RegCloseKey(key);
        return v;
    }
    bool KeyExists(const char* sub = nullptr) const
    {
        HKEY key;
        const std::string path = sub ? KeyPath() + "\\" + sub : KeyPath();
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    const char* Subkey() const { return m_subkey.c_str(); }

private:
    std::string m_subkey;
    std::string m_path;
    int m_savedOs;
    Settings* m_savedSettings;
    CRegProxy* m_savedProxy;
};
