// CPageWPSProfile: the WPS credential panel (template 433). The main
// dialog hands it what the WPS page shows of its received credentials
// before showing it, and the edited credential back to the page on OK.
// The selectors show the security the panel can change (open with or
// without WEP, WPA-PSK and WPA2-PSK); any other security is shown as text
// and kept as received. OK without an edit leaves the credential as it was,
// byte for byte.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/panels/LumioPanel.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/ComboBoxSuper.h"
#include "platform/kits/SmartEdit.h"
#include "lumio/wps/WpsPanelRules.h"

class CPageWPSProfile : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_WPS_PROFILE };
    explicit CPageWPSProfile(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_WPS_PROFILE_DETAIL, WM_VD_WPS_PROFILE)
    {
    }
    ~CPageWPSProfile() override;

    // Takes the page's credentials and its selected one (none when the
    // list does not hold the row); its key is offered as the page shows it.
    void ShowCredential(const WpsCredentialShown& shown);
    // The credentials as edited, and the row OK writes back (-1: none).
    const VdWpsProfileList& Credentials() const { return m_List; }
    int SelectedRow() const { return m_nSelected; }

    VdWpsProfileList m_List = {};
    int m_nSelected = 0;
    CString m_strSsid;
    CString m_strBssid;
    CString m_strAuth;
    CString m_strEncry;
    int m_nKeyLength = 0;
    CString m_strKeyLength;
    CString m_strKeyIndex;
    CString m_strKey1;       // the WEP key's hexadecimal digits
    CString m_strKey2;       // the WEP key's characters
    CString m_strShownKey;   // what the key edit starts with
    int m_bModified = 0;     // the key edit starts with the WEP key's hexadecimal form
    // The tip text (LangSlot) of the last key OK refused, 0 when none.
    int m_nKeyError = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnPanelOK() override;
    void OnAuthChanged();
    void OnEncryptionChanged();
    void OnKeyLengthChanged();
    void OnShowPassword();
    DECLARE_MESSAGE_MAP()

private:
    bool HasCredential() const;
    int Selection(int id) const;
    void Select(int id, int item);
    void FillEncryptionItems(bool wpaFamily);
    void SetKeyLimit(int limit, bool hex);
    void ApplyEncryptionRule();
    void ApplyKeyLengthRule();
    void ShowKeyCharacters();
    bool KeyReadOnly() const;

    CSmartEdit m_editSsid;
    CSmartEdit m_editKey;
    // Authentication, encryption, key length, key index.
    CComboBoxSuper m_selectors[4];
    // The selectors as the credential set them, to tell a change.
    WpsPanelSelectors m_initial;
    bool m_bWpaFamily = false;
    int m_nKeyLimit = 64;
};
