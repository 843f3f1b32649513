// CPage8021XDlg: the 802.1X tab (template 189) of both editors: the EAP
// method, the PEAP (or EAP-FAST) and TTLS inner methods, session
// resumption, and its own row of credential tabs: identity and password,
// EAP-FAST, client certificate and server certificate. Which tabs and
// fields a method uses follows the rules of lumio/eap; the owner editor
// takes the choices into its draft on OK (FillDraft). From Windows Vista on
// a fifth tab holds the profile's single sign-on flags.
#pragma once

#include "platform/kits/ButtonST.h"
#include "lumio/eap/EapChoices.h"
#include "lumio/resources/EapIds.h"
#include "lumio/panels/eap/EapTabOwner.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/panels/eap/PageClientCertificationDlg.h"
#include "lumio/panels/eap/PageEAPFastDlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/panels/eap/PageNamePasswordDlg.h"
#include "lumio/panels/eap/PageProfileSSODlg.h"
#include "lumio/panels/eap/PageServerCertificationDlg.h"
#include "lumio/profiles/ProfileDraft.h"
#include "platform/kits/ShadeButtonST.h"
#include "lumio/dialogs/TabDialog.h"

class CPageAuthEncryDlg;

class CPage8021XDlg : public CLumioPage, public IEapTabOwner {
public:
    enum { IDD = IDD_TAB_8021X };
    enum { kTabButtons = 5 };  // identity, EAP-FAST, client and server certificate, single sign-on (EapTab order)
    explicit CPage8021XDlg(CWnd* parent = nullptr);
    ~CPage8021XDlg() override;

    // A new blank profile (profile editor) and the security editor: PEAP
    // with EAP-MSCHAP v2, session resumption on, every credential tab reset.
    void ResetToDefaults();
    void ResetToDefaults2();
    // A profile made from a scan entry: the same, keeping the identity kind.
    void ResetToDefaults3();
    // Fills the page and its tabs from the owning editor's draft after the
    // editor loaded a stored profile; the stored client certificate is
    // chosen here, once.
    void LoadFromProfile();
    // Runs the handlers of the method and inner method held now.
    void ApplyStoredMethod();
    // The OK check: 1 valid, 0 after a message was shown.
    int Validate();
    // The tabs' controls into their members (before Validate and FillDraft).
    void PullTabs();
    // The draft's 802.1X fields and PAC list from the page and its tabs.
    void FillDraft(ProfileDraft& draft) const;

    // The handlers of the menus (also for tests and the owners).
    void ChooseMethod(int method);     // VdEapMethod
    void ChooseTunnel(int index);      // EapTunnel
    void ChooseTtlsInner(int index);   // EapTtlsInner
    // The method and protocol menu buttons.
    CButtonST& MethodButton() { return m_btnMethod; }
    CButtonST& ProtocolButton() { return m_btnTunnel; }
    // The PEAP inner method as an EapTunnel index (-1: a code of no index).
    int TunnelIndex() const;
    // Brings a credential tab (EapTab) to the front by its button.
    void ShowTab(int tab);
    // Whether the tab's button is in the row (while the page itself may be hidden).
    bool TabShown(int tab) const;
    int FrontTab() const { return m_nFront; }

    // Told by the credential tabs.
    void FastTunnelChanged() override;
    void PasswordModeChanged() override;
    void IdentityKindChanged() override;
    void EnableCertificateTabs(bool on) override;

    int m_bProfileEditor = 0;
    int m_nMethod = 0;      // VdEapMethod
    // The PEAP (and EAP-FAST) inner method: MS-CHAP v2, TLS or GTC (VdTunnelProtocol).
    int m_nInner = VD_TUNNEL_MSCHAPV2;
    int m_nTtlsInner = EAP_TTLS_CHAP;
    int m_bSessionResumption = 1;
    int m_bAllowMd5 = 0;
    // The owning editor's draft and profile record, and its authentication tab.
    ProfileDraft* m_pDraft = nullptr;
    const VdProfile* m_pProfile = nullptr;
    const CPageAuthEncryDlg* m_pAuthTab = nullptr;

    CPageNamePasswordDlg m_tabIdentity;
    CPageEAPFastDlg m_tabFast;
    CPageClientCertificationDlg m_tabClient;
    CPageServerCertificationDlg m_tabServer;
    CPageProfileSSODlg m_tabSso;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnMethodMenu(WPARAM menu, LPARAM control);
    LRESULT OnTunnelMenu(WPARAM menu, LPARAM control);
    void OnMethodChosen(UINT id);
    void OnTunnelChosen(UINT id);
    void OnTtlsChosen(UINT id);
    void OnSessionResumption();
    DECLARE_MESSAGE_MAP()

private:
    void Reset(bool keepIdentityKind);
    // The tab host, the credential tabs and their buttons (once).
    void CreateTabs();
    // The tab buttons' slots and visibility for the method; front: the
    // tab the rules name comes to the front.
    void ApplyLayout(bool front);
    void ApplyIdentityFields();
    // The certificate tabs read their stores again when they next list them:
    // once per showing of the page or loading of a profile, not per choice.
    void ExpireCertificates();
    void SetTunnelButton(bool enabled, bool ttlsMenu, const char* caption);
    // The inner method (EapTunnel): its code, caption and client
    // certificate, without the fields and tabs that follow from it (false
    // for no index of ours).
    bool SetTunnel(int index);
    // The client-certificate tab for an inner method (EapTunnel).
    void ApplyClientCertForTunnel(int index);
    // The client-certificate tab for methods that force a certificate.
    void ForceClientCert();
    // The client certificate left to the user: its use check enabled and
    // the choice on or off.
    void OfferClientCert(bool on);
    bool Vista() const;

    CTabDialog m_host;
    CShadeButtonST m_btnTab[kTabButtons];
    CButtonST m_btnMethod;
    CButtonST m_btnTunnel;
    bool m_bReady = false;
    int m_nFront = 0;
};
