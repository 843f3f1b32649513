/*
 * Carries the module's side buffer from a successful load to the setup that follows, and wipes it
 * after a failed load, after setup and on destruction.
 */
#include "lumio/panels/wapi/PageUserCertDlg.h"

#include <string.h>

#include "lumio/binding/WlanApiDll.h"

CPageUserCertDlg::~CPageUserCertDlg()
{
    SecureZeroMemory(m_keyBuffer, sizeof m_keyBuffer);
}

int CPageUserCertDlg::LoadCertificate(const char* path, WapiCertFile* certificate)
{
    // Nothing from an earlier file may remain when the module fills the buffer.
    SecureZeroMemory(m_keyBuffer, sizeof m_keyBuffer);
    const int result = g_WlanApi.NIVR_LoadX509UserCertificate(path, certificate, m_keyBuffer);
    if (result != 0)
        SecureZeroMemory(m_keyBuffer, sizeof m_keyBuffer);
    return result;
}

int CPageUserCertDlg::SetupCertificate(const char* path, WapiCertFile* certificate)
{
    // The buffer stays terminated whatever the module left in it.
    m_keyBuffer[sizeof m_keyBuffer - 1] = '\0';
    const int result = g_WlanApi.NIVR_SetupX509UserCertificate(path, certificate, m_keyBuffer);
    SecureZeroMemory(m_keyBuffer, sizeof m_keyBuffer);
    return result;
}
