// CPageAboutDlg: the about page (template 120): the versions and dates of
// Lumio, Nivex.dll and the adapter's driver, the adapter's EEPROM and
// firmware versions and MAC address, read again every time it is shown, and
// a button that opens the maker's home page.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/ShadeButtonST.h"

class CPageAboutDlg : public CLumioPage {
public:
    enum { IDD = IDD_PAGE_ABOUT };
    explicit CPageAboutDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_ABOUT) {}

    // Reads every value and writes it to the controls.
    void LoadVersionInfo();

    CString m_strUtilityVersion, m_strUtilityDate;
    CString m_strLibraryVersion, m_strLibraryDate;
    CString m_strDriverVersion, m_strDriverDate;
    CString m_strEeprom, m_strFirmware, m_strMac, m_strLegal;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnHomePage();
    void ShowRow(int labelId, int valueId, bool show);
    DECLARE_MESSAGE_MAP()

    CShadeButtonST m_btnHomePage;
};
