#include "PageSiteSurveyDlg.h"

#include <string.h>

#include <new>

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "MainRouteKeys.h"
#include "PageIds.h"
#include "ProfileValues.h"
#include "SecureText.h"
#include "SecurityChoices.h"
#include "SurveyMerge.h"
#include "WlanApiDll.h"

volatile LONG g_bSurveyScanReady = 0;
volatile LONG g_bWpsScanReady = 0;

void SiteSurveyScanDone()
{
    if (g_WlanApi.NIVR_IsWAPIConnecting && g_WlanApi.NIVR_IsWAPIConnecting() != 0)
        return;
    ::InterlockedExchange(&g_bSurveyScanReady, 1);
    ::InterlockedExchange(&g_bWpsScanReady, 1);
}

namespace {

CString SsidText(const NDIS_802_11_SSID& ssid)
{
    const ULONG n = ssid.SsidLength > 32 ? 32 : ssid.SsidLength;
    return CString(reinterpret_cast<const char*>(ssid.Ssid), static_cast<int>(n));
}

} // namespace

BEGIN_MESSAGE_MAP(CPageSiteSurveyDlg, CLumioPage)
    ON_BN_CLICKED(IDC_SURVEY_RESCAN, OnRescan)
    ON_BN_CLICKED(IDC_SURVEY_CONNECT, OnConnect)
    ON_BN_CLICKED(IDC_SURVEY_ADD_PROFILE, OnAddToProfile)
    ON_BN_CLICKED(IDC_PAGE_EDIT, OnShowDbm)
    ON_NOTIFY(NM_CLICK, IDC_PAGE_LIST, OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_PAGE_LIST, OnListDblClick)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnScanFailed)
    ON_MESSAGE(NIVRM_EAP_UI_THREAD_END, OnEapDialogEnded)
END_MESSAGE_MAP()

CPageSiteSurveyDlg::CPageSiteSurveyDlg(CWnd* parent) : CLumioPage(IDD, parent, IDS_TAB_SITESURVEY)
{
    m_pSortedList = static_cast<NDIS_802_11_BSSID_LIST_EX*>(::operator new(kScanListBytes, std::nothrow));
    if (m_pSortedList)
        memset(m_pSortedList, 0, kScanListBytes);
    m_pConnectProfile = new (std::nothrow) VdProfile();
    m_Pending.pData = m_pConnectProfile;
    ::InterlockedExchange(&g_bSurveyScanReady, 0);
}

CPageSiteSurveyDlg::~CPageSiteSurveyDlg()
{
    WipeChoices();
    FreeDraftPacList(m_Draft);
    ::operator delete(m_pSortedList);
    ::operator delete(m_pSelectedEntry);
    if (m_pConnectProfile)
        SecureZeroMemory(m_pConnectProfile, sizeof *m_pConnectProfile);
    delete m_pConnectProfile;
}

void CPageSiteSurveyDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listScan);
    DDX_Control(dx, IDC_SURVEY_RESCAN, m_btnRescan);
}

BOOL CPageSiteSurveyDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_SURVEY_RESCAN, IDS_SITESUR_RESCAN);
    SetControlText(IDC_SURVEY_ADD_PROFILE, IDS_TAB_ADDPROFILE);
    SetControlText(IDC_SURVEY_CONNECT, IDS_SITESUR_CONNECT);
    m_listScan.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CRect r;
    m_listScan.GetClientRect(&r);
    const int w = r.Width();
    m_listScan.InsertColumn(COL_SSID, "SSID", LVCFMT_LEFT, w * 40 / 100);
    m_listScan.InsertColumn(COL_BSSID, "BSSID", LVCFMT_LEFT, w * 30 / 100);
    m_listScan.InsertColumn(COL_CHANNEL, "CH", LVCFMT_LEFT, w * 10 / 100);
    m_listScan.InsertColumn(COL_SIGNAL, "dBm", LVCFMT_LEFT, w * 15 / 100);
    ResetDraft();
    RefreshList();
    // The first scan, 2 s after the page is made, unless one runs by then.
    m_bFirstScanDue = 1;
    m_nTimerId = SetTimer(TIMER_SCAN, 2000);
    return TRUE;
}

void CPageSiteSurveyDlg::StartScanTimer()
{
    if (m_hWnd)
        m_nTimerId = SetTimer(TIMER_SCAN, 3000);
}

void CPageSiteSurveyDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_SCAN)
        return;
    if (m_bFirstScanDue) {
        m_bFirstScanDue = 0;
        if (!m_bScanning && !g_bSurveyScanReady) {
            OnRescan();
            return;
        }
    }
    if (g_bSurveyScanReady)
        QueryScanResult();
}

void CPageSiteSurveyDlg::OnDestroy()
{
    if (m_nTimerId)
        KillTimer(m_nTimerId);
    m_nTimerId = 0;
    Default();
}

void CPageSiteSurveyDlg::OnRescan()
{
    m_bScanning = 1;
    g_WlanApi.NIVR_SiteSurveyScan(SiteSurveyScanDone);
    StartScanTimer();
}

void CPageSiteSurveyDlg::QueryScanResult()
{
    if (!m_pSortedList)
        return;
    ULONG size = kScanListBytes;
    memset(m_pSortedList, 0, kScanListBytes);
    if (g_WlanApi.NIVR_SiteSurveyQuery(m_pSortedList, &size) == 1)
        g_WlanApi.MergeSurveyList(m_pSortedList);
    RefreshList();
}

void CPageSiteSurveyDlg::RefreshList()
{
    ::InterlockedExchange(&g_bSurveyScanReady, 0);
    m_bScanning = 0;
    if (!m_pSortedList)
        return;
    if (g_WlanApi.m_pSurveyList)
        memcpy(m_pSortedList, g_WlanApi.m_pSurveyList, kScanListBytes);
    else
        memset(m_pSortedList, 0, kScanListBytes);
    if (!m_listScan.m_hWnd)
        return;
    m_listScan.DeleteAllItems();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_pSortedList);
    int row = 0;
    for (const ScanEntryRef& ref : WalkScanList(base, kScanListBytes)) {
        const NDIS_WLAN_BSSID_EX* e = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(base + ref.offset);
        const int item = m_listScan.InsertItem(row++, SsidText(e->Ssid));
        CString text;
        text.Format("%02X:%02X:%02X:%02X:%02X:%02X", e->MacAddress[0], e->MacAddress[1], e->MacAddress[2],
                    e->MacAddress[3], e->MacAddress[4], e->MacAddress[5]);
        m_listScan.SetItemText(item, COL_BSSID, text);
        const int channel = g_WlanApi.NIVR_FrequencyToChannel
                                ? g_WlanApi.NIVR_FrequencyToChannel(static_cast<int>(e->Configuration.DSConfig))
                                : 0;
        text.Format("%d", channel);
        m_listScan.SetItemText(item, COL_CHANNEL, text);
        text.Format("%ld", static_cast<long>(e->Rssi));
        m_listScan.SetItemText(item, COL_SIGNAL, text);
    }
}

bool CPageSiteSurveyDlg::SelectEntry(int row)
{
    if (!m_pSortedList || row < 0)
        return false;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_pSortedList);
    const std::vector<ScanEntryRef> entries = WalkScanList(base, kScanListBytes);
    if (static_cast<size_t>(row) >= entries.size())
        return false;
    const ScanEntryRef& ref = entries[static_cast<size_t>(row)];
    void* copy = ::operator new(ref.length, std::nothrow);
    if (!copy)
        return false;
    memcpy(copy, base + ref.offset, ref.length);
    ::operator delete(m_pSelectedEntry);
    m_pSelectedEntry = static_cast<NDIS_WLAN_BSSID_EX*>(copy);
    m_bSecured = m_pSelectedEntry->Privacy != 0 ? 1 : 0;
    m_nAuthClass = 0;
    m_nEntryMode = static_cast<int>(m_pSelectedEntry->InfrastructureMode);
    m_strCipherText = m_bSecured ? "WEP" : "NONE";
    return true;
}

void CPageSiteSurveyDlg::OnListClick(NMHDR*, LRESULT* result)
{
    SelectEntry(m_listScan.GetNextItem(-1, LVNI_SELECTED));
    *result = 0;
}

void CPageSiteSurveyDlg::OnListDblClick(NMHDR*, LRESULT* result)
{
    if (m_listScan.GetItemCount() > 0 && m_listScan.GetNextItem(-1, LVNI_FOCUSED) >= 0)
        PostToMain(WM_VD_SHOW_APDETAIL, APDETAIL_FROM_SURVEY, 0);
    *result = 0;
}

