#include "ProfileEditorDlg.h"

#include <stdlib.h>
#include <string.h>

#include "PageIds.h"
#include "SecurityChoices.h"
#include "WlanApiDll.h"
#include "MainRouteKeys.h"

CProfileEditorDlg::CProfileEditorDlg(CWnd* parent)
    : CLumioPanel(IDD, parent, IDS_TAB_ADDPROFILE, WM_VD_PROFILE_EDITOR)
{
    m_tabSystem.m_pProfile = &m_Profile;
    m_tab8021X.m_pProfile = &m_Profile;
    m_tab8021X.m_pDraft = &m_Draft;
}

CProfileEditorDlg::~CProfileEditorDlg()
{
    FreeDraftPacList(m_Draft);
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
}

BOOL CProfileEditorDlg::OnInitDialog()
{
    CLumioPanel::OnInitDialog();
    // The tabs fill the panel below its heading; the first is shown.
    CRect r;
    GetClientRect(&r);
    r.top += 24;
    r.bottom -= 30;
    CLumioPage* tabs[] = {&m_tabSystem, &m_tabAuth, &m_tab8021X, &m_tabWapi};
    const UINT ids[] = {CPageSystemConfigDlg::IDD, CPageAuthEncryDlg::IDD, CPage8021XDlg::IDD, CPageWAPIDlg::IDD};
    for (int i = 0; i < 4; ++i) {
        if (tabs[i]->Create(ids[i], this)) {
            tabs[i]->MoveWindow(&r);
            tabs[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
        }
    }
    return TRUE;
}

void CProfileEditorDlg::LoadProfile()
{
    SecureZeroMemory(&m_Profile, sizeof m_Profile);
    char name[128] = {};
    lstrcpynA(name, m_tabSystem.m_strStoredName, sizeof name);
    if (g_WlanApi.NIVR_ReadProfileData(&m_Profile, name) != 1)
        return;
    m_tabAuth.ResetToDefaults();
    m_tabAuth.m_nAuthChoice = AuthChoiceOfMode(m_Profile.AuthMode);
    m_tabAuth.m_nEncryptionChoice = EncryptionChoiceOfCipher(m_Profile.CipherMode);
    m_tabAuth.m_nDefaultKey = m_Profile.WEPKeyUse >= 1 && m_Profile.WEPKeyUse <= 4 ? static_cast<int>(m_Profile.WEPKeyUse) - 1 : 0;
    for (int i = 0; i < 4; ++i) {
        m_Profile.WEPKey[i].Key[sizeof m_Profile.WEPKey[i].Key - 1] = 0;
        m_tabAuth.m_strWepKey[i] = m_Profile.WEPKey[i].Key;
        m_tabAuth.m_nKeyFormat[i] = m_Profile.WEPKey[i].KeyType ? 1 : 0;
    }
    const uint32_t pskLength = m_Profile.WPAPSKLen > 64 ? 64 : m_Profile.WPAPSKLen;
    m_tabAuth.m_strPsk = CString(reinterpret_cast<const char*>(m_Profile.WPAPSK), static_cast<int>(pskLength));
    m_tabAuth.m_b8021X = m_Profile.Use8021X ? 1 : 0;
}

bool CProfileEditorDlg::SaveProfile()
{
    const CString& name = m_tabSystem.m_strProfileName;
    const CString& ssid = m_tabSystem.m_strSsid;
    if (name.IsEmpty() || ssid.IsEmpty() || ssid.GetLength() > 32 || name.GetLength() >= 128)
        return false;
    VdProfile p = {};
    if (!m_bNewProfile)
        p = m_Profile;
    lstrcpynA(p.ProfileName, name, sizeof p.ProfileName);
    p.ProfileID = static_cast<uint32_t>(strtoul(m_tabSystem.m_strProfileId, nullptr, 10));
    p.SSID.SsidLength = static_cast<ULONG>(ssid.GetLength());
    memset(p.SSID.Ssid, 0, sizeof p.SSID.Ssid);
    memcpy(p.SSID.Ssid, ssid.GetString(), static_cast<size_t>(ssid.GetLength()));
    p.NetworkType = m_tabAuth.m_bInfrastructure ? VD_NETWORK_INFRASTRUCTURE : VD_NETWORK_ADHOC;
    SecurityChoices choices;
    choices.auth = m_tabAuth.m_nAuthChoice;
    choices.encryption = m_tabAuth.m_nEncryptionChoice;
    choices.defaultKey = m_tabAuth.m_nDefaultKey;
    for (int i = 0; i < 4; ++i) {
        choices.keys[i] = m_tabAuth.m_strWepKey[i];
        choices.keyFormat[i] = m_tabAuth.m_nKeyFormat[i];
    }
    choices.psk = m_tabAuth.m_strPsk;
    choices.pskFormat = m_tabAuth.m_nPskFormat;
    choices.use8021X = m_tabAuth.m_b8021X;
    ApplySecurityChoices(p, choices);
    const bool stored = g_WlanApi.NIVR_WriteProfile(p.ProfileName, &p) == 1;
    SecureZeroMemory(&p, sizeof p);
    if (stored)
        ++m_nSaved;
    return stored;
}

void CProfileEditorDlg::OnPanelOK()
{
    if (!SaveProfile())
        return;
    SendToMain(WM_VD_PROFILE_EDITOR, kPanelClose, kCloseCancel);
    SendToMain(WM_VD_PROFILE_SAVED, SAVED_SHOW_PROFILES, 0);
}
