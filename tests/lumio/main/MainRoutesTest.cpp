// The main dialog's routing table, read as a table: what each message and
// parameter pair runs, whose it is and which panel follows.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lumio/links/LumioMessages.h"
#include "lumio/main/MainPanels.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/main/MainRoutes.h"
#include "tests/support/TestSupport.h"

namespace {

// Shortens the rows below. A route holding this in its panel field names no fixed panel, so the
// rows expect exactly this value there rather than a panel code.
const int BY_ACTION = kPanelByAction;

TEST(MainRoutes, EachMessageGoesToItsOwner)
{
    // Several rows share a message and wParam to pin down which lParam wins: WM_VD_PAGE_NOTIFY
    // with wParam 4 finishes WPS on 0, saves the WPS profiles on 1 and applies the active profile
    // on 1201. Rows with an odd lParam, such as 77 after a connect request from 2, show that the
    // lParam makes no difference there.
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
        // Has to be an ASSERT, since the next lines read through the pointer. The first pair
        // without a route therefore ends the test and leaves the later rows unchecked, while a
        // wrong action, owner or panel lets the loop go on.
        ASSERT_NE(nullptr, route);
        EXPECT_EQ(c.action, route->action);
        EXPECT_EQ(c.owner, route->owner);
        EXPECT_EQ(c.panel, route->panel);
    }
}

TEST(MainRoutes, UnlistedParametersAndMessagesDoNothing)
{
    // Most rows take a routed message and spoil one parameter: WM_VD_PAGE_NOTIFY with 3 has a
    // route for 1201 but none for 0. The last three are messages without any route; WM_USER + 23
    // is 1047, one past WM_VD_WPS_PROFILE at 1046. For all of them the lookup must answer null.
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
    // With an empty table the loop below would check nothing and pass.
    ASSERT_GT(count, 0u);
    // A row shadowed by an earlier, wider row would never run.
    for (size_t i = 0; i < count; ++i) {
        const MainRoute& row = table[i];
        // A wildcard is tried with a number that no earlier row of the same message may name
        // itself; otherwise the lookup would stop at that row and this one would look shadowed.
        // The same holds for the lParam's 54321.
        const WPARAM w = row.wParam == kAnyParam ? 12345 : static_cast<WPARAM>(row.wParam);
        const LPARAM l = row.lParam == kAnyParam ? 54321 : static_cast<LPARAM>(row.lParam);
        // Compares addresses, not contents, so two rows with equal fields still count as different
        // and the second one is reported. It relies on FindMainRoute answering with a pointer into
        // the very table that MainRouteTable hands out.
        EXPECT_EQ(&row, FindMainRoute(row.message, w, l)) << "row " << i;
        EXPECT_TRUE(row.panel == kPanelByAction || (row.panel >= 0 && row.panel < PANEL_COUNT)) << "row " << i;
    }
    // A message that gains its first route has to be added to this list by hand; the loop over the
    // table does not ask IsRoutedMessage about its rows.
    for (UINT message : {WM_VD_SHOW_APDETAIL, WM_VD_SHOW_ADDBA, WM_VD_SHOW_DELBA, WM_VD_PROFILE_EDITOR,
                         WM_VD_HIDDEN_SSID, WM_VD_SECURITY_EDITOR, WM_VD_PEAP_PROMPT, WM_VD_INVALID_IDPW,
                         WM_VD_AUTH_STATUS, WM_VD_WPS_PROFILE, WM_VD_CONNECT_REQUEST, WM_VD_PROFILE_SAVED,
                         WM_VD_PAGE_NOTIFY})
        EXPECT_TRUE(IsRoutedMessage(message)) << message;
    // Pins the numbers themselves, so that inserting or reordering a message cannot shift them
    // unnoticed. WM_USER is 1024, which makes these three WM_USER + 13, + 22 and + 162.
    EXPECT_EQ(1037u, static_cast<unsigned>(WM_VD_SHOW_APDETAIL));
    EXPECT_EQ(1046u, static_cast<unsigned>(WM_VD_WPS_PROFILE));
    EXPECT_EQ(1186u, static_cast<unsigned>(WM_VD_PAGE_NOTIFY));
}

TEST(MainRoutes, CodesOutsideThePanelsShowTheLinkStatus)
{
    // Tries both edges of the range: 0 and 11 are codes with a panel of their own, while 12 and
    // -1, one step outside on either side, fall back to the link status. A panel added after the
    // last one moves the upper edge and these numbers with it.
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(0));
    EXPECT_EQ(PANEL_EXTAP_MACTABLE, EffectivePanel(11));
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(12));
    EXPECT_EQ(PANEL_LINKSTATUS, EffectivePanel(-1));
}

