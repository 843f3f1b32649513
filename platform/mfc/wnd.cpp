/*
 * Ties CWnd objects to native windows and turns window messages into message map calls. The
 * creation hook or SubclassWindow attaches an object and installs AfxWndProc; from there a message
 * passes through AfxCallWndProc, WindowProc and OnWndMsg to a map entry, or to the former window
 * procedure when nothing handles it. The current message, the pending creation and the temporary
 * objects are kept per thread, while the set of attached objects is shared by the process under a
 * lock. Modal loops pump messages here too and drop the temporary objects when idle.
 */
#include "afxwnd.h"

#include <exception>
#include <map>
#include <unordered_set>
#include <utility>

#include "afxdc.h"
#include "afxdd.h"
#include "afxgdi.h"
#include "afxheld.h"
#include "afxmodal.h"
#include "afxwin.h"

namespace {

// The object attached to a window is kept in the window's user data, which
// the process reads without asking the window server (a window property is
// a server request on every message). The user data of a window this layer
// attaches to is its own; a value there is taken for an object only when it
// is one of the objects attached now, so whatever else a window keeps there
// is never followed.
struct Attached {
    CRITICAL_SECTION lock;
    std::unordered_set<const CWnd*> objects;
    Attached() { ::InitializeCriticalSection(&lock); }
};

Attached& AttachedObjects()
{
    static Attached* attached = new Attached;  // lives as long as the process
    return *attached;
}

// Looks the pointer up by value without following it, so that WndObject can ask about user data
// that may not be a CWnd at all.
bool IsAttached(const CWnd* wnd)
{
    Attached& a = AttachedObjects();
    ::EnterCriticalSection(&a.lock);
    const bool found = a.objects.count(wnd) != 0;
    ::LeaveCriticalSection(&a.lock);
    return found;
}

// Adding an object twice or erasing an absent one changes nothing, which lets the destructor erase
// without asking first.
void NoteAttached(const CWnd* wnd, bool attached)
{
    Attached& a = AttachedObjects();
    ::EnterCriticalSection(&a.lock);
    if (attached)
        a.objects.insert(wnd);
    else
        a.objects.erase(wnd);
    ::LeaveCriticalSection(&a.lock);
}

void SetWndObject(HWND hWnd, CWnd* wnd)
{
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(wnd));
}

CWnd* WndObject(HWND hWnd)
{
    // A window of another process holds its own process's values.
    DWORD process = 0;
    if (!::GetWindowThreadProcessId(hWnd, &process) || process != ::GetCurrentProcessId())
        return nullptr;
    CWnd* wnd = reinterpret_cast<CWnd*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // The order of the tests matters: an unknown pointer must not be followed, so the set is asked
    // before m_hWnd is read. The handle must match as well, so that an object found in some other
    // window's user data is not taken for that window's own.
    return wnd && IsAttached(wnd) && wnd->m_hWnd == hWnd ? wnd : nullptr;
}

// Forgets the object of the window; true when it had one.
bool ClearWndObject(HWND hWnd)
{
    CWnd* wnd = WndObject(hWnd);
    if (!wnd)
        return false;
    SetWndObject(hWnd, nullptr);
    NoteAttached(wnd, false);
    return true;
}

// Per-thread state of the window layer.
struct TempEntry {
    void* object;
    // Each entry carries its own free function, so that one map can hold temporaries of different
    // types.
    void (*free)(void*);
};
struct ThreadState {
    CWnd* wndInit = nullptr; // the object the next created window attaches to
    HHOOK cbtHook = nullptr;
    MSG current = {};        // the message being handled
    // Keyed by kind and handle together, so that equal handle values of two kinds do not collide.
    std::map<std::pair<const void*, const void*>, TempEntry> temps;
};

