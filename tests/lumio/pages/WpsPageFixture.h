// The main dialog over the scripted Nivex table with three access points
// announcing WPS, for the tests of the WPS page and its credential panel:
// message boxes are answered with OK as they come up and their texts kept.
#pragma once

#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumio/links/HiddenWindowLink.h"
#include "lumio/links/HiddenWindowWatch.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/resources/PageIds.h"
#include "lumio/pages/PageSiteSurveyDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "tests/lumio/survey/ScanListBuilder.h"
#include "tests/support/QuietHiddenLink.h"
#include "tests/support/ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/WpsIds.h"

namespace wpstest {

// Lumio's message boxes are answered with OK as they come up; their texts
// are kept.
inline std::vector<std::string> g_boxes;
inline HWND g_lastBox = nullptr;
inline int g_boxAnswer = IDOK;  // Lumio's own box knows OK only

inline BOOL CALLBACK AnswerBox(HWND window, LPARAM)
{
    // Lumio's box shows its text in 1032, the system's in 0xFFFF.
    HWND text = ::GetDlgItem(window, 1032);
    if (!text)
        text = ::GetDlgItem(window, 0xFFFF);
    if (text && window != g_lastBox && ::IsWindowVisible(window)) {
        char t[512] = {};
        ::GetWindowTextA(text, t, sizeof t);
        g_boxes.push_back(t);
        g_lastBox = window;
        ::PostMessageA(window, WM_COMMAND, ::GetDlgItem(window, 1032) ? IDOK : g_boxAnswer, 0);
    }
    return TRUE;
}

inline void CALLBACK BoxTimer(HWND, UINT, UINT_PTR, DWORD)
{
    ::EnumThreadWindows(::GetCurrentThreadId(), AnswerBox, 0);
}

inline bool NoRandom(void*, size_t)
{
    return false;
}

inline VdWpsCredential Credential(const char* ssid, uint32_t auth, uint32_t encryption, const char* key)
{
    VdWpsCredential c = {};
    c.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(c.SSID.Ssid, ssid, c.SSID.SsidLength);
    c.AuthType = auth;
    c.EncryType = encryption;
    c.KeyLength = static_cast<uint32_t>(strlen(key));
    memcpy(c.Key, key, c.KeyLength);
    return c;
}

// The hidden window's link as far as the WPS page asks it.
using WatchedLink = QuietHiddenLink;

class WpsPage : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        g_script.userAdmin = 1;
        g_script.wpsKeepWritten = true;
        g_boxes.clear();
        g_boxAnswer = IDOK;
        g_lastBox = nullptr;
        // Three access points announce WPS: one wants its push button, two
        // take a PIN; a fourth announces nothing.
        ScanListBuilder b;
        NDIS_WLAN_BSSID_EX pbc = ScanListBuilder::Header("Button-AP", 1, 2412000);
        NDIS_WLAN_BSSID_EX pinA = ScanListBuilder::Header("Label-AP", 2, 2437000);
        pinA.Privacy = 1;
        NDIS_WLAN_BSSID_EX pinB = ScanListBuilder::Header("Label-5G", 3, 5180000);
        b.AddEntry(pbc).AddEntry(pinA).AddEntry(pinB).Add("Plain", 4);
        scan = b.Padded();
        g_WlanApi.m_pSurveyList = reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(scan.data());
        Announce(1, "0x0004");
        Announce(2, "0x0000");
        Announce(3, "0x0000");
        boxTimer = ::SetTimer(nullptr, 0, 50, BoxTimer);
    }
    void Open(IHiddenWindowLink* link = nullptr)
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        dlg = new CLumio2008Dlg(&owner, link);
        ASSERT_TRUE(dlg->Create(CLumio2008Dlg::IDD, &owner));
        page = dlg->PageOf<CPageWPSDlg>();
        ASSERT_TRUE(page && page->m_hWnd);
    }
    void TearDown() override
    {
        ::KillTimer(nullptr, boxTimer);
        if (dlg && dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        dlg = nullptr;
        page = nullptr;
        if (owner.m_hWnd)
            owner.DestroyWindow();
        g_WlanApi.m_pSurveyList = nullptr;
        g_WlanApi.ClearTable();
    }
    static void Announce(uint8_t last, const char* id)
    {
        VdIeInfo info = {};
        info.HasWps = 1;
        strcpy(info.WpsDevicePasswordId, id);
        g_script.surveyIeInfo.push_back({{0, 0, 0, 0, 0, last}, info});
    }
    void Click(int id) { ::SendMessageA(::GetDlgItem(page->m_hWnd, id), BM_CLICK, 0, 0); }
    void Check(int id, bool on)
    {
        ::SendMessageA(::GetDlgItem(page->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Click(id);
        ::SendMessageA(::GetDlgItem(page->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void ChooseRole(int item)
    {
        HWND combo = ::GetDlgItem(page->m_hWnd, IDC_WPS_ROLE);
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_WPS_ROLE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    void SelectAp(int row)
    {
        const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
        page->m_listAp.SetItemState(row, state, state);
    }
    void Tick(UINT_PTR id) { ::SendMessageA(page->m_hWnd, WM_TIMER, id, 0); }
    std::string Text(int id)
    {
        char text[256] = {};
        ::GetDlgItemTextA(page->m_hWnd, id, text, sizeof text);
        return text;
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
    bool Visible(int id) { return (::GetWindowLongA(::GetDlgItem(page->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    int Progress() { return static_cast<int>(::SendDlgItemMessageA(page->m_hWnd, IDC_WPS_PROGRESS, PBM_GETPOS, 0, 0)); }
    // Waits for the message boxes to come and be answered.
    void Pump()
    {
        for (int i = 0; i < 20; ++i) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            ::Sleep(10);
        }
    }

    std::vector<uint8_t> scan;
    UINT_PTR boxTimer = 0;
    // Outlives the dialog, as the hidden window does.
    WatchedLink hidden;
    CWnd owner;
    CLumio2008Dlg* dlg = nullptr;
    CPageWPSDlg* page = nullptr;
};

} // namespace wpstest
