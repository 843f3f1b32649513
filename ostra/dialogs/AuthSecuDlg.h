// CAuthSecuDlg (template 115): the access point's authentication, encryption,
// WPA pre-shared key and group rekey interval, and its four WEP keys with
// their formats and the default key. The configuration page copies its
// security block in before the dialog runs and takes it back only on OK; the
// dialog never talks to the library.
#pragma once

#include "ostra/include/TolvanTypes.h"
#include "platform/kits/SmartEdit.h"

#include "platform/mfc/afxwin.h"

class CAuthSecuDlg : public CDialog {
public:
    enum { IDD = 115 };
    explicit CAuthSecuDlg(CWnd* parent = nullptr);
    ~CAuthSecuDlg() override;

    // The block the caller fills before DoModal and reads after OK.
    ApSecurityConfig m_Block;

    // Working values.
    DWORD m_nAuthMode = 0;
    DWORD m_nEncryption = 1;
    CString m_strPsk;
    CString m_strRekey;
    int m_nRekeyMethod = 0;
    CString m_strRadiusPort;
    DWORD m_nRadiusIp = 0;
    CString m_strRadiusKey;
    CString m_strWepKey[4];
    int m_nKeyFormat[4] = {};
    int m_nDefaultKey = 0;
    int m_bShowPassword = 0;

    CComboBox m_comboAuth;
    CComboBox m_comboEncryption;
    CComboBox m_comboFormat[4];
    CSmartEdit m_editWepKey[4];
    CEdit m_editPsk;

    // The data exchange with the two combos' item data and the RADIUS
    // address; FALSE when the framework refused a value.
    BOOL Exchange(BOOL save);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnAuthChange();
    void OnEncryptionChange();
    void OnKeyFormatChange(UINT id);
    void OnDefaultKey(UINT id);
    void OnRekeyUnit();
    void OnShowPassword();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool RekeyIntervalValid();
    bool KeysValid();
    void FillEncryptionRows();
    void ApplyKeyFormat(int key);
    void SetRekeyUnitCaption();
    void Refuse(const std::string& text);
    // Empties the key texts, overwritten first.
    void WipeTypedKeys();
    bool N11() const;
};
