// CSelCardDlg: the modal choice among several adapters (template 155): a
// combo of adapter names and four texts of the chosen one (name, matched
// hardware identifier, location, maker). Cancel keeps index 0.
#pragma once

#include "ComboBoxSuper.h"
#include "NivexTypes.h"

#include "afxwin.h"

class CSelCardDlg : public CDialog {
public:
    enum { IDD = 155 };
    explicit CSelCardDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    // The list is not owned; its count is clamped to the records it holds.
    void SetAdapterList(const VdAdapterList* list, int capacity)
    {
        m_pList = list;
        m_nCapacity = capacity;
    }
    int GetSelectedIndex() const { return m_nSelected; }

    CComboBoxSuper m_comboAdapter;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnSelChange();
    void ShowAdapter(int index);
    int AdapterCount() const;
    DECLARE_MESSAGE_MAP()

private:
    const VdAdapterList* m_pList = nullptr;
    int m_nCapacity = 0;
    int m_nSelected = 0;
};

// A fixed-size text field of an adapter record as a string (it need not be
// terminated).
CString AdapterField(const char* field, size_t size);
