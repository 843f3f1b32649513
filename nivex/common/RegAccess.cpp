/*
 * Reads, writes, copies and deletes registry values through the shared g_pRegProxy, and fails when
 * that pointer is null. The AdapterFunc functions open a key, do one operation and close it again,
 * adding the registry view from NativeRegistryView. The text helpers and the adapter settings are
 * built on them and work under HKEY_LOCAL_MACHINE; the adapter ones first turn a subkey into a
 * full path with AdapterKey. ScopedRegKey instead keeps one key open across several operations.
 */
#include "RegAccess.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdapterRegKey.h"
#include "DebugLog.h"
#include "NivexTypes.h"
#include "RegProxy.h"
#include "SysInfo.h"

namespace {

// Shown in the write log line instead of a protected value.
const char kMaskedValue[] = "********";

// Values whose names are protected are logged as a mask. Types other than REG_SZ and REG_DWORD
// produce no line at all.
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
        // Data shorter than four bytes is not read and is logged as 0; memcpy also avoids assuming
        // that data is aligned.
        if (data && length >= sizeof value)
            memcpy(&value, data, sizeof value);
        DebugLog("[VQ][Nivex] Write Registry %s=%lX", name, static_cast<unsigned long>(value));
    }
}

}  // namespace

REGSAM RegistryViewFor(int osCode, int wow64)
{
    // A 32-bit process on 64-bit Windows would otherwise be redirected to the 32-bit part of the
    // registry. A result of 0 adds nothing to the access mask and keeps the default view.
    return osCode >= VD_OS_NT52_X64 && wow64 == 1 ? KEY_WOW64_64KEY : 0;
}

REGSAM NativeRegistryView()
{
    return RegistryViewFor(g_nOsCode, IsWow64());
}

namespace AdapterFunc {

int ReadRegValue(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data, DWORD* length)
{
    return ReadRegValueInView(root, keyPath, valueName, type, data, length, NativeRegistryView());
}

// Returns 1 on success, -1 without a proxy, -4 when the key does not open and -5 when the query
// fails. On entry *length must hold the size of data in bytes.
int ReadRegValueInView(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data,
                       DWORD* length, REGSAM view)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return -1;
    HKEY key = nullptr;
    if (proxy->OpenKey(root, keyPath, 0, KEY_READ | view, &key, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->QueryValue(key, valueName, nullptr, type, static_cast<BYTE*>(data), length, 1);
    // The key is closed before the result is judged, so a failed query does not leak the handle.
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
    // Null data is allowed only with length 0, which writes an empty value.
    if (!data && length)
        return -6;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // The key is created when it is missing, so a write to a new path succeeds where a read would
    // return -4.
    if (proxy->CreateKey(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS | NativeRegistryView(),
                         nullptr, &key, &disposition, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->SetValue(key, valueName, 0, type, static_cast<const BYTE*>(data), length, keyPath,
                                       kRegKindSetting, root, 1);
    if (key)
        RegCloseKey(key);
    if (error != ERROR_SUCCESS)
        return -6;
    // Logging comes last, so the log shows only writes that succeeded.
    LogWrite(valueName, data, type, length);
    return 1;
}

int DeleteRegValue(HKEY root, const char* keyPath, const char* valueName)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return -1;
    HKEY key = nullptr;
    // The key is opened, not created: deleting under a missing key returns -4 and leaves no empty
    // key behind.
    if (proxy->OpenKey(root, keyPath, 0, KEY_ALL_ACCESS | NativeRegistryView(), &key, kRegKindSetting) != ERROR_SUCCESS)
        return -4;
    const LONG error = proxy->DeleteValue(key, valueName, keyPath, kRegKindSetting);
    if (key)
        RegCloseKey(key);
    return error == ERROR_SUCCESS ? 1 : -5;
}

// Tests whether a key can be opened with the given access. The handle is closed at once, and the
// caller gets only the Windows error code.
LONG OpenRegKey(HKEY root, const char* keyPath, REGSAM access)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return ERROR_INVALID_HANDLE;
    HKEY key = nullptr;
    const LONG error = proxy->OpenKey(root, keyPath, 0, access | NativeRegistryView(), &key, kRegKindSetting);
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
    // The detailed codes of WriteRegValue are folded into 1 or 0 here, so callers cannot tell why
    // a write failed.
    return WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), valueName, data, type, length) == 1 ? 1 : 0;
}

}  // namespace AdapterFunc

// Copies the values of one open key into another, without its subkeys. Both handles stay open and
// belong to the caller. The first error ends the copy with 0, and values already copied remain in
// the destination.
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
    // The reported name length leaves out the NUL, hence the extra one: 300 gives 301 characters,
    // while anything below 260 gives 261.
    std::vector<char> name(maxName < 260 ? 261 : maxName + 1);
    std::vector<BYTE> data(maxData < 2056 ? 2056 : maxData);

    for (DWORD index = 0; result; ++index) {
        // RegEnumValueA replaces both lengths with the actual sizes, so they are set back to the
        // full capacity before every call. Otherwise a short value would make the next longer one
        // fail.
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
    // The buffer may still hold protected values, so it is wiped before the vector releases it.
    SecureZeroMemory(data.data(), data.size());
    DebugLog("[VQ][Nivex] <-- VdCopyRegValues()\n");
    return result;
}

