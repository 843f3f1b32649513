// The main dialog's tab row: the tab buttons and their pages in the order
// of "Button Sequence", the scroll buttons when more than eight positions
// are in use, and the fillers after the last tab.
#include "Lumio2008Dlg.h"

#include <vector>

#include "HideDlg.h"
#include "LanguageTable.h"
#include "LumioGlobals.h"
#include "PageAboutDlg.h"
#include "PageAdvanceDlg.h"
#include "PageCCXConfigDlg.h"
#include "PageExtAPDlg.h"
#include "PageProfileDlg.h"
#include "PageSSODlg.h"
#include "PageSiteSurveyDlg.h"
#include "PageStatisticsDlg.h"
#include "PageWMMDlg.h"
#include "PageWPSDlg.h"
#include "Page80211nSettingDlg.h"
#include "WlanApiDll.h"
#include "resource.h"

namespace {

struct PageButtonLook {
    UINT id;
    int caption;
    UINT icon;
};

// By page code: the tab button's identifier, caption and icon. Every tab
// button has an identifier of its own.
const PageButtonLook kButtonLook[PAGE_COUNT] = {
    {104, IDS_TAB_PROFILE, IDI_TAB_PROFILE},
    {105, IDS_TAB_SITESURVEY, IDI_TAB_SITESURVEY},
    {103, IDS_TAB_ADVANCE, IDI_TAB_ADVANCE},
    {106, IDS_TAB_STATISTICS, IDI_TAB_STATISTICS},
    {107, IDS_TAB_WMM, IDI_TAB_WMM},
    {108, IDS_TAB_WPS, IDI_TAB_WPS},
    {100, IDS_TAB_SSO, IDI_TAB_SSO},
    {440, IDS_TAB_CCX_CONFIG, IDI_TAB_CCX},
    {112, IDS_TAB_80211N, IDI_TAB_80211N},
    {IDC_MAIN_RADIO, IDS_TAB_RADIO, IDI_TAB_RADIO_ON},
    {109, IDS_TAB_ABOUT, IDI_TAB_ABOUT},
    {IDC_MAIN_HELP, IDS_BTN_HELP, IDI_TAB_HELP},
    {7000, IDS_BTN_EXTAP, IDI_TAB_EXTAP},
};

const int kVisiblePositions = 8;
const int kSmallScreenLift = 40;
const int kTakenOut = -13;

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// The tab row's metrics: the left end's width, a tab's width and height.
struct RowMetrics {
    RECT left, right;
    int L, W, H;
};

RowMetrics Metrics(const CLumio2008Dlg* dlg)
{
    RowMetrics m = {};
    HWND hwnd = dlg->m_hWnd;
    auto rectOf = [hwnd](int id, RECT* r) {
        ::GetWindowRect(::GetDlgItem(hwnd, id), r);
        ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(r), 2);
    };
    RECT first = {};
    rectOf(1000, &m.left);
    rectOf(1009, &m.right);
    rectOf(1001, &first);
    m.L = Width(m.left);
    m.W = Width(first);
    m.H = Height(first) - (g_bSmallScreen ? kSmallScreenLift : 0);
    if (m.H < 8)
        m.H = Height(first);
    return m;
}

// Whether the program carries an icon resource (a scroll button without
// its arrow icon shows the arrow as text).
bool HasIcon(UINT id)
{
    return ::FindResourceA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)) != nullptr; // RT_GROUP_ICON
}

// Every button of the row (pages' and extra ones), from the host's maps.
std::vector<CShadeButtonST*> RowButtons(CTabDialog* host)
{
    std::vector<CShadeButtonST*> all;
    if (!host)
        return all;
    for (int i = 0; i < host->m_nPages; ++i) {
        CShadeButtonST* b = nullptr;
        if (host->m_mapButtons.Lookup(i, b) && b)
            all.push_back(b);
    }
    for (int i = 0; i < host->m_nExtraButtons; ++i) {
        CShadeButtonST* b = nullptr;
        if (host->m_mapExtraButtons.Lookup(i, b) && b)
            all.push_back(b);
    }
    return all;
}

} // namespace

