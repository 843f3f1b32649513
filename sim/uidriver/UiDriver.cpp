// uidriver: finds a running program's windows by its executable's name and
// drives them from outside, as a user's clicks would (posted messages only:
// the program keeps no switch for it).
//   uidriver wait EXE TITLE [MS]          a visible window of the program whose title holds TITLE ("": any)
//   uidriver gone EXE TITLE [MS]          no visible window of the program has TITLE in its title
//   uidriver close EXE TITLE [MS]         the window's close box clicked (WM_SYSCOMMAND SC_CLOSE, as
//                                         the caption sends it); then no visible window has TITLE
//   uidriver menu EXE [MS]                its popup menu is open
//   uidriver choose EXE [MS]              OK on the adapter choice, when one comes within MS
//   uidriver tray EXE dblclick|rclick     the notification-area icon's callback, as the shell sends it
//   uidriver tray EXE item N              the tray menu opened and its N-th item (from the bottom when
//                                         N < 0) chosen with the arrow keys and Enter, as a user chooses it
//   uidriver click EXE TITLE BUTTON       a click of the button (its text, or #id) in the window, once it
//                                         is visible and enabled (waited for up to a minute), as a user's
//   uidriver click EXE TITLE BUTTON shows|hides #ID [MS]
//   uidriver click EXE TITLE BUTTON opens TITLE2 [MS]
//   uidriver click EXE TITLE BUTTON marks #ID COLUMN IMAGE [MS]
//   uidriver click EXE TITLE BUTTON closes [MS]
//                                         the same, until what it is for shows (the control #ID visible,
//                                         hidden or gone, a window, a row's image in the list #ID, the
//                                         button itself out of sight with its panel): clicked
//                                         again while it does not and the button is enabled (ClickUntil)
//   uidriver type EXE TITLE #ID TEXT      the text of an edit (or a combo box's edit) in the window, as typed,
//                                         once it is visible, enabled and not read-only (as for a key, a
//                                         choice or a menu item below: what a user can reach)
//   uidriver select EXE TITLE #ID TEXT    the item of a list box, or of a menu button's menu, in the window
//                                         whose text begins with TEXT, as chosen
//   uidriver menuitem EXE TITLE #ID ITEM  the item ITEM of the popup menu that the button #ID opens, chosen
//   uidriver key EXE TITLE #ID VK         a key (its virtual-key code) pressed in the control #ID
//   uidriver page EXE TITLE INDEX         a property sheet's page by its index
//   uidriver rows EXE TITLE MIN [MS]      a visible list view in the window holds MIN rows or more
//   uidriver shown EXE TITLE #ID [MS]     the control #ID of the window is visible (a panel's field)
//   uidriver tip EXE TITLE [MS]           a tip (the edit kit's popup, class InfoWnd) of the window is
//                                         visible with a text
//   uidriver hidden EXE TITLE #ID [MS]    the control #ID of the window is hidden or gone (a closed panel)
//   uidriver enabled EXE TITLE #ID [MS]   the control #ID of the window is visible and enabled
//   uidriver text EXE TITLE #ID TEXT [MS] the control #ID's text begins with TEXT (a menu button's caption)
//   uidriver filled EXE TITLE #ID [MS]    the visible control #ID has a text (a value its window fills in)
//   uidriver listed EXE TITLE #ID MIN [MS]
//                                         the visible list view #ID in the window holds MIN rows or more
//   uidriver image EXE TITLE #ID COLUMN IMAGE [MS]
//                                         a row of the visible list view #ID shows the image IMAGE in COLUMN
//   uidriver tabs EXE TITLE MIN [MS]      a visible tab control in the window holds MIN tabs or more
//                                         (a property sheet's pages)
//   uidriver open EXE TITLE FIRST [MS]    the window whose title holds TITLE: when none shows within
//                                         FIRST ms, the tray icon double-clicked and the window within MS
//   uidriver tab EXE TITLE BUTTON #NEXT #PREV [MS]
//                                         a click of the button BUTTON (its text) of a row of tabs, the
//                                         row's arrow buttons pressed (NEXT first, then PREV) until it shows;
//                                         a greyed tab is waited for up to MS (a minute)
//   uidriver box EXE TEXT [MS]            a message box of the program shows a text that holds TEXT
//   uidriver seen EXE TITLE [#ID] [MS]    the window whose title holds TITLE, or its control #ID, is in
//                                         view: on the screen, inside its parents, and the window a user
//                                         sees at its centre is it or a control of it (nothing covers it)
//   uidriver seenmenu EXE [MS]            the program's popup menu is in view so
//   uidriver seentip EXE TITLE [MS]       a tip of the window (as tip) with a text is in view so
//   uidriver seenbox EXE TEXT [MS]        a message box of the program that holds TEXT is in view so
//   uidriver picture FILE                 the screen as it shows now, in a BMP file; in steps, each
//                                         window that a seen step before found in view must still be
//                                         in view right before and right after the screen is read
//   uidriver check EXE                    1 when the program ended (or did not come up within the default
//                                         wait), 3 when it shows a message box
//   uidriver list EXE                     the program's top-level windows
//   uidriver steps STEP [-- STEP]...      the steps in turn in this one process, each a command above
//                                         with its arguments, or "sleep MS"; the first that fails ends
//                                         the run with its status, and says which step it was
// Exit status: 0 done, 1 not found in time or ended, 2 usage, 3 a message box.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// What both programs ask the shell to send to their tray window.
const UINT kTrayCallback = WM_USER + 100;
const UINT kPsmSetCurSel = WM_USER + 101;
const DWORD kDefaultWaitMs = 20000;
// How long a click, a key or typed text waits for its control to be one a
// user can use (visible, enabled): a page greys its buttons while it scans.
const DWORD kUsableWaitMs = 60000;

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The processes running the executable.
std::vector<DWORD> ProcessesOf(const std::string& exe)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32 entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (Lower(entry.szExeFile) == Lower(exe))
            ids.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

// Whether the program has ended. The shell starts the program and this
// driver together, and on a busy machine Wine's loader can take seconds to
// bring the program up: one that this driver has not yet seen is still
// starting, and only one that was seen and then went has ended. A wait for
// a program that never comes up runs out its time.
bool HasEnded(const std::string& exe)
{
    static std::set<std::string> seen;
    const std::string name = Lower(exe);
    if (!ProcessesOf(exe).empty()) {
        seen.insert(name);
        return false;
    }
    return seen.count(name) != 0;
}

std::string TextOf(HWND hwnd)
{
    char text[512] = {};
    // A window of a hung program must not hang the driver.
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                             &got))
        return std::string();
    return std::string(text, got < sizeof text ? got : sizeof text - 1);
}

// A top-level window's title as the system keeps it for every window:
// read without a message to its program (GetWindowText sends none to a
// window of another process), so that a program busy with its own work
// answers nothing for a walk over its windows. A control's text is its
// own (TextOf).
std::string TitleOf(HWND hwnd)
{
    char text[512] = {};
    const int got = GetWindowTextA(hwnd, text, sizeof text);
    return std::string(text, got > 0 && got < static_cast<int>(sizeof text) ? got : 0);
}

