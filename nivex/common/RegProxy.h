// CRegProxy: the library's one way into the registry. Every operation first
// makes the Windows call; when that fails and the user's situation and the
// library settings allow it, the operation is handed to the outside registry
// service over local RPC. Protected values (passwords, keys, identities) are
// scrambled on their way in when EncryptedPassword is 1 and unscrambled on
// their way out.
//
// Operations answer a Windows error code, 0 for success. When the service
// applies, a failed write reports 0 once the request has been handed to the
// service, and the Windows error when it cannot be handed over (service
// absent, request too large).
#pragma once

#include <windows.h>
#include <rpc.h>

#include <stdint.h>

#include "PwdScrambler.h"
#include "RegServiceRequest.h"

// The kind of a write: station profiles follow AllowStandardUserSetProfile
// before Vista; everything else is an advanced or adapter setting.
enum VdRegKind {
    kRegKindSetting = 0,
    kRegKindProfile = 1,
};

// Whether a failed registry operation of a kind goes to the service.
//   Vista and later: the user is an administrator, or AllowStandardUserSetAdvance is 1.
//   Before Vista: the user is not an administrator, and the Allow setting of the
//   kind (profile: AllowStandardUserSetProfile, else AllowStandardUserSetAdvance) is 1.
bool RegServiceApplies(int isVistaOrLater, int isAdmin, int allowStandardUserSetAdvance,
                       int allowStandardUserSetProfile, int kind);

// The value names stored scrambled (exact, case-sensitive).
bool IsProtectedValueName(const char* valueName);

class CRegProxy {
public:
    // Nothing is bound here: the library creates this object while Windows
    // holds the loader lock; the service is bound on first use.
    CRegProxy(int allowStandardUserSetAdvance, int allowStandardUserSetProfile, int encryptedPassword, int isAdmin,
              int isVistaOrLater);
    ~CRegProxy();
    CRegProxy(const CRegProxy&) = delete;
    CRegProxy& operator=(const CRegProxy&) = delete;

    int GetEncryptedPassword() const { return m_encryptedPassword; }
    bool ServiceApplies(int kind) const;

    // RegOpenKeyExA. An access-denied failure to which the service applies is
    // reported as 0 with *key set to null: the write that follows fails and
    // goes to the service with its full key path. Any other failure is
    // reported as it is. Callers close *key only when it is not null.
    LONG OpenKey(HKEY root, const char* keyPath, DWORD options, REGSAM access, HKEY* key, int kind);

    // RegCreateKeyExA; on failure operation 2 to the service. *key is null
    // when the service took the request.
    LONG CreateKey(HKEY root, const char* keyPath, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                   LPSECURITY_ATTRIBUTES security, HKEY* key, DWORD* disposition, int kind);

    // RegSetValueExA (key may be null after a handed-over open); on failure
    // operation 1 with keyPath under root. With protect 1 a protected value is
    // written as text without a NUL, scrambled when EncryptedPassword is not 0.
    LONG SetValue(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD length,
                  const char* keyPath, int kind, HKEY root, int protect);

    // RegQueryValueExA. A string value is terminated inside the buffer (a
    // value that leaves no room for the NUL answers ERROR_MORE_DATA). With
    // protect 1 a protected value comes back unscrambled, *length its number
    // of characters.
    LONG QueryValue(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* length,
                    int protect);

    // RegDeleteValueA / SHDeleteKeyA / SHCopyKeyA; on failure operations 4,
    // 5 and 7, whose paths are under HKEY_LOCAL_MACHINE.
    LONG DeleteValue(HKEY key, const char* valueName, const char* keyPath, int kind);
    LONG DeleteTree(HKEY parent, const char* keyName, const char* parentPath, int kind);
    LONG CopyKey(HKEY sourceParent, const char* sourceSubkey, HKEY destination, DWORD reserved,
                 const char* sourceParentPath, const char* destinationPath, int kind);

    // Binds to the service when not bound; 1 when bound.
    int Bind();
    void Unbind();
    // Forgets the binding without a call into RPC, for the library's unload:
    // that runs under the loader lock, where RPC must not run (it may wait
    // for threads that need the lock). The binding stays with the RPC runtime
    // until the process ends; NIVR_DeInitial is the place that unbinds.
    void AbandonBinding();

private:
    // Hands the request in m_request to the service; RPC_S_OK when it went out.
    RPC_STATUS SendLocked();
    int BindLocked();

    // Builds a request into m_request under the lock and sends it. fallback is
    // the Windows error reported when the request cannot be handed over.
    template <typename Build>
    LONG HandOver(LONG fallback, Build build);

    int m_allowStandardUserSetAdvance;
    int m_allowStandardUserSetProfile;
    int m_encryptedPassword;
    int m_isAdmin;
    int m_isVistaOrLater;

    int m_bound;
    RPC_CSTR m_stringBinding;
    RPC_BINDING_HANDLE m_binding;
    CPwdScrambler m_scrambler;
    uint8_t m_request[RegServiceRequest::kSize];
    CRITICAL_SECTION m_lock;  // the request buffer and the binding
};

extern CRegProxy* g_pRegProxy;
