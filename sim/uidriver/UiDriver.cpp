// uidriver: finds a running program's windows by its executable's name and
// drives them from outside, as a user's clicks would (posted messages only:
// the program keeps no switch for it).
//   uidriver wait EXE TITLE [MS]          a visible window of the program whose title holds TITLE ("": any)
//   uidriver gone EXE TITLE [MS]          no visible window of the program has TITLE in its title
//   uidriver menu EXE [MS]                its popup menu is open
//   uidriver choose EXE [MS]              OK on the adapter choice, when one comes within MS
//   uidriver tray EXE dblclick|rclick     the notification-area icon's callback, as the shell sends it
//   uidriver tray EXE command ID          the tray menu's command ID, as the menu sends it
//   uidriver click EXE TITLE BUTTON       a click of the button (its text, or #id) in the window
//   uidriver type EXE TITLE #ID TEXT      the text of an edit (or a combo box's edit) in the window, as typed
//   uidriver select EXE TITLE #ID TEXT    the item of a list box, or of a menu button's menu, in the window
//                                         whose text begins with TEXT, as chosen
//   uidriver key EXE TITLE #ID VK         a key (its virtual-key code) pressed in the control #ID
//   uidriver page EXE TITLE INDEX         a property sheet's page by its index
//   uidriver rows EXE TITLE MIN [MS]      a visible list view in the window holds MIN rows or more
//   uidriver shown EXE TITLE #ID [MS]     the control #ID of the window is visible (a tip, a panel's field)
//   uidriver check EXE                    1 when the program ended, 3 when it shows a message box
//   uidriver list EXE                     the program's top-level windows
// Exit status: 0 done, 1 not found in time or ended, 2 usage, 3 a message box.
#include <windows.h>
#include <tlhelp32.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// What both programs ask the shell to send to their tray window.
const UINT kTrayCallback = WM_USER + 100;
const UINT kPsmSetCurSel = WM_USER + 101;
const DWORD kDefaultWaitMs = 20000;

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
                    w->found.push_back(TopLevel{hwnd, IsWindowVisible(hwnd) != FALSE, ClassOf(hwnd), TextOf(hwnd)});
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
    int statics = 0, buttons = 0, others = 0;
    bool ok = false, boxText = false;
    for (HWND child : ChildrenOf(w.hwnd)) {
        if (GetParent(child) != w.hwnd || !IsWindowVisible(child))
            continue;
        const std::string cls = Lower(ClassOf(child));
        const int id = GetDlgCtrlID(child);
        if (cls == "static") {
            ++statics;
            const bool windowsOwn = id == 0xFFFF || id == -1;
            if (windowsOwn || (!boxText && !TextOf(child).empty()))
                *text = TextOf(child);
            boxText |= windowsOwn;
        } else if (cls == "button") {
            ++buttons;
            ok |= id == IDOK;
        } else {
            ++others;
        }
    }
    return others == 0 && (boxText || (statics == 1 && buttons == 1 && ok));
}

int Ended(const std::string& exe)
{
    fprintf(stderr, "uidriver: %s is not running\n", exe.c_str());
    return 1;
}

