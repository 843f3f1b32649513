// CPageClientCertificationDlg: the client-certificate tab (template 197) of
// the 802.1X page: whether the station proves itself with a certificate,
// where it comes from, and which certificate of the store "MY" it is.
#pragma once

#include "lumio/eap/CertChoice.h"
#include "lumio/panels/eap/CertStoreList.h"
#include "platform/kits/ComboBoxSuper.h"
#include "lumio/resources/EapIds.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"

class CPageClientCertificationDlg : public CLumioPage {
public:
    enum { IDD = IDD_EAP_CLIENT_CERT };
    CPageClientCertificationDlg() : CLumioPage(IDD, nullptr) {}

    // Lists "MY" into the combo and chooses: the chosen certificate again
    // when it is still listed, else the first. The store is read once until
    // ExpireCertificates.
    void FillCertificates();
    // The next listing reads the store again.
    void ExpireCertificates() { m_certs.Expire(); }
    // The listed certificates are handed back while Nivex is there.
    void LetGoOfNivex() override { m_certs.Release(); }
    // The certificate choice on or off (from Vista on the use flag follows).
    void EnableCertificateChoice(bool on);
    // On loading a profile: the choice for its method and PEAP inner code.
    void ApplyCertificateChoice(int method, int tunnelCode);
    // Chooses the listed certificate whose hash is these bytes; none: no choice.
    void ChooseByHash(const uint8_t* hash, int length);
    // Forgets the choice and the texts.
    void ClearChoice();
    // read: the controls into the members; else the members onto the controls.
    void RefreshControls(bool read);
    // The use check box enabled or not (the methods that force a certificate).
    void EnableUseCheck(bool on);

    int m_bUseClientCert = 0;
    int m_nCredentialSource = 0;  // 0 this computer, 1 a smart card
    CString m_strIssuedTo;
    CString m_strIssuedBy;
    CString m_strExpiry;
    CString m_strFriendlyName;
    ChosenCert m_SelectedCert;    // a copy: texts and hash bytes of our own

protected:
    BOOL OnInitDialog() override;
    void OnUse();
    void OnSelectionChanged();
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    void FitDroppedList();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int row);
    void ApplyStatics();
    CertStoreList m_certs{"MY"};
    CComboBoxSuper m_combo;
};
