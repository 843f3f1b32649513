// CAPDetailInfoDlg: the access-point detail panel (template 156). It shows
// the scan entry m_pEntry points at, read when the panel becomes visible;
// the main dialog sets the pointer (into the sending page's scan buffer, or
// null when that buffer has no such entry) before every show.
#pragma once

#include "LumioPanel.h"
#include "NivexTypes.h"

class CAPDetailInfoDlg : public CLumioPanel {
public:
    enum { IDD = 156 };
    explicit CAPDetailInfoDlg(CWnd* parent = nullptr);

    const NDIS_WLAN_BSSID_EX* m_pEntry = nullptr;

    // The text the panel shows for an entry (empty for none).
    static CString DescribeEntry(const NDIS_WLAN_BSSID_EX* entry);

protected:
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
