// The main dialog's tab row: the tab buttons and their pages in the order
// of "Button Sequence", the scroll buttons when more than eight positions
// are in use, and the fillers after the last tab.
#include "lumio/main/Lumio2008Dlg.h"

#include <vector>

#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/main/MainPages.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

const int kVisiblePositions = 8;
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
    m.H = dlg->Layout().tabHeight;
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

// The tab font for one caption: the row's font, made smaller (to 12 at the
// least) until the caption fits on one line of a tab, so that a face the
// system lacks never wraps a caption below the tab.
LOGFONTA FitTabFont(HWND hwnd, LOGFONTA lf, const char* caption, int room)
{
    HDC dc = ::GetDC(hwnd);
    if (!dc)
        return lf;
    for (; lf.lfHeight > 12; --lf.lfHeight) {
        HFONT font = ::CreateFontIndirectA(&lf);
        if (!font)
            break;
        HGDIOBJ old = ::SelectObject(dc, font);
        SIZE size = {};
        const BOOL measured = ::GetTextExtentPoint32A(dc, caption, lstrlenA(caption), &size);
        ::SelectObject(dc, old);
        ::DeleteObject(font);
        if (!measured || size.cx <= room)
            break;
    }
    ::ReleaseDC(hwnd, dc);
    return lf;
}

// The row is laid out again on every scroll: a button is shown, hidden,
// enabled or moved only when that changes it, since every change is a round
// of the window server and a repaint.
void ShowButton(CWnd* button, bool show)
{
    if (((button->GetStyle() & WS_VISIBLE) != 0) != show)
        button->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableButton(CWnd* button, bool enable)
{
    if ((::IsWindowEnabled(button->m_hWnd) != FALSE) != enable)
        button->EnableWindow(enable);
}

void PlaceButton(CWnd* button, int x, int y, int width, int height)
{
    RECT now = {};
    ::GetWindowRect(button->m_hWnd, &now);
    ::MapWindowPoints(nullptr, ::GetParent(button->m_hWnd), reinterpret_cast<POINT*>(&now), 2);
    if (now.left != x || now.top != y || Width(now) != width || Height(now) != height)
        button->MoveWindow(x, y, width, height);
}

} // namespace

std::unique_ptr<CShadeButtonST> CLumio2008Dlg::NewTabButton(int slot, UINT id, UINT icon, bool pageButton)
{
    const RowMetrics m = Metrics(this);
    const int placed = m_pTabDlg->m_nPages + m_pTabDlg->m_nExtraButtons;
    const int x = (placed - 1) * m.W + m.L;
    std::unique_ptr<CShadeButtonST> button(new CShadeButtonST);
    if (!button->Create(g_LangTable[slot], WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(x, 0, x + m.W, m.H),
                        m_pTabDlg.get(), id))
        return nullptr;
    LOGFONTA row = {};
    m_fontTabs.GetLogFont(&row);
    const LOGFONTA fitted = FitTabFont(m_hWnd, row, g_LangTable[slot], m.W - 8);
    if (fitted.lfHeight == row.lfHeight) {
        button->SetFont(&m_fontTabs);
    } else {
        std::unique_ptr<CFont> narrow(new CFont);
        narrow->CreateFontIndirect(&fitted);
        button->SetFont(narrow.get());
        m_fontsNarrowTabs.push_back(std::move(narrow));
    }
    button->SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
    if (!g_bSmallScreen) {
        if (pageButton)
            button->SetIcon(icon, CButtonST::BTNST_AUTO_DARKER);
        else
            button->SetIcon(icon);
        button->SetAlign(CButtonST::ST_ALIGN_VERT);
    }
    return button;
}

bool CLumio2008Dlg::MakePageRow(const MainPageRow& row, const RECT& lower)
{
    std::unique_ptr<CShadeButtonST> button = NewTabButton(row.caption, row.buttonId, row.icon, row.make != nullptr);
    if (!button)
        return false;
    button->ShowWindow(SW_HIDE);
    m_pageButtons[row.code] = std::move(button);
    if (!row.make)
        return true;
    std::unique_ptr<CLumioPage>& page = m_pages[row.code];
    page.reset(row.make(PageMakeContext{m_pTabDlg.get(), lower, m_pHidden}));
    return page->Create(row.templateId, m_pTabDlg.get()) != FALSE;
}

