// CDetailTab: a tab of the access-point detail panel that shows labelled
// texts (labels IDC_DETAIL_LABEL + i, values IDC_DETAIL_VALUE + i). Like
// every page, Enter and Escape do nothing in it.
#pragma once

#include <string>

#include "lumio/resources/DetailIds.h"
#include "lumio/pages/LumioPage.h"

class CDetailTab : public CLumioPage {
public:
    CDetailTab(UINT templateId, CWnd* parent) : CLumioPage(templateId, parent) {}

    // Value i's text, as shown.
    std::string Value(int i) const;

protected:
    void SetLabel(int i, int slot) { SetControlText(IDC_DETAIL_LABEL + i, slot); }
    void SetValue(int i, const std::string& text);
};

// The General tab (template 158): SSID, MAC address, authentication,
// encryption, channel, network type, beacon interval, the rates and the
// signal bar.
class CPageGeneralDlg : public CDetailTab {
public:
    enum { IDD = IDD_DETAIL_GENERAL };
    enum { V_SSID = 0, V_MAC, V_AUTH, V_ENCRYPTION, V_CHANNEL, V_NETWORK_TYPE, V_BEACON, V_RATES };
    explicit CPageGeneralDlg(CWnd* parent = nullptr) : CDetailTab(IDD, parent) {}

    void Show(int item, const std::string& text) { SetValue(item, text); }
    void ShowSignal(int percent);
    int m_nSignal = 0;

protected:
    BOOL OnInitDialog() override;
};

// The WPS tab (template 161): ten attributes of the entry's WPS element.
class CPageWPSStatusDlg : public CDetailTab {
public:
    enum { IDD = IDD_DETAIL_WPS };
    explicit CPageWPSStatusDlg(CWnd* parent = nullptr) : CDetailTab(IDD, parent) {}
    void Fill(const std::string& auth, const std::string& encryption, const struct VdIeInfo& info);

protected:
    BOOL OnInitDialog() override;
};

// The CCX tab (template 163): CCKM, CMIC and CKIP, "TRUE" or "FALSE".
class CPageCCXDlg : public CDetailTab {
public:
    enum { IDD = IDD_DETAIL_CCX };
    explicit CPageCCXDlg(CWnd* parent = nullptr) : CDetailTab(IDD, parent) {}
    void Fill(const struct VdIeInfo& info);

protected:
    BOOL OnInitDialog() override;
};
