/*
 * Fills the labelled text tabs of the access-point detail panel. Each OnInitDialog sets the
 * labels, and the Fill and Show calls then write values by position, so label i and value i must
 * stay in the same order. Values live only in the dialog's controls, which means a tab has to be
 * created before it is filled.
 */
#include "lumio/panels/detail/DetailTab.h"

#include <string.h>

#include "lumio/language/LanguageTable.h"
#include "nivex/include/NivexTypes.h"
#include "platform/mfc/afxcommon.h"

std::string CDetailTab::Value(int i) const
{
    // Longer texts are cut to 511 characters and the terminator; without a window the result is
    // empty.
    char text[512] = {};
    if (m_hWnd)
        ::GetDlgItemTextA(m_hWnd, IDC_DETAIL_VALUE + i, text, sizeof text);
    return text;
}

void CDetailTab::SetValue(int i, const std::string& text)
{
    // Without a window the text is dropped, not kept for later.
    if (m_hWnd)
        ::SetDlgItemTextA(m_hWnd, IDC_DETAIL_VALUE + i, text.c_str());
}

BOOL CPageGeneralDlg::OnInitDialog()
{
    CDetailTab::OnInitDialog();
    // Same order as the V_ values up to V_BEACON; the rates value gets no label here.
    const int labels[] = {IDS_SSID,    IDS_MAC_ADDRESS,  IDS_AUTH_TYPE,      IDS_ENCRY_TYPE,
                          IDS_CHANNEL, IDS_NETWORK_TYPE, IDS_BEACON_INTERVAL};
    for (int i = 0; i < 7; ++i)
        SetLabel(i, labels[i]);
    ::SendDlgItemMessageA(m_hWnd, IDC_DETAIL_SIGNAL, PBM_SETRANGE32, 0, 100);
    return TRUE;
}

void CPageGeneralDlg::ShowSignal(int percent)
{
    // The clamped percentage is kept even without a window, but only a call made after creation
    // draws it.
    m_nSignal = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (!m_hWnd)
        return;
    CString text;
    text.Format("%s: %d%%", static_cast<const char*>(g_LangTable[IDS_SIGNAL_STRENGTH]), m_nSignal);
    SetDlgItemText(IDC_DETAIL_SIGNAL_TEXT, text);
    ::SendDlgItemMessageA(m_hWnd, IDC_DETAIL_SIGNAL, PBM_SETPOS, static_cast<WPARAM>(m_nSignal), 0);
    // Red up to 34, yellow from 35 to 69, green from 70.
    const COLORREF colour = m_nSignal < 35 ? RGB(255, 0, 0) : m_nSignal < 70 ? RGB(250, 230, 50) : RGB(0, 255, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_DETAIL_SIGNAL, PBM_SETBARCOLOR, 0, colour);
}

namespace {

// A fixed text field of the parsed record, read within its bytes.
std::string Field(const char* text, size_t size)
{
    // A field that fills its array may have no terminator, so the size bounds the search.
    return std::string(text, strnlen(text, size));
}

} // namespace

BOOL CPageWPSStatusDlg::OnInitDialog()
{
    CDetailTab::OnInitDialog();
    const int labels[] = {IDS_AUTH_TYPE,  IDS_ENCRY_TYPE,  IDS_WPS_CONFIG_METH,     IDS_WPS_DEVICE_PW_ID,
                          IDS_WPS_SELECTED_REG, IDS_WPS_STATE, IDS_WPS_VERSION, IDS_WPS_AP_SETUP_LOCKED,
                          IDS_WPS_UUID_E, IDS_WPS_RF_BAND};
    for (int i = 0; i < 10; ++i)
        SetLabel(i, labels[i]);
    return TRUE;
}

void CPageWPSStatusDlg::Fill(const std::string& auth, const std::string& encryption, const VdIeInfo& info)
{
    SetValue(0, auth);
    SetValue(1, encryption);
    SetValue(2, Field(info.WpsConfigMethods, sizeof info.WpsConfigMethods));
    const std::string passwordId = Field(info.WpsDevicePasswordId, sizeof info.WpsDevicePasswordId);
    // An unknown password ID is shown as blank, while the other fields appear as the record holds
    // them.
    SetValue(3, passwordId == "Unknown" ? std::string() : passwordId);
    SetValue(4, Field(info.WpsSelectedRegistrar, sizeof info.WpsSelectedRegistrar));
    SetValue(5, Field(info.WpsState, sizeof info.WpsState));
    SetValue(6, Field(info.WpsVersion, sizeof info.WpsVersion));
    SetValue(7, Field(info.WpsApSetupLocked, sizeof info.WpsApSetupLocked));
    SetValue(8, Field(info.WpsUuid, sizeof info.WpsUuid));
    SetValue(9, Field(info.WpsRfBands, sizeof info.WpsRfBands));
}

BOOL CPageCCXDlg::OnInitDialog()
{
    CDetailTab::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_DETAIL_LABEL + 0, "CCKM >>");
    ::SetDlgItemTextA(m_hWnd, IDC_DETAIL_LABEL + 1, "Cmic >>");
    ::SetDlgItemTextA(m_hWnd, IDC_DETAIL_LABEL + 2, "Ckip >>");
    return TRUE;
}

void CPageCCXDlg::Fill(const VdIeInfo& info)
{
    // Any nonzero flag reads as TRUE; the positions pair CcxFlagA with the Cmic label and CcxFlagB
    // with Ckip.
    SetValue(0, info.Cckm ? "TRUE" : "FALSE");
    SetValue(1, info.CcxFlagA ? "TRUE" : "FALSE");
    SetValue(2, info.CcxFlagB ? "TRUE" : "FALSE");
}