std::string ClassOf(HWND hwnd)
{
    char name[128] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

struct TopLevel {
    HWND hwnd;
    bool visible;
    std::string className;
    std::string title;
};

std::vector<TopLevel> WindowsOf(const std::string& exe)
{
    struct Walk {
        std::vector<DWORD> processes;
        std::vector<TopLevel> found;
    } walk;
    walk.processes = ProcessesOf(exe);
    struct Collect {
        static BOOL CALLBACK Window(HWND hwnd, LPARAM context)
        {
            Walk* w = reinterpret_cast<Walk*>(context);
            DWORD process = 0;
            GetWindowThreadProcessId(hwnd, &process);
            for (DWORD id : w->processes)
                if (id == process) {
                    w->found.push_back(TopLevel{hwnd, IsWindowVisible(hwnd) != FALSE, ClassOf(hwnd), TitleOf(hwnd)});
                    break;
                }
            return TRUE;
        }
    };
    EnumWindows(Collect::Window, reinterpret_cast<LPARAM>(&walk));
    return walk.found;
}

std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> children;
    struct Collect {
        static BOOL CALLBACK Child(HWND hwnd, LPARAM context)
        {
            reinterpret_cast<std::vector<HWND>*>(context)->push_back(hwnd);
            return TRUE;
        }
    };
    EnumChildWindows(parent, Collect::Child, reinterpret_cast<LPARAM>(&children));
    return children;
}

// A message box: the system's (its text is the static 0xFFFF), or a
// dialog of one text and one OK button, as the programs' own boxes are.
bool IsMessageBox(const TopLevel& w, std::string* text)
{
    if (!w.visible || w.className != "#32770")
        return false;
    // Statics and buttons only: the text is Windows' own message-box static
    // (0xFFFF), or the one static beside a lone OK button. A dialog with a
    // field (the adapter choice's combo box) is no message box, whatever
    // labels it has.
    // The kinds first, which the system tells without asking the program;
    // the texts only of what may be a box (a program's main dialog, whose
    // pages are no statics nor buttons, is asked nothing).
    std::vector<HWND> labels;
    int buttons = 0;
    bool ok = false, boxText = false;
    // Its own controls only (a few in a box), not the controls of its pages.
    HWND child = GetWindow(w.hwnd, GW_CHILD);
    for (int n = 0; child && n < 1000; child = GetWindow(child, GW_HWNDNEXT), ++n) {
        if (!IsWindowVisible(child))
            continue;
        const std::string cls = Lower(ClassOf(child));
        const int id = GetDlgCtrlID(child);
        if (cls == "static") {
            labels.push_back(child);
            boxText |= id == 0xFFFF || id == -1;
        } else if (cls == "button") {
            ++buttons;
            ok |= id == IDOK;
        } else {
            return false;
        }
    }
    if (!boxText && !(labels.size() == 1 && buttons == 1 && ok))
        return false;
    for (HWND label : labels) {
        const int id = GetDlgCtrlID(label);
        const bool windowsOwn = id == 0xFFFF || id == -1;
        if (windowsOwn || !boxText) {
            *text = TextOf(label);
            if (windowsOwn || !text->empty())
                break;
        }
    }
    return true;
}

int Ended(const std::string& exe)
{
    fprintf(stderr, "uidriver: %s is not running\n", exe.c_str());
    return 1;
}

// Waits until the program has come up (a process of it runs).
int Started(const std::string& exe, DWORD ms)
{
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        if (HasEnded(exe))
            return Ended(exe);
        if (!ProcessesOf(exe).empty())
            return 0;
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: %s did not start within %lu ms\n", exe.c_str(), static_cast<unsigned long>(ms));
            return 1;
        }
    }
}

// 0 while the program runs without a message box.
int Check(const std::string& exe)
{
    if (HasEnded(exe))
        return Ended(exe);
    for (const TopLevel& w : WindowsOf(exe)) {
        std::string text;
        if (IsMessageBox(w, &text)) {
            fprintf(stderr, "uidriver: %s shows a message box \"%s\": %s\n", exe.c_str(), w.title.c_str(),
                    text.c_str());
            return 3;
        }
    }
    return 0;
}

// Waits for a message box whose text holds text (one the steps lead to).
int WaitBox(const std::string& exe, const std::string& text, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HasEnded(exe))
            return Ended(exe);
        for (const TopLevel& w : WindowsOf(exe)) {
            std::string shown;
            if (IsMessageBox(w, &shown) && shown.find(text) != std::string::npos) {
                DWORD_PTR result = 0;
                SendMessageTimeoutA(w.hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
                return 0;
            }
        }
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: no message box of %s saying \"%s\" within %lu ms\n", exe.c_str(), text.c_str(),
                    static_cast<unsigned long>(ms));
            return 1;
        }
        Sleep(100);
    }
}

HWND FindVisible(const std::string& exe, const std::string& title, const char* className)
{
    for (const TopLevel& w : WindowsOf(exe)) {
        if (!w.visible || (className && w.className != className))
            continue;
        if (w.className == "#32768" && !className)
            continue;  // a menu is waited for on its own
        if (Lower(w.title).find(Lower(title)) != std::string::npos)
            return w.hwnd;
    }
    return nullptr;
}

// Waits for a visible window, failing early when the program ends or shows
// a message box that was not what was waited for.
int Wait(const std::string& exe, const std::string& title, const char* className, DWORD ms, HWND* found)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND hwnd = FindVisible(exe, title, className)) {
            // Let it finish painting: it has handled what was sent before.
            DWORD_PTR result = 0;
            SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
            if (found)
                *found = hwnd;
            return 0;
        }
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: no window \"%s\" of %s within %lu ms\n", title.c_str(), exe.c_str(),
                    static_cast<unsigned long>(ms));
            return 1;
        }
        Sleep(100);
    }
}

int Tray(const std::string& exe, const std::string& how)
{
    const LPARAM mouse = how == "dblclick" ? WM_LBUTTONDBLCLK : how == "rclick" ? WM_RBUTTONDOWN : 0;
    if (!mouse)
        return 2;
    // The tray window is the program's hidden dialog: the shell sends it the
    // callback message with the mouse message as lParam.
    const DWORD start = GetTickCount();
    for (;;) {
        int posted = 0;
        for (const TopLevel& w : WindowsOf(exe))
            if (!w.visible && w.className == "#32770" && !GetWindow(w.hwnd, GW_OWNER)) {
                PostMessageA(w.hwnd, kTrayCallback, 0, mouse);
                ++posted;
            }
        if (posted)
            return 0;
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > kDefaultWaitMs) {
            fprintf(stderr, "uidriver: %s has no tray window\n", exe.c_str());
            return 1;
        }
        Sleep(100);
    }
}

