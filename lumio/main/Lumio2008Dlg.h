// CLumio2008Dlg: Lumio's configuration window (template 102), a modeless
// popup owned by the hidden window; closing it only hides it. A row of
// shaded tab buttons switches the pages of the upper frame (hosted by a
// CTabDialog); the lower frame shows one panel at a time, switched by the
// pages' and panels' messages, which WindowProc routes by one table
// (MainRoutes.h); a toggle button shows or hides the lower frame. It also
// answers what the hidden window asks of the pages and panels.
#pragma once

#include "HiddenSsidDlg.h"
#include "InvalidIDPW.h"
#include "MainPanels.h"
#include "MainRouteKeys.h"
#include "MainRoutes.h"
#include "NivexTypes.h"
#include "PromptWait.h"
#include "ResizeDlg.h"
#include "ShadeButtonST.h"
#include "TabDialog.h"
#include "UiConfig.h"

struct _ACTION_DATA;
class CPageProfileDlg;
class CPageSiteSurveyDlg;
class CPageAdvanceDlg;
class CPageStatisticsDlg;
class CPageWMMDlg;
class CPageWPSDlg;
class CPageSSODlg;
class CPageCCXConfigDlg;
class CPage80211nSettingDlg;
class CPageAboutDlg;
class CPageExtAPDlg;
class CLinkStatusDlg;
class CAPDetailInfoDlg;
class CAddBlockAckDlg;
class CDeleteBlockAckDlg;
class CProfileEditorDlg;
class CSecurityEditorDlg;
class CPeapSettingDlg;
class CAuthenStatusDlg;
class CPageWPSProfile;
class CExtAPMACTableDlg;

// Command identifiers of the tab row's extra buttons and the frame's buttons.
enum MainCommand {
    IDC_MAIN_SCROLL_LEFT = 101,
    IDC_MAIN_HELP = 110,
    IDC_MAIN_SCROLL_RIGHT = 111,
    IDC_MAIN_RADIO = 121,
    IDC_MAIN_FILLER = 449,
    IDC_MAIN_TOGGLE = 1012,
    IDC_MAIN_CLOSE = 1621,
};

class CLumio2008Dlg : public CResizeDlg {
public:
    enum { IDD = 102 };
    explicit CLumio2008Dlg(CWnd* parent = nullptr);
    ~CLumio2008Dlg() override;

    // The lower frame.
    void ShowPanel(int code);
    void HidePanels();
    // The panel window of a code (null when it was not created).
    CWnd* Panel(int code) const;
    void OnToggleLowerFrame();

    // The tab row.
    void ShowPageButtons();
    void OnScrollTabsLeft();
    void OnScrollTabsRight();
    // The tab button of a page code (null when it was not created).
    CShadeButtonST* PageButton(int code) const { return code >= 0 && code < PAGE_COUNT ? m_pPageButton[code] : nullptr; }
    CShadeButtonST* ScrollLeftButton() const { return m_pBtnScrollLeft; }
    CShadeButtonST* ScrollRightButton() const { return m_pBtnScrollRight; }
    CShadeButtonST* FillerButton(int i) const { return i >= 0 && i < 3 ? m_pBtnFiller[i] : nullptr; }
    CTabDialog* PageHost() const { return m_pTabDlg; }

    void UpdateWmmButton();
    void SetRadioState(int on);
    // Every received WPS credential becomes a stored profile.
    void SaveWpsCredentialAsProfile();
    // Profile rotation: one tick of TIMER_PROFILE_ROTATION.
    void OnRotationTick();

    // The help file: the program folder and the file's name.
    static void GetHelpFile(CString* folder, CString* file);