BOOL CLumio2008Dlg::CreatePages()
{
    m_fontTabs.DeleteObject();
    m_fontsNarrowTabs.clear();
    LOGFONTA lf = g_LangTable.MakeLogFont(g_bSmallScreen ? 16 : 20);
    m_fontTabs.CreateFontIndirect(&lf);
    MeasureLayout();
    const RowMetrics m = Metrics(this);
    const RECT lower = m_layout.lower;

    m_pBtnScrollLeft = NewTabButton(0, IDC_MAIN_SCROLL_LEFT, IDI_TAB_LEFT, false);
    if (!m_pBtnScrollLeft)
        return FALSE;
    m_pBtnScrollLeft->SetWindowText(g_bSmallScreen || !HasIcon(IDI_TAB_LEFT) ? "<==" : "");
    m_pBtnScrollLeft->MoveWindow(m.left.left, m.left.top, Width(m.left), m.H);
    m_pTabDlg->AddButton(m_pBtnScrollLeft.get());

    // The order, each code at most once (Lumio.ini may repeat one).
    m_nButtonCount = 0;
    bool listed[PAGE_COUNT] = {};
    const int count = g_WlanApi.m_nButtonCount > 0 ? g_WlanApi.m_nButtonCount : 0;
    for (int i = 0; i < count && i < PAGE_COUNT; ++i) {
        const int code = g_WlanApi.m_nButtonOrder[i];
        if (code >= 0 && code < PAGE_COUNT && !listed[code]) {
            listed[code] = true;
            m_nButtonOrder[m_nButtonCount++] = code;
        }
    }

    // Every page and button of the table that belongs on this system.
    m_nRadioState = g_WlanApi.NIVR_ReadRadioStatus() ? 1 : 0;
    const int os = g_WlanApi.NIVR_GetWinOS();
    int rows = 0;
    const MainPageRow* row = MainPageRows(&rows);
    for (const MainPageRow* end = row + rows; row != end; ++row) {
        if (os < row->fromOs || (row->whenListed && !listed[row->code]))
            continue;
        if (!MakePageRow(*row, lower))
            return FALSE;
    }
    ShowRadioImage(m_nRadioState == 1);

    // The row in the order of "Button Sequence"; a code without a button on
    // this system (the extended access point before Windows 7) is left out.
    for (int i = 0; i < m_nButtonCount;) {
        const int code = m_nButtonOrder[i];
        if (code == PAGE_HELP) {
            CString folder, file;
            GetHelpFile(&folder, &file);
            if (!FileExists(folder + "\\" + file)) {
                // No help file, no help button: the later codes move up.
                for (int j = i; j + 1 < m_nButtonCount; ++j)
                    m_nButtonOrder[j] = m_nButtonOrder[j + 1];
                m_nButtonOrder[--m_nButtonCount] = 0;
                continue;
            }
        }
        if (CShadeButtonST* button = PageButton(code)) {
            if (CLumioPage* page = PageWindow(code))
                m_pTabDlg->AddPage(page, button);
            else
                m_pTabDlg->AddButton(button);
        }
        ++i;
    }

    m_pBtnScrollRight = NewTabButton(0, IDC_MAIN_SCROLL_RIGHT, IDI_TAB_RIGHT, false);
    if (!m_pBtnScrollRight)
        return FALSE;
    m_pBtnScrollRight->SetWindowText(g_bSmallScreen || !HasIcon(IDI_TAB_RIGHT) ? "==>" : "");
    m_pBtnScrollRight->MoveWindow(m.right.left, m.right.top, Width(m.right), m.H);
    m_pTabDlg->AddButton(m_pBtnScrollRight.get());

    for (int i = 0; i < 3; ++i) {
        const int c = m_pTabDlg->m_nPages + m_pTabDlg->m_nExtraButtons;
        const int x = (c - 2 + i) * m.W;
        std::unique_ptr<CShadeButtonST> filler(new CShadeButtonST);
        if (!filler->Create("", WS_CHILD | WS_TABSTOP, CRect(x, 0, x + m.W, m.H), m_pTabDlg.get(), IDC_MAIN_FILLER))
            return FALSE;
        filler->SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(255, 255, 255), RGB(255, 255, 255),
                         RGB(255, 255, 255));
        m_pBtnFiller[i] = std::move(filler);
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
    const bool locked = api.NIVR_IsZeroConfig() == 2 && os < VD_OS_VISTA;
    bool sawSso = false, sawCcx = false;
    for (int i = 0; i < m_nButtonCount; ++i) {
        const int code = m_nButtonOrder[i];
        CShadeButtonST* button = PageButton(code);
        if (!button || !button->m_hWnd)
            continue;
        // Whether it shows is the layout's below: a button of the order
        // either has a position in the row or is hidden there.
        switch (code) {
        case PAGE_PROFILE:
        case PAGE_ADVANCE:
        case PAGE_WPS:
        case PAGE_SSO:
        case PAGE_CCX:
        case PAGE_RADIO:
            EnableButton(button, !locked);
            break;
        case PAGE_WMM:
            break;
        case PAGE_EXTAP:
            EnableButton(button, os >= VD_OS_WIN7);
            ShowButton(button, os >= VD_OS_WIN7);
            break;
        default:
            EnableButton(button, true);
            break;
        }
        sawSso = sawSso || code == PAGE_SSO;
        sawCcx = sawCcx || code == PAGE_CCX;
    }

    const std::vector<CShadeButtonST*> row = RowButtons(m_pTabDlg.get());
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
    if (inRow(PageButton(PAGE_EXTAP)) && m_pHidden && m_pHidden->ModeReady())
        takeOut(PageButton(PAGE_EXTAP));
    if (inRow(PageButton(PAGE_SSO)) && sawSso) {
        VdSsoRecord sso = {};
        const bool wanted = api.NIVR_IsZeroConfig() == 0 && api.NIVR_DetectUserAdmin() != 0 &&
                            api.NIVR_ReadSSOStatus(&sso) == 0 && sso.SSOInstall == 1;
        SecureZeroMemory(&sso, sizeof sso);
        if (!wanted)
            takeOut(PageButton(PAGE_SSO));
    }
    if (inRow(PageButton(PAGE_CCX)) && sawCcx && os >= VD_OS_WIN7)
        takeOut(PageButton(PAGE_CCX));

    const RowMetrics m = Metrics(this);
    for (int p = 1; p <= kVisiblePositions; ++p) {
        const int x = (p - 1) * m.W + (n > kVisiblePositions ? m.L : 0);
        for (CShadeButtonST* b : row)
            if (b->m_nTabIndex == p && b != m_pBtnScrollLeft.get() && b != m_pBtnScrollRight.get()) {
                PlaceButton(b, x, 0, m.W, m.H);
                ShowButton(b, true);
            }
    }
    for (CShadeButtonST* b : row)
        if (b->m_nTabIndex < 1 || b->m_nTabIndex > kVisiblePositions || b == m_pBtnScrollLeft.get() ||
            b == m_pBtnScrollRight.get()) {
            EnableButton(b, false);
            ShowButton(b, false);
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
        PlaceButton(m_pBtnScrollLeft.get(), m.left.left, m.left.top, Width(m.left), m.H);
        PlaceButton(m_pBtnScrollRight.get(), m.right.left, m.right.top, Width(m.right), m.H);
        EnableButton(m_pBtnScrollLeft.get(), canLeft);
        EnableButton(m_pBtnScrollRight.get(), canRight);
        if (!g_bSmallScreen) {
            m_pBtnScrollLeft->SetIcon(canLeft ? IDI_TAB_LEFT : 0u);
            m_pBtnScrollRight->SetIcon(canRight ? IDI_TAB_RIGHT : 0u);
        }
        ShowButton(m_pBtnScrollLeft.get(), true);
        ShowButton(m_pBtnScrollRight.get(), true);
    }

    auto placeFiller = [&](int i, bool show, int x) {
        if (!m_pBtnFiller[i])
            return;
        if (show)
            PlaceButton(m_pBtnFiller[i].get(), x, 0, m.W, m.H);
        ShowButton(m_pBtnFiller[i].get(), show);
    };
    placeFiller(0, n < kVisiblePositions, n * m.W);
    placeFiller(1, n < kVisiblePositions, (n + 1) * m.W);
    placeFiller(2, n == kVisiblePositions, kVisiblePositions * m.W);

    // The Tab key walks the row as it is seen.
    m_pTabDlg->OrderButtonsAsSeen();

    // Back in the reverse order of their going: each saved index counts the
    // buttons taken out before it as gone, so a button put back first would
    // be pushed one place on by each put back after it, and drift away from
    // its neighbours on every layout.
    for (auto it = takenOut.rbegin(); it != takenOut.rend(); ++it) {
        const TakenOut& t = *it;
        if (t.index > 0)
            for (CShadeButtonST* b : row)
                if (b->m_nTabIndex >= t.index)
                    ++b->m_nTabIndex;
        t.button->m_nTabIndex = t.index;
    }

    // The tabs moved over each other's old places and the host's background
    // was painted over some of them: the whole row paints again (the row
    // only: the page below it is left as it is).
    CRect host;
    m_pTabDlg->GetClientRect(&host);
    CRect rowArea(0, 0, host.right, m.H);
    m_pTabDlg->RedrawWindow(&rowArea, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CLumio2008Dlg::OnScrollTabsLeft()
{
    for (CShadeButtonST* b : RowButtons(m_pTabDlg.get()))
        ++b->m_nTabIndex;
    m_bScrollingLeft = TRUE;
    ShowPageButtons();
    m_bScrollingLeft = FALSE;
}

void CLumio2008Dlg::OnScrollTabsRight()
{
    for (CShadeButtonST* b : RowButtons(m_pTabDlg.get()))
        --b->m_nTabIndex;
    m_bScrollingRight = TRUE;
    ShowPageButtons();
    m_bScrollingRight = FALSE;
}
