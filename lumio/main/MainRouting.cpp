// The main dialog's routing of the pages' and panels' messages: WindowProc
// looks the message up in the table (MainRoutes.h), runs what the row
// names and shows the row's panel; every message then goes on to the
// default window procedure.
#include "lumio/main/Lumio2008Dlg.h"

#include <string.h>

#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/panels/AddBlockAckDlg.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "lumio/dialogs/HiddenSsidDlg.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "lumio/survey/ScanEntryAt.h"
#include "platform/secure/SecureText.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "lumio/survey/SurveyMerge.h"
#include "lumio/panels/WPSProfileDlg.h"
#include "lumio/binding/WlanApiDll.h"

// Carries out what a matched route asks for, working on the pages, the panels and the driver API.
// RunRoute is the switchboard: short actions are done in place, longer ones in the helpers below
// it. Each fetches its page or panel through PageOf or PanelOf and tests the pointer, so a window
// that does not exist leaves its step undone. Data moves from page to panel before the panel is
// shown. The linked profile's fields are copied under the lock of m_pShared, and connects go
// through the owner or m_pHidden.
LRESULT CLumio2008Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The close box hides the window at once (the dialog's default would
    // post the cancel for later).
    if (message == WM_CLOSE) {
        CResizeDlg::OnCancel();
        // Returning here keeps WM_CLOSE away from both the route table and the default procedure.
        return 0;
    }
    if (const MainRoute* route = FindMainRoute(message, wParam, lParam)) {
        // An action may run a modal loop (a connect's prompt) in which the
        // user opens another panel: that panel keeps the frame.
        const unsigned shownBefore = m_nPanelsShown;
        // The action comes before its panel is shown, because a panel fills itself on showing from
        // what the action has just set, such as m_pEntry of the access point details.
        RunRoute(*route, wParam, lParam);
        // If the count was 4 before the action and is 5 after it, another panel came up meanwhile
        // and the row's own is skipped. Rows with kPanelByAction leave the choice to the action in
        // either case.
        if (route->panel != kPanelByAction && m_nPanelsShown == shownBefore)
            ShowPanel(route->panel);
    }
    // A route does not consume its message: the message map still sees it, and the result comes
    // from there, not from the action.
    const LRESULT result = CResizeDlg::WindowProc(message, wParam, lParam);
    if (message == WM_WINDOWPOSCHANGED)
        LowerFrameSightChanged();
    return result;
}

