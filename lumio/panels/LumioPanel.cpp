/*
 * Captions a panel's OK and Cancel buttons and routes their clicks to virtual functions; Cancel by
 * default only sends the close message and leaves the closing to the main dialog.
 */
#include "lumio/panels/LumioPanel.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/resource.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/PanelLook.h"

BEGIN_MESSAGE_MAP(CLumioPanel, CLumioPage)
    ON_BN_CLICKED(IDC_PANEL_OK, OnOkClicked)
    ON_BN_CLICKED(IDC_PANEL_CANCEL, OnCancelClicked)
END_MESSAGE_MAP()

BOOL CLumioPanel::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_PANEL_OK, IDS_OK);
    SetControlText(IDC_PANEL_CANCEL, IDS_CANCEL);
    return TRUE;
}

void CLumioPanel::OnPanelCancel()
{
    SendToMain(m_nCloseMessage, kPanelClose, kCloseCancel);
}

void CLumioPanel::ShadeOkCancel()
{
    const struct {
        int id;
        CShadeButtonST* button;
    } buttons[] = {{IDC_PANEL_OK, &m_btnPanelOK}, {IDC_PANEL_CANCEL, &m_btnPanelCancel}};
    for (const auto& b : buttons) {
        // A button that already has a window is skipped, so a second call does not subclass it
        // twice.
        if (b.button->m_hWnd || !::GetDlgItem(m_hWnd, b.id))
            continue;
        b.button->SubclassDlgItem(static_cast<UINT>(b.id), this);
        ShadePanelButton(*b.button);
    }
}
