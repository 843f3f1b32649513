// CPageServerCertificationDlg: the server-certificate tab (template 233) of
// the 802.1X page: whether the server's certificate is verified, the root
// authority of the store "ROOT" it must chain to (or any trusted one),
// intermediate certificates and the server-name rule.
#pragma once

#include "lumio/eap/CertChoice.h"
#include "lumio/panels/eap/CertStoreList.h"
#include "lumio/resources/EapIds.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"

class CPageServerCertificationDlg : public CLumioPage {
public:
    enum { IDD = IDD_EAP_SERVER_CERT };
    CPageServerCertificationDlg() : CLumioPage(IDD, nullptr) {}

    // Lists "ROOT" after "- Any Trusted CA -" and chooses: the chosen
    // authority again when it is still listed, else any trusted one. The
    // store is read once until ExpireCertificates.
    void FillCertificateAuthorities();
    // The next listing reads the store again.
    void ExpireCertificates() { m_cas.Expire(); }
    // The listed certificates are handed back while Nivex is there.
    void LetGoOfNivex() override { m_cas.Release(); }
    // The controls follow m_bUseServerCert (listing the authorities when on).
    void ApplyServerCertChoice();
    // Chooses the listed authority whose hash is these bytes; none: any.
    void ChooseByHash(const uint8_t* hash, int length);
    void ClearChoice();
    void RefreshControls(bool read);

    int m_bUseServerCert = 0;
    int m_bAllowIntermediate = 0;
    int m_nNameRule = 0;          // 1: the domain must end in the name
    CString m_strServerName;
    ChosenCert m_SelectedCa;      // none: any trusted authority

protected:
    BOOL OnInitDialog() override;
    void OnUse();
    void OnSelectionChanged();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Row 0 is any trusted authority; row n the (n-1)th listed one.
    void Choose(int row);
    void EnableControls(bool on);
    CertStoreList m_cas{"ROOT"};
};