bool ReadRegText(const std::string& keyPath, const char* valueName, std::string* text)
{
    if (keyPath.empty())
        return false;
    char buffer[kSettingBufferSize];
    memset(buffer, 0, sizeof buffer);
    DWORD type = REG_NONE;
    DWORD length = sizeof buffer;
    // Only text types are accepted; a REG_DWORD counts as a failure, and *text then keeps its old
    // content.
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), valueName, &type, buffer, &length) != 1 ||
        (type != REG_SZ && type != REG_EXPAND_SZ)) {
        SecureZeroMemory(buffer, sizeof buffer);
        return false;
    }
    // The stored value may lack a NUL, so the search for its end is bounded by the buffer.
    text->assign(buffer, strnlen(buffer, sizeof buffer));
    SecureZeroMemory(buffer, sizeof buffer);
    return true;
}

bool WriteRegText(const std::string& keyPath, const char* valueName, const char* text)
{
    if (keyPath.empty() || !text)
        return false;
    // The length leaves out the NUL: "abc" is stored as three bytes, which is why readers here
    // bound or terminate the text themselves.
    return AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), valueName, text, REG_SZ,
                                      static_cast<DWORD>(strlen(text))) == 1;
}

bool ScopedRegKey::Open(const std::string& keyPath, REGSAM access, int kind)
{
    // Releasing the previous key first lets one object be opened repeatedly without leaking a
    // handle.
    Close();
    CRegProxy* proxy = g_pRegProxy;
    return proxy && !keyPath.empty() && proxy->OpenKey(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, access | NativeRegistryView(), &m_key,
                                                           kind) == ERROR_SUCCESS;
}

bool ScopedRegKey::Create(const std::string& keyPath)
{
    Close();
    CRegProxy* proxy = g_pRegProxy;
    DWORD disposition = 0;
    return proxy && !keyPath.empty() && proxy->CreateKey(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS | NativeRegistryView(), nullptr, &m_key, &disposition, kRegKindSetting) == ERROR_SUCCESS;
}

// Open or Create must have succeeded before, since the subkey is deleted below m_key. keyPath is
// only passed on to the proxy and opens nothing here.
LONG ScopedRegKey::DeleteTree(const char* subkeyName, const std::string& keyPath, int kind)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy)
        return ERROR_INVALID_HANDLE;
    return proxy->DeleteTree(m_key, subkeyName, keyPath.c_str(), kind);
}

void ScopedRegKey::Close()
{
    if (m_key)
        RegCloseKey(m_key);
    // Resetting the handle makes a repeated Close harmless and keeps the same key from being
    // closed twice.
    m_key = nullptr;
}

// Whatever the result, buffer ends up terminated, and it is empty after a failure.
// ReadAdapterNumber relies on this and uses the buffer before it looks at the result.
int ReadAdapterSetting(const char* subkey, const char* valueName, char (&buffer)[kSettingBufferSize])
{
    memset(buffer, 0, sizeof buffer);
    const std::string path = AdapterKey::FromSubkey(subkey).Path();
    if (path.empty())
        return NIVR_ERROR_REG_OPEN;
    DWORD type = REG_NONE;
    DWORD length = sizeof buffer;
    const int result = AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, path.c_str(), valueName, &type, buffer, &length);
    // A failed read may have left part of a value behind, so the buffer is cleared again.
    if (result != 1)
        memset(buffer, 0, sizeof buffer);
    // Texts come back terminated; other values are read as texts too, so
    // they end inside the buffer as well.
    buffer[sizeof buffer - 1] = '\0';
    return result;
}

int ReadAdapterNumber(const char* subkey, const char* valueName, int* out)
{
    char buffer[kSettingBufferSize];
    const int result = ReadAdapterSetting(subkey, valueName, buffer);
    *out = atoi(buffer);
    // A failed read sets *out to 0 through the empty buffer. The return value is what separates
    // that from a stored "0".
    return result == 1 ? 1 : 0;
}

int ReadAdapterWord(const char* subkey, const char* valueName, uint32_t* out)
{
    char buffer[kSettingBufferSize];
    if (ReadAdapterSetting(subkey, valueName, buffer) != 1)
        return 0;
    // The first four bytes are taken as they are, without a look at the stored type. A REG_DWORD
    // of 6 gives 6 here, whereas ReadAdapterNumber would parse its bytes as text and give 0. After
    // a failure *out is unchanged.
    memcpy(out, buffer, sizeof *out);
    return 1;
}

int WriteAdapterText(const char* subkey, const char* valueName, const char* text)
{
    // text must not be null, because its length is measured before anything is checked.
    return AdapterFunc::WriteAdapterRegValue(valueName, REG_SZ, text, static_cast<DWORD>(strlen(text)), subkey);
}

int WriteAdapterNumber(const char* subkey, const char* valueName, int value, const char* format)
{
    char text[16];
    // format must take exactly one int. With "%04d" the value 6 is stored as the text "0006"; a
    // result longer than 15 characters is cut.
    snprintf(text, sizeof text, format, value);
    return WriteAdapterText(subkey, valueName, text);
}

// Stores a binary REG_DWORD, the counterpart of ReadAdapterWord; numbers meant for
// ReadAdapterNumber go through WriteAdapterNumber as text.
int WriteAdapterWord(const char* subkey, const char* valueName, uint32_t value)
{
    const DWORD word = value;
    return AdapterFunc::WriteAdapterRegValue(valueName, REG_DWORD, &word, sizeof word, subkey);
}
