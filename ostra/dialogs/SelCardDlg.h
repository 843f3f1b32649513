// CSelCardDlg: the modal choice of one adapter among several (template 116):
// a combo box of the adapters' names and the name, hardware identifier,
// location and maker of the selected one. It has an OK button only; the
// chosen index always lies within the list (the first row when the dialog
// is closed otherwise).
#pragma once

#include "ComboBoxSuper.h"
#include "NivexTypes.h"

#include "afxwin.h"

class CSelCardDlg : public CDialog {
public:
    enum { IDD = 116 };
    explicit CSelCardDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    // The list is not owned; count is the number of records it holds.
    void SetAdapterList(const VdAdapterList* list, int count);

    int m_nSelected = 0;
    CComboBoxSuper m_comboAdapter;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelChange();
    void ShowAdapter(int index);
    DECLARE_MESSAGE_MAP()

private:
    const VdAdapterList* m_pList = nullptr;
    int m_nCount = 0;
};
