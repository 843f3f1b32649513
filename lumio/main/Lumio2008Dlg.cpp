/*
 * Runs the main dialog: tab pages above, and a lower frame that shows one panel at a time and can
 * be collapsed. OnInitDialog builds everything through BuildLayout, and ShowPanel then swaps the
 * panels, expanding the frame as it does. m_bExpanded, m_nCurPanel and m_bFrameForward carry the
 * frame's state between these methods. The second half answers the hidden window by looking up the
 * page or panel concerned, each of which may be absent. A timer tries the stored profiles in turn
 * while the adapter is disconnected.
 */
#include "lumio/main/Lumio2008Dlg.h"

#include <new>

#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/panels/AddBlockAckDlg.h"
#include "lumio/panels/AuthenStatusDlg.h"
#include "lumio/panels/DeleteBlockAckDlg.h"
#include "lumio/panels/ExtAPMACTableDlg.h"
#include "lumio/dialogs/InvalidIDPW.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/panels/LinkStatusDlg.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/main/MainPages.h"
#include "lumio/pages/PageAboutDlg.h"
#include "lumio/pages/PageAdvanceDlg.h"
#include "lumio/pages/PageCCXConfigDlg.h"
#include "lumio/pages/PageExtAPDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageSSODlg.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/PageStatisticsDlg.h"
#include "lumio/pages/PageWMMDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "lumio/pages/Page80211nSettingDlg.h"
#include "lumio/panels/PeapSettingDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "platform/secure/SecureText.h"
#include "lumio/panels/SecurityEditorDlg.h"
#include "lumio/panels/WPSProfileDlg.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxheld.h"
#include "lumio/resources/resource.h"

#include <shellapi.h>

BEGIN_MESSAGE_MAP(CLumio2008Dlg, CResizeDlg)
    // WM_USER+1 and +2 are DM_SETDEFID and DM_REPOSITION to a dialog's
    // default procedure: posted to this window they stop here.
    ON_MESSAGE(NIVRM_SCAN_FAILED, OnSwallowed)
    ON_MESSAGE(NIVRM_RADIO_ON, OnSwallowed)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_TIMER()
    ON_WM_HELPINFO()
    ON_COMMAND(IDC_MAIN_RADIO, OnRadioButton)
    ON_COMMAND(IDC_MAIN_TOGGLE, OnToggleLowerFrame)
    ON_COMMAND(IDC_MAIN_SCROLL_LEFT, OnScrollTabsLeft)
    ON_COMMAND(IDC_MAIN_SCROLL_RIGHT, OnScrollTabsRight)
    ON_COMMAND(IDC_MAIN_HELP, OnHelpButton)
    ON_COMMAND(IDC_MAIN_CLOSE, OnCloseButton)
END_MESSAGE_MAP()

CLumio2008Dlg::CLumio2008Dlg(CWnd* parent, IHiddenWindowLink* hidden, ISupplicantLink* shared)
    : CResizeDlg(IDD, parent), m_pHidden(hidden), m_pShared(shared)
{
    m_hIcon = AfxLoadIcon(AfxGetResourceHandle(), IDR_MAINFRAME, 0, 0, LR_DEFAULTCOLOR | LR_DEFAULTSIZE);
}

// The watch ends first, so that the hidden window holds no pointer to a dialog being taken apart.
// The windows go while the members they use still exist, and the profile copy is wiped because it
// may hold credentials.
CLumio2008Dlg::~CLumio2008Dlg()
{
    StopWatching();
    DestroyPages();
    SecureZeroMemory(&m_ReentryProfile, sizeof m_ReentryProfile);
    AfxDestroyIcon(m_hIcon);
}

// The caller owns the dialog returned. Null means that the allocation or the window's creation
// failed; in the second case the unique_ptr deletes the object.
IConfigWindow* CLumio2008Dlg::Make(CWnd* owner, IHiddenWindowLink& hidden, ISupplicantLink& shared)
{
    std::unique_ptr<CLumio2008Dlg> dialog(new (std::nothrow) CLumio2008Dlg(owner, &hidden, &shared));
    if (!dialog || !dialog->Create(IDD, owner))
        return nullptr;
    return dialog.release();
}

