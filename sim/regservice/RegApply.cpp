/*
 * Carries out one parsed request on the registry and hands back the Windows error code of the
 * first step that failed, or 0. ApplyRequest picks the steps by operation; changes go to
 * HKEY_LOCAL_MACHINE, except a set-value request for the current-user root, which runs under the
 * caller's identity. Contents are not checked here, so the request must have been checked before.
 */
#include "RegApply.h"

#include <shlwapi.h>

#include "RegServiceRequest.h"

namespace RegService {

namespace {

LONG SetValue(HKEY root, const Request& r)
{
    HKEY key = nullptr;
    LONG error = RegOpenKeyExA(root, r.KeyPath.c_str(), 0, KEY_SET_VALUE, &key);
    if (error != ERROR_SUCCESS)
        return error;
    // Empty data is written as a null pointer with size 0, which stores a value of zero length.
    error = RegSetValueExA(key, r.ValueName.c_str(), 0, r.Type, r.Data.empty() ? nullptr : r.Data.data(),
                           static_cast<DWORD>(r.Data.size()));
    RegCloseKey(key);
    return error;
}

LONG SetCurrentUserValue(const Request& r, bool (*impersonate)(void*), void (*revert)(void*), void* context)
{
    if (!impersonate || !impersonate(context))
        return ERROR_ACCESS_DENIED;
    HKEY user = nullptr;
    // RegOpenCurrentUser follows the thread's impersonation token, whereas HKEY_CURRENT_USER is
    // cached per process and could name the service account's hive. It must therefore come after
    // impersonate.
    LONG error = RegOpenCurrentUser(KEY_SET_VALUE, &user);
    if (error == ERROR_SUCCESS) {
        error = SetValue(user, r);
        RegCloseKey(user);
    }
    // Reached on failure of the open or the write too, so the thread does not keep the caller's
    // identity.
    revert(context);
    return error;
}

}  // namespace

LONG ApplyRequest(const Request& r, bool (*impersonate)(void*), void (*revert)(void*), void* context)
{
    switch (r.Op) {
    case RegServiceRequest::kOpSetValue:
        if (r.Root == RegServiceRequest::kRootCurrentUser)
            return SetCurrentUserValue(r, impersonate, revert, context);
        return SetValue(HKEY_LOCAL_MACHINE, r);
    case RegServiceRequest::kOpCreateKey: {
        HKEY key = nullptr;
        // An existing key is opened and also counts as success, and missing parent keys are
        // created on the way.
        const LONG error = RegCreateKeyExA(HKEY_LOCAL_MACHINE, r.KeyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ, nullptr, &key, nullptr);
        if (key)
            RegCloseKey(key);
        return error;
    }
    case RegServiceRequest::kOpDeleteValue: {
        HKEY key = nullptr;
        LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, r.KeyPath.c_str(), 0, KEY_SET_VALUE, &key);
        if (error != ERROR_SUCCESS)
            return error;
        error = RegDeleteValueA(key, r.ValueName.c_str());
        RegCloseKey(key);
        return error;
    }
    case RegServiceRequest::kOpDeleteTree: {
        HKEY parent = nullptr;
        LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, r.KeyPath.c_str(), 0, KEY_ALL_ACCESS, &parent);
        if (error != ERROR_SUCCESS)
            return error;
        // Removes the named subkey with everything below it; the parent key itself stays.
        error = static_cast<LONG>(SHDeleteKeyA(parent, r.SubkeyName.c_str()));
        RegCloseKey(parent);
        return error;
    }
    case RegServiceRequest::kOpCopyKey: {
        HKEY source = nullptr, destination = nullptr;
        LONG error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, r.KeyPath.c_str(), 0, KEY_READ, &source);
        if (error == ERROR_SUCCESS)
            error = RegOpenKeyExA(HKEY_LOCAL_MACHINE, r.Destination.c_str(), 0, KEY_ALL_ACCESS, &destination);
        // Copies the values and subkeys of the source subkey straight into the destination, which
        // must already exist; no key named SubkeyName is added there.
        if (error == ERROR_SUCCESS)
            error = static_cast<LONG>(SHCopyKeyA(source, r.SubkeyName.c_str(), destination, 0));
        if (source)
            RegCloseKey(source);
        if (destination)
            RegCloseKey(destination);
        return error;
    }
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

}  // namespace RegService
