#include "RegAccess.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdapterRegKey.h"
#include "DebugLog.h"
#include "RegProxy.h"
#include "SysInfo.h"

namespace {

// Shown in the write log line instead of a protected value.
const char kMaskedValue[] = "********";

REGSAM ViewFlag()
{
    return g_nOsCode >= 8 && IsWow64() == 1 ? KEY_WOW64_64KEY : 0;
}

void LogWrite(const char* valueName, const void* data, DWORD type, DWORD length)
{
    const char* name = valueName ? valueName : "";
    if (type == REG_SZ) {
        if (IsProtectedValueName(valueName)) {
            DebugLog("[VQ][Nivex] Write Registry %s=%s", name, kMaskedValue);
            return;
        }
        // Values are written without their NUL: the text is bounded by its length.
        const char* text = static_cast<const char*>(data);
        const int n = text ? static_cast<int>(strnlen(text, length)) : 0;
        DebugLog("[VQ][Nivex] Write Registry %s=%.*s", name, n, text ? text : "");
    } else if (type == REG_DWORD) {
        if (IsProtectedValueName(valueName)) {
            DebugLog("[VQ][Nivex] Write Registry %s=%s", name, kMaskedValue);
            return;
        }
        DWORD value = 0;
        if (data && length >= sizeof value)
            memcpy(&value, data, sizeof value);
        DebugLog("[VQ][Nivex] Write Registry %s=%lX", name, static_cast<unsigned long>(value));
    }
}

}  // namespace

namespace AdapterFunc {

int ReadRegValue(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data, DWORD* length)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return -1;
    HKEY key = nullptr;
    if (proxy->OpenKey(root, keyPath, 0, KEY_READ | ViewFlag(), &key, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->QueryValue(key, valueName, nullptr, type, static_cast<BYTE*>(data), length, 1);
    if (key)
        RegCloseKey(key);
    return error == ERROR_SUCCESS ? 1 : -5;
}

int WriteRegValue(HKEY root, const char* keyPath, const char* valueName, const void* data, DWORD type,
                  DWORD length)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return -1;
    if (!data && length)
        return -6;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (proxy->CreateKey(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                         &disposition, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->SetValue(key, valueName, 0, type, static_cast<const BYTE*>(data), length, keyPath,
                                       kRegKindSetting, root, 1);
    if (key)
        RegCloseKey(key);
    if (error != ERROR_SUCCESS)
        return -6;
    LogWrite(valueName, data, type, length);
    return 1;
}

int DeleteRegValue(HKEY root, const char* keyPath, const char* valueName)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return -1;
    HKEY key = nullptr;
    if (proxy->OpenKey(root, keyPath, 0, KEY_ALL_ACCESS | ViewFlag(), &key, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->DeleteValue(key, valueName, keyPath, kRegKindSetting);
    if (key)
        RegCloseKey(key);
    return error == ERROR_SUCCESS ? 1 : -5;
}

LONG OpenRegKey(HKEY root, const char* keyPath, REGSAM access)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return ERROR_INVALID_HANDLE;
    HKEY key = nullptr;
    const LONG error = proxy->OpenKey(root, keyPath, 0, access, &key, kRegKindSetting);
    if (key)
        RegCloseKey(key);
    return error;
}

int WriteAdapterRegValue(const char* valueName, DWORD type, const void* data, DWORD length,
                         const char* adapterSubkey)
{
    // Without a subkey the write would land in the class key itself.
    const std::string keyPath = AdapterKey::FromSubkey(adapterSubkey).Path();
    if (keyPath.empty())
        return 0;
    return WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), valueName, data, type, length) == 1 ? 1 : 0;
}

}  // namespace AdapterFunc

int VdCopyRegValues(HKEY source, HKEY destination, const char* destinationPath)
{
    DebugLog("[VQ][Nivex] --> VdCopyRegValues()\n");
    CRegProxy* proxy = g_pRegProxy;
    int result = proxy ? 1 : 0;

    // Buffers as large as the largest name and value of the key, so that no
    // value is cut or skipped.
    DWORD maxName = 0, maxData = 0;
    if (result && RegQueryInfoKeyA(source, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                                   &maxData, nullptr, nullptr) != ERROR_SUCCESS)
        result = 0;
    std::vector<char> name(maxName < 260 ? 261 : maxName + 1);
    std::vector<BYTE> data(maxData < 2056 ? 2056 : maxData);

    for (DWORD index = 0; result; ++index) {
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataLength = static_cast<DWORD>(data.size());
        DWORD type = REG_NONE;
        const LONG error =
            RegEnumValueA(source, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength);
        if (error == ERROR_NO_MORE_ITEMS)
            break;
        if (error != ERROR_SUCCESS ||
            proxy->SetValue(destination, name.data(), 0, type, data.data(), dataLength, destinationPath,
                            kRegKindSetting, HKEY_LOCAL_MACHINE, 0) != ERROR_SUCCESS)
            result = 0;
    }
    SecureZeroMemory(data.data(), data.size());
    DebugLog("[VQ][Nivex] <-- VdCopyRegValues()\n");
    return result;
}