// Called from both PostNcDestroy and the destructor; m_bWatching makes the second call do nothing.
// The flag is set only where m_pHidden was not null, so the pointer needs no test of its own.
void CLumio2008Dlg::StopWatching()
{
    if (m_bWatching)
        m_pHidden->Unwatch(this);
    m_bWatching = false;
}

// The window can go before the object does, so the watch ends here too and not only in the
// destructor.
void CLumio2008Dlg::PostNcDestroy()
{
    StopWatching();
    CResizeDlg::PostNcDestroy();
}

// Ends the windows only; the object stays until its owner deletes it. Without a window there is
// nothing to do, so a repeated call is harmless.
void CLumio2008Dlg::Destroy()
{
    if (!m_hWnd)
        return;
    DestroyPages();
    DestroyWindow();
}

namespace {

// FromHandlePermanent finds only windows that have a lasting C++ object. Plain controls give null,
// which the cast passes on, and they are skipped. TRUE keeps the enumeration going.
BOOL CALLBACK PageLetsGo(HWND window, LPARAM)
{
    if (CLumioPage* page = dynamic_cast<CLumioPage*>(CWnd::FromHandlePermanent(window)))
        page->LetGoOfNivex();
    return TRUE;
}

} // namespace

void CLumio2008Dlg::LetGoOfNivex()
{
    // Every page and panel, also the tabs inside the editors.
    if (m_hWnd)
        ::EnumChildWindows(m_hWnd, PageLetsGo, 0);
}

// Destroys the windows but keeps the objects in their arrays. A page or panel can therefore exist
// without a window, which is why the other methods test m_hWnd as well as the pointer. A second
// call finds no windows left.
void CLumio2008Dlg::DestroyPages()
{
    for (std::unique_ptr<CLumioPage>& page : m_pages)
        if (page && page->m_hWnd)
            page->DestroyWindow();
    for (std::unique_ptr<CResizeDlg>& panel : m_panels)
        if (panel && panel->m_hWnd)
            panel->DestroyWindow();
}

void CLumio2008Dlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_MAIN_TOGGLE, m_btnToggle);
    DDX_Control(dx, IDC_MAIN_CLOSE, m_btnClose);
}

BOOL CLumio2008Dlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    // One registration per window: m_bWatching is what StopWatching later goes by.
    if (m_pHidden && !m_bWatching) {
        m_pHidden->Watch(this);
        m_bWatching = true;
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    if (g_bSmallScreen) {
        // Without a caption the window is dragged by its pages.
        ModifyStyle(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    }
    BuildLayout();
    // This also leaves the frame expanded, because HidePanels always ends with an expanded frame.
    // m_bMade is still false here, so the window is sized without being shown.
    ShowPanel(PANEL_LINKSTATUS);
    m_nCurPanel = PANEL_LINKSTATUS;
    // Shown once, everything in place (the lower frame's step only sizes it
    // while it is being made).
    m_bMade = true;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    return TRUE;
}

// Gives a control's rectangle in the dialog's client coordinates; MapWindowPoints converts it as
// two corner points. When the control is missing, rect is left untouched, so the caller's zeroed
// rectangle stays empty.
bool CLumio2008Dlg::FrameRect(int id, RECT* rect) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control)
        return false;
    ::GetWindowRect(control, rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2);
    return true;
}