// The tray icon's click (as Tray) until what it opens shows: a program
// busy setting its adapter up (or with a dialog of its own open) answers no
// click of its icon, and a user clicks it again. It is clicked again only
// once the program has come back to its messages and the click's effect
// has not shown for a while (4 s, twice as long each time).
int TrayUntil(const std::string& exe, const std::string& how, const std::function<bool()>& shown,
              const std::string& what, DWORD ms)
{
    const DWORD start = GetTickCount();
    DWORD again = 4000;
    for (;;) {
        if (const int status = Tray(exe, how))
            return status;
        const DWORD clicked = GetTickCount();
        for (;; Sleep(100)) {
            if (shown())
                return 0;
            if (const int status = Check(exe))
                return status;
            if (GetTickCount() - start > ms) {
                fprintf(stderr, "uidriver: %s did not show after the tray icon's %s\n", what.c_str(), how.c_str());
                return 1;
            }
            if (GetTickCount() - clicked < again)
                continue;
            // The program answers its tray window: the click was taken.
            bool answered = true;
            for (const TopLevel& w : WindowsOf(exe))
                if (!w.visible && w.className == "#32770" && !GetWindow(w.hwnd, GW_OWNER)) {
                    DWORD_PTR result = 0;
                    answered &= SendMessageTimeoutA(w.hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
                }
            if (answered && !shown())
                break;
        }
        fprintf(stderr, "uidriver: %s did not show after the tray icon's %s: clicked again\n", what.c_str(),
                how.c_str());
        again *= 2;
    }
}

// An item of the tray icon's menu chosen as a user chooses it: the menu
// opened with a right click, the item reached with the arrow keys (the
// item-th from the top, or from the bottom when item is negative: a
// menu of another program cannot be read, its order is the program's),
// Enter. A greyed item chooses nothing, as for a user; the steps after it
// wait for what the item opens.
int TrayItem(const std::string& exe, int item)
{
    if (item == 0 || item > 32 || item < -32)
        return 2;
    HWND menu = nullptr;
    if (const int status = TrayUntil(exe, "rclick", [&] { return (menu = FindVisible(exe, "", "#32768")) != nullptr; },
                                     "the tray menu", kUsableWaitMs))
        return status;
    if (const int status = Wait(exe, "", "#32768", kDefaultWaitMs, &menu))
        return status;
    const WPARAM arrow = item > 0 ? VK_DOWN : VK_UP;
    for (int press = 0; press < (item > 0 ? item : -item); ++press)
        PostMessageA(menu, WM_KEYDOWN, arrow, 1);
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
    for (const DWORD start = GetTickCount(); IsWindow(menu) && IsWindowVisible(menu); Sleep(50))
        if (GetTickCount() - start > kDefaultWaitMs) {
            PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
            fprintf(stderr, "uidriver: the tray menu of %s stays open\n", exe.c_str());
            return 1;
        }
    return Check(exe);
}

// Waits until the window is enabled (a user's click reaches it), up to the
// usual wait for a control a user uses.
int WaitEnabled(const std::string& exe, HWND window, const std::string& what)
{
    for (const DWORD start = GetTickCount(); !IsWindowEnabled(window); Sleep(100)) {
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > kUsableWaitMs) {
            fprintf(stderr, "uidriver: %s stays disabled\n", what.c_str());
            return 1;
        }
    }
    return 0;
}

// Waits until no visible window of the program has TITLE in its title.
int Gone(const std::string& exe, const std::string& title, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (FindVisible(exe, title, nullptr)) {
        if (HasEnded(exe))
            return Ended(exe);
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: the window \"%s\" of %s stays\n", title.c_str(), exe.c_str());
            return 1;
        }
        Sleep(100);
    }
    return Check(exe);
}

// The close box of the window's caption, as the caption tells the window;
// the window must then go from sight (closed or hidden) within the time.
int Close(const std::string& exe, const std::string& title, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    // A window that a modal dialog disabled takes no click of its close box.
    if (const int status = WaitEnabled(exe, window, "the window \"" + title + "\""))
        return status;
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return Gone(exe, title, ms);
}

// Whether a user can use the control now: it is visible, and it and each
// window it lies in are enabled (a window that a modal dialog disabled takes
// no click). An edit that is read-only takes no typing either.
bool Usable(HWND control)
{
    if (!IsWindow(control) || !IsWindowVisible(control))
        return false;
    for (HWND w = control; w; w = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr)
        if (!IsWindowEnabled(w))
            return false;
    return true;
}

bool Typeable(HWND control)
{
    return Usable(control) &&
           !(Lower(ClassOf(control)) == "edit" && (GetWindowLongA(control, GWL_STYLE) & ES_READONLY));
}

// Whether the child matches BUTTON: "#ID", or a button's text.
bool IsButton(HWND child, const std::string& button)
{
    if (button.size() > 1 && button[0] == '#')
        return GetDlgCtrlID(child) == atoi(button.c_str() + 1);
    return Lower(ClassOf(child)) == "button" && Lower(TextOf(child)) == Lower(button);
}

// The window's visible control that matches BUTTON and that a user can use
// (first); else the visible one that is greyed, in *greyed.
HWND UsableButton(HWND window, const std::string& button, HWND* greyed)
{
    *greyed = nullptr;
    for (HWND child : ChildrenOf(window)) {
        if (!IsWindowVisible(child) || !IsButton(child, button))
            continue;
        if (Usable(child))
            return child;
        *greyed = child;
    }
    return nullptr;
}

// As the button tells its parent of a click.
void PostClick(HWND button)
{
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

// A click as a user's: only on a visible button that is enabled, waited for
// (a page greys a button while it scans, a window may show its buttons or
// their texts a moment after it came up).
int Click(const std::string& exe, const std::string& title, const std::string& button, DWORD ms = kUsableWaitMs)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    HWND greyed = nullptr;
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        if (HWND usable = UsableButton(window, button, &greyed)) {
            PostClick(usable);
            return 0;
        }
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms)
            break;
    }
    if (greyed)
        fprintf(stderr, "uidriver: the button \"%s\" in \"%s\" stays greyed\n", button.c_str(), title.c_str());
    else
        fprintf(stderr, "uidriver: no button \"%s\" in \"%s\"\n", button.c_str(), title.c_str());
    return 1;
}

// What a click is for, looked at once in the window (the button clicked
// last beside it): true once it shows.
using Effect = std::function<bool(HWND window, HWND clicked)>;

// A click whose effect must show (a panel opening, the button's own panel
// closing, a window, a list's mark): clicked as Click clicks, and again
// while the effect does not show and the button is enabled once more, as a
// user clicks again a button whose click came to nothing. A page that greyed
// the button as the click came (its scan starting) drops the click, as it
// should: a button seen greyed after a click is clicked again once it is
// enabled. A click of an effect that shows at once is taken again too when
// the program answers and the effect has not shown for a while (twice as
// long each time), in case its greying was too short to be seen; one whose
// effect takes its time (a connection) is taken again only after the
// button was seen greyed. Fails when the effect has not shown within ms.
int ClickUntil(const std::string& exe, const std::string& title, const std::string& button, const Effect& effect,
               const std::string& what, bool immediate, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    int clicks = 0;
    bool greyedSince = false, answered = false;
    DWORD lastClick = 0, again = 4000, lastCheck = 0;
    HWND greyed = nullptr, clicked = nullptr;
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        // Looked at once the button was clicked: what shows before (a field
        // a tab of the panel hides) says nothing of the click.
        if (clicks > 0 && effect(window, clicked))
            return Check(exe);
        const DWORD now = GetTickCount();
        if (!lastCheck || now - lastCheck >= 1000) {
            lastCheck = now;
            if (const int status = Check(exe))
                return status;
        }
        // Clicked again is the button clicked first (another panel may show
        // a control of the same number), while it is there.
        HWND usable = clicked && IsWindow(clicked) ? (Usable(clicked) ? clicked : nullptr)
                                                   : UsableButton(window, button, &greyed);
        if (clicks > 0 && !usable)
            greyedSince = true;
        if (usable && clicks > 0 && !answered) {
            // The program has come back to its messages since the click:
            // the effect is looked at once more before a click again.
            DWORD_PTR result = 0;
            answered = SendMessageTimeoutA(GetParent(usable), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
            continue;
        }
        if (usable && (clicks == 0 || greyedSince || (immediate && now - lastClick >= again))) {
            if (clicks > 0) {
                fprintf(stderr, "uidriver: %s did not show after a click of \"%s\" (%s): clicked again\n",
                        what.c_str(), button.c_str(), greyedSince ? "the button was greyed" : "nothing came");
                if (!greyedSince)
                    again *= 2;
            }
            PostClick(usable);
            clicked = usable;
            ++clicks;
            lastClick = GetTickCount();
            greyedSince = answered = false;
        }
        if (GetTickCount() - start > ms) {
            if (clicks == 0 && greyed)
                fprintf(stderr, "uidriver: the button \"%s\" in \"%s\" stays greyed\n", button.c_str(),
                        title.c_str());
            else if (clicks == 0)
                fprintf(stderr, "uidriver: no button \"%s\" in \"%s\"\n", button.c_str(), title.c_str());
            else
                fprintf(stderr, "uidriver: %s did not show after %d clicks of \"%s\" in \"%s\"\n", what.c_str(),
                        clicks, button.c_str(), title.c_str());
            return 1;
        }
    }
}

