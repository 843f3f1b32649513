// CInvalidIDPW: the main dialog's panel (template 150) shown when 802.1X
// authentication refused the identity or password, or timed out. After a
// refusal it asks again for what the profile's method needs (identity;
// password unless TLS; domain for EAP-FAST and LEAP), stores it with Nivex
// and connects again; after a time-out it only offers to try again.
#pragma once

#include "nivex/include/NivexTypes.h"
#include "lumio/dialogs/PanelLook.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/resources/resource.h"
#include "platform/kits/ShadeButtonST.h"
#include "platform/kits/SmartEdit.h"

class CInvalidIDPW : public CResizeDlg {
public:
    enum { IDD = IDD_INVALID_IDPW };
    explicit CInvalidIDPW(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}

    int m_bInvalid = 0;                // 1 refused, 0 timed out
    VdProfile* m_pProfile = nullptr;   // the current profile's copy, set before showing
    CString m_strCardName, m_strMessage, m_strProfileName;
    CString m_strIdentity, m_strPassword, m_strDomain;

    CShadeButtonST m_btnOK;
    CShadeButtonST m_btnCancel;
    CSmartEdit m_editPassword;

    // Asking: shown in the lower frame until it is answered or another
    // panel takes its place, also while the window is closed or minimised.
    bool Asking() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPanelOK();
    void OnPanelCancel();
    void OnShowWindow(BOOL show, UINT status);
    void OnPaint();
    // Small screens: a press on the panel drags the main dialog.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void Refresh(bool shown);
    CFont m_font;
    CPanelDrag m_drag;
};

// What the panel asks for, by the profile's 802.1X method
// (VdProfile.AuthenProtocol: 0 PEAP, 1 TLS, 2 TTLS, 3 EAP-FAST, 4 MD5, 5 LEAP).
struct IdpwFields {
    bool identity, password, domain;
};
IdpwFields IdpwFieldsFor(bool invalid, uint32_t method);
// The language slot of the panel's message, or 0 for none.
int IdpwMessageSlot(bool invalid, uint32_t method);
// Copies text into a fixed field: cleared first, at most size - 1 characters.
void CopyProfileText(char* field, size_t size, const char* text);