void CLumio2008Dlg::RunRoute(const MainRoute& route, WPARAM wParam, LPARAM lParam)
{
    switch (route.action) {
    case ROUTE_NOTHING:
        break;
    case ROUTE_FORWARD_TO_HIDDEN:
        // SendMessage returns only when the owner has handled the request, so the row's panel is
        // considered after that and not while it is under way.
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_VD_CONNECT_REQUEST, wParam, lParam);
        break;
    case ROUTE_SHOW_PROFILE_PAGE:
        // ShowPageButtons disables and hides row buttons whose index is below 1, hence the
        // scrolling before the click. Each scroll to the left raises the indexes: with no button
        // taken out, a button at -2 goes to -1, 0 and 1, and the loop stops after three passes.
        if (CShadeButtonST* button = PageButton(PAGE_PROFILE)) {
            // Scrolled into view first; bounded by the row's length.
            for (int i = 0; i < PAGE_COUNT + 3 && button->m_nTabIndex <= 0; ++i)
                OnScrollTabsLeft();
            // BM_CLICK makes the button notify its parent as a user's click would, so the page
            // changes along the same path.
            if (button->m_hWnd)
                button->SendMessage(BM_CLICK);
        }
        // Done even when the page has no button, so the list is brought up to date in either case.
        RefreshProfileList();
        break;
    case ROUTE_SHOW_ADVANCE_PAGE:
        if (CShadeButtonST* button = PageButton(PAGE_ADVANCE))
            if (button->m_hWnd)
                button->SendMessage(BM_CLICK);
        break;
    case ROUTE_CLICK_RESCAN:
        ClickRescan();
        break;
    case ROUTE_ADVANCE_RECONNECT:
        AdvanceReconnect();
        break;
    case ROUTE_START_SCAN_TIMER:
        if (CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>())
            survey->StartScanTimer();
        break;
    case ROUTE_RESET_LINK_COUNTERS:
        if (CLinkStatusDlg* link = PanelOf<CLinkStatusDlg>())
            link->m_lTxCount = link->m_lRxCount = 0;
        break;
    case ROUTE_APPLY_ACTIVE_PROFILE:
        ApplyActiveProfileSettings(0);
        break;
    case ROUTE_WPS_FINISHED: {
        CWlanApiDll& api = g_WlanApi;
        // In mode 2 the credential is stored as a profile from here; in the other modes the hidden
        // window makes the connection.
        if (api.NIVR_IsZeroConfig() == 2) {
            SaveWpsCredentialAsProfile();
        } else {
            // Starting from 0 means that a read which does not fill the flag in starts no
            // connection.
            int flag = 0;
            api.NIVR_ReadWPSFlag(&flag);
            if (flag == 1 && m_pHidden)
                m_pHidden->ConnectWpsProfile();
        }
        break;
    }
    case ROUTE_SAVE_WPS_PROFILES:
        // Import Profile saves the selected credential.
        if (CPageWPSDlg* wps = PageOf<CPageWPSDlg>())
            if (wps->SelectedCredentialRow() >= 0)
                SaveWpsCredentialAsProfile(wps->SelectedCredentialRow());
        break;
    case ROUTE_COPY_SHOW_DBM:
        if (CLinkStatusDlg* link = PanelOf<CLinkStatusDlg>())
            if (CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>())
                link->m_bShowDbm = survey->m_bShowDbm;
        break;
    case ROUTE_APDETAIL_FROM_WPS:
        ShowApDetail(true);
        break;
    case ROUTE_APDETAIL_FROM_SURVEY:
        ShowApDetail(false);
        break;
    case ROUTE_ADDBA_SIDE:
        // The comparison narrows lParam to two values: whatever is not kBlockAckOriginator gives
        // 0.
        if (CAddBlockAckDlg* add = PanelOf<CAddBlockAckDlg>())
            add->m_bOriginator = lParam == kBlockAckOriginator ? 1 : 0;
        break;
    case ROUTE_DELBA_KIND:
        if (CDeleteBlockAckDlg* remove = PanelOf<CDeleteBlockAckDlg>())
            remove->SetKind(static_cast<long>(lParam));
        break;
    case ROUTE_EDITOR_FROM_SCAN:
        OpenProfileEditor(EDITOR_FROM_SCAN, lParam);
        break;
    case ROUTE_EDITOR_NEW:
        OpenProfileEditor(EDITOR_NEW, lParam);
        break;
    case ROUTE_EDITOR_EDIT:
        OpenProfileEditor(EDITOR_EDIT_ROW, lParam);
        break;
    case ROUTE_HIDDEN_SSID_TYPED:
        HiddenSsidTyped();
        break;
    case ROUTE_RESET_SURVEY_DRAFT:
        if (CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>())
            survey->ResetDraft();
        break;
    case ROUTE_SECURITY_EDITOR_OPEN:
        OpenSecurityEditor();
        break;
    case ROUTE_SECURITY_EDITOR_OK:
        AcceptSecurityEditor();
        break;
    case ROUTE_PEAP_PROMPT_OPEN:
        if (CPeapSettingDlg* prompt = PanelOf<CPeapSettingDlg>()) {
            // The current profile's identity, read under the lock.
            ISupplicantLink* shared = m_pShared;
            char id[sizeof(VdProfile::ID)] = {};
            const bool linked = shared && shared->LinkedProfile();
            if (linked) {
                shared->LockShared();
                // One byte less than the array is copied, so the zero from the initialiser stays
                // at the end and an ID that fills its whole field is still terminated.
                memcpy(id, shared->LinkedProfile()->ID, sizeof id - 1);
                shared->UnlockShared();
            }
            // The prompt gets a local copy after the lock is released, so the lock is not held
            // while the prompt works. Without a linked profile it gets null, not an empty string.
            prompt->OfferIdentity(linked ? id : nullptr);
        }
        break;
    case ROUTE_READ_SSO_STATUS: {
        VdSsoRecord sso = {};
        g_WlanApi.NIVR_ReadSSOStatus(&sso);
        // SecureZeroMemory is used because the compiler may drop an ordinary clearing of a local
        // that is not read again.
        SecureZeroMemory(&sso, sizeof sso);
        break;
    }
    case ROUTE_STOP_DIAGNOSTIC:
        if (CPageCCXConfigDlg* ccx = PageOf<CPageCCXConfigDlg>())
            ccx->StopDiagnostic();
        break;
    case ROUTE_CLOSE_AUTH_STATUS:
        // Only the authentication panel is replaced; if the user has moved to another panel, that
        // one stays.
        if (m_nCurPanel == PANEL_AUTH_STATUS)
            ShowPanel(PANEL_LINKSTATUS);
        break;
    case ROUTE_AUTH_LOG_CCX_TEXT:
        ShowPanel(PANEL_AUTH_STATUS);
        if (CAuthenStatusDlg* log = PanelOf<CAuthenStatusDlg>())
            if (CPageCCXConfigDlg* ccx = PageOf<CPageCCXConfigDlg>())
                log->AddLogEntry(ccx->m_strDiagText);
        break;
    case ROUTE_AUTH_STATUS_BEFORE_VISTA: {
        const CPageAdvanceDlg* advance = PageOf<CPageAdvanceDlg>();
        // All three conditions must hold. On Vista or later, or with no advance page, the link
        // status is shown whatever the log setting says.
        if (g_WlanApi.NIVR_GetWinOS() < VD_OS_VISTA && advance && advance->AuthLogChecked())
            ShowPanel(PANEL_AUTH_STATUS);
        else
            ShowPanel(PANEL_LINKSTATUS);
        break;
    }
    case ROUTE_WPS_PROFILE_OPEN:
        OpenWpsProfilePanel();
        break;
    case ROUTE_WPS_PROFILE_OK:
        AcceptWpsProfilePanel();
        break;
    }
}

