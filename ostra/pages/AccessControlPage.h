// CAccessControlPage (template 106): the access point's MAC access-control
// policy (disabled, allow listed, reject listed) and its list of at most 32
// station addresses. Rows are added, edited in place, deleted and removed;
// nothing reaches the library before APPLY.
#pragma once

#include "ostra/access/AccessList.h"
#include "platform/kits/SmartEdit.h"

#include "platform/mfc/afxwin.h"

class CAccessControlPage : public CPropertyPage {
public:
    enum { IDD = 106 };
    CAccessControlPage() : CPropertyPage(IDD) {}

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void OnCancel() override;

    void OnPolicyChange();
    void OnAdd();
    void OnDelete();
    void OnRemoveAll();
    void OnListDoubleClick();
    void OnModify();
    void OnApplyButton();

    int m_nPolicy = 0;
    CString m_strMac;
    CString m_strEditMac;
    CComboBox m_comboPolicy;
    CListBox m_list;
    CSmartEdit m_editMac;
    CSmartEdit m_editInPlace;
    // The rows as typed (12 digits each), in list order.
    AccessList m_entries;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void LoadStored();
    void ApplyPolicyRule();
    void ShowRefusal(AclRefusal refusal);
    void CloseInPlaceEditor();
    void EnableListControls(BOOL enable);
    void AddRow(const std::string& digits);
    DECLARE_MESSAGE_MAP()

private:
    int m_nEditing = -1;
};
