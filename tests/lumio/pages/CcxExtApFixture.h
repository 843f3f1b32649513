// The CCX and extended access-point pages in the main dialog over the
// scripted Nivex table: the dialog made again for an adapter family and a
// Windows version, the authentication log's lines, and the message boxes
// the pages open answered through their windows.
#pragma once

#include <string>
#include <vector>

#include "lumio/panels/AuthenStatusDlg.h"
#include "tests/lumio/pages/FeaturePageFixture.h"
#include "tests/support/LumioBoxes.h"
#include "lumio/resources/resource.h"

class CcxExtApPage : public FeaturePage {
protected:
    void TearDown() override
    {
        FeaturePage::TearDown();
        g_WlanApi.m_CurrentAdapter.ChipFamily = 0;
    }
    // The main dialog made again, its pages reading the script afresh.
    void Recreate(int chipFamily, int winOs)
    {
        g_WlanApi.m_CurrentAdapter.ChipFamily = chipFamily;
        g_script.winOs = winOs;
        if (dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        dlg = new CLumio2008Dlg(&owner);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
        if (CAuthenStatusDlg* log = dlg->PanelOf<CAuthenStatusDlg>())
            log->m_pfnPause = nullptr;
    }
    std::vector<std::string> LogTexts()
    {
        std::vector<std::string> texts;
        const CAuthenStatusDlg* log = dlg->PanelOf<CAuthenStatusDlg>();
        for (size_t i = 0; log && log->Lines().At(i); ++i)
            texts.push_back(log->Lines().At(i)->text);
        return texts;
    }
    static void SetText(CWnd* window, int id, const char* text) { ::SetDlgItemTextA(window->m_hWnd, id, text); }
    static void Check(CWnd* window, int id, bool on)
    {
        if ((::IsDlgButtonChecked(window->m_hWnd, id) == BST_CHECKED) != on)
            Click(window, id);
    }
    static bool Checked(CWnd* window, int id) { return ::IsDlgButtonChecked(window->m_hWnd, id) == BST_CHECKED; }

    // Runs the step; every message box it opens on this thread is closed
    // with OK and its text recorded.
    template <typename Step>
    static std::vector<std::string> Boxes(Step step)
    {
        return testsupport::AnswerMessageBoxes(step);
    }
};