// What a step needs of its control: to be visible (a panel's field that
// must show), usable by a user (a click, a key: visible and enabled), or
// open to typing (usable, and an edit not read-only).
enum class Need { Visible, Usable, Typeable };

// The control #ID of a visible window of the program whose title holds TITLE,
// visible (and usable, as needed) within ms.
int ControlOf(const std::string& exe, const std::string& title, const std::string& control, HWND* found,
              DWORD ms = kDefaultWaitMs, Need need = Need::Visible)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    const int id = control[0] == '#' ? atoi(control.c_str() + 1) : -1;
    bool greyed = false;
    // The control shows once the click before it has been handled.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100)) {
        for (HWND child : ChildrenOf(window))
            if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) {
                if (need == Need::Visible || (need == Need::Usable ? Usable(child) : Typeable(child))) {
                    *found = child;
                    return 0;
                }
                greyed = true;
            }
        if (const int status = Check(exe))
            return status;
    }
    if (greyed)
        fprintf(stderr, "uidriver: the control \"%s\" in \"%s\" stays greyed\n", control.c_str(), title.c_str());
    else
        fprintf(stderr, "uidriver: no control \"%s\" in \"%s\"\n", control.c_str(), title.c_str());
    return 1;
}

// The edit tells its parent of the change itself.
int Type(const std::string& exe, const std::string& title, const std::string& control, const std::string& text)
{
    HWND edit = nullptr;
    if (const int status = ControlOf(exe, title, control, &edit, kUsableWaitMs, Need::Typeable))
        return status;
    DWORD_PTR result = 0;
    SendMessageTimeoutA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 5000, &result);
    return Check(exe);
}

// A menu button's item whose text begins with TEXT, chosen with the
// keyboard: the button's menu opened, the down arrow pressed to an item,
// Enter. The menu of another program cannot be read, so the items are
// chosen in turn, from the first, until the button shows the text as its
// caption (each item chosen on the way is a user's choice too; a greyed one
// chooses nothing). A button that shows the text already is left as it is.
int SelectFromMenu(const std::string& exe, HWND button, const std::string& text)
{
    const std::string wanted = Lower(text);
    if (Lower(TextOf(button)) == wanted)
        return Check(exe);
    HWND owner = GetParent(button);
    // Menus here hold a dozen items at most; past the last the arrow starts
    // again at the first.
    for (int item = 1; item <= 16; ++item) {
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
        HWND menu = nullptr;
        if (const int status = Wait(exe, "", "#32768", 5000, &menu))
            return status;
        for (int down = 0; down < item; ++down)
            PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 1);
        for (const DWORD start = GetTickCount(); IsWindow(menu) && IsWindowVisible(menu); Sleep(50))
            if (GetTickCount() - start > 3000) {
                PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
                break;
            }
        // The chosen item's command has been handled once the tab answers.
        DWORD_PTR result = 0;
        SendMessageTimeoutA(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
        if (const int status = Check(exe))
            return status;
        if (Lower(TextOf(button)).compare(0, wanted.size(), wanted) == 0)
            return 0;
    }
    fprintf(stderr, "uidriver: no item \"%s\" in the menu of button #%d\n", text.c_str(), GetDlgCtrlID(button));
    return 1;
}

// A list box chooses by its own search; its parent hears of the change as
// from a user's choice.
int Select(const std::string& exe, const std::string& title, const std::string& control, const std::string& text)
{
    HWND list = nullptr;
    if (const int status = ControlOf(exe, title, control, &list, kUsableWaitMs, Need::Usable))
        return status;
    if (Lower(ClassOf(list)) == "button")
        return SelectFromMenu(exe, list, text);
    DWORD_PTR result = static_cast<DWORD_PTR>(CB_ERR);
    SendMessageTimeoutA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &result);
    if (static_cast<LRESULT>(result) == CB_ERR) {
        fprintf(stderr, "uidriver: no item \"%s\" in \"%s\"\n", text.c_str(), control.c_str());
        return 1;
    }
    PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    return Check(exe);
}

// An item of the popup menu a button opens, chosen: the command goes to the
// window that owns the button's menu, its parent.
int MenuItem(const std::string& exe, const std::string& title, const std::string& control, unsigned item)
{
    HWND button = nullptr;
    if (const int status = ControlOf(exe, title, control, &button, kUsableWaitMs, Need::Usable))
        return status;
    PostMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(item, 0), 0);
    return Check(exe);
}

// A key pressed and released in a control of the window, as the keyboard
// sends it to the control that has the focus.
int Key(const std::string& exe, const std::string& title, const std::string& control, const std::string& key)
{
    const UINT vk = static_cast<UINT>(strtoul(key.c_str(), nullptr, 0));
    if (control.size() < 2 || control[0] != '#' || vk == 0 || vk > 0xFE)
        return 2;
    HWND child = nullptr;
    if (const int status = ControlOf(exe, title, control, &child, kUsableWaitMs, Need::Usable))
        return status;
    const UINT scan = MapVirtualKeyA(vk, 0);
    PostMessageA(child, WM_KEYDOWN, vk, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageA(child, WM_KEYUP, vk, 1 | (static_cast<LPARAM>(scan) << 16) | (3u << 30));
    return 0;
}

// The adapter choice: a visible dialog of the program with a combo box and
// an OK button of its own. OK takes the adapter shown first; then the
// dialog must go. No such dialog within the time is no failure: the
// program had one adapter to choose from.
int Choose(const std::string& exe, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        for (const TopLevel& w : WindowsOf(exe)) {
            if (!w.visible || w.className != "#32770")
                continue;
            HWND ok = nullptr;
            bool combo = false;
            for (HWND child : ChildrenOf(w.hwnd)) {
                if (GetParent(child) != w.hwnd)
                    continue;
                combo |= Lower(ClassOf(child)) == "combobox";
                if (GetDlgCtrlID(child) == IDOK)
                    ok = child;
            }
            // OK as a user can click it (the dialog fills its list first).
            if (!combo || !ok || !Usable(ok))
                continue;
            PostMessageA(w.hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
            for (DWORD posted = GetTickCount(); IsWindow(w.hwnd) && IsWindowVisible(w.hwnd); Sleep(100))
                if (GetTickCount() - posted > kDefaultWaitMs) {
                    fprintf(stderr, "uidriver: the adapter choice of %s stays\n", exe.c_str());
                    return 1;
                }
            return Check(exe);
        }
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms)
            return 0;
        Sleep(100);
    }
}

