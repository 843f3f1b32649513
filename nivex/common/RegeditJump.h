// RegeditJump: points the Windows registry editor's last-visited key at the
// selected adapter's key, so that the editor, opened next, shows it.
#pragma once

#include <stddef.h>

class CRegProxy;

class RegeditJump {
public:
    explicit RegeditJump(CRegProxy* proxy) : m_proxy(proxy) {}

    // When the editor's "LastKey" names a node below its root, rewrites it
    // to the root node's name, "\HKEY_LOCAL_MACHINE\" and the key path.
    // Nothing is reported.
    void Jump(const char* adapterKeyPath);

    // The name of the editor's root node (the text of "LastKey" before its
    // first backslash) and 1; 0 when "LastKey" is absent or holds no backslash.
    static int GetLastKeyRoot(char* root, size_t size);

    // The root node's name of a "LastKey" text, or 0 (pure).
    static int LastKeyRootOf(const char* lastKey, char* root, size_t size);
    // root "\HKEY_LOCAL_MACHINE\" keyPath; 0 when it does not fit (pure).
    static int ComposeLastKey(const char* root, const char* keyPath, char* out, size_t size);

private:
    CRegProxy* m_proxy;
};
