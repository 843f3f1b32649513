// The main dialog over the scripted Nivex table, for the tests of the pages
// it holds: a page is shown by a click on its tab button.
#pragma once

#include <gtest/gtest.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"

class FeaturePage : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        // An 802.11n adapter of the fifth family in mixed mode.
        g_script.ht = 1;
        g_script.chipFamily = 4;
        g_script.wirelessMode = 9;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        dlg = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
    }
    void TearDown() override
    {
        if (dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        owner.DestroyWindow();
        g_WlanApi.ClearTable();
    }
    void ShowPage(int code) { ::SendMessageA(dlg->PageButton(code)->m_hWnd, BM_CLICK, 0, 0); }
    static void Click(CWnd* window, int id) { ::SendMessageA(::GetDlgItem(window->m_hWnd, id), BM_CLICK, 0, 0); }
    static bool Enabled(CWnd* window, int id) { return ::IsWindowEnabled(::GetDlgItem(window->m_hWnd, id)) != FALSE; }
    static bool Visible(CWnd* window, int id)
    {
        return (::GetWindowLongA(::GetDlgItem(window->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    static bool Visible(CWnd* w) { return w && w->m_hWnd && (w->GetStyle() & WS_VISIBLE) != 0; }
    static std::string Text(CWnd* window, int id)
    {
        char text[256] = {};
        ::GetDlgItemTextA(window->m_hWnd, id, text, sizeof text);
        return text;
    }

    CWnd owner;
    CLumio2008Dlg* dlg = nullptr;
};