int Page(const std::string& exe, const std::string& title, int index)
{
    HWND sheet = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &sheet))
        return status;
    // Its tabs take a click once nothing modal disabled it.
    if (const int status = WaitEnabled(exe, sheet, "the sheet \"" + title + "\""))
        return status;
    // A page the sheet adds once it knows the adapter may come a little later.
    for (const DWORD start = GetTickCount();; Sleep(200)) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(sheet, kPsmSetCurSel, static_cast<WPARAM>(index), 0, SMTO_ABORTIFHUNG, 5000, &result);
        if (result)
            return 0;
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > kDefaultWaitMs) {
            fprintf(stderr, "uidriver: the sheet \"%s\" has no page %d\n", title.c_str(), index);
            return 1;
        }
    }
}

// The rows of the most filled visible list view in the window (a count:
// no buffer crosses to the program).
int ListRows(HWND window)
{
    int most = -1;
    for (HWND child : ChildrenOf(window)) {
        if (Lower(ClassOf(child)) != "syslistview32" || !IsWindowVisible(child))
            continue;
        DWORD_PTR count = 0;
        if (SendMessageTimeoutA(child, 0x1004 /* LVM_GETITEMCOUNT */, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) &&
            static_cast<int>(count) > most)
            most = static_cast<int>(count);
    }
    return most;
}

int Rows(const std::string& exe, const std::string& title, int least, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    for (const DWORD start = GetTickCount();; Sleep(250)) {
        const int rows = ListRows(window);
        if (rows >= least)
            return 0;
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: \"%s\" shows %d rows, not %d\n", title.c_str(), rows < 0 ? 0 : rows, least);
            return 1;
        }
    }
}

// A control that must be seen in the picture: visible within the time.
int Shown(const std::string& exe, const std::string& title, const std::string& control, DWORD ms)
{
    if (control.size() < 2 || control[0] != '#')
        return 2;
    HWND child = nullptr;
    if (const int status = ControlOf(exe, title, control, &child, ms))
        return status;
    return Check(exe);
}

// A tip beside a field: the edit kit's popup, owned by the window, visible
// with a text within the time.
int Tip(const std::string& exe, const std::string& title, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100)) {
        for (const TopLevel& w : WindowsOf(exe))
            if (w.visible && w.className == "InfoWnd" && GetWindow(w.hwnd, GW_OWNER) == window && !w.title.empty())
                return Check(exe);
        if (const int status = Check(exe))
            return status;
    }
    fprintf(stderr, "uidriver: no tip by \"%s\"\n", title.c_str());
    return 1;
}

// A window that the eye and hit-testing pass through: a group box's frame
// (its inside shows what lies below), or one marked transparent.
bool SeeThrough(HWND hwnd)
{
    if (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT)
        return true;
    return Lower(ClassOf(hwnd)) == "button" && (GetWindowLongA(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The first of a z-ordered row of windows (from the top) that is visible and
// holds the point.
HWND FirstAt(HWND first, POINT pt)
{
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(w) && !SeeThrough(w) && GetWindowRect(w, &r) && PtInRect(&r, pt))
            return w;
    }
    return nullptr;
}

// The window a user sees at a point of the screen: the top-level windows
// from the top down, then in each the children from the top down, only
// where the point lies in the parent's client area.
HWND TopmostAt(POINT pt)
{
    HWND found = FirstAt(GetTopWindow(nullptr), pt);
    while (found) {
        RECT client;
        POINT inside = pt;
        if (!GetClientRect(found, &client) || !ScreenToClient(found, &inside) || !PtInRect(&client, inside))
            break;
        HWND inner = FirstAt(GetWindow(found, GW_CHILD), pt);
        if (!inner)
            break;
        found = inner;
    }
    return found;
}

std::string Describe(HWND hwnd)
{
    if (!hwnd)
        return "nothing";
    char text[160];
    snprintf(text, sizeof text, "%s #%d \"%s\"", ClassOf(hwnd).c_str(), GetDlgCtrlID(hwnd), TitleOf(hwnd).c_str());
    return text;
}

// Whether the window is in the picture: its centre on the screen, inside
// every parent's client area, and the window seen there is it or one of its
// own controls. Why not, when it is not.
bool InView(HWND target, std::string* why)
{
    RECT r;
    if (!IsWindowVisible(target) || !GetWindowRect(target, &r)) {
        *why = "it is hidden";
        return false;
    }
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    if (r.right <= r.left || r.bottom <= r.top) {
        *why = "it has no size";
        return false;
    }
    if (centre.x < 0 || centre.y < 0 || centre.x >= GetSystemMetrics(SM_CXSCREEN) ||
        centre.y >= GetSystemMetrics(SM_CYSCREEN)) {
        *why = "it lies off the screen";
        return false;
    }
    for (HWND parent = GetParent(target); parent && (GetWindowLongA(target, GWL_STYLE) & WS_CHILD);
         parent = GetParent(parent)) {
        RECT client;
        POINT inside = centre;
        if (GetClientRect(parent, &client) && ScreenToClient(parent, &inside) && !PtInRect(&client, inside)) {
            *why = "it lies outside " + Describe(parent);
            return false;
        }
        if (!(GetWindowLongA(parent, GWL_STYLE) & WS_CHILD))
            break;
    }
    HWND seen = TopmostAt(centre);
    if (seen == target || (seen && IsChild(target, seen)))
        return true;
    *why = "it is covered by " + Describe(seen);
    return false;
}

// The windows that the checks of this run found in view, each with what it
// shows: the picture is taken while each still is (Picture).
struct Subject {
    HWND hwnd;
    std::string what;
};
std::vector<Subject> g_subjects;

// Polls until one of the windows that find() gives is in view (and ready()
// holds for it, when given); that window is the picture's subject.
// find() walks the program's windows for the subject's (a control shown or
// hidden: a window makes its pages' and panels' controls with itself).
// Its answer is kept, and each poll looks at those windows alone, asking
// the system (never the program) whether each is in view: a busy program on
// a loaded machine cannot slow the poll, and a subject that shows for a
// few seconds is seen while it shows. The walk, which takes a while on a
// loaded machine, is done again only while none is known or once one of
// them is gone. Whether the program ended is looked at each second, whether
// it shows a message box each five.
int PollInView(const std::string& exe, const std::string& what, DWORD ms, bool box,
               const std::function<std::vector<HWND>()>& find, const std::function<bool(HWND)>& ready = nullptr)
{
    std::vector<HWND> known;
    DWORD lastEnded = 0, lastCheck = 0;
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        bool stale = known.empty();
        for (HWND hwnd : known)
            stale |= !IsWindow(hwnd);
        if (stale)
            known = find();
        std::string why = known.empty() ? "it does not show" : "";
        for (HWND hwnd : known) {
            std::string one;
            if (InView(hwnd, &one) && (!ready || ready(hwnd))) {
                g_subjects.push_back(Subject{hwnd, what});
                return 0;
            }
            if (why.empty())
                why = one.empty() ? "it is not ready" : one;
        }
        const bool late = GetTickCount() - start > ms;
        if (late || !lastEnded || GetTickCount() - lastEnded >= 1000) {
            lastEnded = GetTickCount();
            if (HasEnded(exe))
                return Ended(exe);
        }
        if (!box && (late || !lastCheck || GetTickCount() - lastCheck >= 5000)) {
            lastCheck = GetTickCount();
            if (const int status = Check(exe))
                return status;
        }
        if (late) {
            fprintf(stderr, "uidriver: %s is not in the picture: %s\n", what.c_str(), why.c_str());
            return 1;
        }
    }
}

