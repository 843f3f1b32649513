// The main dialog's layout on a small and a normal desktop: every page and
// panel walked in-process, each control in view, none over another's part
// of the window, every label and every check box's and radio button's text
// whole; and the tab row's scrolling and Tab order as rows.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumio/app/LumioGlobals.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/main/MainLayout.h"
#include "lumio/main/MainPages.h"
#include "lumio/main/MainPanels.h"
#include "lumio/panels/APDetailInfoDlg.h"
#include "lumio/resources/DetailIds.h"
#include "tests/support/MainDialogHost.h"
#include "tests/support/QuietHiddenLink.h"
#include "tests/support/ScriptedNivex.h"
#include "tests/support/TestSupport.h"

namespace main_layout_test {

bool Visible(HWND w)
{
    return w && (::GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string ClassOf(HWND w)
{
    char name[64] = {};
    ::GetClassNameA(w, name, sizeof name);
    return name;
}

std::string TextOf(HWND w)
{
    char text[256] = {};
    ::GetWindowTextA(w, text, sizeof text);
    return text;
}

RECT ScreenRect(HWND w)
{
    RECT r = {};
    ::GetWindowRect(w, &r);
    return r;
}

RECT ClientOnScreen(HWND w)
{
    RECT r = {};
    ::GetClientRect(w, &r);
    ::MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b)
{
    RECT both = {};
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

std::string Describe(HWND w)
{
    const RECT r = ScreenRect(w);
    char line[400];
    snprintf(line, sizeof line, "#%d %s \"%s\" (%ld,%ld)-(%ld,%ld)", ::GetDlgCtrlID(w), ClassOf(w).c_str(),
             TextOf(w).c_str(), r.left, r.top, r.right, r.bottom);
    return line;
}

// One part of the window: its name and its visible controls (every visible
// window below its root that is not a dialog of its own).
struct Part {
    std::string name;
    std::vector<HWND> controls;
};

void Collect(HWND parent, std::vector<HWND>* out)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!Visible(child))
            continue;
        if (ClassOf(child) != "#32770")
            out->push_back(child);
        Collect(child, out);
    }
}

// Whether a label's text shows whole in its control: on one line within its
// width, or, in a label of two lines or more, wrapped at its spaces within
// its width and height. (A line's cell may reach a pixel or two below a
// label's bottom: only blank leading is cut there.)
bool LabelWhole(HWND label, std::string* why)
{
    const std::string text = TextOf(label);
    if (text.empty())
        return true;
    const LONG style = ::GetWindowLongA(label, GWL_STYLE);
    const LONG kind = style & SS_TYPEMASK;
    if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE)
        return true;
    RECT client = {};
    ::GetClientRect(label, &client);
    HDC dc = ::GetDC(label);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(label, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    RECT line = {0, 0, 0, 0};
    ::DrawTextA(dc, text.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    RECT wrapped = {0, 0, client.right, 0};
    ::DrawTextA(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    char say[200];
    snprintf(say, sizeof say, "needs %ld wide on one line (%ldx%ld wrapped) in %ldx%ld", line.right, wrapped.right,
             wrapped.bottom, client.right, client.bottom);
    *why = say;
    if (line.right <= client.right)
        return true;
    const bool lines = kind != SS_LEFTNOWORDWRAP && kind != SS_SIMPLE && client.bottom >= 2 * metrics.tmHeight - 4;
    return lines && wrapped.right <= client.right && wrapped.bottom <= client.bottom + 4;
}

// The columns a line of text inks, drawn unclipped in the font from x = 0:
// one past its rightmost inked column (0 when it inks none).
LONG InkedWidth(HFONT font, const std::string& text, LONG height)
{
    const LONG width = 4 * height * static_cast<LONG>(text.size() + 2);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        ::DeleteDC(dc);
        return 0;
    }
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text.c_str(), -1, &all, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    ::GdiFlush();
    LONG inked = 0;
    const auto* pixel = static_cast<const DWORD*>(bits);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = inked; x < width; ++x)
            if ((pixel[y * width + x] & 0xFFFFFF) != 0xFFFFFF)
                inked = x + 1;
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return inked;
}

// Whether a check box's or a radio button's text shows whole to the right of
// its box. The system draws the text half a digit's width after a box of 13
// pixels, in a rectangle as wide as the text measures, which cuts whatever
// the text inks beyond its measure: the text must fit the room the box
// leaves on one line (or, in a button of several lines, wrapped at its
// spaces within that room and its height), and its ink its measure. Other
// buttons answer true.
bool BoxTextWhole(HWND button, std::string* why)
{
    const std::string text = TextOf(button);
    if (text.empty())
        return true;
    const LONG style = ::GetWindowLongA(button, GWL_STYLE);
    const LONG kind = style & BS_TYPEMASK;
    if (kind != BS_CHECKBOX && kind != BS_AUTOCHECKBOX && kind != BS_3STATE && kind != BS_AUTO3STATE &&
        kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)
        return true;
    RECT client = {};
    ::GetClientRect(button, &client);
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(button, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(button);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    INT digit = 0;
    ::GetCharWidth32A(dc, '0', '0', &digit);
    const LONG room = client.right - (13 + digit / 2);
    RECT line = {0, 0, 0, 0};
    ::DrawTextA(dc, text.c_str(), -1, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    RECT wrapped = {0, 0, room, 0};
    ::DrawTextA(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(button, dc);
    const LONG inked = InkedWidth(font, text, metrics.tmHeight);
    char say[240];
    snprintf(say, sizeof say, "needs %ld wide on one line, inks %ld (%ldx%ld wrapped) beside its box, in %ldx%ld",
             line.right, inked, wrapped.right, wrapped.bottom, room, client.bottom);
    *why = say;
    if (inked > line.right)
        return false;
    if (line.right <= room)
        return true;
    return (style & BS_MULTILINE) && wrapped.right <= room && wrapped.bottom <= client.bottom + 4;
}

// The hidden window's place.
class OwnerWindow : public CWnd {};

// The hidden window's link, with the adapter's mode as a test sets it.
class ModeLink : public QuietHiddenLink {
public:
    ModeLink() { modeReady = false; }
};

// Whether a bar's line of text fits its height.
bool BarTextWhole(HWND bar, std::string* why)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(bar, WM_GETFONT, 0, 0));
    if (!font)
        return true;
    RECT client = {};
    ::GetClientRect(bar, &client);
    HDC dc = ::GetDC(bar);
    HGDIOBJ old = ::SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(bar, dc);
    *why = "a line of " + std::to_string(metrics.tmHeight) + " in " + std::to_string(client.bottom);
    return metrics.tmHeight <= client.bottom;
}

class MainDialogLayout : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
    }
    void TearDown() override
    {
        testsupport::DestroyMainDialog(dlg, owner);
        g_bSmallScreen = 0;
        g_WlanApi.ClearTable();
    }
    void Open(bool small, int winOs, ModeLink* link = nullptr)
    {
        testsupport::DestroyMainDialog(dlg, owner);
        g_script.winOs = winOs;
        g_bSmallScreen = small ? 1 : 0;
        if (link) {
            ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
            dlg = new CLumio2008Dlg(&owner, link);
            ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
        } else {
            ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        }
        dlg->ShowWindow(SW_SHOW);
    }
    // The parts of the window as it shows now: each page and panel (a
    // dialog of its own) with its controls, the tab row (the page host's
    // other windows) and the frame's buttons (the dialog's other windows).
    std::vector<Part> Parts() const
    {
        std::vector<Part> parts;
        Part row{"tab row", {}};
        Part frame{"frame buttons", {}};
        HWND host = dlg->PageHost()->m_hWnd;
        Split(host, nullptr, "page", &parts, &row);
        Split(dlg->m_hWnd, host, "panel", &parts, &frame);
        parts.push_back(row);
        parts.push_back(frame);
        return parts;
    }
    static void Split(HWND parent, HWND skip, const char* dialogs, std::vector<Part>* parts, Part* others)
    {
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!Visible(child) || child == skip)
                continue;
            if (ClassOf(child) == "#32770") {
                Part part{dialogs, {}};
                Collect(child, &part.controls);
                parts->push_back(part);
            } else {
                others->controls.push_back(child);
            }
        }
    }
    // Every control in view and whole, none over another part's.
    void ExpectSound(const std::string& what)
    {
        SCOPED_TRACE(what);
        const RECT window = ClientOnScreen(dlg->m_hWnd);
        const std::vector<Part> parts = Parts();
        for (const Part& part : parts)
            for (HWND c : part.controls) {
                EXPECT_TRUE(Inside(ScreenRect(c), window)) << part.name << " " << Describe(c) << " outside the window";
                for (HWND up = ::GetParent(c); up && up != dlg->m_hWnd; up = ::GetParent(up))
                    EXPECT_TRUE(Inside(ScreenRect(c), ClientOnScreen(up)))
                        << part.name << " " << Describe(c) << " cut by " << Describe(up);
                std::string why;
                if (ClassOf(c) == "Static") {
                    EXPECT_TRUE(LabelWhole(c, &why)) << part.name << " " << Describe(c) << " cut: " << why;
                }
                if (ClassOf(c) == "Button") {
                    EXPECT_TRUE(BoxTextWhole(c, &why)) << part.name << " " << Describe(c) << " cut: " << why;
                }
                if (ClassOf(c) == "msctls_progress32") {
                    EXPECT_TRUE(BarTextWhole(c, &why)) << part.name << " " << Describe(c) << " cut: " << why;
                }
            }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                for (HWND a : parts[i].controls)
                    for (HWND b : parts[j].controls)
                        EXPECT_FALSE(Overlap(ScreenRect(a), ScreenRect(b)))
                            << parts[i].name << " " << Describe(a) << " over " << parts[j].name << " " << Describe(b);
    }
    // The tab hosts inside a window, not inside another host there.
    struct HostsFound {
        HWND within;
        std::vector<CTabDialog*> hosts;
    };
    static BOOL CALLBACK AddHost(HWND child, LPARAM data)
    {
        auto* f = reinterpret_cast<HostsFound*>(data);
        CTabDialog* host = dynamic_cast<CTabDialog*>(CWnd::FromHandlePermanent(child));
        if (!host)
            return TRUE;
        for (HWND up = ::GetParent(child); up && up != f->within; up = ::GetParent(up))
            if (dynamic_cast<CTabDialog*>(CWnd::FromHandlePermanent(up)))
                return TRUE;
        f->hosts.push_back(host);
        return TRUE;
    }
    static std::vector<CTabDialog*> HostsIn(HWND within)
    {
        HostsFound found = {within, {}};
        ::EnumChildWindows(within, &AddHost, reinterpret_cast<LPARAM>(&found));
        return found.hosts;
    }
    // Every tab of every tab host inside a window in turn, and the tabs of
    // the hosts inside each tab; each host shows its first tab again after.
    void WalkTabs(HWND within, const std::string& what)
    {
        for (CTabDialog* host : HostsIn(within)) {
            for (int i = 0; i < host->m_nPages; ++i) {
                CDialog* page = nullptr;
                if (!host->m_mapPages.Lookup(i, page) || !page || !page->m_hWnd)
                    continue;
                host->HideAllPages();
                page->ShowWindow(SW_SHOW);
                const std::string tab = what + ", tab " + std::to_string(i);
                ExpectSound(tab);
                WalkTabs(page->m_hWnd, tab);
            }
            CDialog* first = nullptr;
            host->HideAllPages();
            if (host->m_mapPages.Lookup(0, first) && first && first->m_hWnd)
                first->ShowWindow(SW_SHOW);
        }
    }
    // Every page in turn, then every panel in turn below the first page,
    // each with every tab of the tab hosts it holds.
    void WalkEverything()
    {
        CTabDialog* host = dlg->PageHost();
        for (int code = 0; code < PAGE_COUNT; ++code) {
            CLumioPage* page = dlg->PageWindow(code);
            if (!page)
                continue;
            host->HideAllPages();
            page->ShowWindow(SW_SHOW);
            const std::string what = "page " + std::to_string(code);
            ExpectSound(what);
            WalkTabs(page->m_hWnd, what);
        }
        for (int code = 0; code < PANEL_COUNT; ++code) {
            dlg->ShowPanel(code);
            const std::string what = "panel " + std::to_string(code);
            ExpectSound(what);
            WalkTabs(dlg->Panel(code)->m_hWnd, what);
        }
    }

    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
};

