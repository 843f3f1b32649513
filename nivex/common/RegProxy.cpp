/*
 * Carries out each registry operation with the Windows call first. When that fails and the user's
 * rights and the library settings allow it, a create, write, delete or copy is packed into a
 * request and sent to the registry service. Opens and reads send nothing: a denied open reports
 * success with a null key, which makes the following write fail locally and take the service path.
 * The request buffer and the binding are shared, so one lock covers building, binding and sending.
 */
#include "RegProxy.h"

#include <string.h>

#include <vector>

#include "OutsideModule.h"
#include "RegServiceRpc.h"

CRegProxy* g_pRegProxy = nullptr;

namespace {

// Both SetValue and QueryValue consult this list, so a name added here also sends text already
// stored under it through the decoder on the next protected read.
const char* const kProtectedValueNames[] = {
    "LeapPassword", "Password", "TunnelPassword", "WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4",
    "WPAPSK",       "Key",      "ID",             "TunnelID", "LeapUserName", "Pin", "PinCode",
};

bool IsTextType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

bool IsStringType(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// SHDeleteKeyA and SHCopyKeyA, looked up when first needed (never while the
// library is being loaded).
typedef LONG(WINAPI* SHDeleteKeyFn)(HKEY, LPCSTR);
typedef LONG(WINAPI* SHCopyKeyFn)(HKEY, LPCSTR, HKEY, DWORD);

// Null when the module or function is missing; the callers turn that into ERROR_PROC_NOT_FOUND. A
// module loaded here is not released.
template <typename Fn>
Fn ShellRegistryFunction(const char* name)
{
    HMODULE module = GetModuleHandleA("shlwapi.dll");
    if (!module)
        module = LoadSystemModule("shlwapi.dll");
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

bool RegServiceApplies(int isVistaOrLater, int isAdmin, int allowStandardUserSetAdvance,
                       int allowStandardUserSetProfile, int kind)
{
    // From Vista on, kind plays no part: a profile write also follows allowStandardUserSetAdvance,
    // and an administrator qualifies, who before Vista never does.
    if (isVistaOrLater)
        return isAdmin || allowStandardUserSetAdvance == 1;
    if (isAdmin)
        return false;
    return kind == kRegKindProfile ? allowStandardUserSetProfile == 1 : allowStandardUserSetAdvance == 1;
}

bool IsProtectedValueName(const char* valueName)
{
    if (!valueName)
        return false;
    for (const char* name : kProtectedValueNames)
        if (strcmp(valueName, name) == 0)
            return true;
    return false;
}

CRegProxy::CRegProxy(int allowStandardUserSetAdvance, int allowStandardUserSetProfile, int encryptedPassword,
                     int isAdmin, int isVistaOrLater)
    : m_allowStandardUserSetAdvance(allowStandardUserSetAdvance),
      m_allowStandardUserSetProfile(allowStandardUserSetProfile),
      m_encryptedPassword(encryptedPassword),
      m_isAdmin(isAdmin),
      m_isVistaOrLater(isVistaOrLater),
      m_bound(0),
      m_stringBinding(nullptr),
      m_binding(nullptr)
{
    memset(m_request, 0, sizeof m_request);
    InitializeCriticalSection(&m_lock);
}

// The lock goes last because Unbind enters it. After AbandonBinding, m_bound is 0 and Unbind makes
// no RPC call, so an unload under the loader lock must abandon first.
CRegProxy::~CRegProxy()
{
    Unbind();
    DeleteCriticalSection(&m_lock);
}

bool CRegProxy::ServiceApplies(int kind) const
{
    return RegServiceApplies(m_isVistaOrLater, m_isAdmin, m_allowStandardUserSetAdvance,
                             m_allowStandardUserSetProfile, kind);
}

int CRegProxy::Bind()
{
    EnterCriticalSection(&m_lock);
    const int bound = BindLocked();
    LeaveCriticalSection(&m_lock);
    return bound;
}

int CRegProxy::BindLocked()
{
    if (m_bound)
        return 1;
    if (RegServiceRpc::OpenBinding(&m_stringBinding, &m_binding) != RPC_S_OK)
        return 0;
    // Opening a binding does not contact the service, so a stopped one shows up only here. m_bound
    // stays 0 and the next hand-over tries afresh.
    if (RpcMgmtIsServerListening(m_binding) == RPC_S_NOT_LISTENING) {
        RegServiceRpc::CloseBinding(&m_stringBinding, &m_binding);
        return 0;
    }
    m_bound = 1;
    return 1;
}

void CRegProxy::Unbind()
{
    EnterCriticalSection(&m_lock);
    if (m_bound)
        RegServiceRpc::CloseBinding(&m_stringBinding, &m_binding);
    m_bound = 0;
    LeaveCriticalSection(&m_lock);
}

void CRegProxy::AbandonBinding()
{
    EnterCriticalSection(&m_lock);
    m_bound = 0;
    m_stringBinding = nullptr;
    m_binding = nullptr;
    LeaveCriticalSection(&m_lock);
}

// Needs m_lock held and a binding. The listening check is repeated because a binding is reused and
// the service may have stopped since it was opened.
RPC_STATUS CRegProxy::SendLocked()
{
    const RPC_STATUS listening = RpcMgmtIsServerListening(m_binding);
    if (listening == RPC_S_NOT_LISTENING)
        return listening;
    return RegServiceRpc::CallSend(m_binding, m_request, static_cast<uint32_t>(sizeof m_request));
}

// The lock is held from building to wiping because m_request is one buffer for all callers. The
// order of the conditions matters: a request that does not fit ends the chain before anything is
// bound or sent. With fallback 5 (ERROR_ACCESS_DENIED), the caller gets 0 after a completed send
// and 5 otherwise.
template <typename Build>
LONG CRegProxy::HandOver(LONG fallback, Build build)
{
    EnterCriticalSection(&m_lock);
    LONG result = fallback;
    if (build(m_request) && BindLocked() && SendLocked() == RPC_S_OK)
        result = ERROR_SUCCESS;
    // The request may carry a protected value: it does not stay in memory.
    SecureZeroMemory(m_request, sizeof m_request);
    LeaveCriticalSection(&m_lock);
    return result;
}

LONG CRegProxy::OpenKey(HKEY root, const char* keyPath, DWORD options, REGSAM access, HKEY* key, int kind)
{
    if (!key)
        return ERROR_INVALID_PARAMETER;
    HKEY opened = nullptr;
    const LONG error = RegOpenKeyExA(root, keyPath, options, access, &opened);
    *key = error == ERROR_SUCCESS ? opened : nullptr;
    // Only a denied open is turned into success; a missing key still reports ERROR_FILE_NOT_FOUND,
    // so callers can tell absence from lack of rights.
    if (error == ERROR_ACCESS_DENIED && ServiceApplies(kind))
        return ERROR_SUCCESS;
    return error;
}

LONG CRegProxy::CreateKey(HKEY root, const char* keyPath, DWORD reserved, char* keyClass, DWORD options,
                          REGSAM access, LPSECURITY_ATTRIBUTES security, HKEY* key, DWORD* disposition, int kind)
{
    if (!key)
        return ERROR_INVALID_PARAMETER;
    HKEY created = nullptr;
    const LONG error =
        RegCreateKeyExA(root, keyPath, reserved, keyClass, options, access, security, &created, disposition);
    *key = error == ERROR_SUCCESS ? created : nullptr;
    if (error == ERROR_SUCCESS || !ServiceApplies(kind))
        return error;
    const uint32_t rootNumber = RegServiceRequest::RootNumber(root);
    return HandOver(error, [&](uint8_t* request) {
        return RegServiceRequest::BuildCreateKey(request, keyPath, rootNumber);
    });
}

LONG CRegProxy::SetValue(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                         DWORD length, const char* keyPath, int kind, HKEY root, int protect)
{
    const BYTE* out = data;
    DWORD outLength = length;
    // Declared outside the branch because out may point into it until RegSetValueExA or the
    // request builder has read the bytes.
    std::vector<char> scrambled;
    if (protect == 1 && IsTextType(type) && IsProtectedValueName(valueName)) {
        // The length stops at the first NUL, so "abc" passed with length 4 becomes 3 bytes. An
        // empty or null text is not encoded and is written with length 0.
        const size_t n = data ? strnlen(reinterpret_cast<const char*>(data), length) : 0;
        outLength = static_cast<DWORD>(n);
        if (n > 0 && m_encryptedPassword != 0) {
            scrambled.resize(PwdScramblerForm::ScrambledLength(n) + 1);
            const int written = m_scrambler.Encode(reinterpret_cast<const char*>(data), scrambled.data(),
                                                   static_cast<int>(n), scrambled.size());
            if (written <= 0)
                return ERROR_INVALID_PARAMETER;
            out = reinterpret_cast<const BYTE*>(scrambled.data());
            outLength = static_cast<DWORD>(written);
        }
    }

    // A null key, as left by a denied OpenKey, counts as a failed write and so leads on to the
    // service.
    const LONG error = key ? RegSetValueExA(key, valueName, reserved, type, out, outLength) : ERROR_INVALID_HANDLE;
    if (error == ERROR_SUCCESS || !ServiceApplies(kind))
        return error;
    const uint32_t rootNumber = RegServiceRequest::RootNumber(root);
    return HandOver(error, [&](uint8_t* request) {
        return RegServiceRequest::BuildSetValue(request, keyPath, valueName, type, out, outLength, rootNumber);
    });
}

LONG CRegProxy::QueryValue(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                           DWORD* length, int protect)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    DWORD localType = REG_NONE;
    if (!type)
        type = &localType;
    // Saved first because RegQueryValueExA overwrites *length with the stored size.
    const DWORD capacity = length ? *length : 0;
    const LONG error = RegQueryValueExA(key, valueName, reserved, type, data, length);
    if (error != ERROR_SUCCESS || !data || !length || !IsStringType(*type))
        return error;

    // A text stored without its NUL is read within the length returned and
    // terminated inside the buffer; without room for the NUL it does not fit.
    char* text = reinterpret_cast<char*>(data);
    const size_t n = strnlen(text, *length);
    // Five characters stored without a NUL in a 256-byte buffer give n = 5 and get their NUL at
    // index 5, with *length still 5. Eight such characters in an 8-byte buffer give n = 8: the NUL
    // overwrites the last one and the caller gets ERROR_MORE_DATA.
    if (n >= capacity) {
        if (capacity)
            text[capacity - 1] = '\0';
        return ERROR_MORE_DATA;
    }
    text[n] = '\0';

    if (protect == 1 && n > 0 && IsTextType(*type) && IsProtectedValueName(valueName)) {
        std::vector<char> plain(n + 1);
        const int m = m_scrambler.Decode(text, plain.data(), static_cast<int>(n), plain.size());
        memcpy(text, plain.data(), static_cast<size_t>(m) + 1);
        SecureZeroMemory(plain.data(), plain.size());
        *length = static_cast<DWORD>(m);
    }
    return ERROR_SUCCESS;
}

// Any failure qualifies for the service, even a value that does not exist, so 0 can mean handed
// over rather than deleted.
LONG CRegProxy::DeleteValue(HKEY key, const char* valueName, const char* keyPath, int kind)
{
    const LONG error = key ? RegDeleteValueA(key, valueName) : ERROR_INVALID_HANDLE;
    if (error == ERROR_SUCCESS || !ServiceApplies(kind))
        return error;
    return HandOver(error, [&](uint8_t* request) {
        return RegServiceRequest::BuildDeleteValue(request, keyPath, valueName);
    });
}

LONG CRegProxy::DeleteTree(HKEY parent, const char* keyName, const char* parentPath, int kind)
{
    // An empty name would name the parent itself and wipe all of it.
    if (!keyName || !*keyName)
        return ERROR_INVALID_PARAMETER;
    LONG error = ERROR_INVALID_HANDLE;
    if (parent) {
        const auto deleteKey = ShellRegistryFunction<SHDeleteKeyFn>("SHDeleteKeyA");
        error = deleteKey ? deleteKey(parent, keyName) : ERROR_PROC_NOT_FOUND;
    }
    if (error == ERROR_SUCCESS || !ServiceApplies(kind))
        return error;
    return HandOver(error, [&](uint8_t* request) {
        return RegServiceRequest::BuildDeleteTree(request, parentPath, keyName);
    });
}

LONG CRegProxy::CopyKey(HKEY sourceParent, const char* sourceSubkey, HKEY destination, DWORD reserved,
                        const char* sourceParentPath, const char* destinationPath, int kind)
{
    // The local copy needs both handles; if either is null, the service gets the paths instead.
    // Nothing here compares paths with handles, so the caller must keep them matching.
    LONG error = ERROR_INVALID_HANDLE;
    if (sourceParent && destination) {
        const auto copyKey = ShellRegistryFunction<SHCopyKeyFn>("SHCopyKeyA");
        error = copyKey ? copyKey(sourceParent, sourceSubkey, destination, reserved) : ERROR_PROC_NOT_FOUND;
    }
    if (error == ERROR_SUCCESS || !ServiceApplies(kind))
        return error;
    return HandOver(error, [&](uint8_t* request) {
        return RegServiceRequest::BuildCopyKey(request, sourceParentPath, destinationPath, sourceSubkey);
    });
}