std::vector<HWND> TopLevelsOf(const std::string& exe, const std::string& title, const char* className)
{
    std::vector<HWND> found;
    for (const TopLevel& w : WindowsOf(exe)) {
        if (!w.visible || (className && w.className != className) || (!className && w.className == "#32768"))
            continue;
        if (Lower(w.title).find(Lower(title)) != std::string::npos)
            found.push_back(w.hwnd);
    }
    return found;
}

int Seen(const std::string& exe, const std::string& title, const std::string& control, DWORD ms)
{
    if (control.empty())
        return PollInView(exe, "the window \"" + title + "\"", ms, false,
                          [&] { return TopLevelsOf(exe, title, nullptr); });
    const int id = atoi(control.c_str() + 1);
    return PollInView(exe, "the control " + control + " of \"" + title + "\"", ms, false, [&] {
        std::vector<HWND> found, unseen;
        for (HWND window : TopLevelsOf(exe, title, nullptr))
            for (HWND child : ChildrenOf(window))
                if (GetDlgCtrlID(child) == id)
                    (IsWindowVisible(child) ? found : unseen).push_back(child);
        found.insert(found.end(), unseen.begin(), unseen.end());
        return found;
    });
}

// The tip by its class and its owner, a visible window whose title holds
// TITLE (found by a walk once, and again only when none is left); a tip in
// view shows a text.
int SeenTip(const std::string& exe, const std::string& title, DWORD ms)
{
    std::vector<HWND> owners;
    return PollInView(
        exe, "a tip of \"" + title + "\"", ms, false,
        [&] {
            std::vector<HWND> found;
            bool gone = owners.empty();
            for (HWND owner : owners)
                gone |= !IsWindow(owner);
            if (gone)
                owners = TopLevelsOf(exe, title, nullptr);
            HWND tip = nullptr;
            for (int n = 0; n < 1000 && (tip = FindWindowExA(nullptr, tip, "InfoWnd", nullptr)) != nullptr; ++n)
                for (HWND owner : owners)
                    if (GetWindow(tip, GW_OWNER) == owner)
                        found.push_back(tip);
            return found;
        },
        [](HWND tip) { return !TitleOf(tip).empty(); });
}

int SeenBox(const std::string& exe, const std::string& text, DWORD ms)
{
    return PollInView(exe, "a message box saying \"" + text + "\"", ms, true, [&] {
        std::vector<HWND> found;
        for (const TopLevel& w : WindowsOf(exe)) {
            std::string shown;
            if (IsMessageBox(w, &shown) && shown.find(text) != std::string::npos)
                found.push_back(w.hwnd);
        }
        return found;
    });
}

// Waits (a second at most: a busy program may paint a changing window again
// and again) until the subjects have no part left to paint.
void WaitPainted()
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 1000; Sleep(20)) {
        bool pending = false;
        for (const Subject& subject : g_subjects)
            pending |= IsWindow(subject.hwnd) && GetUpdateRect(subject.hwnd, nullptr, FALSE);
        if (!pending)
            return;
    }
}

// 0 while every subject that the checks before found is in view still;
// else 1, saying which is not, and why.
int SubjectsInView(const char* when)
{
    for (const Subject& subject : g_subjects) {
        std::string why;
        if (!IsWindow(subject.hwnd)) {
            why = "it is gone";
        } else if (InView(subject.hwnd, &why)) {
            continue;
        }
        fprintf(stderr, "uidriver: %s is not in the picture (%s it): %s\n", subject.what.c_str(), when, why.c_str());
        return 1;
    }
    return 0;
}

// The screen as it shows now, written as a 24-bit bottom-up BMP file. The
// subjects that the checks before found in view (seen and the like, in the
// same process) are checked once more right before the screen is read and
// right after, asking the system only: a subject that shows for a few
// seconds is in the picture, or the picture fails. Before it, a moment for
// the subjects' last paint to reach the display. A failure of the screen's
// reading wins over a subject gone.
int Picture(const std::string& file)
{
    WaitPainted();
    Sleep(300);
    if (const int status = SubjectsInView("right before"))
        return status;
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    if (cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384)
        return 1;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const bool copied = BitBlt(memory, 0, 0, cx, cy, screen, 0, 0, SRCCOPY) != FALSE;
    // The screen is read: the subjects are looked at again at once.
    const int after = SubjectsInView("right after");
    SelectObject(memory, old);
    const DWORD stride = (static_cast<DWORD>(cx) * 3 + 3) & ~3u;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * cy);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const bool read = copied && GetDIBits(memory, bitmap, 0, cy, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                                          DIB_RGB_COLORS) == cy;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!read) {
        fprintf(stderr, "uidriver: the screen could not be read\n");
        return 1;
    }
    if (after)
        return after;
    g_subjects.clear();
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = fopen(file.c_str(), "wb");
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    const bool written = out && fwrite(&header, sizeof header, 1, out) == 1 && fwrite(&info, sizeof info, 1, out) == 1 &&
                         fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    if (out && fclose(out) != 0)
        return 1;
    if (!written) {
        fprintf(stderr, "uidriver: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}

int List(const std::string& exe)
{
    for (const TopLevel& w : WindowsOf(exe))
        printf("%p %s %s \"%s\"\n", static_cast<void*>(w.hwnd), w.visible ? "visible" : "hidden",
               w.className.c_str(), w.title.c_str());
    return ProcessesOf(exe).empty() ? 1 : 0;
}

// Polls the window's visible controls #ID until one passes the test, or,
// without a test, until none is visible any more: a closed panel hides or
// destroys its controls.
int PollControls(const std::string& exe, const std::string& title, const std::string& control, DWORD ms,
                 const std::function<bool(HWND)>& test, const std::string& failure)
{
    if (control.size() < 2 || control[0] != '#')
        return 2;
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    const int id = atoi(control.c_str() + 1);
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        bool visible = false, passed = false;
        for (HWND child : ChildrenOf(window))
            if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) {
                visible = true;
                if (test && test(child)) {
                    passed = true;
                    break;
                }
            }
        if (test ? passed : !visible)
            return Check(exe);
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: %s\n", failure.c_str());
            return 1;
        }
    }
}

bool IsListView(HWND hwnd)
{
    return Lower(ClassOf(hwnd)) == "syslistview32";
}

int RowsOf(HWND list)
{
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count))
        return -1;
    return static_cast<int>(count);
}