// The template's places as a small screen's font lays them out.
MainPlaceholders Places(int cell, int caption)
{
    MainPlaceholders p = {};
    p.tabCell = {31, 0, 106, cell};
    p.upper = {0, cell, 661, cell + 163};
    p.toggle = {601, cell + 163, 660, cell + 178};
    p.close = {541, cell + 163, 600, cell + 178};
    p.lower = {0, cell + 181, 661, cell + 369};
    p.captionHeight = caption;
    return p;
}

TEST(MainLayoutRows, ASmallScreenLiftsWhatTheTabRowNeedsNotForItsCaptions)
{
    const struct {
        const char* what;
        bool small;
        int cell, caption;
        int lift, tabHeight;
    } rows[] = {
        {"a normal screen keeps the template's places", false, 45, 16, 0, 45},
        {"a small screen gives up 40 pixels of a tall row", true, 60, 16, 40, 20},
        {"and never more", true, 80, 16, 40, 40},
        {"a row lower than the icons took keeps its caption whole", true, 38, 16, 18, 20},
        {"a caption of a larger face keeps its edges", true, 38, 19, 15, 23},
        {"a row too low for its caption keeps its height", true, 16, 16, 0, 16},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const MainPlaceholders p = Places(r.cell, r.caption);
        const MainLayout l = LayOutMainDialog(p, r.small);
        EXPECT_EQ(r.lift, l.lift);
        EXPECT_EQ(r.tabHeight, l.tabHeight);
        // Everything below the row moves up together, the pages' frame
        // right under the row.
        EXPECT_EQ(l.tabHeight, l.upper.top);
        EXPECT_EQ(p.upper.bottom - r.lift, l.upper.bottom);
        EXPECT_EQ(p.toggle.top - r.lift, l.toggle.top);
        EXPECT_EQ(p.close.top - r.lift, l.close.top);
        EXPECT_EQ(p.lower.top - r.lift, l.lower.top);
        // Expanded, the window ends where the template's lower frame ends,
        // below the lifted panels on a small screen.
        EXPECT_EQ(p.lower.bottom, l.expandedBottom);
        // Collapsed, just below the toggle; on a small screen five pixels
        // into the lifted lower frame.
        EXPECT_EQ(r.small ? l.lower.top + 5 : l.toggle.bottom + 2, l.collapsedBottom);
    }
}

