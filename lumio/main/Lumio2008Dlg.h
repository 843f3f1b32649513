// CLumio2008Dlg: Lumio's configuration window (template 102), a modeless
// popup owned by the hidden window; closing it only hides it. A row of
// shaded tab buttons switches the pages of the upper frame (hosted by a
// CTabDialog); the lower frame shows one panel at a time, switched by the
// pages' and panels' messages, which WindowProc routes by one table
// (MainRoutes.h); a toggle button shows or hides the lower frame. It also
// answers what the hidden window asks of the pages and panels, and watches
// the hidden window for the adapter's state its tab row shows. It makes,
// holds and destroys its pages and panels from their tables (MainPages.h,
// MainPanels.h).
#pragma once

#include <memory>
#include <vector>

#include "lumio/links/ConfigWindow.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/links/MainDialogLink.h"
#include "lumio/main/MainLayout.h"
#include "lumio/main/MainPanels.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/main/MainRoutes.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/links/PromptWait.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/resources/resource.h"
#include "platform/kits/ShadeButtonST.h"
#include "lumio/links/SupplicantLink.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/binding/UiConfig.h"

// Command identifiers of the tab row's buttons (a page's each, MainPages.cpp,
// and the extra ones) and the frame's buttons. The site survey's and the
// advanced page's buttons share one: the page host tells its buttons apart
// by window.
enum MainCommand {
    IDC_MAIN_TAB_SSO = 100,
    IDC_MAIN_SCROLL_LEFT = 101,
    IDC_MAIN_TAB_PROFILE = 104,
    IDC_MAIN_TAB_SITESURVEY = 105,
    IDC_MAIN_TAB_ADVANCE = 105,
    IDC_MAIN_TAB_STATISTICS = 106,
    IDC_MAIN_TAB_WMM = 107,
    IDC_MAIN_TAB_WPS = 108,
    IDC_MAIN_TAB_ABOUT = 109,
    IDC_MAIN_HELP = 110,
    IDC_MAIN_SCROLL_RIGHT = 111,
    IDC_MAIN_TAB_80211N = 112,
    IDC_MAIN_RADIO = 121,
    IDC_MAIN_TAB_CCX = 440,
    IDC_MAIN_FILLER = 449,
    IDC_MAIN_TOGGLE = 1012,
    IDC_MAIN_CLOSE = 1621,
    IDC_MAIN_TAB_EXTAP = 7000,
};

class CLumio2008Dlg : public CResizeDlg, public IMainDialogLink, public IConfigWindow, public IHiddenWindowWatcher {
public:
    enum { IDD = IDD_LUMIO_MAIN };
    // hidden and shared: the links of the hidden window that owns it, which
    // it hands to the pages and panels that ask for them (null: none runs).
    explicit CLumio2008Dlg(CWnd* parent = nullptr, IHiddenWindowLink* hidden = nullptr,
                           ISupplicantLink* shared = nullptr);
    ~CLumio2008Dlg() override;
    // The hidden window's maker of its configuration window.
    static IConfigWindow* Make(CWnd* owner, IHiddenWindowLink& hidden, ISupplicantLink& shared);

    // The lower frame.
    void ShowPanel(int code) override;
    bool PanelShown(int code) const override
    {
        const CWnd* panel = Panel(code);
        return panel && panel->m_hWnd && ::IsWindowVisible(panel->m_hWnd);
    }
    void HidePanels();
    // The panel window of a code (null when it was not created).
    CWnd* Panel(int code) const;
    void OnToggleLowerFrame();