// The image of a list view's cell. The item record the list fills must
// be in the list's own process: it goes there and back, nothing else does.
// -1 when the cell has none or cannot be read.
int ImageOf(HWND list, int row, int column)
{
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE handle = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (!handle)
        return -1;
    int image = -1;
    void* remote = VirtualAllocEx(handle, nullptr, sizeof(LVITEMA), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (remote) {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        item.iSubItem = column;
        item.iImage = -1;
        SIZE_T moved = 0;
        DWORD_PTR ok = 0;
        if (WriteProcessMemory(handle, remote, &item, sizeof item, &moved) && moved == sizeof item &&
            SendMessageTimeoutA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG, 2000,
                                &ok) &&
            ok && ReadProcessMemory(handle, remote, &item, sizeof item, &moved) && moved == sizeof item)
            image = item.iImage;
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
    return image;
}

int Listed(const std::string& exe, const std::string& title, const std::string& control, int least, DWORD ms)
{
    return PollControls(exe, title, control, ms, [&](HWND list) { return IsListView(list) && RowsOf(list) >= least; },
                        "the list " + control + " in \"" + title + "\" shows fewer than " + std::to_string(least) +
                            " rows");
}

// Whether a row of the list (the first thousand) shows the image in the column.
bool AnyRowShows(HWND list, int column, int image)
{
    const int rows = RowsOf(list);
    for (int row = 0; row < rows && row < 1000; ++row)
        if (ImageOf(list, row, column) == image)
            return true;
    return false;
}

int Image(const std::string& exe, const std::string& title, const std::string& control, int column, int image,
          DWORD ms)
{
    return PollControls(exe, title, control, ms,
                        [&](HWND list) {
                            if (!IsListView(list))
                                return false;
                            return AnyRowShows(list, column, image);
                        },
                        "no row of the list " + control + " in \"" + title + "\" shows the image " +
                            std::to_string(image));
}

// The tabs of the most filled visible tab control in the window.
int Tabs(const std::string& exe, const std::string& title, int least, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    for (const DWORD start = GetTickCount();; Sleep(100)) {
        int most = 0;
        for (HWND child : ChildrenOf(window)) {
            DWORD_PTR count = 0;
            if (Lower(ClassOf(child)) == "systabcontrol32" && IsWindowVisible(child) &&
                SendMessageTimeoutA(child, TCM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count) &&
                static_cast<int>(count) > most)
                most = static_cast<int>(count);
        }
        if (most >= least)
            return Check(exe);
        if (const int status = Check(exe))
            return status;
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: \"%s\" shows %d tabs, not %d\n", title.c_str(), most, least);
            return 1;
        }
    }
}

// The window whose title holds TITLE, opened from the tray when it does not
// show by itself within the first wait.
int Open(const std::string& exe, const std::string& title, DWORD first, DWORD ms)
{
    for (const DWORD start = GetTickCount(); GetTickCount() - start <= first; Sleep(100)) {
        if (FindVisible(exe, title, nullptr))
            return Wait(exe, title, nullptr, ms, nullptr);
        if (const int status = Check(exe))
            return status;
    }
    if (const int status = TrayUntil(exe, "dblclick", [&] { return FindVisible(exe, title, nullptr) != nullptr; },
                                     "the window \"" + title + "\"", ms))
        return status;
    return Wait(exe, title, nullptr, ms, nullptr);
}

HWND VisibleButton(HWND window, const std::string& text)
{
    for (HWND child : ChildrenOf(window))
        if (IsWindowVisible(child) && Lower(ClassOf(child)) == "button" && Lower(TextOf(child)) == Lower(text))
            return child;
    return nullptr;
}

// Where the window's visible controls are: a row of tabs that its arrows
// moved shows other buttons, or the same ones elsewhere.
std::string Layout(HWND window)
{
    std::string layout;
    for (HWND child : ChildrenOf(window)) {
        RECT r;
        if (!IsWindowVisible(child) || !GetWindowRect(child, &r))
            continue;
        char one[96];
        snprintf(one, sizeof one, "%p:%ld,%ld;", static_cast<void*>(child), r.left, r.top);
        layout += one;
    }
    return layout;
}

// A tab button pressed as a user does: when the row shows other tabs, its
// arrows move it, one way until its end (the arrow greyed), then the other.
// The tab is clicked as Click clicks: a greyed tab (a page this state of the
// adapter does not offer) is waited for up to ms, then fails.
int Tab(const std::string& exe, const std::string& title, const std::string& tab, const std::string& next,
        const std::string& previous, DWORD ms)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    // A window that has just come up may lay its row out a moment later:
    // the row is there once the tab or one of its arrows shows.
    auto arrowId = [](const std::string& arrow) {
        return arrow.size() > 1 && arrow[0] == '#' ? atoi(arrow.c_str() + 1) : -1;
    };
    for (const DWORD start = GetTickCount(); !VisibleButton(window, tab); Sleep(100)) {
        bool arrows = false;
        for (HWND child : ChildrenOf(window)) {
            const int id = GetDlgCtrlID(child);
            arrows |= (id == arrowId(next) || id == arrowId(previous)) && IsWindowVisible(child);
        }
        if (arrows || GetTickCount() - start > kDefaultWaitMs)
            break;
        if (const int status = Check(exe))
            return status;
    }
    for (const std::string& arrow : {next, previous}) {
        const int id = arrowId(arrow);
        for (int press = 0; press < 12; ++press) {
            if (VisibleButton(window, tab))
                return Click(exe, title, tab, ms);
            HWND arrowButton = nullptr;
            for (HWND child : ChildrenOf(window))
                if (GetDlgCtrlID(child) == id && Usable(child))
                    arrowButton = child;
            if (!arrowButton)
                break;
            const std::string before = Layout(window);
            PostMessageA(GetParent(arrowButton), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(arrowButton));
            // Moved once the row's buttons did; a row that does not move is at its end.
            DWORD waited = GetTickCount();
            while (Layout(window) == before && GetTickCount() - waited < 3000)
                Sleep(50);
            if (Layout(window) == before)
                break;
            if (const int status = Check(exe))
                return status;
        }
    }
    // A row without the tab (a page this adapter has not) answers at once.
    return Click(exe, title, tab, 0);
}

DWORD Ms(const std::vector<std::string>& args, size_t at)
{
    return args.size() > at ? static_cast<DWORD>(strtoul(args[at].c_str(), nullptr, 10)) : kDefaultWaitMs;
}

