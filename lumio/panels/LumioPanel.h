// CLumioPanel: a panel of the main dialog's lower frame. Its close button
// (IDC_PANEL_CANCEL) asks the main dialog to close it by sending the
// panel's message with wParam 0; a panel with an OK button (IDC_PANEL_OK)
// says what OK does.
#pragma once

#include "lumio/pages/LumioPage.h"
#include "platform/kits/ShadeButtonST.h"

class CLumioPanel : public CLumioPage {
public:
    CLumioPanel(UINT templateId, CWnd* parent, int titleSlot, UINT closeMessage)
        : CLumioPage(templateId, parent, titleSlot), m_nCloseMessage(closeMessage)
    {
    }
protected:
    BOOL OnInitDialog() override;
    virtual void OnPanelOK() {}
    virtual void OnPanelCancel();
    void OnOkClicked() { OnPanelOK(); }
    void OnCancelClicked() { OnPanelCancel(); }
    // Makes the OK and Cancel buttons shaded buttons (a panel without one
    // of them shades the other alone).
    void ShadeOkCancel();
    DECLARE_MESSAGE_MAP()

    CShadeButtonST m_btnPanelOK;
    CShadeButtonST m_btnPanelCancel;

    UINT m_nCloseMessage;
};