// The messages Lumio's sources send the main dialog, read from the sources
// themselves: a call of SendToMain, PostToMain, SendToMainDialog,
// SendMessage or PostMessage with a routed message, a panel's close message
// (what its Cancel sends), and the calls of the pages' own forwarders. A
// parameter that is a variable, not a named key or a number, may be anything.
const long kVaries = -1000;

// One message and parameter pair that some source file can send. The parameters are signed longs
// so that kVaries, a negative mark, fits beside real keys and compares directly with a row's keys.
// The text in where only serves the failure messages.
struct Sender {
    UINT message;
    long w;
    long l;
    std::string where;
};

// Takes the spelling and the value from the same token, so a name in the map cannot be paired with
// another key's number.
#define KEY(name) {#name, static_cast<long>(name)}
// Serves two lookups: message names for the scan and parameter names for Values. A parameter key
// missing here fails in Values at once. A message missing here makes the scan pass over its calls,
// which shows only later, when its routes are reported as having no sender.
const std::map<std::string, long> kKeys = {
    KEY(WM_VD_SHOW_APDETAIL), KEY(WM_VD_SHOW_ADDBA), KEY(WM_VD_SHOW_DELBA), KEY(WM_VD_PROFILE_EDITOR),
    KEY(WM_VD_HIDDEN_SSID), KEY(WM_VD_SECURITY_EDITOR), KEY(WM_VD_PEAP_PROMPT), KEY(WM_VD_INVALID_IDPW),
    KEY(WM_VD_AUTH_STATUS), KEY(WM_VD_WPS_PROFILE), KEY(WM_VD_CONNECT_REQUEST), KEY(WM_VD_PROFILE_SAVED),
    KEY(WM_VD_PAGE_NOTIFY), KEY(kWpsProfileOpen), KEY(kHiddenSsidOpen), KEY(kSecurityEditorOpen),
    KEY(kBlockAckOpen), KEY(kPromptOpen), KEY(kAuthLogCcxText), KEY(kAuthLogBeforeVista),
    KEY(kSecurityResetDraft), KEY(kBlockAckOriginator), KEY(kPanelClose), KEY(kCloseCancel), KEY(kCloseOk),
    KEY(kSecurityEditorOk), KEY(kAuthStopDiagnostic), KEY(kAuthCloseLog), KEY(CONNECT_FROM_SURVEY),
    KEY(CONNECT_FROM_PROFILES), KEY(CONNECT_FROM_ADVANCE), KEY(SAVED_SHOW_PROFILES), KEY(SAVED_SHOW_ADVANCE),
    KEY(APDETAIL_FROM_WPS), KEY(APDETAIL_FROM_SURVEY), KEY(EDITOR_FROM_SCAN), KEY(EDITOR_NEW),
    KEY(EDITOR_EDIT_ROW), KEY(NOTIFY_SETTINGS_APPLIED), KEY(NOTIFY_RESTART_SCAN_TIMER), KEY(NOTIFY_COUNTERS_RESET),
    KEY(NOTIFY_FROM_STATUS), KEY(NOTIFY_FROM_WPS), KEY(NOTIFY_FROM_SSO), KEY(NOTIFY_SURVEY_OPTION),
    KEY(NOTIFY_FROM_CCX), KEY(NOTIFY_RESCAN), KEY(NOTIFY_RECONNECT), KEY(NOTIFY_WPS_CONNECT), KEY(NOTIFY_WPS_IMPORT),
    KEY(NOTIFY_SHOW_DBM), KEY(NOTIFY_APPLY_ACTIVE_PROFILE),
};
#undef KEY