// One command with its arguments (the command first); 2 when it is no command.
int Run(const std::vector<std::string>& a)
{
    const size_t n = a.size();
    const std::string command = n > 0 ? a[0] : "";
    const std::string exe = n > 1 ? a[1] : "";
    auto number = [&](size_t at) { return static_cast<unsigned>(strtoul(a[at].c_str(), nullptr, 0)); };
    if (command == "sleep" && n == 2) {
        Sleep(static_cast<DWORD>(strtoul(a[1].c_str(), nullptr, 10)));
        return 0;
    }
    if (command == "wait" && n >= 3)
        return Wait(exe, a[2], nullptr, Ms(a, 3), nullptr);
    if (command == "gone" && n >= 3)
        return Gone(exe, a[2], Ms(a, 3));
    if (command == "close" && n >= 3)
        return Close(exe, a[2], Ms(a, 3));
    if (command == "menu" && n >= 2)
        return Wait(exe, "", "#32768", Ms(a, 2), nullptr);
    if (command == "choose" && n >= 2)
        return Choose(exe, Ms(a, 2));
    if (command == "tray" && n == 3)
        return Tray(exe, a[2]);
    if (command == "tray" && n == 4 && a[2] == "item")
        return TrayItem(exe, atoi(a[3].c_str()));
    if (command == "click" && n == 4)
        return Click(exe, a[2], a[3]);
    if (command == "click" && (n == 5 || n == 6) && a[4] == "closes")
        return ClickUntil(exe, a[2], a[3], [](HWND, HWND clicked) { return !IsWindow(clicked) || !IsWindowVisible(clicked); },
                          "the button \"" + a[3] + "\" gone", true, n == 6 ? Ms(a, 5) : kUsableWaitMs);
    if (command == "click" && n >= 6 && a[5].size() > 1) {
        // click EXE TITLE BUTTON shows|hides #ID [MS], opens TITLE [MS], marks #ID COLUMN IMAGE [MS],
        // closes [MS] (the button itself goes from sight: its panel closed)
        const std::string& kind = a[4];
        const int id = a[5][0] == '#' ? atoi(a[5].c_str() + 1) : -1;
        const std::string of = "the control " + a[5] + " of \"" + a[2] + "\"";
        auto visible = [id](HWND window) {
            for (HWND child : ChildrenOf(window))
                if (GetDlgCtrlID(child) == id && IsWindowVisible(child))
                    return child;
            return static_cast<HWND>(nullptr);
        };
        if (kind == "shows" && id >= 0 && n <= 7)
            return ClickUntil(exe, a[2], a[3], [&](HWND w, HWND) { return visible(w) != nullptr; }, of, true,
                              n == 7 ? Ms(a, 6) : kUsableWaitMs);
        if (kind == "hides" && id >= 0 && n <= 7)
            return ClickUntil(exe, a[2], a[3], [&](HWND w, HWND) { return visible(w) == nullptr; }, of + " gone", true,
                              n == 7 ? Ms(a, 6) : kUsableWaitMs);
        if (kind == "opens" && n <= 7)
            return ClickUntil(exe, a[2], a[3], [&](HWND, HWND) { return FindVisible(exe, a[5], nullptr) != nullptr; },
                              "the window \"" + a[5] + "\"", true, n == 7 ? Ms(a, 6) : kUsableWaitMs);
        if (kind == "marks" && id >= 0 && (n == 8 || n == 9)) {
            const int column = atoi(a[6].c_str()), image = atoi(a[7].c_str());
            return ClickUntil(exe, a[2], a[3],
                              [&](HWND w, HWND) {
                                  HWND list = visible(w);
                                  if (!list || !IsListView(list))
                                      return false;
                                  return AnyRowShows(list, column, image);
                              },
                              "the image " + a[7] + " in a row of " + of, false, n == 9 ? Ms(a, 8) : kUsableWaitMs);
        }
        return 2;
    }
    if (command == "type" && n == 5)
        return Type(exe, a[2], a[3], a[4]);
    if (command == "menuitem" && n == 5)
        return MenuItem(exe, a[2], a[3], number(4));
    if (command == "select" && n == 5)
        return Select(exe, a[2], a[3], a[4]);
    if (command == "key" && n == 5)
        return Key(exe, a[2], a[3], a[4]);
    if (command == "page" && n == 4)
        return Page(exe, a[2], atoi(a[3].c_str()));
    if (command == "rows" && n >= 4)
        return Rows(exe, a[2], atoi(a[3].c_str()), Ms(a, 4));
    if (command == "shown" && n >= 4)
        return Shown(exe, a[2], a[3], Ms(a, 4));
    if (command == "tip" && n >= 3)
        return Tip(exe, a[2], Ms(a, 3));
    if (command == "hidden" && n >= 4)
        return PollControls(exe, a[2], a[3], Ms(a, 4), nullptr,
                            "the control " + a[3] + " in \"" + a[2] + "\" stays");
    if (command == "enabled" && n >= 4)
        return PollControls(exe, a[2], a[3], Ms(a, 4), [](HWND c) { return IsWindowEnabled(c) != FALSE; },
                            "the control " + a[3] + " in \"" + a[2] + "\" stays greyed");
    if (command == "text" && n >= 5) {
        const std::string wanted = Lower(a[4]);
        return PollControls(exe, a[2], a[3], Ms(a, 5),
                            [&](HWND c) { return Lower(TextOf(c)).compare(0, wanted.size(), wanted) == 0; },
                            "the control " + a[3] + " in \"" + a[2] + "\" does not show \"" + a[4] + "\"");
    }
    if (command == "filled" && n >= 4)
        return PollControls(exe, a[2], a[3], Ms(a, 4), [](HWND c) { return !TextOf(c).empty(); },
                            "the control " + a[3] + " in \"" + a[2] + "\" stays empty");
    if (command == "listed" && n >= 5)
        return Listed(exe, a[2], a[3], atoi(a[4].c_str()), Ms(a, 5));
    if (command == "image" && n >= 6)
        return Image(exe, a[2], a[3], atoi(a[4].c_str()), atoi(a[5].c_str()), Ms(a, 6));
    if (command == "tabs" && n >= 4)
        return Tabs(exe, a[2], atoi(a[3].c_str()), Ms(a, 4));
    if (command == "open" && n >= 4)
        return Open(exe, a[2], Ms(a, 3), Ms(a, 4));
    if (command == "tab" && (n == 6 || n == 7))
        return Tab(exe, a[2], a[3], a[4], a[5], n == 7 ? Ms(a, 6) : kUsableWaitMs);
    if (command == "box" && n >= 3)
        return WaitBox(exe, a[2], Ms(a, 3));
    if (command == "seen" && n >= 3) {
        const bool control = n >= 4 && a[3].size() > 1 && a[3][0] == '#';
        return Seen(exe, a[2], control ? a[3] : std::string(), Ms(a, control ? 4 : 3));
    }
    if (command == "seenmenu" && n >= 2)
        return PollInView(exe, "the popup menu", Ms(a, 2), false, [&] { return TopLevelsOf(exe, "", "#32768"); });
    if (command == "seentip" && n >= 3)
        return SeenTip(exe, a[2], Ms(a, 3));
    if (command == "seenbox" && n >= 3)
        return SeenBox(exe, a[2], Ms(a, 3));
    if (command == "picture" && n == 2)
        return Picture(a[1]);
    if (command == "check" && n == 2) {
        const int status = Started(exe, kDefaultWaitMs);
        return status ? status : Check(exe);
    }
    if (command == "list" && n == 2)
        return List(exe);
    return 2;
}

std::string Quoted(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words) {
        if (!text.empty())
            text += ' ';
        text += w.empty() || w.find(' ') != std::string::npos ? "\"" + w + "\"" : w;
    }
    return text;
}

// The steps in turn, separated by a lone "--"; the first that fails ends them.
int Steps(const std::vector<std::string>& args)
{
    std::vector<std::vector<std::string>> steps(1);
    for (const std::string& word : args) {
        if (word == "--")
            steps.emplace_back();
        else
            steps.back().push_back(word);
    }
    if (steps.back().empty())
        steps.pop_back();
    // A step that is no command fails before any runs.
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].empty() || steps[i][0] == "steps" || steps[i][0] == "list") {
            fprintf(stderr, "uidriver: step %u is no step: %s\n", static_cast<unsigned>(i + 1),
                    Quoted(steps[i]).c_str());
            return 2;
        }
    for (size_t i = 0; i < steps.size(); ++i) {
        const int status = Run(steps[i]);
        if (status) {
            fprintf(stderr, "uidriver: step %u of %u failed (%d): %s\n", static_cast<unsigned>(i + 1),
                    static_cast<unsigned>(steps.size()), status, Quoted(steps[i]).c_str());
            return status;
        }
    }
    return 0;
}

const char kUsage[] =
    "usage: uidriver wait|gone|choose|menu|tray|click|type|menuitem|select|key|page|rows|shown|hidden|enabled|"
    "text|filled|listed|image|tabs|open|tab|seen|seenmenu|seentip|seenbox|check|list EXE ...\n"
    "       uidriver picture FILE\n"
    "       uidriver steps STEP [-- STEP]...\n";

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "steps") {
        args.erase(args.begin());
        const int status = args.empty() ? 2 : Steps(args);
        if (status == 2 && args.empty())
            fprintf(stderr, "%s", kUsage);
        return status;
    }
    // A lone sleep belongs to the steps.
    const int status = args.empty() || args[0] == "sleep" ? 2 : Run(args);
    if (status == 2)
        fprintf(stderr, "%s", kUsage);
    return status;
}