CShadeButtonST* CLumio2008Dlg::NewTabButton(int code, int slot, UINT id, UINT icon, bool pageButton)
{
    const RowMetrics m = Metrics(this);
    const int placed = m_pTabDlg->m_nPages + m_pTabDlg->m_nExtraButtons;
    const int x = (placed - 1) * m.W + m.L;
    auto* button = new CShadeButtonST;
    if (!button->Create(g_LangTable[slot], WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(x, 0, x + m.W, m.H), m_pTabDlg,
                        id)) {
        delete button;
        return nullptr;
    }
    button->SetFont(&m_fontTabs);
    button->SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
    if (!g_bSmallScreen) {
        if (pageButton)
            button->SetIcon(icon, CButtonST::BTNST_AUTO_DARKER);
        else
            button->SetIcon(icon);
        button->SetAlign(CButtonST::ST_ALIGN_VERT);
    }
    if (code >= 0 && code < PAGE_COUNT)
        m_pPageButton[code] = button;
    return button;
}

template <class Page>
Page* CLumio2008Dlg::NewPage(int code, Page*& member, CWnd* parent)
{
    const PageButtonLook& look = kButtonLook[code];
    CShadeButtonST* button = NewTabButton(code, look.caption, look.id, look.icon, true);
    if (!button)
        return nullptr;
    member = new Page(parent);
    if (!member->Create(Page::IDD, m_pTabDlg))
        return nullptr;
    button->ShowWindow(SW_HIDE);
    return member;
}

