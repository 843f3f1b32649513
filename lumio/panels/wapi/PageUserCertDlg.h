// CPageUserCertDlg: the WAPI tab's user-certificate sub-tab (template 421).
// The module fills a second buffer beside the certificate on loading (its
// key's file) and takes it back on setup.
#pragma once

#include "lumio/wapi/WapiCertRules.h"
#include "lumio/panels/wapi/WapiCertTab.h"

class CPageUserCertDlg : public CWapiCertTab {
public:
    enum { IDD = IDD_WAPI_USER_CERT };
    CPageUserCertDlg() : CWapiCertTab(IDD, IDS_USE_USER_CERT) {}
    ~CPageUserCertDlg() override;

protected:
    int LoadCertificate(const char* path, WapiCertFile* certificate) override;
    int SetupCertificate(const char* path, WapiCertFile* certificate) override;

private:
    char m_keyBuffer[kWapiSideBufferSize] = {};
};