ThreadState& State()
{
    // One state for each thread, so its members are used without a lock.
    static thread_local ThreadState state;
    return state;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", nullptr};
IMPLEMENT_DYNAMIC(CWnd, CObject)

// --- temporary objects ------------------------------------------------------

void AfxRegisterTemp(const void* kind, const void* handle, void* object, void (*free)(void*))
{
    // An entry already there under the same key is replaced without its object being freed, so a
    // caller must ask AfxLookupTemp first.
    State().temps[{kind, handle}] = {object, free};
}

void* AfxLookupTemp(const void* kind, const void* handle)
{
    auto& temps = State().temps;
    auto at = temps.find({kind, handle});
    return at == temps.end() ? nullptr : at->second.object;
}

void AfxDeleteTempObjects()
{
    // Moved to a local map first, so that a free function that looks up or registers a temporary
    // works on the thread's emptied map and not on the one being walked.
    auto temps = std::move(State().temps);
    State().temps.clear();
    for (auto& entry : temps)
        entry.second.free(entry.second.object);
}

// --- the window procedure -----------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? WndObject(hWnd) : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // An attached object wins over a temporary one, so that the caller reaches the derived class
    // and its overrides.
    if (CWnd* permanent = FromHandlePermanent(hWnd))
        return permanent;
    return AfxTemporary<CWnd>(hWnd);
}

const MSG* CWnd::GetCurrentMessage()
{
    // This points into the thread's state: a nested message overwrites what it shows, and
    // AfxCallWndProc puts the outer one back afterwards.
    return &State().current;
}

UINT CWnd::AfxCtlColorType()
{
    UINT message = State().current.message;
    // The colour messages are consecutive, so the distance from the first is the CTLCOLOR_ type:
    // WM_CTLCOLORSTATIC 0x0138 less WM_CTLCOLORMSGBOX 0x0132 gives 6, CTLCOLOR_STATIC. Other
    // messages give 0, the same value as CTLCOLOR_MSGBOX.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? message - WM_CTLCOLORMSGBOX : 0;
}

// An exception escaping a handler ends here: the message gets the answer
// that leaves the window in a sane state.
static LRESULT AfxProcessWndProcException(HWND hWnd, UINT message, const char* what)
{
    char line[256];
    // The precision keeps the line inside the buffer: 42 fixed characters, up to 8 hex digits,
    // colon and space, 200 of what, newline and terminator make 254 of 256.
    wsprintfA(line, "window procedure: exception for message 0x%04X: %.200s\n", message, what);
    ::OutputDebugStringA(line);
    switch (message) {
    case WM_CREATE:
        // With -1 here, or FALSE for WM_NCCREATE below, the system gives up the creation and
        // CreateWindowEx returns null.
        return -1;
    case WM_NCCREATE:
        return FALSE;
    // An area left invalid would bring WM_PAINT back at once, and the same exception with it, over
    // and over.
    case WM_PAINT:
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        return 0;
    }
}