TEST_F(MainDialogLayout, EveryPageAndPanelIsInViewAndWholeOnEveryDesktop)
{
    const struct {
        const char* how;
        bool small;
        int winOs;
    } desktops[] = {
        {"XP, 1024x600", true, VD_OS_WINXP},
        {"7, 1024x600", true, VD_OS_WIN7},
        {"XP, 1024x768", false, VD_OS_WINXP},
        {"7, 1024x768", false, VD_OS_WIN7},
    };
    for (const auto& d : desktops) {
        SCOPED_TRACE(d.how);
        Open(d.small, d.winOs);
        WalkEverything();
    }
}

// The tab row's buttons in view in their Tab order, and left to right.
std::vector<HWND> RowByTab(CTabDialog* host)
{
    std::vector<HWND> row;
    for (HWND child = ::GetWindow(host->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (Visible(child) && ClassOf(child) != "#32770")
            row.push_back(child);
    return row;
}

std::vector<HWND> ByPlace(std::vector<HWND> windows)
{
    std::stable_sort(windows.begin(), windows.end(),
                     [](HWND a, HWND b) { return ScreenRect(a).left < ScreenRect(b).left; });
    return windows;
}

std::vector<HWND> RowByPlace(CTabDialog* host)
{
    return ByPlace(RowByTab(host));
}

std::string Captions(const std::vector<HWND>& buttons)
{
    std::string all;
    for (HWND b : buttons)
        all += "[" + TextOf(b) + "]";
    return all;
}

// Scrolled to either end, the row is full (eight tabs between the arrows,
// the first or the last tab of the order at its end), and each arrow is
// enabled only while there is more on its side; the Tab key walks the row
// as it is seen, at every step.
TEST_F(MainDialogLayout, TheTabRowScrollsToItsEndsFullAndTabsInItsOrder)
{
    const std::vector<int> every = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const struct {
        const char* how;
        int winOs;
        std::vector<int> order;
        bool station; // the adapter a plain station: no access-point tab
        bool sso;     // single sign-on installed: its tab shows
    } rows[] = {
        {"XP, every page", VD_OS_WINXP, every, true, false},
        {"XP, every page, single sign-on", VD_OS_WINXP, every, true, true},
        {"7, every page", VD_OS_WIN7, every, false, false},
        {"7, every page, single sign-on", VD_OS_WIN7, every, false, true},
        {"7, every page, a plain station", VD_OS_WIN7, every, true, false},
        {"7, every page, a plain station that becomes an access point", VD_OS_WIN7, every, true, true},
        {"7, the radio before 802.11n", VD_OS_WIN7, {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10, 12}, false, true},
        {"XP, single sign-on and CCX first", VD_OS_WINXP, {6, 7, 0, 1, 2, 3, 4, 5, 8, 9, 10}, false, false},
        {"7, single sign-on and CCX last", VD_OS_WIN7, {0, 1, 2, 3, 4, 5, 8, 9, 10, 12, 6, 7}, false, false},
        {"7, single sign-on and CCX last, single sign-on", VD_OS_WIN7, {0, 1, 2, 3, 4, 5, 8, 9, 10, 12, 6, 7}, false,
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        BindScriptedNivex();
        g_WlanApi.m_nButtonCount = static_cast<int>(r.order.size());
        for (size_t i = 0; i < r.order.size(); ++i)
            g_WlanApi.m_nButtonOrder[i] = r.order[i];
        g_script.userAdmin = r.sso ? 1 : 0;
        g_script.ssoStatus.SSOInstall = r.sso ? 1 : 0;
        ModeLink link;
        link.modeReady = r.station;
        Open(false, r.winOs, &link);
        CTabDialog* host = dlg->PageHost();
        CShadeButtonST* left = dlg->ScrollLeftButton();
        CShadeButtonST* right = dlg->ScrollRightButton();
        const auto tabs = [&] {
            std::vector<HWND> inRow;
            for (HWND b : RowByPlace(host))
                if (b != left->m_hWnd && b != right->m_hWnd)
                    inRow.push_back(b);
            return inRow;
        };
        const auto expectTabOrder = [&](const std::string& when) {
            EXPECT_EQ(Captions(RowByPlace(host)), Captions(RowByTab(host))) << when;
        };
        ASSERT_TRUE(Visible(right->m_hWnd));
        if (r.station && r.winOs == VD_OS_WIN7 && r.sso) {
            // The hosted network started since the row was laid out.
            link.modeReady = false;
            dlg->Open(ConfigWindowOpening());
        }
        const std::vector<HWND> first = tabs();
        ASSERT_EQ(8u, first.size()) << Captions(first);
        EXPECT_FALSE(left->IsWindowEnabled());
        expectTabOrder("at the start");
        // To the right end, as a user clicks while the arrow lets them.
        int clicks = 0;
        for (; right->IsWindowEnabled() && clicks < 20; ++clicks) {
            dlg->OnScrollTabsRight();
            expectTabOrder("scrolled right " + std::to_string(clicks + 1));
            EXPECT_EQ(8u, tabs().size()) << Captions(tabs());
        }
        ASSERT_LT(clicks, 20);
        EXPECT_GT(clicks, 0);
        const std::vector<HWND> end = tabs();
        ASSERT_EQ(8u, end.size()) << Captions(end);
        EXPECT_TRUE(left->IsWindowEnabled());
        EXPECT_FALSE(right->IsWindowEnabled());
        // And back to the left end.
        for (clicks = 0; left->IsWindowEnabled() && clicks < 20; ++clicks) {
            dlg->OnScrollTabsLeft();
            expectTabOrder("scrolled left " + std::to_string(clicks + 1));
            EXPECT_EQ(8u, tabs().size()) << Captions(tabs());
        }
        ASSERT_LT(clicks, 20);
        EXPECT_EQ(Captions(first), Captions(tabs()));
        EXPECT_TRUE(right->IsWindowEnabled());
        testsupport::DestroyMainDialog(dlg, owner);
    }
}

// The row's Tab order follows the row after every press a user makes on it:
// Radio, and either arrow, are pressed as the mouse presses them (their
// clicks go through the page host to the window), and each keeps its place.
TEST_F(MainDialogLayout, TheRowsTabOrderFollowsTheRowAfterEveryPress)
{
    for (int winOs : {VD_OS_WINXP, VD_OS_WIN7}) {
        SCOPED_TRACE(winOs == VD_OS_WINXP ? "XP" : "7");
        BindScriptedNivex();
        // Radio second, with more tabs than the row shows.
        const std::vector<int> order = {0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12};
        g_WlanApi.m_nButtonCount = static_cast<int>(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            g_WlanApi.m_nButtonOrder[i] = order[i];
        ModeLink link;
        Open(false, winOs, &link);
        CTabDialog* host = dlg->PageHost();
        CShadeButtonST* radio = dlg->PageButton(PAGE_RADIO);
        CShadeButtonST* left = dlg->ScrollLeftButton();
        CShadeButtonST* right = dlg->ScrollRightButton();
        ASSERT_TRUE(radio && Visible(radio->m_hWnd));
        ASSERT_TRUE(Visible(right->m_hWnd));
        // By window: the arrows and fillers have no captions to tell them apart.
        const auto inOrder = [&] { return RowByPlace(host) == RowByTab(host); };
        EXPECT_TRUE(inOrder()) << "at the start: " << Captions(RowByTab(host));
        const struct {
            const char* what;
            CShadeButtonST* button;
        } presses[] = {
            {"Radio", radio}, {"Radio again", radio}, {"the right arrow", right},
            {"Radio, scrolled", radio}, {"the left arrow", left}, {"Radio, back", radio},
        };
        for (const auto& press : presses) {
            if (!Visible(press.button->m_hWnd) || !press.button->IsWindowEnabled())
                continue;
            press.button->SendMessage(BM_CLICK);
            EXPECT_EQ(host->m_hWnd, ::GetParent(press.button->m_hWnd)) << press.what;
            EXPECT_TRUE(inOrder()) << "after " << press.what << ": " << Captions(RowByTab(host));
            EXPECT_EQ(right->m_hWnd, RowByTab(host).back()) << "after " << press.what;
        }
        testsupport::DestroyMainDialog(dlg, owner);
    }
}

// The access-point detail panel: the Tab key walks its own tab buttons left
// to right, then Close, on every tab; the shown tab's page is a dialog of
// its own, which the walk leaves to itself.
TEST_F(MainDialogLayout, TheDetailPanelTabsThroughItsTabsThenClose)
{
    Open(false, VD_OS_WIN7);
    dlg->ShowPanel(PANEL_APDETAIL);
    CAPDetailInfoDlg* panel = dlg->PanelOf<CAPDetailInfoDlg>();
    ASSERT_TRUE(panel && Visible(panel->m_hWnd));
    for (int tab = 0; tab < 4; ++tab) {
        SCOPED_TRACE(tab);
        panel->SelectTab(tab);
        const HWND first = ::GetNextDlgTabItem(panel->m_hWnd, nullptr, FALSE);
        ASSERT_TRUE(first);
        std::vector<HWND> stops, tabs;
        for (HWND at = first; at && stops.size() < 20; at = ::GetNextDlgTabItem(panel->m_hWnd, at, FALSE)) {
            if (!stops.empty() && at == first)
                break;
            stops.push_back(at);
        }
        ASSERT_FALSE(stops.empty());
        EXPECT_EQ(IDC_PANEL_CANCEL, ::GetDlgCtrlID(stops.back())) << Describe(stops.back());
        for (HWND c : stops) {
            EXPECT_EQ(panel->m_hWnd, ::GetParent(c)) << Describe(c) << " is not the panel's own";
            if (::GetDlgCtrlID(c) >= IDC_DETAIL_TAB && ::GetDlgCtrlID(c) < IDC_DETAIL_TAB + 4)
                tabs.push_back(c);
        }
        EXPECT_EQ(Captions(ByPlace(tabs)), Captions(tabs));
        // The tabs come first.
        for (size_t i = 0; i < tabs.size() && i < stops.size(); ++i)
            EXPECT_EQ(tabs[i], stops[i]) << Describe(stops[i]);
    }
}

} // namespace main_layout_test
