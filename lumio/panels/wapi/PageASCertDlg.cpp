/*
 * Forwards the AS sub-tab's load and setup steps to the module's AS-certificate calls and hands
 * their result codes back unchanged.
 */
#include "lumio/panels/wapi/PageASCertDlg.h"

#include "lumio/binding/WlanApiDll.h"

int CPageASCertDlg::LoadCertificate(const char* path, WapiCertFile* certificate)
{
    return g_WlanApi.NIVR_LoadX509ASCertificate(path, certificate);
}

int CPageASCertDlg::SetupCertificate(const char* path, WapiCertFile* certificate)
{
    return g_WlanApi.NIVR_SetupX509ASCertificate(path, certificate);
}
