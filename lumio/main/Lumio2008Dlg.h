// CLumio2008Dlg: Lumio's configuration window (template 102), a modeless
// popup owned by the hidden window; closing it only hides it. Its pages and
// panels come with the main dialog itself; here it is the frame the hidden
// window opens.
#pragma once

#include "ResizeDlg.h"

class CLumio2008Dlg : public CResizeDlg {
public:
    enum { IDD = 102 };
    explicit CLumio2008Dlg(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}
    ~CLumio2008Dlg() override;

protected:
    BOOL OnInitDialog() override;
    LRESULT OnNivexMessage(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIcon = nullptr;
};