// Points the detail panel at the focused row's scan entry. The entry is borrowed, not copied:
// m_pEntry points into the page's own scan buffer and is good only as long as that buffer keeps
// its contents.
void CLumio2008Dlg::ShowApDetail(bool fromWps)
{
    CAPDetailInfoDlg* detail = PanelOf<CAPDetailInfoDlg>();
    if (!detail)
        return;
    CListCtrl* list = nullptr;
    const NDIS_802_11_BSSID_LIST_EX* buffer = nullptr;
    CPageWPSDlg* wps = fromWps ? PageOf<CPageWPSDlg>() : nullptr;
    CPageSiteSurveyDlg* survey = fromWps ? nullptr : PageOf<CPageSiteSurveyDlg>();
    // List and buffer must come from the same page, since the row number in one is used as the
    // entry's position in the other.
    if (wps) {
        list = &wps->m_listAp;
        buffer = wps->m_pScanList;
    } else if (survey) {
        list = &survey->m_listScan;
        buffer = survey->m_pSortedList;
    }
    // The row that has the focus; its entry is found by a walk bounded by
    // the buffer's count and bytes, and none is shown when it holds no such
    // entry.
    const int row = list && list->m_hWnd ? list->GetNextItem(-1, LVNI_FOCUSED) : -1;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(buffer);
    // Entries differ in length, so an entry's offset cannot be had by multiplying the row by a
    // size. Without a buffer the walk is not started.
    const size_t offset = base ? ScanEntryOffsetAt(base, kScanListBytes, row) : kNoScanEntry;
    // Null is stored when there is no entry, so that the panel does not keep the pointer from an
    // earlier call.
    detail->m_pEntry =
        offset == kNoScanEntry ? nullptr : reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(base + offset);
    // Showing fills it; one already shown takes the new entry now.
    if (detail->m_hWnd && detail->IsWindowVisible())
        detail->Fill();
}

