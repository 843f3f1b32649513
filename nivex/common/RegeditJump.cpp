/*
 * Rewrites the registry editor's remembered key in two passes: the current value is read directly
 * to learn what the editor calls its root node, then the new text is written through m_proxy. Jump
 * drives the sequence and gives up at the first step that fails. The two text helpers touch no
 * registry, so they can be called with plain strings.
 */
#include "RegeditJump.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "RegProxy.h"

namespace {

const char kRegeditKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
const char kLastKey[] = "LastKey";
constexpr size_t kLastKeySize = 256;

}  // namespace

int RegeditJump::LastKeyRootOf(const char* lastKey, char* root, size_t size)
{
    if (!lastKey || !root || size == 0)
        return 0;
    const char* slash = strchr(lastKey, '\\');
    if (!slash)
        return 0;
    // For "Computer\HKEY_CURRENT_USER" the backslash is at offset 8, so n is 8 and root needs at
    // least 9 bytes.
    const size_t n = static_cast<size_t>(slash - lastKey);
    if (n >= size)
        return 0;
    memcpy(root, lastKey, n);
    root[n] = '\0';
    return 1;
}

int RegeditJump::ComposeLastKey(const char* root, const char* keyPath, char* out, size_t size)
{
    if (!root || !keyPath || !out || size == 0)
        return 0;
    const int n = snprintf(out, size, "%s\\HKEY_LOCAL_MACHINE\\%s", root, keyPath);
    // snprintf answers the length the whole text would need, so a result equal to size already
    // means that the text was cut.
    return n >= 0 && static_cast<size_t>(n) < size ? 1 : 0;
}

int RegeditJump::GetLastKeyRoot(char* root, size_t size)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRegeditKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    char lastKey[kLastKeySize + 1] = "";
    DWORD type = REG_NONE;
    // One byte is kept back for the terminator set below, since a registry string may be stored
    // without one. A longer value fails the query and the jump is dropped.
    DWORD length = kLastKeySize;
    const LONG error = RegQueryValueExA(key, kLastKey, nullptr, &type, reinterpret_cast<BYTE*>(lastKey), &length);
    RegCloseKey(key);
    if (error != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return 0;
    lastKey[length < kLastKeySize ? length : kLastKeySize] = '\0';
    return LastKeyRootOf(lastKey, root, size);
}

void RegeditJump::Jump(const char* adapterKeyPath)
{
    char root[kLastKeySize + 1];
    if (!m_proxy || !adapterKeyPath || !GetLastKeyRoot(root, sizeof root))
        return;
    char text[kLastKeySize * 2 + 64];
    if (!ComposeLastKey(root, adapterKeyPath, text, sizeof text))
        return;

    HKEY key = nullptr;
    if (m_proxy->OpenKey(HKEY_CURRENT_USER, kRegeditKey, 0, KEY_ALL_ACCESS, &key, kRegKindSetting) != ERROR_SUCCESS)
        return;
    m_proxy->SetValue(key, kLastKey, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text)),
                      kRegeditKey, kRegKindSetting, HKEY_CURRENT_USER, 1);
    if (key)
        RegCloseKey(key);
}