void CPageSiteSurveyDlg::OnShowDbm()
{
    m_bShowDbm = IsDlgButtonChecked(IDC_PAGE_EDIT) == BST_CHECKED ? 1 : 0;
    SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_SURVEY_OPTION, NOTIFY_SHOW_DBM);
}

void CPageSiteSurveyDlg::OnAddToProfile()
{
    if (SelectEntry(m_listScan.GetNextItem(-1, LVNI_SELECTED)))
        SendToMain(WM_VD_PROFILE_EDITOR, EDITOR_FROM_SCAN, 1);
}

void CPageSiteSurveyDlg::OnConnect()
{
    if (!SelectEntry(m_listScan.GetNextItem(-1, LVNI_SELECTED)))
        return;
    m_bHiddenSsid = 0;
    if (m_nEntryMode == Ndis802_11Infrastructure && m_pSelectedEntry->Ssid.SsidLength == 0) {
        m_bHiddenSsid = 1;
        SendToMain(WM_VD_HIDDEN_SSID, kHiddenSsidOpen, 0);
        return;
    }
    if (m_bSecured)
        RequestSecurityEditor();
    else
        ConnectToEntry();
}

void CPageSiteSurveyDlg::RequestSecurityEditor()
{
    SendToMain(WM_VD_SECURITY_EDITOR, kSecurityEditorOpen, 0);
}

void CPageSiteSurveyDlg::ConnectToEntry()
{
    if (!m_pSelectedEntry || !m_pConnectProfile)
        return;
    VdProfile& p = *m_pConnectProfile;
    SecureZeroMemory(&p, sizeof p);
    const NDIS_WLAN_BSSID_EX& e = *m_pSelectedEntry;
    if (!m_bHiddenSsid) {
        m_ConnectSsid = e.Ssid;
        if (m_ConnectSsid.SsidLength > 32)
            m_ConnectSsid.SsidLength = 32;
    }
    p.SSID = m_ConnectSsid;
    p.NetworkType = e.InfrastructureMode == Ndis802_11Infrastructure ? VD_NETWORK_INFRASTRUCTURE : VD_NETWORK_ADHOC;
    if (p.NetworkType == VD_NETWORK_INFRASTRUCTURE && !m_bHiddenSsid) {
        memcpy(p.ProfileBssid, e.MacAddress, 6);
        p.FixedBssid = 1;
    }
    p.Channel = e.Configuration.DSConfig;
    SecurityChoices choices;
    if (m_bSecured) {
        choices.auth = m_nAuthChoice;
        choices.encryption = m_nEncryptionChoice;
        choices.defaultKey = m_nDefaultKey - 1;
        char keys[4][65] = {};
        for (int i = 0; i < 4; ++i) {
            memcpy(keys[i], m_KeyText[i], sizeof m_KeyText[i]);
            choices.keys[i] = keys[i];
            choices.keyFormat[i] = m_nKeyType[i];
        }
        choices.psk = m_strPsk;
        choices.pskFormat = m_nWapiKeyType;
        choices.use8021X = m_bUse8021X;
        ApplySecurityChoices(p, choices);
        SecureZeroMemory(keys, sizeof keys);
    } else {
        ApplySecurityChoices(p, choices);
    }
    m_Pending.nType = ACTION_PROFILE;
    m_Pending.pData = m_pConnectProfile;
    m_bConnectRequested = 1;
    m_bConnectPending = 1;
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_SURVEY, 0);
}

void CPageSiteSurveyDlg::WipeChoices()
{
    SecureWipe(m_strPsk);
    SecureZeroMemory(m_KeyText, sizeof m_KeyText);
}

void CPageSiteSurveyDlg::ResetDraft()
{
    ResetProfileDraft(m_Draft);
    WipeChoices();
    m_nAuthChoice = 0;
    m_nEncryptionChoice = 0;
    m_nDefaultKey = 1;
    for (int& type : m_nKeyType)
        type = 0;
    m_nWapiKeyType = 0;
    m_bUse8021X = 0;
    m_strWapiUserCert.Empty();
    m_strWapiAsCert.Empty();
}

LRESULT CPageSiteSurveyDlg::OnScanFailed(WPARAM, LPARAM)
{
    RefreshList();
    return 0;
}

LRESULT CPageSiteSurveyDlg::OnEapDialogEnded(WPARAM, LPARAM)
{
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_SURVEY, 0);
    return 0;
}