// 0 while the program runs without a message box.
int Check(const std::string& exe)
{
    if (ProcessesOf(exe).empty())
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

int Tray(const std::string& exe, const std::string& how, unsigned command = 0)
{
    const LPARAM mouse = how == "dblclick" ? WM_LBUTTONDBLCLK : how == "rclick" ? WM_RBUTTONDOWN : 0;
    if (!mouse && !command)
        return 2;
    // The tray window is the program's hidden dialog: the shell sends it the
    // callback message with the mouse message as lParam.
    const DWORD start = GetTickCount();
    for (;;) {
        int posted = 0;
        for (const TopLevel& w : WindowsOf(exe))
            if (!w.visible && w.className == "#32770" && !GetWindow(w.hwnd, GW_OWNER)) {
                if (command)
                    PostMessageA(w.hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
                else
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

// Waits until no visible window of the program has TITLE in its title.
int Gone(const std::string& exe, const std::string& title, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (FindVisible(exe, title, nullptr)) {
        if (ProcessesOf(exe).empty())
            return Ended(exe);
        if (GetTickCount() - start > ms) {
            fprintf(stderr, "uidriver: the window \"%s\" of %s stays\n", title.c_str(), exe.c_str());
            return 1;
        }
        Sleep(100);
    }
    return Check(exe);
}

int Click(const std::string& exe, const std::string& title, const std::string& button)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    // A button the user can see: panels that are not shown keep theirs.
    for (HWND child : ChildrenOf(window)) {
        const int id = GetDlgCtrlID(child);
        const bool match = button[0] == '#' ? id == atoi(button.c_str() + 1)
                                            : Lower(ClassOf(child)) == "button" && Lower(TextOf(child)) == Lower(button);
        if (!match || !IsWindowVisible(child))
            continue;
        // As the button tells its parent of a click.
        PostMessageA(GetParent(child), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(child));
        return 0;
    }
    fprintf(stderr, "uidriver: no button \"%s\" in \"%s\"\n", button.c_str(), title.c_str());
    return 1;
}

// The control #ID of a visible window of the program whose title holds TITLE,
// visible within ms.
int ControlOf(const std::string& exe, const std::string& title, const std::string& control, HWND* found,
              DWORD ms = kDefaultWaitMs)
{
    HWND window = nullptr;
    if (const int status = Wait(exe, title, nullptr, kDefaultWaitMs, &window))
        return status;
    const int id = control[0] == '#' ? atoi(control.c_str() + 1) : -1;
    // The control shows once the click before it has been handled.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(100)) {
        for (HWND child : ChildrenOf(window))
            if (GetDlgCtrlID(child) == id && IsWindowVisible(child)) {
                *found = child;
                return 0;
            }
        if (const int status = Check(exe))
            return status;
    }
    fprintf(stderr, "uidriver: no control \"%s\" in \"%s\"\n", control.c_str(), title.c_str());
    return 1;
}

// The edit tells its parent of the change itself.
int Type(const std::string& exe, const std::string& title, const std::string& control, const std::string& text)
{
    HWND edit = nullptr;
    if (const int status = ControlOf(exe, title, control, &edit))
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
    if (const int status = ControlOf(exe, title, control, &list))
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
    if (const int status = ControlOf(exe, title, control, &button))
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
    if (const int status = ControlOf(exe, title, control, &child))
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
            if (!combo || !ok)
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

int List(const std::string& exe)
{
    for (const TopLevel& w : WindowsOf(exe))
        printf("%p %s %s \"%s\"\n", static_cast<void*>(w.hwnd), w.visible ? "visible" : "hidden",
               w.className.c_str(), w.title.c_str());
    return ProcessesOf(exe).empty() ? 1 : 0;
}

DWORD Ms(int argc, char** argv, int at)
{
    return argc > at ? static_cast<DWORD>(strtoul(argv[at], nullptr, 10)) : kDefaultWaitMs;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    const std::string exe = argc > 2 ? argv[2] : "";
    if (command == "wait" && argc >= 4)
        return Wait(exe, argv[3], nullptr, Ms(argc, argv, 4), nullptr);
    if (command == "gone" && argc >= 4)
        return Gone(exe, argv[3], Ms(argc, argv, 4));
    if (command == "menu" && argc >= 3)
        return Wait(exe, "", "#32768", Ms(argc, argv, 3), nullptr);
    if (command == "choose" && argc >= 3)
        return Choose(exe, Ms(argc, argv, 3));
    if (command == "tray" && argc == 4)
        return Tray(exe, argv[3]);
    if (command == "tray" && argc == 5 && std::string(argv[3]) == "command")
        return Tray(exe, argv[3], static_cast<unsigned>(strtoul(argv[4], nullptr, 10)));
    if (command == "click" && argc == 5)
        return Click(exe, argv[3], argv[4]);
    if (command == "type" && argc == 6)
        return Type(exe, argv[3], argv[4], argv[5]);
    if (command == "menuitem" && argc == 6)
        return MenuItem(exe, argv[3], argv[4], static_cast<unsigned>(strtoul(argv[5], nullptr, 0)));
    if (command == "select" && argc == 6)
        return Select(exe, argv[3], argv[4], argv[5]);
    if (command == "key" && argc == 6)
        return Key(exe, argv[3], argv[4], argv[5]);
    if (command == "page" && argc == 5)
        return Page(exe, argv[3], atoi(argv[4]));
    if (command == "rows" && argc >= 5)
        return Rows(exe, argv[3], atoi(argv[4]), Ms(argc, argv, 5));
    if (command == "shown" && argc >= 5)
        return Shown(exe, argv[3], argv[4], Ms(argc, argv, 5));
    if (command == "check" && argc == 3)
        return Check(exe);
    if (command == "list" && argc == 3)
        return List(exe);
    fprintf(stderr, "usage: uidriver wait|gone|choose|menu|tray|click|type|menuitem|select|key|page|rows|shown|check|list EXE ...\n");
    return 2;
}