// Drops the link and connects again from the linked profile, if the advance page has a reconnect
// pending. Outside mode 2 the whole profile is handed over; in mode 2 only a BSSID or an SSID is.
// The editor's station settings are queried at the end even when nothing was pending.
void CLumio2008Dlg::AdvanceReconnect()
{
    ISupplicantLink* shared = m_pShared;
    CWlanApiDll& api = g_WlanApi;
    CPageAdvanceDlg* advance = PageOf<CPageAdvanceDlg>();
    if (advance && advance->m_bReconnectPending == 1 && shared && m_pHidden && shared->LinkedProfile()) {
        CPageAdvanceDlg& page = *advance;
        api.NIVR_Disassociate();
        ::Sleep(100);
        // Held only while the profile is read and changed. Each branch releases it once, before
        // the hidden window is given the request, so that its handler does not run under this
        // lock.
        shared->LockShared();
        VdProfile& current = *shared->LinkedProfile();
        if (api.NIVR_IsZeroConfig() != 2) {
            page.m_ConnectProfile = current;
            page.m_ConnectProfile.SkipPhySetup = 0;
            current.SkipPhySetup = 0;
            page.m_Action.nType = ACTION_PROFILE;
            // The request is posted and handled after this method has returned, so pData must
            // point into the page; a local copy would be gone by then.
            page.m_Action.pData = &page.m_ConnectProfile;
            shared->UnlockShared();
            ::PostMessageA(m_pHidden->Handle(), WM_VD_CONNECT_REQUEST, CONNECT_FROM_ADVANCE, 0);
        } else {
            static const uint8_t kNoBssid[6] = {};
            int type = 0;
            // A fixed BSSID rules out the SSID: if FixedBssid is set but the address is all zeros,
            // type stays 0 and the profile's SSID is not tried.
            if (current.FixedBssid != 0) {
                if (memcmp(current.ProfileBssid, kNoBssid, 6) != 0) {
                    memcpy(page.m_ConnectBssid, current.ProfileBssid, 6);
                    type = ACTION_BSSID;
                }
            } else if (current.SSID.SsidLength != 0) {
                page.m_ConnectSsid = current.SSID;
                // An SSID holds at most 32 bytes, so a stored length of 40 is cut to 32 before it
                // is used.
                if (page.m_ConnectSsid.SsidLength > 32)
                    page.m_ConnectSsid.SsidLength = 32;
                type = ACTION_SSID;
            }
            shared->UnlockShared();
            // The lock is no longer needed here, as pData refers to the page's own copies. This
            // request is sent, not posted, so it has been handled before the editor's query below.
            if (type) {
                page.m_Action.nType = type;
                page.m_Action.pData = type == ACTION_BSSID ? static_cast<void*>(page.m_ConnectBssid)
                                                           : static_cast<void*>(&page.m_ConnectSsid);
                ::SendMessageA(m_pHidden->Handle(), WM_VD_CONNECT_REQUEST, CONNECT_FROM_ADVANCE, 0);
            } else {
                // With neither a BSSID nor an SSID there is no connect request; an SSID of 32 zero
                // bytes is set directly instead.
                NDIS_802_11_SSID empty = {};
                empty.SsidLength = 32;
                api.NIVR_SetSSID(empty);
                uint32_t control = 0;
                // The control value is written back only if it was read; otherwise the initial 0
                // would replace the driver's setting.
                if (api.NIVR_ReadCCX2Cont(&control) == 1)
                    api.NIVR_SetCCXInfo(1, control);
            }
        }
    }
    if (CProfileEditorDlg* editor = PanelOf<CProfileEditorDlg>())
        editor->m_tabSystem.QuerySTAConfig(&editor->m_tabSystem.m_nStaConfig);
}

