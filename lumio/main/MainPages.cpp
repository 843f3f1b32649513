/*
 * Ties each page code to a dialog template, a function that makes the page, and the identifier,
 * text and icon of its tab button. MainPageRows hands out the whole table for a walk in making
 * order, FindMainPageRow a single row by its code. No page exists until a caller runs a row's make
 * with a PageMakeContext, and that caller then owns the page returned. The radio and help rows
 * have a null make, so test it before calling.
 */
#include "lumio/main/MainPages.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "lumio/pages/Page80211nSettingDlg.h"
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
#include "lumio/binding/UiConfig.h"
#include "lumio/resources/resource.h"

namespace {

// The WPS page places its credential panel in the lower frame and asks
// the hidden window.
CLumioPage* MakeWpsPage(const PageMakeContext& context)
{
    auto* page = new CPageWPSDlg(context.host);
    // MakeLinkedPage has no such step, hence a maker of its own. The rectangle is in the main
    // dialog's client coordinates, although the page's parent is the host.
    page->SetPanelRect(context.lowerFrame);
    // The link may be null; it is passed on untested.
    page->SetHiddenLink(context.hidden);
    return page;
}

// In the order they are made. Tab buttons are told apart by window: the
// site survey's and the advanced page's share an identifier.
const MainPageRow kRows[] = {
    // code            template                     make                                tab button: id, text, icon                          from OS, when listed
    {PAGE_PROFILE, CPageProfileDlg::IDD, MakeLinkedPage<CPageProfileDlg>, IDC_MAIN_TAB_PROFILE, IDS_TAB_PROFILE, IDI_TAB_PROFILE, VD_OS_UNKNOWN, false},
    {PAGE_SITESURVEY, CPageSiteSurveyDlg::IDD, MakeLinkedPage<CPageSiteSurveyDlg>, IDC_MAIN_TAB_SITESURVEY, IDS_TAB_SITESURVEY, IDI_TAB_SITESURVEY, VD_OS_UNKNOWN, false},
    {PAGE_ADVANCE, CPageAdvanceDlg::IDD, MakeLinkedPage<CPageAdvanceDlg>, IDC_MAIN_TAB_ADVANCE, IDS_TAB_ADVANCE, IDI_TAB_ADVANCE, VD_OS_UNKNOWN, false},
    {PAGE_STATISTICS, CPageStatisticsDlg::IDD, MakePage<CPageStatisticsDlg>, IDC_MAIN_TAB_STATISTICS, IDS_TAB_STATISTICS, IDI_TAB_STATISTICS, VD_OS_UNKNOWN, false},
    {PAGE_WMM, CPageWMMDlg::IDD, MakePage<CPageWMMDlg>, IDC_MAIN_TAB_WMM, IDS_TAB_WMM, IDI_TAB_WMM, VD_OS_UNKNOWN, false},
    {PAGE_WPS, CPageWPSDlg::IDD, MakeWpsPage, IDC_MAIN_TAB_WPS, IDS_TAB_WPS, IDI_TAB_WPS, VD_OS_UNKNOWN, false},
    {PAGE_SSO, CPageSSODlg::IDD, MakePage<CPageSSODlg>, IDC_MAIN_TAB_SSO, IDS_TAB_SSO, IDI_TAB_SSO, VD_OS_UNKNOWN, false},
    {PAGE_CCX, CPageCCXConfigDlg::IDD, MakeLinkedPage<CPageCCXConfigDlg>, IDC_MAIN_TAB_CCX, IDS_TAB_CCX_CONFIG, IDI_TAB_CCX, VD_OS_UNKNOWN, false},
    {PAGE_RADIO, 0, nullptr, IDC_MAIN_RADIO, IDS_TAB_RADIO, IDI_TAB_RADIO_ON, VD_OS_UNKNOWN, false},
    {PAGE_ABOUT, CPageAboutDlg::IDD, MakePage<CPageAboutDlg>, IDC_MAIN_TAB_ABOUT, IDS_TAB_ABOUT, IDI_TAB_ABOUT, VD_OS_UNKNOWN, false},
    {PAGE_HELP, 0, nullptr, IDC_MAIN_HELP, IDS_BTN_HELP, IDI_TAB_HELP, VD_OS_UNKNOWN, false},
    {PAGE_EXTAP, CPageExtAPDlg::IDD, MakePage<CPageExtAPDlg>, IDC_MAIN_TAB_EXTAP, IDS_BTN_EXTAP, IDI_TAB_EXTAP, VD_OS_WIN7, false},
    {PAGE_80211N, CPage80211nSettingDlg::IDD, MakePage<CPage80211nSettingDlg>, IDC_MAIN_TAB_80211N, IDS_TAB_80211N, IDI_TAB_80211N, VD_OS_UNKNOWN, true},
};

} // namespace

// The count comes from the array's size, 13 rows now, so an added row is counted by itself. count
// is written unchecked and must not be null.
const MainPageRow* MainPageRows(int* count)
{
    *count = static_cast<int>(sizeof kRows / sizeof kRows[0]);
    return kRows;
}

// Compares codes row by row, since a row's position is not its code: PAGE_RADIO stands ninth,
// after eight other rows. The result points into the constant table and must not be deleted.
const MainPageRow* FindMainPageRow(int code)
{
    // The first match wins, so a second row with the same code would never be found here.
    for (const MainPageRow& row : kRows)
        if (row.code == code)
            return &row;
    return nullptr;
}