    // The tab row.
    void OnScrollTabsLeft();
    void OnScrollTabsRight();
    // The tab button of a page code (null when it was not created).
    CShadeButtonST* PageButton(int code) const { return code >= 0 && code < PAGE_COUNT ? m_pageButtons[code].get() : nullptr; }
    CShadeButtonST* ScrollLeftButton() const { return m_pBtnScrollLeft.get(); }
    CShadeButtonST* ScrollRightButton() const { return m_pBtnScrollRight.get(); }
    CShadeButtonST* FillerButton(int i) const { return i >= 0 && i < 3 ? m_pBtnFiller[i].get() : nullptr; }
    CTabDialog* PageHost() const { return m_pTabDlg.get(); }
    // Where the tab row, the frames and the frame's buttons go on this
    // screen (MainLayout.h), as measured when the dialog was made.
    const MainLayout& Layout() const { return m_layout; }

    // The radio as the radio button switches it: its image, the WPS page's
    // start buttons and, when it comes on before Vista, the active profile.
    void SetRadioState(int on);
    // The received WPS credentials become stored profiles: every one, or
    // the one at row only.
    void SaveWpsCredentialAsProfile(int only = -1);
    // The profile page: its list read again, the active profile applied.
    void RefreshProfileList();
    void ApplyActiveProfileSettings(int bApplyAdvance);
    // Profile rotation: one tick of TIMER_PROFILE_ROTATION.
    void OnRotationTick();

    // The help file: the program folder and the file's name.
    static void GetHelpFile(CString* folder, CString* file);

    // What the hidden window asks of the pages and panels (ConfigWindow.h).
    CWnd& Window() override { return *this; }
    void Destroy() override;
    void LetGoOfNivex() override;
    HWND AuthStatusPanel() const override;
    bool ProfileRotation() const override;
    void Open(const ConfigWindowOpening& how) override;
    ConfigWindowParts Parts() const override;
    const _ACTION_DATA* PendingRequest(int source) override;
    void NoteSurveyConnect() override;
    int RunIdentityPrompt(const VdProfile& profile, char* identity, char* password) override;
    bool ShowIdentityPrompt(const VdProfile& profile, PromptWait* wait) override;
    bool AskCredentialsAgain(bool refused, const VdProfile& profile) override;
    // The lower frame closed.
    void OpenCollapsed();
    void DestroyPages();

    // What the hidden window tells of the adapter (HiddenWindowWatch.h).
    void RadioSwitched(bool on) override { SetRadioState(on ? 1 : 0); }
    void RadioToShow(bool on) override { ShowRadioImage(on); }
    void ConfigurerChecked(bool lumio) override;
    void ZeroConfigChosen() override { ClickSiteSurveyTab(); }
    void TickEnded() override { UpdateWmmButton(); }

    // The pages and the panels by code (null when not made).
    CLumioPage* PageWindow(int code) const { return code >= 0 && code < PAGE_COUNT ? m_pages[code].get() : nullptr; }
    template <class Page>
    Page* PageOf() const
    {
        for (const std::unique_ptr<CLumioPage>& page : m_pages)
            if (Page* p = dynamic_cast<Page*>(page.get()))
                return p;
        return nullptr;
    }
    template <class Panel>
    Panel* PanelOf() const
    {
        for (const std::unique_ptr<CResizeDlg>& panel : m_panels)
            if (Panel* p = dynamic_cast<Panel*>(panel.get()))
                return p;
        return nullptr;
    }

