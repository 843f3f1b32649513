/*
 * Ties each lower-frame panel code to its dialog template and to the function that allocates the
 * panel. A caller walks the rows from MainPanelRows, runs make with a PanelMakeContext and owns
 * the object returned.
 */
#include "lumio/main/MainPanels.h"

#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/panels/AddBlockAckDlg.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "lumio/panels/ExtAPMACTableDlg.h"
#include "lumio/dialogs/HiddenSsidDlg.h"
#include "lumio/dialogs/InvalidIDPW.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/panels/WPSProfileDlg.h"

namespace {

// MakeLinkedPanel needs a class with SetHiddenLink; MakePanel ignores the context's link, so a
// panel that comes to need it must change maker here.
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

// Writes the count, 12 rows now, through count, which must not be null.
const MainPanelRow* MainPanelRows(int* count)
{
    *count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    // The table is static, so the pointer stays valid and is not the caller's to delete.
    return kRows;
}