    // What the hidden window asks of the pages and panels.
    // The pending connect request of a page by the source of
    // WM_VD_CONNECT_REQUEST (ConnectSource), or null.
    const _ACTION_DATA* PendingRequest(int source);
    bool PromptPanelExists() const;
    bool PromptPanelVisible() const;
    // Runs the identity prompt modally for the current profile: the result
    // (2 cancelled) and the typed identity and password (128 bytes each).
    int RunIdentityPrompt(const VdProfile& profile, char* identity, char* password);
    // Shows the prompt for a thread that waits on the answer.
    bool ShowIdentityPrompt(const VdProfile& profile, PromptWait* wait);
    HWND AuthStatusPanel() const;
    void ClickRescan();
    bool RescanEnabled() const;
    void QueryScanResult();
    HWND SiteSurveyPage() const;
    HWND CcxPage() const;
    bool ProfileRotation() const;
    bool ProfilePageExists() const { return m_pPageProfile != nullptr; }
    void RefreshProfileList();
    void ApplyActiveProfileSettings(int bApplyAdvance);
    void SetPrivateMessage(int on);
    void OnMediaConnectPages();
    void SetWpsCredentialInUse(int index);
    void StoreWpsCredentials();
    void ShowRadioImage(bool on);
    void EnableConfigButtons(bool enable);
    void ClickSiteSurveyTab();
    void ShowPageButtons(int) { ShowPageButtons(); }
    void ShowLinkStatusPanel() { ShowPanel(PANEL_LINKSTATUS); }
    void OpenCollapsed();
    void Expand();
    void DestroyPages();

    // The identity and password re-entry panel (PANEL_INVALID_IDPW) and the
    // profile record it works on.
    CInvalidIDPW m_dlgInvalidIdpw;
    VdProfile m_ReentryProfile = {};

    int m_nCurPanel = PANEL_LINKSTATUS;
    CTabDialog* m_pTabDlg = nullptr;
    // Pages.
    CPageSiteSurveyDlg* m_pPageSiteSurvey = nullptr;
    CPageProfileDlg* m_pPageProfile = nullptr;
    CPageStatisticsDlg* m_pPageStatistics = nullptr;
    CPageWMMDlg* m_pPageWMM = nullptr;
    CPage80211nSettingDlg* m_pPage80211nSetting = nullptr;
    CPageWPSDlg* m_pPageWPS = nullptr;
    CPageAboutDlg* m_pPageAbout = nullptr;
    CPageAdvanceDlg* m_pPageAdvance = nullptr;
    CPageSSODlg* m_pPageSSO = nullptr;
    CPageCCXConfigDlg* m_pPageCCXConfig = nullptr;
    CPageExtAPDlg* m_pPageExtAP = nullptr;
    // Panels.
    CLinkStatusDlg* m_pLinkStatus = nullptr;
    CHiddenSsidDlg* m_pHiddenSsid = nullptr;
    CProfileEditorDlg* m_pProfileEditor = nullptr;
    CAPDetailInfoDlg* m_pAPDetail = nullptr;
    CAddBlockAckDlg* m_pAddBA = nullptr;
    CDeleteBlockAckDlg* m_pDeleteBA = nullptr;
    CSecurityEditorDlg* m_pSecurityEditor = nullptr;
    CAuthenStatusDlg* m_pAuthStatus = nullptr;
    CPageWPSProfile* m_pWpsProfile = nullptr;
    CPeapSettingDlg* m_pPeapSetting = nullptr;
    CExtAPMACTableDlg* m_pExtAPMACTable = nullptr;

    CShadeButtonST m_btnToggle;
    CShadeButtonST m_btnClose;
    int m_nRotateTicks = 0;
    int m_nRotateIndex = 0;
    BOOL m_bExpanded = FALSE;
    int m_nRadioState = 1;
    CFont m_fontTabs;
    BOOL m_bScrollingLeft = FALSE;
    BOOL m_bScrollingRight = FALSE;
    // The button order this dialog was built with ("Button Sequence",
    // without a help code whose file is missing).
    int m_nButtonOrder[PAGE_COUNT] = {};
    int m_nButtonCount = 0;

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
    void OnCloseButton() { OnCancel(); }
    LRESULT OnSwallowed(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

    // What a route runs (MainRoutes.h), before the panel it names is shown.
    void RunRoute(const MainRoute& route, WPARAM wParam, LPARAM lParam);

private:
    BOOL BuildLayout();
    BOOL CreatePages();
    CShadeButtonST* NewTabButton(int code, int slot, UINT id, UINT icon, bool pageButton);
    template <class Page>
    Page* NewPage(int code, Page*& member, CWnd* parent);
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
    CShadeButtonST* m_pPageButton[PAGE_COUNT] = {};
    CShadeButtonST* m_pBtnScrollLeft = nullptr;
    CShadeButtonST* m_pBtnScrollRight = nullptr;
    CShadeButtonST* m_pBtnFiller[3] = {};
};
