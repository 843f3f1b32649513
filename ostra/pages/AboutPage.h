// CAboutPage (template 103): the versions and dates of the program, of
// Tolvan.dll and of the adapter's driver, the adapter's EEPROM and firmware
// versions and MAC address, and the IP address, mask and gateway of the
// network adapter with that address (refreshed every five seconds while the
// page is shown). A button opens the maker's web site.
#pragma once

#include <stdint.h>

#include <string>

#include "platform/mfc/afxwin.h"

// A file's version ("%d.%d.%d.%d") and date ("%m-%d-%Y", local time); false
// when the file has no version information (the date is still given when the
// file can be read).
bool FileVersionAndDate(const char* path, std::string* version, std::string* date, std::string* legal);

class CAboutPage : public CPropertyPage {
public:
    enum { IDD = 103 };
    CAboutPage() : CPropertyPage(IDD) {}

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnWebSite();
    void RefreshIpInfo();

    CString m_strProgVersion, m_strProgDate, m_strLegal;
    CString m_strLibVersion, m_strLibDate;
    CString m_strDrvVersion, m_strDrvDate;
    CString m_strEeprom, m_strFirmware, m_strMac;
    CString m_strIp, m_strMask, m_strGateway;
    uint8_t m_Mac[6] = {};

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    UINT_PTR m_nTimer = 0;
};

// The web address the about page's button opens.
extern const char kVendorWebSite[];