BOOL CLumio2008Dlg::CreatePages()
{
    m_fontTabs.DeleteObject();
    LOGFONTA lf = g_LangTable.MakeLogFont(g_bSmallScreen ? 16 : 20);
    m_fontTabs.CreateFontIndirect(&lf);
    const RowMetrics m = Metrics(this);
    RECT lower = {};
    FrameRect(IDC_MAIN_LOWER_FRAME, &lower);

    m_pBtnScrollLeft = NewTabButton(-1, 0, IDC_MAIN_SCROLL_LEFT, IDI_TAB_LEFT, false);
    if (!m_pBtnScrollLeft)
        return FALSE;
    m_pBtnScrollLeft->SetWindowText(g_bSmallScreen || !HasIcon(IDI_TAB_LEFT) ? "<==" : "");
    m_pBtnScrollLeft->MoveWindow(m.left.left, m.left.top, Width(m.left), m.H);
    m_pTabDlg->AddButton(m_pBtnScrollLeft);

    if (!NewPage(PAGE_PROFILE, m_pPageProfile, m_pTabDlg) || !NewPage(PAGE_SITESURVEY, m_pPageSiteSurvey, nullptr) ||
        !NewPage(PAGE_ADVANCE, m_pPageAdvance, nullptr) || !NewPage(PAGE_STATISTICS, m_pPageStatistics, m_pTabDlg) ||
        !NewPage(PAGE_WMM, m_pPageWMM, m_pTabDlg))
        return FALSE;
    {
        const PageButtonLook& look = kButtonLook[PAGE_WPS];
        CShadeButtonST* button = NewTabButton(PAGE_WPS, look.caption, look.id, look.icon, true);
        if (!button)
            return FALSE;
        m_pPageWPS = new CPageWPSDlg(m_pTabDlg);
        m_pPageWPS->SetPanelRect(lower);
        if (!m_pPageWPS->Create(CPageWPSDlg::IDD, m_pTabDlg))
            return FALSE;
        button->ShowWindow(SW_HIDE);
    }
    if (!NewPage(PAGE_SSO, m_pPageSSO, m_pTabDlg) || !NewPage(PAGE_CCX, m_pPageCCXConfig, m_pTabDlg))
        return FALSE;

    m_nRadioState = g_WlanApi.NIVR_ReadRadioStatus() ? 1 : 0;
    CShadeButtonST* radio = NewTabButton(PAGE_RADIO, IDS_TAB_RADIO, IDC_MAIN_RADIO, m_nRadioState ? IDI_TAB_RADIO_ON : IDI_TAB_RADIO_OFF, false);
    if (!radio || !NewPage(PAGE_ABOUT, m_pPageAbout, m_pTabDlg))
        return FALSE;
    radio->ShowWindow(SW_HIDE);
    CShadeButtonST* help = NewTabButton(PAGE_HELP, IDS_BTN_HELP, IDC_MAIN_HELP, IDI_TAB_HELP, false);
    if (!help)
        return FALSE;
    help->ShowWindow(SW_HIDE);
    const int os = g_WlanApi.NIVR_GetWinOS();
    if (os > 11 && !NewPage(PAGE_EXTAP, m_pPageExtAP, m_pTabDlg))
        return FALSE;

    // The order, each code at most once (Lumio.ini may repeat one).
    m_nButtonCount = 0;
    bool seen[PAGE_COUNT] = {};
    const int count = g_WlanApi.m_nButtonCount > 0 ? g_WlanApi.m_nButtonCount : 0;
    for (int i = 0; i < count && i < PAGE_COUNT; ++i) {
        const int code = g_WlanApi.m_nButtonOrder[i];
        if (code >= 0 && code < PAGE_COUNT && !seen[code]) {
            seen[code] = true;
            m_nButtonOrder[m_nButtonCount++] = code;
        }
    }
    CDialog* pageOf[PAGE_COUNT] = {m_pPageProfile, m_pPageSiteSurvey, m_pPageAdvance, m_pPageStatistics,
                                   m_pPageWMM, m_pPageWPS, m_pPageSSO, m_pPageCCXConfig, nullptr, nullptr,
                                   m_pPageAbout, nullptr, m_pPageExtAP};
    for (int i = 0; i < m_nButtonCount;) {
        const int code = m_nButtonOrder[i];
        if (code == PAGE_80211N) {
            if (!NewPage(PAGE_80211N, m_pPage80211nSetting, m_pTabDlg))
                return FALSE;
            m_pTabDlg->AddPage(m_pPage80211nSetting, m_pPageButton[code]);
        } else if (code == PAGE_RADIO) {
            m_pTabDlg->AddButton(radio);
        } else if (code == PAGE_HELP) {
            CString folder, file;
            GetHelpFile(&folder, &file);
            if (!FileExists(folder + "\\" + file)) {
                // No help file, no help button: the later codes move up.
                for (int j = i; j + 1 < m_nButtonCount; ++j)
                    m_nButtonOrder[j] = m_nButtonOrder[j + 1];
                m_nButtonOrder[--m_nButtonCount] = 0;
                continue;
            }
            m_pTabDlg->AddButton(help);
        } else if (code == PAGE_EXTAP) {
            if (os >= 12 && m_pPageExtAP)
                m_pTabDlg->AddPage(m_pPageExtAP, m_pPageButton[code]);
        } else if (pageOf[code]) {
            m_pTabDlg->AddPage(pageOf[code], m_pPageButton[code]);
        }
        ++i;
    }

    m_pBtnScrollRight = NewTabButton(-1, 0, IDC_MAIN_SCROLL_RIGHT, IDI_TAB_RIGHT, false);
    if (!m_pBtnScrollRight)
        return FALSE;
    m_pBtnScrollRight->SetWindowText(g_bSmallScreen || !HasIcon(IDI_TAB_RIGHT) ? "==>" : "");
    m_pBtnScrollRight->MoveWindow(m.right.left, m.right.top, Width(m.right), m.H);
    m_pTabDlg->AddButton(m_pBtnScrollRight);

    for (int i = 0; i < 3; ++i) {
        const int c = m_pTabDlg->m_nPages + m_pTabDlg->m_nExtraButtons;
        const int x = (c - 2 + i) * m.W;
        auto* filler = new CShadeButtonST;
        if (!filler->Create("", WS_CHILD | WS_TABSTOP, CRect(x, 0, x + m.W, m.H), m_pTabDlg, IDC_MAIN_FILLER)) {
            delete filler;
            return FALSE;
        }
        filler->SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(255, 255, 255), RGB(255, 255, 255),
                         RGB(255, 255, 255));
        m_pBtnFiller[i] = filler;
    }
    ShowPageButtons();
    return TRUE;
}

