// CPageExtAPDlg: the extended access-point page (template 261, Windows 7
// and later): the hosted network's SSID, WPA2 key, channel and client
// limit, stored and started by APPLY, and the virtual adapter's address,
// read again every 2 s while the page is shown. While it is shown the lower
// frame shows its station table.
#pragma once

#include <stdint.h>

#include <vector>

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/ComboBoxSuper.h"
#include "platform/kits/SmartEdit.h"

class CPageExtAPDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_EXTAP };
    enum { TIMER_IP = 1, kIpPeriod = 2000 };
    explicit CPageExtAPDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent) {}
    ~CPageExtAPDlg() override;

    // Takes the stored settings (nothing changes unless Nivex answers 1).
    void LoadExtApConfig();
    // The channels the adapter offers in its wireless mode, the stored one
    // selected (the first when it is not offered).
    void FillChannelList();

    CString m_strSsid;
    CString m_strKey;
    CString m_strChannel;
    int m_nClientLimit = 20;
    CString m_strAuth = "WPA2-PSK";
    CString m_strEncryption = "AES";
    CString m_strIp;
    int m_bShowPassword = 0;
    std::vector<uint32_t> m_Channels;  // the selector's items

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnApply();
    void OnShowPassword();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyShowPasswordRule();

    CSmartEdit m_editSsid;
    CSmartEdit m_editClients;
    CComboBoxSuper m_comboChannel;
};