std::string Trim(const std::string& text)
{
    // Both searches fail together on blank or empty text, so testing the first is enough. For " ab
    // " they give 1 and 2, and 2 - 1 + 1 keeps the two letters.
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The values a parameter can have: a number, a key, either side of a
// choice, or anything (kVaries). A name that looks like a key but is none
// fails the test, so the list above stays whole.
std::vector<long> Values(const std::string& raw, const std::string& where)
{
    const std::string text = Trim(raw);
    // The condition before the question mark is dropped, because either outcome can be sent. In "x
    // ? 1 : 0" the mark is at 2 and the colon at 6, so three characters from 3 give " 1 ", trimmed
    // by the inner call. A further choice after the colon is split by the recursion in the same
    // way.
    const size_t question = text.find('?');
    if (question != std::string::npos) {
        const size_t colon = text.find(':', question);
        std::vector<long> both = Values(text.substr(question + 1, colon - question - 1), where);
        const std::vector<long> other = Values(text.substr(colon + 1), where);
        both.insert(both.end(), other.begin(), other.end());
        return both;
    }
    // Only plain decimal numbers count as values. A hexadecimal or suffixed one, such as 0x10 or
    // 0L, falls through to the end and is treated as varying.
    if (std::regex_match(text, std::regex("-?[0-9]+")))
        return {atol(text.c_str())};
    const auto key = kKeys.find(text);
    if (key != kKeys.end())
        return {key->second};
    // Matches a k followed by a capital, or a name of two or more characters in capitals, digits
    // and underscores, so even TRUE would be reported. An ordinary variable such as "what" matches
    // neither and becomes kVaries.
    const bool looksLikeKey = std::regex_match(text, std::regex("k[A-Z][A-Za-z0-9_]*|[A-Z][A-Z0-9_]+"));
    EXPECT_FALSE(looksLikeKey) << "unknown key " << text << " in " << where;
    return {kVaries};
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    // Binary mode keeps the bytes as they are, line ends included; the patterns allow for these
    // with \s. A file that cannot be opened reads as empty and so contributes no senders, without
    // a failure here.
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    fclose(f);
    return text;
}

void SourceFiles(const std::string& folder, std::vector<std::string>* files)
{
    WIN32_FIND_DATAA found;
    // Every level of the recursion holds its own search handle. A folder that cannot be listed
    // adds nothing and raises no error, so a wrong root shows up only in the caller's count of
    // files.
    HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        // Both entries are directories too; following them would send the recursion round the same
        // folder without end.
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            SourceFiles(path, files);
        else if (name.size() > 4 && (name.substr(name.size() - 4) == ".cpp" || name.substr(name.size() - 2) == ".h"))
            files->push_back(path);
    } while (::FindNextFileA(find, &found));
    ::FindClose(find);
}

// The pages' own forwarders: a call of the name sends the message with
// this wParam and the call's argument as lParam.
struct Forwarder {
    const char* name;
    const char* body;  // the send its definition holds
    UINT message;
    long w;
};
// The body is compared with the source text character by character, so a change of spacing or of
// the argument's name in the definition must be repeated here.
const Forwarder kForwarders[] = {
    {"NotifyMain", "SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_WPS, what)", WM_VD_PAGE_NOTIFY, NOTIFY_FROM_WPS},
};

std::vector<Sender> SendersInSources()
{
    std::vector<std::string> files;
    SourceFiles(testsupport::WindowsPath(LUMIO_SOURCE_UNIX_DIR), &files);
    EXPECT_GT(files.size(), 100u) << "Lumio's sources not found at " << LUMIO_SOURCE_UNIX_DIR;
    // Group 1 is the message, which must be spelled as a WM_VD_ name, group 2 the wParam and group
    // 3 the lParam, up to the closing parenthesis before the semicolon. The wParam may hold a call
    // or cast with one level of parentheses, commas inside them included. An optional leading
    // "this" covers the form that passes the sender first.
    const std::regex call("\\b(?:SendToMain|PostToMain|SendToMainDialog|SendMessage|PostMessage)\\s*\\(\\s*(?:this\\s*,"
                          "\\s*)?(WM_VD_\\w+)\\s*,\\s*([^,()]+(?:\\([^()]*\\)[^,()]*)*),\\s*([^;]+?)\\)\\s*;");
    // Finds a panel's base class initializer, whose fourth argument is the message the panel
    // closes with.
    const std::regex panel("\\b(?:CLumioPanel|CBlockAckPeerPanel)\\s*\\(\\s*IDD\\s*,\\s*parent\\s*,\\s*[^,]+,\\s*("
                           "WM_VD_\\w+)\\s*\\)");
    std::vector<Sender> senders;
    std::set<std::string> forwardersFound;
    for (const std::string& file : files) {
        const std::string text = ReadFile(file);
        const std::string name = file.substr(file.rfind('\\') + 1);
        if (name.rfind("MainRoute", 0) == 0)
            continue;  // the table and its keys, not senders
        // Answers 0 for a name that is unknown or not routed. The second test is needed because
        // the map also holds parameter keys.
        auto routed = [](const std::string& message) {
            const auto m = kKeys.find(message);
            return m != kKeys.end() && IsRoutedMessage(static_cast<UINT>(m->second)) ? static_cast<UINT>(m->second) : 0u;
        };
        // Records every pairing of the possible values: one wParam with a choice of two lParams
        // makes two senders.
        auto add = [&](UINT message, const std::vector<long>& ws, const std::vector<long>& ls, const std::string& where) {
            for (long w : ws)
                for (long l : ls)
                    senders.push_back({message, w, l, where});
        };
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const std::string where = name + ": " + it->str(0);
            const UINT message = routed(it->str(1));
            if (!message)
                continue;
            bool forwarderBody = false;
            // The whole match includes the semicolon, so it is added to the body here. Without
            // this skip, the forwarder's variable argument would count as kVaries and fit every
            // route with its wParam, hiding those that no call really sends.
            for (const Forwarder& f : kForwarders)
                forwarderBody = forwarderBody || it->str(0) == f.body + std::string(";");
            if (forwarderBody)
                continue;  // a forwarder's own send: its calls are counted below
            add(message, Values(it->str(2), where), Values(it->str(3), where), where);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), panel), end; it != end; ++it)
            if (const UINT message = routed(it->str(1)))
                add(message, {kPanelClose}, {kCloseCancel}, name + ": the panel's Cancel");
        for (const Forwarder& f : kForwarders) {
            // The send and a qualified definition must stand in the same file for the forwarder to
            // count as found.
            if (text.find(f.body) != std::string::npos && text.find(std::string("::") + f.name + "(") != std::string::npos)
                forwardersFound.insert(f.name);
            // The argument must be a single word, so a declaration such as "NotifyMain(int what);"
            // is not taken for a call. A single word cannot hold a choice either, which is why the
            // first of its values is enough.
            const std::regex use(std::string("\\b") + f.name + "\\s*\\(\\s*([A-Za-z0-9_]+)\\s*\\)\\s*;");
            for (std::sregex_iterator it(text.begin(), text.end(), use), end; it != end; ++it)
                senders.push_back({f.message, f.w, Values(it->str(1), name)[0], name + ": " + it->str(0)});
        }
    }
    // Keeps the table of forwarders honest: calls are recorded with the wParam written there, so a
    // definition that had changed would otherwise be credited with sends it no longer makes.
    for (const Forwarder& f : kForwarders)
        EXPECT_EQ(1u, forwardersFound.count(f.name)) << f.name << " no longer sends " << f.body;
    return senders;
}