LRESULT AfxCallWndProc(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState& state = State();
    // A handler can send messages that come back through here before it ends, so the outer message
    // is saved and then restored on both the normal and the exception path. Default and
    // AfxCtlColorType depend on it.
    MSG saved = state.current;
    state.current.hwnd = hWnd;
    state.current.message = message;
    state.current.wParam = wParam;
    state.current.lParam = lParam;
    LRESULT result = 0;
    try {
        // This message does not go through WindowProc, so map entries for it are not consulted; a
        // class cleans up in PostNcDestroy instead.
        if (message == WM_NCDESTROY) {
            // The last message: pass it on, then detach; the object may
            // delete itself in PostNcDestroy.
            WNDPROC super = wnd->m_pfnSuper;
            result = super ? ::CallWindowProcA(super, hWnd, message, wParam, lParam)
                           : ::DefWindowProcA(hWnd, message, wParam, lParam);
            // The former procedure goes back only while AfxWndProc is still the one installed; a
            // procedure put on top of it later would otherwise be cut out.
            if (super && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == AfxWndProc)
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
            // The window goes with its user data: only the object forgets it.
            if (WndObject(hWnd) == wnd) {
                NoteAttached(wnd, false);
                // Balances the count added by Attach. The test above skips this when Detach
                // already ran during the call to super.
                AfxNoteHeld(AFX_HELD_WINDOW, -1);
            }
            // Cleared before PostNcDestroy, so that a destructor run from there sees no window and
            // does not destroy it again.
            wnd->m_hWnd = nullptr;
            wnd->m_pfnSuper = nullptr;
            // A modal loop still running for this window would have nothing left to end it, so it
            // ends with -1.
            if (wnd->m_nFlags & WF_CONTINUEMODAL)
                wnd->EndModalLoop(-1);
            wnd->PostNcDestroy();
        } else {
            result = wnd->WindowProc(message, wParam, lParam);
        }
    } catch (const std::exception& e) {
        result = AfxProcessWndProcException(hWnd, message, e.what());
    } catch (...) {
        result = AfxProcessWndProcException(hWnd, message, "unknown exception");
    }
    state.current = saved;
    return result;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    // A window can keep this procedure after Detach has taken its object away; its messages then
    // get the default handling.
    if (!wnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return AfxCallWndProc(wnd, hWnd, message, wParam, lParam);
}

// --- creation hook --------------------------------------------------------------

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& state = State();
    // This event comes before WM_NCCREATE, so the object is in place for the window's first
    // messages.
    if (code == HCBT_CREATEWND && state.wndInit) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        char className[16] = "";
        ::GetClassNameA(hWnd, className, sizeof className);
        // The input method window that the system may create along the way is passed over, so that
        // wndInit waits for the requested one. Longer class names are cut to 15 characters, which
        // cannot make them equal to "ime".
        if (lstrcmpiA(className, "ime") != 0) {
            CWnd* wnd = state.wndInit;
            // Cleared before attaching, so that a window made from within PreSubclassWindow does
            // not take the same object. The null also tells AfxUnhookWindowCreate that a window
            // was attached.
            state.wndInit = nullptr;
            wnd->Attach(hWnd);
            // As for a window subclassed later: the class sets itself up
            // (an owner-drawn button takes its style) before any message.
            wnd->PreSubclassWindow();
            wnd->m_pfnSuper = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
            // The one window is attached: the hook goes at once, so that the
            // controls a dialog makes next do not pass through it (each
            // hooked event is a round of the window server).
            HHOOK hook = state.cbtHook;
            state.cbtHook = nullptr;
            // The other hooks are asked while this one is still installed, and their answer is
            // returned because a nonzero value prevents the creation.
            const LRESULT next = ::CallNextHookEx(hook, code, wParam, lParam);
            if (hook)
                ::UnhookWindowsHookEx(hook);
            return next;
        }
    }
    return ::CallNextHookEx(state.cbtHook, code, wParam, lParam);
}

// Pair this with AfxUnhookWindowCreate on the same thread even when the creation fails, or the
// next window made there would take the object.
void AfxHookWindowCreate(CWnd* wnd)
{
    ThreadState& state = State();
    if (!state.cbtHook)
        state.cbtHook = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    state.wndInit = wnd;
}

bool AfxUnhookWindowCreate()
{
    ThreadState& state = State();
    if (state.cbtHook) {
        ::UnhookWindowsHookEx(state.cbtHook);
        state.cbtHook = nullptr;
    }
    // A null wndInit means that the hook took the object. One still pending is dropped, so that no
    // later window attaches to it.
    bool created = state.wndInit == nullptr;
    state.wndInit = nullptr;
    return created;
}

// --- CWnd -------------------------------------------------------------------------

