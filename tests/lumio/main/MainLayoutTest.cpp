// The main dialog's layout on a small and a normal desktop: every page and
// panel walked in-process, each control in view, none over another's part
// of the window, every label whole; and the tab row's scrolling and Tab
// order as rows.
#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumio/app/LumioGlobals.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/main/MainLayout.h"
#include "lumio/main/MainPages.h"
#include "lumio/main/MainPanels.h"
#include "tests/support/MainDialogHost.h"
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

class OwnerWindow : public CWnd {};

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
    void Open(bool small, int winOs)
    {
        testsupport::DestroyMainDialog(dlg, owner);
        g_script.winOs = winOs;
        g_bSmallScreen = small ? 1 : 0;
        ASSERT_TRUE(testsupport::CreateMainDialog(owner, dlg));
        dlg->ShowWindow(SW_SHOW);
    }
    // The parts of the window as it shows now.
    std::vector<Part> Parts() const
    {
        std::vector<Part> parts;
        Part row{"tab row", {}};
        Part frame{"frame buttons", {}};
        CTabDialog* host = dlg->PageHost();
        for (HWND child = ::GetWindow(host->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!Visible(child))
                continue;
            if (ClassOf(child) == "#32770") {
                Part page{"page", {}};
                Collect(child, &page.controls);
                parts.push_back(page);
            } else {
                row.controls.push_back(child);
            }
        }
        for (HWND child = ::GetWindow(dlg->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!Visible(child) || child == host->m_hWnd)
                continue;
            if (ClassOf(child) == "#32770") {
                Part panel{"panel", {}};
                Collect(child, &panel.controls);
                parts.push_back(panel);
            } else {
                frame.controls.push_back(child);
            }
        }
        parts.push_back(row);
        parts.push_back(frame);
        return parts;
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
            }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                for (HWND a : parts[i].controls)
                    for (HWND b : parts[j].controls)
                        EXPECT_FALSE(Overlap(ScreenRect(a), ScreenRect(b)))
                            << parts[i].name << " " << Describe(a) << " over " << parts[j].name << " " << Describe(b);
    }
    // Every page in turn, then every panel in turn below the first page.
    void WalkEverything()
    {
        CTabDialog* host = dlg->PageHost();
        for (int code = 0; code < PAGE_COUNT; ++code) {
            CLumioPage* page = dlg->PageWindow(code);
            if (!page)
                continue;
            host->HideAllPages();
            page->ShowWindow(SW_SHOW);
            ExpectSound("page " + std::to_string(code));
        }
        for (int code = 0; code < PANEL_COUNT; ++code) {
            dlg->ShowPanel(code);
            ExpectSound("panel " + std::to_string(code));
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
        EXPECT_EQ(p.lower.bottom - r.lift, l.expandedBottom);
        // Collapsed, below the toggle and short of the lower frame.
        EXPECT_EQ(l.toggle.bottom + 2, l.collapsedBottom);
        EXPECT_LE(l.collapsedBottom, l.lower.top);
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

} // namespace main_layout_test