void CLumio2008Dlg::ShowPageButtons()
{
    if (!m_pTabDlg)
        return;
    CWlanApiDll& api = g_WlanApi;
    const int os = api.NIVR_GetWinOS();
    const bool locked = api.NIVR_IsZeroConfig() == 2 && os < 10;
    bool sawSso = false, sawCcx = false;
    for (int i = 0; i < m_nButtonCount; ++i) {
        const int code = m_nButtonOrder[i];
        CShadeButtonST* button = PageButton(code);
        if (!button || !button->m_hWnd)
            continue;
        button->ShowWindow(SW_SHOW);
        switch (code) {
        case PAGE_PROFILE:
        case PAGE_ADVANCE:
        case PAGE_WPS:
        case PAGE_SSO:
        case PAGE_CCX:
        case PAGE_RADIO:
            button->EnableWindow(!locked);
            break;
        case PAGE_WMM:
            break;
        case PAGE_EXTAP:
            button->EnableWindow(os > 11);
            button->ShowWindow(os > 11 ? SW_SHOW : SW_HIDE);
            break;
        default:
            button->EnableWindow(TRUE);
            break;
        }
        sawSso = sawSso || code == PAGE_SSO;
        sawCcx = sawCcx || code == PAGE_CCX;
    }

    const std::vector<CShadeButtonST*> row = RowButtons(m_pTabDlg);
    int n = m_pTabDlg->m_nPages + m_pTabDlg->m_nExtraButtons - 2;

    // Buttons that do not belong in the row now are taken out for the layout.
    struct TakenOut {
        CShadeButtonST* button;
        int index;
    };
    std::vector<TakenOut> takenOut;
    auto takeOut = [&](CShadeButtonST* button) {
        if (!button || button->m_nTabIndex == kTakenOut)
            return;
        if (button->m_nTabIndex == 1 && (m_bScrollingLeft || m_bScrollingRight))
            for (CShadeButtonST* b : row)
                b->m_nTabIndex += m_bScrollingLeft ? 1 : -1;
        const int s = button->m_nTabIndex;
        button->m_nTabIndex = kTakenOut;
        --n;
        if (s > 0)
            for (CShadeButtonST* b : row)
                if (b->m_nTabIndex > s)
                    --b->m_nTabIndex;
        takenOut.push_back({button, s});
    };
    auto inRow = [&](CShadeButtonST* button) {
        for (CShadeButtonST* b : row)
            if (b == button)
                return true;
        return false;
    };
    CHideDlg* hidden = g_pHideDlg;
    if (inRow(PageButton(PAGE_EXTAP)) && hidden && hidden->m_bModeReady != 0)
        takeOut(PageButton(PAGE_EXTAP));
    if (inRow(PageButton(PAGE_SSO)) && sawSso) {
        VdSsoRecord sso = {};
        const bool wanted = api.NIVR_IsZeroConfig() == 0 && api.NIVR_DetectUserAdmin() != 0 &&
                            api.NIVR_ReadSSOStatus(&sso) == 1 && sso.SSOInstall == 1;
        SecureZeroMemory(&sso, sizeof sso);
        if (!wanted)
            takeOut(PageButton(PAGE_SSO));
    }
    if (inRow(PageButton(PAGE_CCX)) && sawCcx && os > 11)
        takeOut(PageButton(PAGE_CCX));

    const RowMetrics m = Metrics(this);
    for (int p = 1; p <= kVisiblePositions; ++p) {
        const int x = (p - 1) * m.W + (n > kVisiblePositions ? m.L : 0);
        for (CShadeButtonST* b : row)
            if (b->m_nTabIndex == p && b != m_pBtnScrollLeft && b != m_pBtnScrollRight) {
                b->MoveWindow(x, 0, m.W, m.H);
                b->ShowWindow(SW_SHOW);
            }
    }
    for (CShadeButtonST* b : row)
        if (b->m_nTabIndex < 1 || b->m_nTabIndex > kVisiblePositions || b == m_pBtnScrollLeft ||
            b == m_pBtnScrollRight) {
            b->EnableWindow(FALSE);
            b->ShowWindow(SW_HIDE);
        }

    if (n > kVisiblePositions) {
        // The first and last codes of the order that have a button in the
        // row now (a code without one, such as the extended access point
        // before Windows 7, would leave the row stuck at one end).
        CShadeButtonST* first = nullptr;
        CShadeButtonST* last = nullptr;
        for (int i = 0; i < m_nButtonCount; ++i) {
            CShadeButtonST* b = PageButton(m_nButtonOrder[i]);
            if (b && inRow(b) && b->m_nTabIndex != kTakenOut) {
                if (!first)
                    first = b;
                last = b;
            }
        }
        const bool canLeft = !(first && first->m_nTabIndex == 1);
        const bool canRight = last && last->m_nTabIndex > kVisiblePositions;
        m_pBtnScrollLeft->MoveWindow(m.left.left, m.left.top, Width(m.left), m.H);
        m_pBtnScrollRight->MoveWindow(m.right.left, m.right.top, Width(m.right), m.H);
        m_pBtnScrollLeft->EnableWindow(canLeft);
        m_pBtnScrollRight->EnableWindow(canRight);
        if (!g_bSmallScreen) {
            m_pBtnScrollLeft->SetIcon(canLeft ? IDI_TAB_LEFT : 0u);
            m_pBtnScrollRight->SetIcon(canRight ? IDI_TAB_RIGHT : 0u);
        }
        m_pBtnScrollLeft->ShowWindow(SW_SHOW);
        m_pBtnScrollRight->ShowWindow(SW_SHOW);
    }

    auto placeFiller = [&](int i, bool show, int x) {
        if (!m_pBtnFiller[i])
            return;
        if (show) {
            m_pBtnFiller[i]->MoveWindow(x, 0, m.W, m.H);
            m_pBtnFiller[i]->ShowWindow(SW_SHOW);
        } else {
            m_pBtnFiller[i]->ShowWindow(SW_HIDE);
        }
    };
    placeFiller(0, n < kVisiblePositions, n * m.W);
    placeFiller(1, n < kVisiblePositions, (n + 1) * m.W);
    placeFiller(2, n == kVisiblePositions, kVisiblePositions * m.W);

    for (const TakenOut& t : takenOut) {
        if (t.index > 0)
            for (CShadeButtonST* b : row)
                if (b->m_nTabIndex >= t.index)
                    ++b->m_nTabIndex;
        t.button->m_nTabIndex = t.index;
    }

    // The tabs moved over each other's old places and the host's background
    // was painted over some of them: the whole row paints again.
    m_pTabDlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLumio2008Dlg::OnScrollTabsLeft()
{
    for (CShadeButtonST* b : RowButtons(m_pTabDlg))
        ++b->m_nTabIndex;
    m_bScrollingLeft = TRUE;
    ShowPageButtons();
    m_bScrollingLeft = FALSE;
}

void CLumio2008Dlg::OnScrollTabsRight()
{
    for (CShadeButtonST* b : RowButtons(m_pTabDlg))
        --b->m_nTabIndex;
    m_bScrollingRight = TRUE;
    ShowPageButtons();
    m_bScrollingRight = FALSE;
}
