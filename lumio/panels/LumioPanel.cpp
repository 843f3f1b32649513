#include "lumio/panels/LumioPanel.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/resource.h"
#include "lumio/links/MainRouteKeys.h"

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