// Either side may be open: the row by its wildcard, the sender by a value the scan could not read.
bool Fits(long rowKey, long sent)
{
    return rowKey == kAnyParam || sent == kVaries || rowKey == sent;
}

TEST(MainRoutes, EveryRouteHasASenderAndEverySentKeyARoute)
{
    const std::vector<Sender> senders = SendersInSources();
    ASSERT_FALSE(senders.empty());
    size_t count = 0;
    const MainRoute* table = MainRouteTable(&count);
    // Routes no page or panel sends yet, each with its reason.
    const struct {
        UINT message;
        long w;
        long l;
    } unsent[] = {
        // The link status panel's re-apply of the active profile: nothing
        // in it asks for one.
        {WM_VD_PAGE_NOTIFY, NOTIFY_FROM_STATUS, NOTIFY_APPLY_ACTIVE_PROFILE},
    };
    for (size_t i = 0; i < count; ++i) {
        const MainRoute& row = table[i];
        // Set once any sender reaches this row. For known keys the address decides, so a sender
        // caught by an earlier row does not count for a wider one behind it.
        bool sent = false;
        for (const Sender& s : senders) {
            if (s.message != row.message)
                continue;
            // A sender of known keys reaches the row the table finds for
            // them; one with a varying key may reach any row that fits.
            if (s.w != kVaries && s.l != kVaries)
                sent = sent || FindMainRoute(s.message, static_cast<WPARAM>(s.w), s.l) == &row;
            else
                sent = sent || (Fits(row.wParam, s.w) && Fits(row.lParam, s.l));
        }
        bool excused = false;
        for (const auto& u : unsent)
            excused = excused || (u.message == row.message && u.w == row.wParam && u.l == row.lParam);
        // Exactly one of the two must hold. Both false means a route nobody sends; both true means
        // the exception is out of date. The list above can therefore neither miss a dead route nor
        // outlive its reason.
        EXPECT_NE(sent, excused) << "route " << i << ": message " << row.message << " (" << row.wParam << ", "
                                 << row.lParam << ")" << (excused ? " is sent now: take it off the list" : " has no sender");
    }
    // The opposite direction: a call with known keys must find a route. One with a varying
    // parameter has no single pair to look up and is left out.
    for (const Sender& s : senders) {
        if (s.w == kVaries || s.l == kVaries)
            continue;
        EXPECT_NE(nullptr, FindMainRoute(s.message, static_cast<WPARAM>(s.w), s.l)) << s.where;
    }
}

} // namespace