// The tab host comes first because the pages need it, then the two buttons, then the panels. The
// first failure returns FALSE and leaves what was already made in place for DestroyPages.
BOOL CLumio2008Dlg::BuildLayout()
{
    m_pTabDlg.reset(new CTabDialog(this));
    if (!m_pTabDlg->Create(CTabDialog::IDD, this))
        return FALSE;
    // The host's background never paints over its tabs and pages.
    m_pTabDlg->ModifyStyle(0, WS_CLIPCHILDREN);
    if (!CreatePages())
        return FALSE;
    RECT window = {};
    GetWindowRect(&window);
    ScreenToClient(&window);
    const MainLayout layout = Layout();
    const RECT& upper = layout.upper;
    const RECT& lower = layout.lower;
    m_pTabDlg->SetWindowPos(nullptr, 0, 0, window.right - window.left, upper.bottom,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    m_pTabDlg->PlacePages(upper, 1);

    m_btnToggle.MoveWindow(&layout.toggle);
    m_btnToggle.SetShade(CShadeButtonST::SHS_HSHADE, 8, 10, 0, RGB(0, 0, 0));
    m_btnToggle.SetIcon(m_bExpanded ? IDI_FRAME_LESS : IDI_FRAME_MORE);
    m_btnToggle.SetWindowText(g_LangTable[m_bExpanded ? IDS_BTN_LESS : IDS_BTN_MORE]);
    m_btnToggle.Invalidate();
    m_btnClose.MoveWindow(&layout.close);
    m_btnClose.SetShade(CShadeButtonST::SHS_HSHADE, 8, 10, 0, RGB(0, 0, 0));
    m_btnClose.SetIcon(IDI_FRAME_CLOSE);
    m_btnClose.SetWindowText(g_LangTable[IDS_MIN_WINDOW]);
    m_btnClose.ShowWindow(g_bSmallScreen ? SW_SHOW : SW_HIDE);

    int rows = 0;
    const MainPanelRow* row = MainPanelRows(&rows);
    for (const MainPanelRow* end = row + rows; row != end; ++row) {
        // The row's code is the index in m_panels, so it must be below PANEL_COUNT; Panel finds
        // the panel again by the same code.
        std::unique_ptr<CResizeDlg>& panel = m_panels[row->code];
        panel.reset(row->make(PanelMakeContext{this, m_pHidden}));
        if (!panel->Create(row->templateId, this))
            return FALSE;
        // Placed hidden: a panel refreshes what it shows each time it is
        // shown, and shows nothing before ShowPanel asks for it.
        panel->SetWindowPos(nullptr, 0, lower.top, lower.right - lower.left, lower.bottom - lower.top,
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    // The panel keeps a pointer to this dialog's own copy, which AskCredentialsAgain fills before
    // each opening. The copy lives as long as the dialog, so the pointer is set only once.
    if (CInvalidIDPW* reentry = PanelOf<CInvalidIDPW>())
        reentry->m_pProfile = &m_ReentryProfile;
    return TRUE;
}

// Reads the placeholder controls of the dialog template and turns them into the rectangles kept in
// m_layout. A placeholder that is missing counts as an empty rectangle.
void CLumio2008Dlg::MeasureLayout()
{
    MainPlaceholders places = {};
    FrameRect(1001, &places.tabCell);
    FrameRect(IDC_MAIN_UPPER_FRAME, &places.upper);
    FrameRect(IDC_MAIN_LOWER_FRAME, &places.lower);
    FrameRect(IDC_MAIN_TOGGLE, &places.toggle);
    FrameRect(IDC_MAIN_CLOSE, &places.close);
    CClientDC dc(this);
    // The caption height has to be that of the tabs' font; until that font is made, the device
    // context's own font is measured. The old font goes back in before the context is released.
    CFont* old = m_fontTabs.m_hObject ? dc.SelectObject(&m_fontTabs) : nullptr;
    TEXTMETRICA metrics = {};
    if (::GetTextMetricsA(dc.m_hDC, &metrics))
        places.captionHeight = metrics.tmHeight;
    if (old)
        dc.SelectObject(old);
    m_layout = LayOutMainDialog(places, g_bSmallScreen != 0);
}

// Null for a code out of range as well as for a panel not made, so callers need just one test.
CWnd* CLumio2008Dlg::Panel(int code) const
{
    return code >= 0 && code < PANEL_COUNT ? m_panels[code].get() : nullptr;
}

// Swaps the panel in the lower frame. The order matters: a waiting prompt is ended first, then all
// panels are hidden and the frame expanded, and only then is the new panel shown.
void CLumio2008Dlg::ShowPanel(int code)
{
    ++m_nPanelsShown;
    // Whatever takes the prompt's place ends its question: hidden, it
    // could never be answered.
    if (code != PANEL_PEAP_PROMPT)
        if (CPeapSettingDlg* prompt = PanelOf<CPeapSettingDlg>())
            if (prompt->Asking())
                prompt->EndAsCancelled();
    CWnd* link = Panel(PANEL_LINKSTATUS);
    // Link status already in view: returning here keeps a collapsed frame collapsed, where
    // HidePanels would expand it.
    if (code == PANEL_LINKSTATUS && link && link->m_hWnd && link->IsWindowVisible())
        return;
    // A window in view keeps its place among the others when its frame
    // changes (a program the user works in keeps the keyboard); a panel
    // that asks the user something brings it forward.
    const int shown = EffectivePanel(code);
    m_bFrameForward = shown == PANEL_PEAP_PROMPT || shown == PANEL_INVALID_IDPW;
    HidePanels();
    m_bFrameForward = true;
    // Holds the code as it was asked for, not the panel shown: code 12 shows panel 0, but 12 is
    // kept.
    m_nCurPanel = code;
    CWnd* panel = Panel(shown);
    if (!panel || !panel->m_hWnd)
        return;
    panel->ShowWindow(SW_SHOW);
    // Painted at once where it can be seen; the dialog still being made
    // paints it when it is shown.
    if (shown == PANEL_LINKSTATUS && IsWindowVisible())
        panel->UpdateWindow();
}

// Clearing m_bExpanded before the toggle makes the toggle always end expanded, whatever the frame
// was before.
void CLumio2008Dlg::HidePanels()
{
    m_bExpanded = FALSE;
    OnToggleLowerFrame();
    for (int code = 0; code < PANEL_COUNT; ++code)
        if (CWnd* panel = Panel(code))
            if (panel->m_hWnd)
                panel->ShowWindow(SW_HIDE);
}

// Follows a change in whether the lower frame can be seen. Out of sight, a waiting prompt is
// cancelled; in sight, the link status and the log take up their work again. Until m_bMade is set,
// changes of sight come from building the dialog and are ignored.
void CLumio2008Dlg::LowerFrameSightChanged()
{
    if (!m_bMade || !m_hWnd)
        return;
    if (!IsWindowVisible() || !m_bExpanded) {
        EndPromptOutOfSight();
        return;
    }
    // Each checks that it can be seen (the window may be minimised).
    if (CLinkStatusDlg* link = PanelOf<CLinkStatusDlg>())
        link->ResumeInSight();
    if (CAuthenStatusDlg* log = PanelOf<CAuthenStatusDlg>())
        log->ResumeInSight();
}

void CLumio2008Dlg::EndPromptOutOfSight()
{
    CPeapSettingDlg* prompt = PanelOf<CPeapSettingDlg>();
    if (!prompt || !prompt->m_hWnd || !prompt->Asking())
        return;
    // Cancelled: what waited for the answer goes on. The frame shows the
    // link status in its place when it is seen again; the window and the
    // frame stay as they are.
    prompt->EndAsCancelled();
    prompt->ShowWindow(SW_HIDE);
    // Switched by hand and not through ShowPanel, which would expand the frame and show the window
    // again.
    m_nCurPanel = PANEL_LINKSTATUS;
    if (CWnd* link = Panel(PANEL_LINKSTATUS))
        if (link->m_hWnd)
            link->ShowWindow(SW_SHOW);
}

// Flips the state and sizes the window to match. Callers that want a certain state set m_bExpanded
// to its opposite first, so that the size is applied even if the frame already had that state.
void CLumio2008Dlg::OnToggleLowerFrame()
{
    m_bExpanded = !m_bExpanded;
    if (!m_hWnd)
        return;
    RECT window = {};
    GetWindowRect(&window);
    ScreenToClient(&window);
    const MainLayout layout = Layout();
    // In client coordinates window.top is zero or negative, since the caption and border lie above
    // the client area. Subtracting it adds them to the height: a bottom of 500 with a top of -30
    // gives 530.
    const int height = (m_bExpanded ? layout.expandedBottom : layout.collapsedBottom) - window.top;
    // Shown as well, once it is made: while it is being made it is sized
    // only, and shows itself (with everything in place) when it is done.
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | (m_bMade ? SWP_SHOWWINDOW : 0);
    // Only a window already in view is kept from activating, and only while ShowPanel has cleared
    // m_bFrameForward. A click on the toggle button finds the flag set.
    if (!m_bFrameForward && IsWindowVisible())
        flags |= SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, window.right - window.left, height, flags);
    if (m_btnToggle.m_hWnd) {
        m_btnToggle.SetIcon(m_bExpanded ? IDI_FRAME_LESS : IDI_FRAME_MORE);
        m_btnToggle.SetWindowText(g_LangTable[m_bExpanded ? IDS_BTN_LESS : IDS_BTN_MORE]);
    }
}

void CLumio2008Dlg::OpenCollapsed()
{
    m_bExpanded = TRUE;
    OnToggleLowerFrame();
}

void CLumio2008Dlg::Expand()
{
    m_bExpanded = FALSE;
    OnToggleLowerFrame();
}

// Covers both panels that can ask for credentials: the identity prompt and the one that asks again
// after a refusal or timeout.
bool CLumio2008Dlg::QuestionAsked() const
{
    const CPeapSettingDlg* prompt = PanelOf<CPeapSettingDlg>();
    if (prompt && prompt->m_hWnd && prompt->Asking())
        return true;
    const CInvalidIDPW* reentry = PanelOf<CInvalidIDPW>();
    return reentry && reentry->Asking();
}

void CLumio2008Dlg::Open(const ConfigWindowOpening& how)
{
    // A question in the lower frame stays in view and asking: the window
    // comes up expanded around it. Otherwise it opens collapsed, whatever
    // frame it had, and in front.
    const bool asked = QuestionAsked();
    // The question was looked up before any of these clicks. ShowPanel is left out when one is
    // waiting, because showing the link status would end the prompt as cancelled.
    if (how.surveyFirst) {
        ShowPageButtons();
        ClickSiteSurveyTab();
        ClickRescan();
        if (!asked)
            ShowPanel(PANEL_LINKSTATUS);
    }
    // Restored before the frame is sized: OnToggleLowerFrame takes the width from the window's
    // present rectangle, which is not the normal one while minimised.
    if (::IsIconic(m_hWnd))
        ShowWindow(SW_RESTORE);
    if (asked || how.expanded) {
        if (!m_bExpanded)
            Expand();
    } else {
        OpenCollapsed();
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

void CLumio2008Dlg::OnPaint()
{
    if (::IsIconic(m_hWnd)) {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        // Centres the icon, rounding an odd remainder up: with a 32-pixel icon, a client width of
        // 36 gives 2 and a width of 37 gives 3.
        const int x = (r.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (r.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        ::DrawIcon(dc.m_hDC, x, y, m_hIcon);
        return;
    }
    Default();
}

HCURSOR CLumio2008Dlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CLumio2008Dlg::GetHelpFile(CString* folder, CString* file)
{
    char path[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result of MAX_PATH means the path was cut short, so it is dropped like a failed call and
    // the folder stays empty.
    if (n == 0 || n >= MAX_PATH)
        path[0] = 0;
    // Cuts the program's name off: C:\Lumio\App.exe becomes C:\Lumio, without the last backslash.
    char* slash = strrchr(path, '\\');
    if (slash)
        *slash = 0;
    *folder = path;
    // The Chinese file needs both conditions, a system before Vista and that default language.
    // Every other combination gets the English file.
    const bool chinese = g_WlanApi.NIVR_GetWinOS() < VD_OS_VISTA && ::GetSystemDefaultLangID() == 1028;
    *file = chinese ? "VDCONFIGCHN.CHM" : "VDCONFIGENG.CHM";
}

void CLumio2008Dlg::OnHelpButton()
{
    CString folder, file;
    GetHelpFile(&folder, &file);
    // The help file by its full path, with the program folder as working folder.
    CString full = folder + "\\" + file;
    ::ShellExecuteA(m_hWnd, "open", full, nullptr, folder, SW_SHOW);
    if (!g_bSmallScreen)
        if (CShadeButtonST* help = PageButton(PAGE_HELP))
            help->SetIcon(IDI_TAB_HELP);
}

// The help key opens the file only if it exists; otherwise the key does nothing. TRUE reports it
// as handled either way.
BOOL CLumio2008Dlg::OnHelpInfo(HELPINFO*)
{
    CString folder, file;
    GetHelpFile(&folder, &file);
    if (FileExists(folder + "\\" + file))
        OnHelpButton();
    return TRUE;
}

// The new state is written to the adapter here; SetRadioState only brings the window into line
// with it and writes no radio state itself.
void CLumio2008Dlg::OnRadioButton()
{
    m_nRadioState = m_nRadioState ? 0 : 1;
    g_WlanApi.NIVR_SetAndWriteRadioState(m_nRadioState);
    SetRadioState(m_nRadioState);
}

void CLumio2008Dlg::ShowRadioImage(bool on)
{
    if (g_bSmallScreen)
        return;
    if (CShadeButtonST* radio = PageButton(PAGE_RADIO))
        if (radio->m_hWnd) {
            radio->SetIcon(on ? IDI_TAB_RADIO_ON : IDI_TAB_RADIO_OFF);
            radio->Invalidate();
        }
}

// Brings the radio picture, the WPS buttons and the survey into line with the radio. Any value
// other than 0 counts as on.
void CLumio2008Dlg::SetRadioState(int on)
{
    m_nRadioState = on ? 1 : 0;
    CWlanApiDll& api = g_WlanApi;
    ShowRadioImage(m_nRadioState == 1);
    if (m_nRadioState) {
        if (CPageWPSDlg* wps = PageOf<CPageWPSDlg>()) {
            VdWpsConfig config = {};
            VdWpsProfileList list = {};
            api.NIVR_ReadWPSProfile(&config, &list);
            if (reinterpret_cast<const uint8_t*>(&config)[sizeof config - 1] == 0)
                wps->EnableStartButtons(true);
            // The stored WPS profiles may contain network keys, so the copy is wiped as soon as
            // the check is done.
            SecureZeroMemory(&list, sizeof list);
        }
        if (api.NIVR_GetWinOS() < VD_OS_VISTA) {
            CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>();
            if (api.NIVR_IsZeroConfig() != 2) {
                // A connect request still pending in the survey is dropped before the active
                // profile is applied, so that the two do not compete. RotateProfile keeps the same
                // order.
                if (survey)
                    survey->ForgetConnectRequest();
                ApplyActiveProfileSettings(1);
            }
            if (survey)
                survey->StartScanTimer();
        }
    } else {
        // Emptied by its count alone; the entries themselves are not touched.
        if (api.m_pSurveyList)
            api.m_pSurveyList->NumberOfItems = 0;
        if (CPageWPSDlg* wps = PageOf<CPageWPSDlg>())
            wps->EnableStartButtons(false);
    }
}

// The WMM button is not among those EnableConfigButtons sets. Its state depends on the link and
// the adapter, so it is worked out separately.
void CLumio2008Dlg::ConfigurerChecked(bool lumio)
{
    EnableConfigButtons(lumio);
    UpdateWmmButton();
}

void CLumio2008Dlg::UpdateWmmButton()
{
    CShadeButtonST* wmm = PageButton(PAGE_WMM);
    if (!wmm || !wmm->m_hWnd)
        return;
    CWlanApiDll& api = g_WlanApi;
    // Starts zeroed, and Ndis802_11IBSS is 0 in the NDIS enumeration, so a query that fills in
    // nothing leaves the button disabled.
    VdWlanStatus status = {};
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    api.NIVR_QueryWLANStatus(&status, query);
    const uint32_t family = api.m_CurrentAdapter.ChipFamily;
    // The operation mode is asked for only from Windows 7 on; on older systems the first test
    // settles it.
    const bool hosted = api.NIVR_GetWinOS() >= VD_OS_WIN7 && api.NIVR_QueryOPMode() == 2;
    // All the conditions must hold: family 2 on an infrastructure link that is not hosted enables
    // the button, while the same adapter on an ad hoc link disables it.
    wmm->EnableWindow(status.InfrastructureMode != Ndis802_11IBSS && family != 0 && family != 1 && !hosted);
}

// What the hidden window asks.

const _ACTION_DATA* CLumio2008Dlg::PendingRequest(int source)
{
    // The request stays in the page that made it: the caller gets a pointer into that page, valid
    // only as long as the page. An unknown source or an absent page gives null.
    switch (source) {
    case CONNECT_FROM_SURVEY: {
        const CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>();
        return survey ? survey->PendingRequest() : nullptr;
    }
    case CONNECT_FROM_PROFILES: {
        CPageProfileDlg* profiles = PageOf<CPageProfileDlg>();
        return profiles ? &profiles->m_Action : nullptr;
    }
    case CONNECT_FROM_ADVANCE: {
        CPageAdvanceDlg* advance = PageOf<CPageAdvanceDlg>();
        return advance ? &advance->m_Action : nullptr;
    }
    default: return nullptr;
    }
}

bool CLumio2008Dlg::PromptPanelExists() const
{
    const CPeapSettingDlg* prompt = PanelOf<CPeapSettingDlg>();
    return prompt && prompt->m_hWnd;
}

ConfigWindowParts CLumio2008Dlg::Parts() const
{
    ConfigWindowParts parts;
    parts.profilePage = PageWindow(PAGE_PROFILE) != nullptr;
    parts.promptPanel = PromptPanelExists();
    // promptPanel is tested first because it guarantees that the panel behind the pointer exists.
    parts.promptShown = parts.promptPanel && PanelOf<CPeapSettingDlg>()->IsWindowVisible();
    const CInvalidIDPW* reentry = PanelOf<CInvalidIDPW>();
    parts.reentryPanel = m_hWnd && reentry && reentry->m_hWnd;
    return parts;
}

// Asks and waits on the calling thread: RunModalLoop keeps handling messages until the panel ends
// the loop. A result of 2, which is also returned when there is no panel, leaves identity and
// password untouched.
int CLumio2008Dlg::RunIdentityPrompt(const VdProfile& profile, char* identity, char* password)
{
    if (!PromptPanelExists())
        return 2;
    CPeapSettingDlg& prompt = *PanelOf<CPeapSettingDlg>();
    prompt.AskFor(profile);
    ShowPanel(PANEL_PEAP_PROMPT);
    const int result = prompt.RunModalLoop(MLF_SHOWONIDLE);
    if (result != 2)
        prompt.CopyAnswer(identity, password);
    // Only after CopyAnswer, which still needs what the prompt holds.
    prompt.Forget();
    return result;
}

// Unlike RunIdentityPrompt, this returns as soon as the panel is shown, and the answer reaches the
// waiting thread through wait. False means that no prompt was shown.
bool CLumio2008Dlg::ShowIdentityPrompt(const VdProfile& profile, PromptWait* wait)
{
    if (!PromptPanelExists())
        return false;
    CPeapSettingDlg& prompt = *PanelOf<CPeapSettingDlg>();
    prompt.AskFor(profile);
    // Tied to the wait before the panel appears, so that no answer can be given without a
    // receiver.
    prompt.AnswerTo(wait);
    ShowPanel(PANEL_PEAP_PROMPT);
    return true;
}

bool CLumio2008Dlg::AskCredentialsAgain(bool refused, const VdProfile& profile)
{
    if (!Parts().reentryPanel)
        return false;
    CInvalidIDPW* reentry = PanelOf<CInvalidIDPW>();
    reentry->m_bInvalid = refused ? 1 : 0;
    // Copied because the message is only posted: the panel opens after this method has returned,
    // when the caller's profile may be gone.
    m_ReentryProfile = profile;
    PostMessage(WM_VD_INVALID_IDPW, kPromptOpen, 0);
    return true;
}

void CLumio2008Dlg::NoteSurveyConnect()
{
    // The link the survey makes is no stored profile's: the active row
    // loses its connected mark until a profile is activated again.
    if (CPageProfileDlg* profiles = PageOf<CPageProfileDlg>())
        profiles->NoteSurveyConnect();
}

HWND CLumio2008Dlg::AuthStatusPanel() const
{
    const CAuthenStatusDlg* log = PanelOf<CAuthenStatusDlg>();
    return log ? log->m_hWnd : nullptr;
}

void CLumio2008Dlg::ClickRescan()
{
    if (CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>())
        survey->ClickRescan();
}

bool CLumio2008Dlg::ProfileRotation() const
{
    const CPageCCXConfigDlg* ccx = PageOf<CPageCCXConfigDlg>();
    return ccx && ccx->m_bProfileRotation;
}

void CLumio2008Dlg::RefreshProfileList()
{
    if (CPageProfileDlg* profiles = PageOf<CPageProfileDlg>())
        profiles->RefreshProfileList(1);
}

void CLumio2008Dlg::ApplyActiveProfileSettings(int bApplyAdvance)
{
    if (CPageProfileDlg* profiles = PageOf<CPageProfileDlg>())
        profiles->ApplyActiveProfileSettings(bApplyAdvance);
}

void CLumio2008Dlg::EnableConfigButtons(bool enable)
{
    for (int code : {PAGE_PROFILE, PAGE_ADVANCE, PAGE_WPS, PAGE_SSO, PAGE_CCX, PAGE_RADIO})
        if (CShadeButtonST* button = PageButton(code))
            if (button->m_hWnd)
                button->EnableWindow(enable);
}

void CLumio2008Dlg::ClickSiteSurveyTab()
{
    // What the button's click tells its row, without the press: a pressed
    // button takes the focus, which would activate this window over the
    // one the user works in when the adapter's checks bring the survey
    // forward. The row takes the focus out of the page it hides all the
    // same, to the survey's button, or where this window's activation
    // will put it when it is not active.
    CShadeButtonST* survey = PageButton(PAGE_SITESURVEY);
    // A disabled button must not act, just as with a real click. The message is sent and not
    // posted, so the row has handled it before this returns, and Open can go on to ClickRescan.
    if (!survey || !survey->m_hWnd || !survey->IsWindowEnabled())
        return;
    ::SendMessageA(::GetParent(survey->m_hWnd), WM_COMMAND, MAKEWPARAM(survey->GetDlgCtrlID(), BN_CLICKED),
                   reinterpret_cast<LPARAM>(survey->m_hWnd));
}

// Profile rotation.

void CLumio2008Dlg::OnTimer(UINT_PTR id)
{
    // Read afresh on each timer message, so switching the setting takes effect at the next tick.
    // It starts at 0, so a read that fills in nothing means no rotation.
    uint32_t control = 0;
    g_WlanApi.NIVR_ReadCCX2Cont(&control);
    if (id == 10 && (control & 0x80))
        OnRotationTick();
    Default();
}

// Works only while disconnected. Each tick applies the profile at m_nRotateIndex again, and every
// third tick moves to the next one first.
void CLumio2008Dlg::OnRotationTick()
{
    int count = 0;
    // With a null list the call is used for the count alone.
    if (g_WlanApi.NIVR_ReadProfileList(nullptr, &count) != 1 || count <= 0)
        return;
    VdWlanStatus status = {};
    g_WlanApi.NIVR_QueryWLANStatus(&status, VdStatusQuery{});
    // Any other state starts the count afresh, so after a lost link the same profile gets its
    // tries again before the next one.
    if (status.State != VdStatus_Disconnected) {
        m_nRotateTicks = 0;
        return;
    }
    // With two profiles, starting from tick count 0 and index 0: ticks 1 and 2 apply profile 0,
    // tick 3 moves to profile 1 and applies it, ticks 4 and 5 repeat it, and tick 6 wraps round to
    // profile 0.
    if (++m_nRotateTicks >= 3) {
        m_nRotateTicks = 0;
        m_nRotateIndex = m_nRotateIndex + 1 >= count ? 0 : m_nRotateIndex + 1;
    }
    RotateProfile();
}

// Makes the profile at m_nRotateIndex the current setting and applies it. A list that is empty,
// unreadable or longer than 256 changes nothing.
void CLumio2008Dlg::RotateProfile()
{
    int count = 0;
    if (g_WlanApi.NIVR_ReadProfileList(nullptr, &count) != 1 || count <= 0 || count > 256)
        return;
    VdProfile* profiles = new (std::nothrow) VdProfile[count]();
    if (!profiles)
        return;
    int read = count;
    if (g_WlanApi.NIVR_ReadProfileList(profiles, &read) == 1 && read > 0) {
        // The list may have changed between the two reads, so the number read is held to the size
        // allocated.
        read = read > count ? count : read;
        // The index may come from a longer list: index 4 with 3 profiles read starts again at 0.
        if (m_nRotateIndex >= read)
            m_nRotateIndex = 0;
        g_WlanApi.NIVR_WriteWPSFlag(0);
        char name[128] = {};
        // lstrcpynA cuts the name to 127 characters if need be and terminates it.
        lstrcpynA(name, profiles[m_nRotateIndex].ProfileName, sizeof name);
        g_WlanApi.NIVR_CopyProfileToCurrentSetting(name);
        if (CPageSiteSurveyDlg* survey = PageOf<CPageSiteSurveyDlg>())
            survey->ForgetConnectRequest();
        ApplyActiveProfileSettings(0);
    }
    // The whole array is wiped before it is freed, not just the entries read, because profiles can
    // hold passwords and keys.
    SecureZeroMemory(profiles, sizeof(VdProfile) * static_cast<size_t>(count));
    delete[] profiles;
}
