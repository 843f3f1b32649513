// CRegProxy: registry access with the fall-back to the outside registry
// service for writes that a standard user may not make directly.
#pragma once

class CRegProxy {
public:
    CRegProxy(int allowStandardUserSetAdvance, int allowStandardUserSetProfile, int encryptedPassword, int isAdmin,
              int isVistaOrLater)
        : m_allowStandardUserSetAdvance(allowStandardUserSetAdvance),
          m_allowStandardUserSetProfile(allowStandardUserSetProfile),
          m_encryptedPassword(encryptedPassword),
          m_isAdmin(isAdmin),
          m_isVistaOrLater(isVistaOrLater)
    {
    }
    ~CRegProxy() = default;
    CRegProxy(const CRegProxy&) = delete;
    CRegProxy& operator=(const CRegProxy&) = delete;

    int GetEncryptedPassword() const { return m_encryptedPassword; }

private:
    int m_allowStandardUserSetAdvance;
    int m_allowStandardUserSetProfile;
    int m_encryptedPassword;
    int m_isAdmin;
    int m_isVistaOrLater;
};

extern CRegProxy* g_pRegProxy;

// Points the registry editor's last-visited key at the given HKLM key path.
int RegeditJump(const char* keyPath);