CWnd::~CWnd()
{
    // Only the attached object destroys the window; a temporary for the same handle leaves it
    // alone. The derived part of this object is already gone, so messages sent during the
    // destruction reach CWnd's own virtual functions, PostNcDestroy included.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    // A window that went without telling this object leaves no trace of it.
    NoteAttached(this, false);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // WS_CHILD is added whatever the caller passes, so a parent is required; top level windows go
    // through CreateEx.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

static LPCSTR AfxDefaultWindowClass()
{
    static const char kName[] = "AfxWnd";
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        // This is just the class default: the creation hook puts AfxWndProc over it for each
        // window and keeps it as m_pfnSuper.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        // A class names a system colour by its index plus one, so that index 0 differs from no
        // brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kName;
        // After a failure atom stays 0, so the next call tries to register again.
        atom = ::RegisterClassA(&wc);
    }
    return kName;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    if (!className)
        className = AfxDefaultWindowClass();
    AfxHookWindowCreate(this);
    // For a child window the menu parameter carries the control id, hence the cast of id to HMENU.
    HWND hWnd = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, AfxSafeHwnd(parent),
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  ::GetModuleHandleA(nullptr), param);
    // Needed when the creation fails before the hook has run; once the hook has attached a window
    // it is already gone and this changes nothing.
    AfxUnhookWindowCreate();
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    BOOL done = ::DestroyWindow(hWnd);
    // A window that was never subclassed (or was a temporary) stays ours to forget.
    if (done && m_hWnd == hWnd && !::IsWindow(hWnd))
        m_hWnd = nullptr;
    return done;
}