    // The panel last asked for (the lower frame shows the link status for
    // a code it does not know).
    int CurrentPanel() const { return m_nCurPanel; }
    // Whether the lower frame is shown.
    bool Expanded() const { return m_bExpanded != FALSE; }
    // The radio as the radio button shows it: 1 on, 0 off.
    int RadioState() const { return m_nRadioState; }
    // The frame's close button (shown on small screens only).
    const CWnd& CloseButton() const { return m_btnClose; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR id);
    BOOL OnHelpInfo(HELPINFO*);
    void OnRadioButton();
    void OnHelpButton();
    void OnCloseButton() { CResizeDlg::OnCancel(); }
    // A destroyed dialog hears nothing more from the hidden window, also
    // while its object waits to be deleted.
    void PostNcDestroy() override;
    LRESULT OnSwallowed(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

    // What a route runs (MainRoutes.h), before the panel it names is shown.
    void RunRoute(const MainRoute& route, WPARAM wParam, LPARAM lParam);

private:
    // OnInitDialog has run: the lower frame's step shows the dialog from then on.
    bool m_bMade = false;
    // ShowPanel calls so far (a route's own panel yields to one shown
    // while its action ran).
    unsigned m_nPanelsShown = 0;

    int m_nCurPanel = PANEL_LINKSTATUS;
    CShadeButtonST m_btnToggle;
    CShadeButtonST m_btnClose;
    int m_nRotateTicks = 0;
    int m_nRotateIndex = 0;
    BOOL m_bExpanded = FALSE;
    // Whether the lower frame's step brings a window in view forward (the
    // user's More/Less, an open, a panel that asks); false while a panel
    // switch that asks nothing runs.
    bool m_bFrameForward = true;
    int m_nRadioState = 1;
    CFont m_fontTabs;
    MainLayout m_layout = {};
    // Smaller fonts for the tab captions that do not fit on one line in it.
    std::vector<std::unique_ptr<CFont>> m_fontsNarrowTabs;
    BOOL m_bScrollingLeft = FALSE;
    BOOL m_bScrollingRight = FALSE;
    // The button order this dialog was built with ("Button Sequence",
    // without a help code whose file is missing).
    int m_nButtonOrder[PAGE_COUNT] = {};
    int m_nButtonCount = 0;

    void StopWatching();
    void ShowPageButtons();
    void ShowRadioImage(bool on);
    // The buttons of the pages that configure the adapter.
    void EnableConfigButtons(bool enable);
    // The WMM page's button: not for an ad hoc network, the first chip
    // families or the hosted network.
    void UpdateWmmButton();
    void ClickSiteSurveyTab();
    void ClickRescan();
    void Expand();
    bool PromptPanelExists() const;
    // Whether the lower frame asks a question: the identity prompt waits for
    // its answer, or the identity re-entry panel is shown.
    bool QuestionAsked() const;
    // The window was shown, hidden, sized or moved: a lower frame that can
    // be seen has its panel's work run again; one hidden or collapsed
    // ends an asking prompt, which could not be answered.
    void LowerFrameSightChanged();
    void EndPromptOutOfSight();

    BOOL BuildLayout();
    // The layout from the template's placeholders, before anything moved,
    // and the tab row's font.
    void MeasureLayout();
    BOOL CreatePages();
    std::unique_ptr<CShadeButtonST> NewTabButton(int slot, UINT id, UINT icon, bool pageButton);
    bool MakePageRow(const struct MainPageRow& row, const RECT& lower);
    bool FrameRect(int id, RECT* rect) const;
    void AdvanceReconnect();
    void ShowApDetail(bool fromWps);
    void OpenProfileEditor(int kind, LPARAM row);
    void HiddenSsidTyped();
    void OpenSecurityEditor();
    void AcceptSecurityEditor();
    void OpenWpsProfilePanel();
    void AcceptWpsProfilePanel();
    void RotateProfile();

    HICON m_hIcon = nullptr;
    // The hidden window's links (null: none), and whether it is watched.
    IHiddenWindowLink* const m_pHidden;
    bool m_bWatching = false;
    ISupplicantLink* const m_pShared;
    // The host goes last: the buttons and pages are its children.
    std::unique_ptr<CTabDialog> m_pTabDlg;
    std::unique_ptr<CLumioPage> m_pages[PAGE_COUNT];
    std::unique_ptr<CShadeButtonST> m_pageButtons[PAGE_COUNT];
    std::unique_ptr<CResizeDlg> m_panels[PANEL_COUNT];
    std::unique_ptr<CShadeButtonST> m_pBtnScrollLeft;
    std::unique_ptr<CShadeButtonST> m_pBtnScrollRight;
    std::unique_ptr<CShadeButtonST> m_pBtnFiller[3];
    // The profile the identity re-entry panel works on.
    VdProfile m_ReentryProfile = {};
};
