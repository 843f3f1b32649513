// The main dialog's routing table, read as a table: what each message and
// parameter pair runs, whose it is and which panel follows.
#include <gtest/gtest.h>

#include "LumioMessages.h"
#include "MainPanels.h"
#include "MainRoutes.h"

namespace {

const int BY_ACTION = kPanelByAction;

TEST(MainRoutes, EachMessageGoesToItsOwner)
{
    struct {
        UINT message;
        WPARAM w;
        LPARAM l;
        RouteAction action;
        RouteOwner owner;
        int panel;
    } cases[] = {
        {WM_VD_CONNECT_REQUEST, 6, 0, ROUTE_FORWARD_TO_HIDDEN, OWNER_HIDDEN_WINDOW, BY_ACTION},
        {WM_VD_CONNECT_REQUEST, 2, 77, ROUTE_FORWARD_TO_HIDDEN, OWNER_HIDDEN_WINDOW, BY_ACTION},
        {WM_VD_PROFILE_SAVED, 0, 0, ROUTE_SHOW_PROFILE_PAGE, OWNER_PROFILE_PAGE, BY_ACTION},
        {WM_VD_PROFILE_SAVED, 1, 0, ROUTE_SHOW_ADVANCE_PAGE, OWNER_ADVANCE_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 0, 0, ROUTE_CLICK_RESCAN, OWNER_SITE_SURVEY_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 0, 1, ROUTE_ADVANCE_RECONNECT, OWNER_ADVANCE_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 1, 5, ROUTE_START_SCAN_TIMER, OWNER_SITE_SURVEY_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 2, 9, ROUTE_RESET_LINK_COUNTERS, OWNER_LINK_STATUS, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 3, 1201, ROUTE_APPLY_ACTIVE_PROFILE, OWNER_PROFILE_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 4, 1201, ROUTE_APPLY_ACTIVE_PROFILE, OWNER_PROFILE_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 5, 1201, ROUTE_APPLY_ACTIVE_PROFILE, OWNER_PROFILE_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 4, 0, ROUTE_WPS_FINISHED, OWNER_WPS_PAGE, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 4, 1, ROUTE_SAVE_WPS_PROFILES, OWNER_PROFILE_EDITOR, BY_ACTION},
        {WM_VD_PAGE_NOTIFY, 6, 2, ROUTE_COPY_SHOW_DBM, OWNER_LINK_STATUS, BY_ACTION},
        {WM_VD_SHOW_APDETAIL, 1, 0, ROUTE_APDETAIL_FROM_WPS, OWNER_APDETAIL, PANEL_APDETAIL},
        {WM_VD_SHOW_APDETAIL, 2, 0, ROUTE_APDETAIL_FROM_SURVEY, OWNER_APDETAIL, PANEL_APDETAIL},
        {WM_VD_SHOW_APDETAIL, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_SHOW_ADDBA, 3, 1, ROUTE_ADDBA_SIDE, OWNER_ADDBA, PANEL_ADDBA},
        {WM_VD_SHOW_ADDBA, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_SHOW_DELBA, 3, 4, ROUTE_DELBA_KIND, OWNER_DELBA, PANEL_DELBA},
        {WM_VD_SHOW_DELBA, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_PROFILE_EDITOR, 2, 1, ROUTE_EDITOR_FROM_SCAN, OWNER_PROFILE_EDITOR, PANEL_PROFILE_EDITOR},
        {WM_VD_PROFILE_EDITOR, 4, 0, ROUTE_EDITOR_NEW, OWNER_PROFILE_EDITOR, PANEL_PROFILE_EDITOR},
        {WM_VD_PROFILE_EDITOR, 5, 3, ROUTE_EDITOR_EDIT, OWNER_PROFILE_EDITOR, PANEL_PROFILE_EDITOR},
        {WM_VD_PROFILE_EDITOR, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_HIDDEN_SSID, 2, 0, ROUTE_NOTHING, OWNER_HIDDEN_SSID, PANEL_HIDDEN_SSID},
        {WM_VD_HIDDEN_SSID, 0, 1, ROUTE_HIDDEN_SSID_TYPED, OWNER_SITE_SURVEY_PAGE, BY_ACTION},
        {WM_VD_HIDDEN_SSID, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_SECURITY_EDITOR, 2, 1, ROUTE_RESET_SURVEY_DRAFT, OWNER_SITE_SURVEY_PAGE, BY_ACTION},
        {WM_VD_SECURITY_EDITOR, 2, 0, ROUTE_SECURITY_EDITOR_OPEN, OWNER_SECURITY_EDITOR, PANEL_SECURITY_EDITOR},
        {WM_VD_SECURITY_EDITOR, 0, 2, ROUTE_SECURITY_EDITOR_OK, OWNER_SITE_SURVEY_PAGE, PANEL_LINKSTATUS},
        {WM_VD_SECURITY_EDITOR, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_PEAP_PROMPT, 8, 0, ROUTE_PEAP_PROMPT_OPEN, OWNER_PEAP_PROMPT, PANEL_PEAP_PROMPT},
        {WM_VD_PEAP_PROMPT, 0, 0, ROUTE_READ_SSO_STATUS, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_INVALID_IDPW, 8, 0, ROUTE_NOTHING, OWNER_MAIN_DIALOG, PANEL_INVALID_IDPW},
        {WM_VD_INVALID_IDPW, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_AUTH_STATUS, 0, 2, ROUTE_STOP_DIAGNOSTIC, OWNER_CCX_PAGE, PANEL_LINKSTATUS},
        {WM_VD_AUTH_STATUS, 0, 3, ROUTE_CLOSE_AUTH_STATUS, OWNER_AUTH_STATUS, BY_ACTION},
        {WM_VD_AUTH_STATUS, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
        {WM_VD_AUTH_STATUS, 9, 0, ROUTE_AUTH_LOG_CCX_TEXT, OWNER_AUTH_STATUS, PANEL_AUTH_STATUS},
        {WM_VD_AUTH_STATUS, 10, 0, ROUTE_AUTH_STATUS_BEFORE_VISTA, OWNER_AUTH_STATUS, BY_ACTION},
        {WM_VD_WPS_PROFILE, 1, 0, ROUTE_WPS_PROFILE_OPEN, OWNER_WPS_PROFILE, PANEL_WPS_PROFILE},
        {WM_VD_WPS_PROFILE, 0, 1, ROUTE_WPS_PROFILE_OK, OWNER_WPS_PAGE, PANEL_LINKSTATUS},
        {WM_VD_WPS_PROFILE, 0, 0, ROUTE_NOTHING, OWNER_LINK_STATUS, PANEL_LINKSTATUS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.message << " (" << c.w << ", " << c.l << ")");
        const MainRoute* route = FindMainRoute(c.message, c.w, c.l);
        ASSERT_NE(nullptr, route);
        EXPECT_EQ(c.action, route->action);
        EXPECT_EQ(c.owner, route->owner);
        EXPECT_EQ(c.panel, route->panel);
    }
}

TEST(MainRoutes, UnlistedParametersAndMessagesDoNothing)
{
    struct {
        UINT message;
        WPARAM w;
        LPARAM l;
    } cases[] = {
        {WM_VD_SHOW_APDETAIL, 7, 0}, {WM_VD_SHOW_ADDBA, 1, 1},     {WM_VD_PAGE_NOTIFY, 3, 0},
        {WM_VD_PAGE_NOTIFY, 5, 1},   {WM_VD_PAGE_NOTIFY, 6, 1},    {WM_VD_PAGE_NOTIFY, 0, 2},
        {WM_VD_PAGE_NOTIFY, 9, 0},   {WM_VD_HIDDEN_SSID, 0, 5},    {WM_VD_INVALID_IDPW, 3, 0},
        {WM_VD_PROFILE_SAVED, 2, 0}, {WM_VD_AUTH_STATUS, 1, 0},    {WM_VD_PEAP_PROMPT, 1, 0},
        {WM_USER + 23, 0, 0},        {WM_VD_PRIVATE_MSG, 0, 0},    {WM_COMMAND, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nullptr, FindMainRoute(c.message, c.w, c.l)) << c.message << " (" << c.w << ", " << c.l << ")";
}

TEST(MainRoutes, EveryRowCanBeReachedAndEveryMessageIsRouted)
{
    size_t count = 0;
    const MainRoute* table = MainRouteTable(&count);
    ASSERT_GT(count, 0u);
    // A row shadowed by an earlier, wider row would never run.
    for (size_t i = 0; i < count; ++i) {
        const MainRoute& row = table[i];
        const WPARAM w = row.wParam == kAnyParam ? 12345 : static_cast<WPARAM>(row.wParam);
        const LPARAM l = row.lParam == kAnyParam ? 54321 : static_cast<LPARAM>(row.lParam);
        EXPECT_EQ(&row, FindMainRoute(row.message, w, l)) << "row " << i;
        EXPECT_TRUE(row.panel == kPanelByAction || (row.panel >= 0 && row.panel < PANEL_COUNT)) << "row " << i;
    }
    for (UINT message : {WM_VD_SHOW_APDETAIL, WM_VD_SHOW_ADDBA, WM_VD_SHOW_DELBA, WM_VD_PROFILE_EDITOR,
                         WM_VD_HIDDEN_SSID, WM_VD_SECURITY_EDITOR, WM_VD_PEAP_PROMPT, WM_VD_INVALID_IDPW,
                         WM_VD_AUTH_STATUS, WM_VD_WPS_PROFILE, WM_VD_CONNECT_REQUEST, WM_VD_PROFILE_SAVED,
                         WM_VD_PAGE_NOTIFY})
        EXPECT_TRUE(IsRoutedMessage(message)) << message;
    EXPECT_EQ(1037u, static_cast<unsigned>(WM_VD_SHOW_APDETAIL));
    EXPECT_EQ(1046u, static_cast<unsigned>(WM_VD_WPS_PROFILE));
    EXPECT_EQ(1186u, static_cast<unsigned>(WM_VD_PAGE_NOTIFY));
}

TEST(MainRoutes, CodesOutsideThePanelsShowTheLinkStatus)
{
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(0));
    EXPECT_EQ(PANEL_EXTAP_MACTABLE, EffectivePanel(11));
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(12));
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(-1));
}

} // namespace
