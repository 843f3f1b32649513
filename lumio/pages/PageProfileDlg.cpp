#include "PageProfileDlg.h"

#include <memory>
#include <new>

#include "LanguageTable.h"
#include "LumioGlobals.h"
#include "LumioMessages.h"
#include "MainRouteKeys.h"
#include "PageIds.h"
#include "WlanApiDll.h"

namespace {

// At most this many stored profiles are listed.
const int kMaxProfiles = 256;

CString TextOf(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return CString(field, static_cast<int>(n));
}

} // namespace

CPageProfileDlg::~CPageProfileDlg()
{
    SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
}

void CPageProfileDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_listProfile);
}

BOOL CPageProfileDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    m_listProfile.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CRect r;
    m_listProfile.GetClientRect(&r);
    const int w = r.Width();
    m_listProfile.InsertColumn(COL_MARK, "", LVCFMT_CENTER, w * 4 / 100);
    m_listProfile.InsertColumn(COL_ID, "ID", LVCFMT_LEFT, w * 8 / 100);
    m_listProfile.InsertColumn(COL_NAME, "NAME", LVCFMT_LEFT, w * 20 / 100);
    m_listProfile.InsertColumn(COL_SSID, "SSID", LVCFMT_LEFT, w * 56 / 100);
    m_listProfile.InsertColumn(COL_SECURED, "", LVCFMT_CENTER, w * 4 / 100);
    m_listProfile.InsertColumn(COL_TYPE, "", LVCFMT_CENTER, w * 4 / 100);
    return TRUE;
}

void CPageProfileDlg::RefreshProfileList(int bSelectFirst)
{
    if (!m_listProfile.m_hWnd)
        return;
    m_listProfile.DeleteAllItems();
    int count = 0;
    if (g_WlanApi.NIVR_ReadProfileList(nullptr, &count) != 1 || count <= 0)
        return;
    count = count > kMaxProfiles ? kMaxProfiles : count;
    std::unique_ptr<VdProfile[]> profiles(new (std::nothrow) VdProfile[count]());
    if (!profiles)
        return;
    int read = count;
    if (g_WlanApi.NIVR_ReadProfileList(profiles.get(), &read) == 1) {
        read = read < 0 ? 0 : (read > count ? count : read);
        for (int i = 0; i < read; ++i) {
            const VdProfile& p = profiles[i];
            const int row = m_listProfile.InsertItem(i, "");
            m_listProfile.SetItemText(row, COL_NAME, TextOf(p.ProfileName, sizeof p.ProfileName));
            const size_t ssidLength = p.SSID.SsidLength > 32 ? 32 : p.SSID.SsidLength;
            m_listProfile.SetItemText(row, COL_SSID,
                                      CString(reinterpret_cast<const char*>(p.SSID.Ssid), static_cast<int>(ssidLength)));
        }
        if (bSelectFirst == 1 && read > 0)
            m_listProfile.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The stored records hold keys and passwords.
    SecureZeroMemory(profiles.get(), sizeof(VdProfile) * static_cast<size_t>(count));
}

void CPageProfileDlg::ApplyActiveProfileSettings(int bApplyAdvance)
{
    m_Action.nType = ACTION_PROFILE;
    m_Action.pData = &m_ActionProfile;
    SecureZeroMemory(&m_ActionProfile, sizeof m_ActionProfile);
    CWlanApiDll& api = g_WlanApi;
    int wpsFlag = 0;
    api.NIVR_ReadWPSFlag(&wpsFlag);
    uint32_t control = 0;
    if (api.NIVR_ReadCCX2Cont(&control) == 1)
        m_ActionProfile.CCX2Control = control;
    m_ActionProfile.SkipPhySetup = bApplyAdvance == 1 ? 1 : 0;
    m_bSurveyConnect = 0;
    g_bActiveProfileLoaded = 0;
    if (wpsFlag != 1) {
        char name[128] = {};
        if (api.NIVR_ReadActiveProfileName(name) == 1) {
            name[sizeof name - 1] = 0;
            if (api.NIVR_ReadProfileData(&m_ActionProfile, name) == 1)
                g_bActiveProfileLoaded = 1;
        }
        m_ActionProfile.SkipPhySetup = bApplyAdvance == 1 ? 1 : 0;
    }
    SendToMain(WM_VD_CONNECT_REQUEST, CONNECT_FROM_PROFILES, 0);
}

CString CPageProfileDlg::GetNextProfileID()
{
    char id[64] = {};
    g_WlanApi.NIVR_GetNextProfileID(id);
    id[sizeof id - 1] = 0;
    return CString(id);
}

CString CPageProfileDlg::MakeDefaultProfileName()
{
    // The first "PROF<n>" that no listed profile has.
    const CString prefix = g_LangTable[IDS_PROF];
    const int rows = m_listProfile.m_hWnd ? m_listProfile.GetItemCount() : 0;
    for (int n = 1;; ++n) {
        CString name;
        name.Format("%s%d", static_cast<const char*>(prefix), n);
        bool used = false;
        for (int row = 0; row < rows && !used; ++row)
            used = m_listProfile.GetItemText(row, COL_NAME).CompareNoCase(name) == 0;
        if (!used)
            return name;
    }
}
