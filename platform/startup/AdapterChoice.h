// The adapter choice that Lumio and Ostra show at start when several of the
// maker's adapters are present: a combo box of the adapters' names and four
// texts of the selected one (its name, hardware identifier, location and
// maker). Each program brings its own template with its caption and labels;
// the look names the template's controls. The dialog needs no owner.
#pragma once

#include "ComboBoxSuper.h"
#include "NivexTypes.h"

#include "afxwin.h"

struct AdapterChoiceLook {
    UINT templateId;
    UINT comboId;
    UINT textIds[4];         // name, hardware identifier, location, maker
    const char* okText;      // null: the template's own text
    const char* cancelText;  // null: the template's own text (or no Cancel button)
};

class CSelCardDlg : public CDialog {
public:
    explicit CSelCardDlg(const AdapterChoiceLook& look, CWnd* parent = nullptr)
        : CDialog(look.templateId, parent), m_look(look) {}

    // The list is not owned. count is the number of records its buffer
    // holds; the list's own count is believed only up to it.
    void SetAdapterList(const VdAdapterList* list, int count);
    // The row chosen with OK; the first one when the dialog ended otherwise.
    int GetSelectedIndex() const { return m_nSelected; }

    CComboBoxSuper m_comboAdapter;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* dx) override;
    void ShowAdapter(int index);

private:
    AdapterChoiceLook m_look;
    const VdAdapterList* m_pList = nullptr;
    int m_nCount = 0;
    int m_nSelected = 0;
};

// Runs the choice modally over the list's first count records and gives the
// index chosen, always one of them (0 unless the user chose another with OK).
int ChooseAdapter(const AdapterChoiceLook& look, const VdAdapterList& list, int count);

// A fixed-size text field of an adapter record, which need not be terminated.
CString AdapterField(const char* field, size_t size);
