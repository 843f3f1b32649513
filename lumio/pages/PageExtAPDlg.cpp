#include "PageExtAPDlg.h"

#include "MainDialogLink.h"
#include "MainPanels.h"

BEGIN_MESSAGE_MAP(CPageExtAPDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CPageExtAPDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    // The lower frame shows the station table while the page is shown, the
    // link status after.
    if (IMainDialogLink* main = MainLink())
        main->ShowPanel(show ? PANEL_EXTAP_MACTABLE : PANEL_LINKSTATUS);
}
