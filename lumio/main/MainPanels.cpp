#include "MainPanels.h"

#include "APDetailInfoDlg.h"
#include "AddBlockAckDlg.h"
#include "AuthenStatusDlg.h"
#include "DeleteBlockAckDlg.h"
#include "ExtAPMACTableDlg.h"
#include "HiddenSsidDlg.h"
#include "InvalidIDPW.h"
#include "LinkStatusDlg.h"
#include "PeapSettingDlg.h"
#include "ProfileEditorDlg.h"
#include "SecurityEditorDlg.h"
#include "WPSProfileDlg.h"

namespace {

const MainPanelRow kRows[] = {
    {PANEL_LINKSTATUS, CLinkStatusDlg::IDD, MakeLinkedPanel<CLinkStatusDlg>},
    {PANEL_APDETAIL, CAPDetailInfoDlg::IDD, MakePanel<CAPDetailInfoDlg>},
    {PANEL_ADDBA, CAddBlockAckDlg::IDD, MakePanel<CAddBlockAckDlg>},
    {PANEL_DELBA, CDeleteBlockAckDlg::IDD, MakePanel<CDeleteBlockAckDlg>},
    {PANEL_PROFILE_EDITOR, CProfileEditorDlg::IDD, MakeLinkedPanel<CProfileEditorDlg>},
    {PANEL_HIDDEN_SSID, CHiddenSsidDlg::IDD, MakePanel<CHiddenSsidDlg>},
    {PANEL_SECURITY_EDITOR, CSecurityEditorDlg::IDD, MakePanel<CSecurityEditorDlg>},
    {PANEL_PEAP_PROMPT, CPeapSettingDlg::IDD, MakePanel<CPeapSettingDlg>},
    {PANEL_AUTH_STATUS, CAuthenStatusDlg::IDD, MakePanel<CAuthenStatusDlg>},
    {PANEL_WPS_PROFILE, CPageWPSProfile::IDD, MakePanel<CPageWPSProfile>},
    {PANEL_INVALID_IDPW, CInvalidIDPW::IDD, MakePanel<CInvalidIDPW>},
    {PANEL_EXTAP_MACTABLE, CExtAPMACTableDlg::IDD, MakePanel<CExtAPMACTableDlg>},
};

} // namespace

const MainPanelRow* MainPanelRows(int* count)
{
    *count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    return kRows;
}