BOOL CWnd::Attach(HWND hWnd)
{
    // An object holds one window at a time: Detach comes before a second Attach. No window
    // procedure is installed here; SubclassWindow and the creation hook do that.
    if (!hWnd || m_hWnd)
        return FALSE;
    m_hWnd = hWnd;
    // The set comes before the user data, since WndObject ignores a pointer that is not in the
    // set.
    NoteAttached(this, true);
    SetWndObject(hWnd, this);
    AfxNoteHeld(AFX_HELD_WINDOW, 1);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    // Only the object that the window really holds is counted out; a temporary just drops its
    // handle. The window procedure stays as it is, so a subclassed window should go through
    // UnsubclassWindow.
    if (hWnd && FromHandlePermanent(hWnd) == this && ClearWndObject(hWnd))
        AfxNoteHeld(AFX_HELD_WINDOW, -1);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    // PreSubclassWindow has run while the old procedure still got the messages. From here they
    // come to this object, and the old procedure stays reachable through DefWindowProc.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND item = ::GetDlgItem(AfxSafeHwnd(parent), static_cast<int>(id));
    return item ? SubclassWindow(item) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Done before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The former procedure may be a special handle instead of a function address, as between ANSI
    // and Unicode, and CallWindowProc accepts both.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // The arguments are those of the message as it arrived, not values a handler has changed
    // since. Call it only while a message is being handled.
    const MSG& m = State().current;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

// The control that a notification message comes from.
static HWND AfxNotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DRAWITEM:
        // For a menu wParam is 0 and hwndItem holds a menu handle, which must not be taken for a
        // window.
        return wParam ? reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        // This structure names the control by id alone, so its window has to be looked up.
        return mis->CtlType == ODT_MENU ? nullptr : ::GetDlgItem(parent, static_cast<int>(mis->CtlID));
    }
    case WM_DELETEITEM:
        return reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
    case WM_COMPAREITEM:
        return reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Null when the window's own scroll bar sent the message, so no child is asked.
        return reinterpret_cast<HWND>(lParam);
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT r = 0;
        if (lParam && OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    // The control's object is asked before this window's map; when it declines, the search below
    // goes on as usual.
    if (HWND child = AfxNotifyingChild(m_hWnd, message, wParam, lParam)) {
        CWnd* control = FromHandlePermanent(child);
        if (control && control != this && control->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    // The colour messages share the one map key WM_CTLCOLOR; a handler can get the kind from
    // AfxCtlColorType.
    UINT key = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
    if (const AFX_MSGMAP_ENTRY* entry = FindEntry(key, 0, 0)) {
        LRESULT r = 0;
        // A handler that returns FALSE leaves *result alone, and WindowProc goes on to the default
        // processing.
        if (entry->pfn(this, wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word is the id, the high word the code: wParam 0x00010064 without a control is the
    // accelerator for command 100.
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control) {
        CWnd* child = FromHandlePermanent(control);
        // No result is passed here. ReflectChildNotify tests for that, and an override of
        // OnChildNotify must expect the null too.
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    } else if (code == 1) {
        code = CN_COMMAND; // an accelerator counts as a command
    }
    return OnCmdMsg(id, code, wParam, lParam);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    // Reached when the sender has no object of its own here or its object declined; the entry must
    // match both the code and the sender's id.
    const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    return entry && entry->pfn(this, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Runs on the control's object, called by its parent, so an override lets a control answer its
    // own notifications.
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT r = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    // WM_REFLECT_BASE shifts the key, so that a control's map tells a notification handed back by
    // the parent from the same message sent to the control itself. The id is 0 because FindEntry
    // compares ids only for the plain WM_COMMAND and WM_NOTIFY keys.
    if (message == WM_COMMAND)
        entry = FindEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    else if (message == WM_NOTIFY)
        entry = FindEntry(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, 0);
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        entry = FindEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    else
        entry = FindEntry(WM_REFLECT_BASE + message, 0, 0);
    if (!entry)
        return FALSE;
    // The colour handlers take the control type as their second argument.
    LPARAM arg = lParam;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        arg = static_cast<LPARAM>(message - WM_CTLCOLORMSGBOX);
    BOOL handled = entry->pfn(this, wParam, arg, &r);
    if (handled && result)
        *result = r;
    return handled;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    // Clearing the flag is what ends the loop, and a second call posts nothing more. A message
    // posted to no window goes to the calling thread's queue, so the wake works only from the
    // thread that runs the loop.
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(nullptr, WM_NULL, 0, 0); // wake the loop
    }
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    // The scope lasts until the box's own message loop has ended.
    CModalScope scope(m_hWnd, std::function<void()>(), CModalScope::Box);
    return ::MessageBoxA(m_hWnd, text, caption, type);
}

int CWnd::RunModalLoop(DWORD flags)
{
    // Nothing deletes this window or those it sits in while the loop runs;
    // one that should go ends the loop as cancelled.
    CModalScope scope(m_hWnd, [this] { EndModalLoop(IDCANCEL); });
    bool idle = true;
    LONG idleCount = 0;
    // The window is shown only if asked for and not yet visible, and not before the queue is first
    // found empty.
    bool showIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND parent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg;
    for (;;) {
        // Idle work runs only while the queue is empty; PM_NOREMOVE leaves an arriving message for
        // AfxPumpMessage to take.
        while (idle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showIdle = false;
            }
            if (!(flags & MLF_NOIDLEMSG) && parent && idleCount == 0)
                ::SendMessageA(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // This frees the thread's temporary objects, including those registered before the
            // loop began, so a pointer to one must not be kept across a modal loop.
            if (idleCount == 0)
                AfxDeleteTempObjects();
            // Idle rounds go on while the window answers WM_KICKIDLE with nonzero. The count rises
            // with each, so the steps for count 0 run once in an idle period.
            if ((flags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
            if (!ContinueModal())
                goto done;
        }
        do {
            // FALSE means that WM_QUIT was taken from the queue. It is posted again with code 0,
            // so that the loop outside this one ends too, and the result is -1.
            if (!AfxPumpMessage()) {
                ::PostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (!ContinueModal())
                goto done;
            // Each message pumped opens a new idle period.
            idle = true;
            idleCount = 0;
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
done:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL AfxPreTranslateMessage(MSG* msg)
{
    CWinApp* app = AfxGetApp();
    HWND stop = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    // GetParent returns the owner of a popup, so the walk from a control in a dialog goes on
    // through the dialog to its owner. The main window is still asked before the walk stops there.
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (h == stop)
            break;
    }
    return FALSE;
}

BOOL AfxPumpMessage()
{
    MSG msg;
    if (!::GetMessageA(&msg, nullptr, 0, 0))
        return FALSE;
    // A message without a window, such as the WM_NULL from EndModalLoop, has no parents to walk.
    if (!msg.hwnd || !AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    // Only Failure becomes FALSE; other exceptions go on to the caller. Whatever was exchanged
    // before the throw stays exchanged.
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

// A count of 2 makes MapWindowPoints treat the corners as a rectangle, so that left stays below
// right in a mirrored window. ClientToScreen relies on the same.
void CWnd::ScreenToClient(LPRECT r) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2);
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2);
}

void CWnd::GetWindowText(CString& text) const
{
    int n = ::GetWindowTextLengthA(m_hWnd);
    char* buffer = text.GetBuffer(n + 1);
    int got = ::GetWindowTextA(m_hWnd, buffer, n + 1);
    // The number copied sets the length, not n: the reported length can be larger than the text,
    // and the text can change between the two calls.
    text.ReleaseBuffer(got);
}

CString CWnd::GetWindowText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND item = ::GetDlgItem(m_hWnd, id);
    // Emptied before the item is tested, so that a missing item does not leave the caller's old
    // text behind.
    text.Empty();
    if (!item)
        return 0;
    int n = ::GetWindowTextLengthA(item);
    char* buffer = text.GetBuffer(n + 1);
    int got = ::GetWindowTextA(item, buffer, n + 1);
    text.ReleaseBuffer(got);
    return got;
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    // The style decides, not a null parent, because GetParent of an owned popup returns its owner
    // and the walk would go too far.
    while (h && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}

CWnd* CWnd::GetSafeOwner() const
{
    HWND h = m_hWnd;
    while (h && (::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    HWND owner = h ? ::GetWindow(h, GW_OWNER) : nullptr;
    if (owner)
        return FromHandle(owner);
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    // The main window stands in when there is no owner, but not for itself: asked on the main
    // window, this gives null.
    return main && main->m_hWnd != m_hWnd ? main : nullptr;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetStyle();
    // Bits are removed before others are added, so a bit in both ends up set: style 6, remove 2,
    // add 3 gives 4 | 3 = 7.
    DWORD updated = (style & ~remove) | add;
    if (style == updated)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(updated));
    // A flag such as SWP_FRAMECHANGED makes the window apply frame styles that it has cached; with
    // 0 only the style value changes.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetExStyle();
    DWORD updated = (style & ~remove) | add;
    // FALSE says that the style already was as asked, not that a call failed.
    if (style == updated)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(updated));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternate)
{
    RECT self, area;
    GetWindowRect(&self);
    HWND around = alternate ? alternate->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A minimized window's rectangle does not show where it will be restored, so the primary
    // monitor's work area is used then, as it is for a hidden window or none.
    if (around && ::IsWindowVisible(around) && !::IsIconic(around))
        ::GetWindowRect(around, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    int w = self.right - self.left, h = self.bottom - self.top;
    // The difference may be negative: a window 300 wide around an area from 100 to 300 starts at
    // 100 + (200 - 300) / 2 = 50 and stands out by 50 on each side.
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    if (GetStyle() & WS_CHILD) {
        // SetWindowPos places a child relative to its parent's client area, while x and y are
        // screen coordinates up to here.
        POINT p = {x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDC* CWnd::GetDC()
{
    // Each device context got here must go back through ReleaseDC of the same window, on the same
    // thread.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc)
{
    return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0;
}

// --- CCmdTarget ----------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root of the map chain: no base, and only the end entry, whose null pfn stops the search
    // in FindEntry.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const
{
    // The search starts at the most derived class, so its entry hides a base entry for the same
    // key; within one map the first match wins.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != message || e->nCode != code)
                continue;
            bool byId = message == WM_COMMAND || message == WM_NOTIFY;
            // The id range includes both ends: an entry for 100 to 110 takes 110 but not 111. For
            // other messages the id is ignored.
            if (!byId || (id >= e->nID && id <= e->nLastID))
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, WPARAM wParam, LPARAM lParam)
{
    const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (!entry)
        return FALSE;
    LRESULT r = 0;
    // The handler's own result is dropped; the return value alone tells whether the command was
    // handled, and OnWndMsg then answers 1.
    return entry->pfn(this, wParam, lParam, &r);
}
