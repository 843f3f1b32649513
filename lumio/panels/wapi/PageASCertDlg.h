// CPageASCertDlg: the WAPI tab's authentication-server certificate sub-tab
// (template 194).
#pragma once

#include "lumio/panels/wapi/WapiCertTab.h"

class CPageASCertDlg : public CWapiCertTab {
public:
    enum { IDD = IDD_WAPI_AS_CERT };
    CPageASCertDlg() : CWapiCertTab(IDD, IDS_USE_AS_CERT) {}

protected:
    // ChooseFile calls this before SetupCertificate, with the same path and the same certificate
    // buffer; a nonzero result here means setup is skipped.
    int LoadCertificate(const char* path, WapiCertFile* certificate) override;
    int SetupCertificate(const char* path, WapiCertFile* certificate) override;
};
