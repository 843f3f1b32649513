// The engine over a table driver for the settings tests: QueryOID answers
// from a table, SetOID accepts (or fails for chosen identifiers), and both
// record every identifier with its bytes. The engine reaches the driver
// through its own virtual slots, so the real bodies run against the table.
// Also the registry scaffolding: a registry access object, the test's own
// adapter subkey, and the debug log switched on.
#pragma once

#include <windows.h>
#include <stdint.h>
#include <string.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AdvanceSettings.h"
#include "MS80211.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "Settings.h"
#include "SysInfo.h"
#include "TestSupport.h"

struct SentOid {
    ULONG oid;
    std::vector<uint8_t> bytes;
    bool operator==(const SentOid& o) const { return oid == o.oid && bytes == o.bytes; }
};

template <typename T>
std::vector<uint8_t> BytesOf(const T& value)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
    return std::vector<uint8_t>(p, p + sizeof value);
}
inline std::vector<uint8_t> Word(uint32_t value)
{
    return BytesOf(value);
}

inline std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string s;
    char b[4];
    for (uint8_t v : bytes) {
        snprintf(b, sizeof b, "%02X ", v);
        s += b;
    }
    return s;
}

inline std::string Describe(const std::vector<SentOid>& sent)
{
    std::string s;
    char b[24];
    for (const SentOid& o : sent) {
        snprintf(b, sizeof b, "0x%08lX: ", static_cast<unsigned long>(o.oid));
        s += b + Hex(o.bytes) + "\n";
    }
    return s;
}

class SettingsTestEngine : public MS80211 {
public:
    explicit SettingsTestEngine(const char* subkey = "0042", int chipFamily = VNK30) : MS80211(nullptr)
    {
        strncpy(m_Adapter.DriverInstance, subkey, sizeof m_Adapter.DriverInstance);
        strcpy(m_Adapter.DevicePath, "\\\\.\\NUL");
        m_Adapter.ChipFamily = chipFamily;
    }

    void SetChipFamily(int family) { m_Adapter.ChipFamily = family; }

    template <typename T>
    void Answer(ULONG oid, const T& value)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        answers[oid].assign(p, p + sizeof value);
    }
    void Forget(ULONG oid) { answers.erase(oid); }
    // The supported network types: a count and the types.
    void AnswerNetworkTypes(std::vector<uint32_t> types, uint32_t count = UINT32_MAX)
    {
        std::vector<uint8_t> bytes(4 + 4 * types.size());
        const uint32_t n = count == UINT32_MAX ? static_cast<uint32_t>(types.size()) : count;
        memcpy(bytes.data(), &n, 4);
        if (!types.empty())
            memcpy(bytes.data() + 4, types.data(), 4 * types.size());
        answers[SettingsOid::kNetworkTypesSupported] = bytes;
    }

    int QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override
    {
        queries.push_back(oid);
        auto it = answers.find(oid);
        if (it == answers.end()) {
            if (bytesReturned)
                *bytesReturned = 0;
            return 0;
        }
        const size_t n = it->second.size() < length ? it->second.size() : length;
        memcpy(buffer, it->second.data(), n);
        if (bytesReturned)
            *bytesReturned = static_cast<ULONG>(n);
        return 1;
    }
    int SetOID(ULONG oid, const void* data, ULONG length) override
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        sets.push_back({oid, p ? std::vector<uint8_t>(p, p + length) : std::vector<uint8_t>()});
        return failingSets.count(oid) ? 0 : 1;
    }

    std::vector<SentOid> SetsOf(ULONG oid) const
    {
        std::vector<SentOid> out;
        for (const SentOid& s : sets)
            if (s.oid == oid)
                out.push_back(s);
        return out;
    }

    std::map<ULONG, std::vector<uint8_t>> answers;
    std::set<ULONG> failingSets;
    std::vector<SentOid> sets;
    std::vector<ULONG> queries;
};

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