// Fills the one profile editor for its three uses. The two new kinds take a generated name and id
// and set m_bNewProfile to 1; editing takes both from the list row and sets it to 0.
void CLumio2008Dlg::OpenProfileEditor(int kind, LPARAM row)
{
    if (!PanelOf<CProfileEditorDlg>())
        return;
    CProfileEditorDlg& editor = *PanelOf<CProfileEditorDlg>();
    CPageProfileDlg* profiles = PageOf<CPageProfileDlg>();
    // Without a profile page there are no profiles to count from, so the id falls back to "1" and
    // the name is empty.
    const CString id = profiles ? profiles->GetNextProfileID() : CString("1");
    const CString name = profiles ? profiles->MakeDefaultProfileName() : CString();
    if (kind == EDITOR_FROM_SCAN) {
        const CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>();
        editor.m_tabSystem.FillForScanEntry(survey ? survey->m_pSelectedEntry : nullptr, name, id);
        editor.m_tabAuth.PrepareFromScanEntry(survey ? survey->m_pSelectedEntry : nullptr,
                                              survey ? survey->m_nAuthClass : 0, survey ? survey->m_bSecured : 0,
                                              survey ? survey->m_strCipherText : CString());
        editor.m_tab8021X.ResetToDefaults3();
        editor.ResetSettings();
        editor.m_bNewProfile = 1;
    } else if (kind == EDITOR_NEW) {
        editor.m_tabSystem.FillForNewProfile(name, id);
        editor.m_tabAuth.ResetToDefaults();
        editor.m_tab8021X.ResetToDefaults();
        editor.ResetSettings();
        editor.m_bNewProfile = 1;
    } else {
        CListCtrl* list = profiles ? &profiles->m_listProfile : nullptr;
        const int rows = list && list->m_hWnd ? list->GetItemCount() : 0;
        // With three rows, 0 to 2 pass and 3 is refused. A missing list counts as no rows, so each
        // row is refused and list is not null below. Refusing leaves the editor's fields
        // untouched.
        if (row < 0 || row >= rows)
            return;
        const int r = static_cast<int>(row);
        editor.m_tabSystem.m_strProfileName = list->GetItemText(r, CPageProfileDlg::COL_NAME);
        editor.m_tabSystem.m_strStoredName = editor.m_tabSystem.m_strProfileName;
        editor.m_tabSystem.m_strProfileId = list->GetItemText(r, CPageProfileDlg::COL_ID);
        editor.m_tabAuth.m_bProfileEditor = 1;
        editor.m_tab8021X.m_bProfileEditor = 1;
        editor.m_bNewProfile = 0;
        // The name and id are set before the load, and the tabs are filled from the stored profile
        // after it.
        editor.LoadProfile();
        editor.m_tabSystem.FillForEdit();
        editor.m_tabAuth.SelectStoredModes();
        editor.m_tab8021X.LoadFromProfile();
        // Set again so that the editor ends in edit mode whatever the calls above did to the flag.
        editor.m_bNewProfile = 0;
        editor.FreeCertificateBuffer();
    }
}

void CLumio2008Dlg::HiddenSsidTyped()
{
    const CHiddenSsidDlg* hiddenSsid = PanelOf<CHiddenSsidDlg>();
    CPageSiteSurveyDlg* page = PageOf<CPageSiteSurveyDlg>();
    if (!hiddenSsid || !page)
        return;
    // When the connect is not started the current panel stays, so the user can correct the name.
    if (page->ConnectToTypedSsid(hiddenSsid->m_strSsid))
        ShowPanel(PANEL_LINKSTATUS);
}

void CLumio2008Dlg::OpenSecurityEditor()
{
    if (!PanelOf<CSecurityEditorDlg>())
        return;
    CSecurityEditorDlg& editor = *PanelOf<CSecurityEditorDlg>();
    const CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>();
    // Set before the tab is prepared; editing a stored profile sets the same flag to 1.
    editor.m_tabAuth.m_bProfileEditor = 0;
    editor.m_tabAuth.PrepareFromScanEntry2(survey ? survey->m_pSelectedEntry : nullptr,
                                           survey ? survey->m_nAuthClass : 0,
                                           survey ? survey->m_strCipherText : CString());
    editor.m_tab8021X.m_bProfileEditor = 0;
    editor.m_tab8021X.ResetToDefaults2();
    editor.m_tabWapi.Clear();
}

void CLumio2008Dlg::AcceptSecurityEditor()
{
    const CSecurityEditorDlg* editor = PanelOf<CSecurityEditorDlg>();
    CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>();
    if (!editor || !survey)
        return;
    // This local copy can hold keys. It is wiped once the survey page has taken the choices and
    // before the connect, which may wait on a prompt and would keep the keys on the stack
    // meanwhile.
    ConnectChoicesUpdate update = editor->ConnectUpdate();
    survey->TakeConnectChoices(update, editor->Draft());
    WipeConnectKeys(update.choices);
    survey->ConnectToEntry();
}
