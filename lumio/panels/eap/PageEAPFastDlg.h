// CPageEAPFastDlg: the EAP-FAST tab (template 199) of the 802.1X page: the
// provisioning tunnel, the PAC choices and the list of PAC files the
// profile offers, each with its selected mark.
#pragma once

#include <vector>

#include "platform/kits/ButtonST.h"
#include "lumio/eap/EapChoices.h"
#include "lumio/panels/eap/EapTabOwner.h"
#include "lumio/resources/EapIds.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/eap/PacListRules.h"
#include "platform/kits/QuickList.h"

class CPageEAPFastDlg : public CLumioPage {
public:
    enum { IDD = IDD_EAP_FAST };
    explicit CPageEAPFastDlg(IEapTabOwner* owner) : CLumioPage(IDD, nullptr), m_pOwner(owner) {}
    ~CPageEAPFastDlg() override;

    // The PAC files of the current folder (where they are provisioned), at most kPacListMax.
    void LoadPacList();
    // The list shows m_PacEntries.
    void RefreshPacList();
    // The tunnel button's caption from m_nProvisioningTunnel, and the
    // page's tabs told of it.
    void ApplyTunnel();
    // read: the controls into the members; else the members onto the controls.
    void RefreshControls(bool read);
    // A tunnel chosen (EapTunnel): the member, the caption, the page told.
    void ChooseTunnel(int index);
    // Import and Remove as the buttons do them; the import takes a path
    // already chosen. False with a message shown when refused.
    bool ImportFile(const CString& path);
    bool RemoveRow(int row);
    // The row the list has its focus on, or -1.
    int FocusedRow() const;

    int m_nProvisioningTunnel = EAP_TUNNEL_MSCHAPV2;
    int m_bUsePac = 1;
    int m_bAllowUnauthProvisioning = 1;
    CString m_strPacFilePath;
    std::vector<PacListRow> m_PacEntries;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnTunnelMenu(WPARAM menu, LPARAM control);
    void OnTunnelChosen(UINT id);
    void OnCheck();
    void OnImport();
    void OnRemove();
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    LRESULT OnListItemData(WPARAM list, LPARAM data);
    DECLARE_MESSAGE_MAP()

private:
    void EnablePacControls();
    IEapTabOwner* m_pOwner;
    CQuickList m_list;
    CButtonST m_btnTunnel;
    HIMAGELIST m_hMarks = nullptr;  // the Selected column's two boxes (PacMark)
};
