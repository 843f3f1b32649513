/*
 * Runs property sheets, modal or modeless, on top of the system's PropertySheetA. Pages are
 * gathered by AddPage, BuildHeader copies their descriptions into the header, and Create makes the
 * window; DoModal also goes through Create and then runs its own loop until the sheet has no
 * current page. Each description carries a pointer to its page object, through which
 * AfxPropPageDlgProc joins window and object. After that the sheet's notifications reach the
 * page's OnNotify, which turns them into virtual calls.
 */
#include "afxprop.h"

#include <exception>

#include "afxwinapp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

static CString AfxLoadString(UINT id)
{
    // Id 0 or a string that cannot be loaded gives an empty caption; a text over 511 characters is
    // cut.
    char buffer[512] = "";
    if (id)
        ::LoadStringA(AfxGetResourceHandle(), id, buffer, sizeof buffer);
    return CString(buffer);
}

// --- pages -----------------------------------------------------------------------

// A page's window joins its object when the sheet initialises it.
INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // For a property page, lParam points to the page description, whose own lParam the constructor
    // set to the page object.
    auto* psp = reinterpret_cast<PROPSHEETPAGEA*>(lParam);
    auto* page = psp ? reinterpret_cast<CPropertyPage*>(psp->lParam) : nullptr;
    if (!page)
        return TRUE;
    if (!page->m_hWnd)
        page->SubclassWindow(hWnd);
    // No exception may pass into the system code that called this procedure. After one, the page
    // stays open and TRUE lets the focus go to its default control.
    try {
        return page->OnInitDialog();
    } catch (...) {
        ::OutputDebugStringA("property page: exception in OnInitDialog\n");
    }
    return TRUE;
}

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId, nullptr), m_psp()
{
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEA(templateId);
    m_psp.pfnDlgProc = AfxPropPageDlgProc;
    // The sheet hands this address back when it creates the page's window, so the object must
    // neither move nor go away while a sheet uses it.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (captionId) {
        m_strCaption = AfxLoadString(captionId);
        m_psp.dwFlags |= PSP_USETITLE;
        // This points into m_strCaption, which therefore has to keep its text as long as the
        // description is in use.
        m_psp.pszTitle = m_strCaption;
    }
}

void CPropertyPage::SetModified(BOOL changed)
{
    // Before the page has a window there is no parent either, and the call does nothing.
    HWND sheet = ::GetParent(m_hWnd);
    if (sheet)
        ::SendMessageA(sheet, changed ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The sheet reads the answer from DWLP_MSGRESULT, so r is stored there as well as in result,
    // and TRUE marks the notification as handled.
    LRESULT r = 0;
    switch (header->code) {
    case PSN_SETACTIVE:
        // 0 accepts the activation; -1 makes the sheet go on to another page.
        r = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // The answer is reversed, since TRUE tells the sheet to keep the page active.
        // PSN_QUERYCANCEL works the same way, with TRUE preventing the cancel.
        r = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        // A refusal keeps the sheet open with the refusing page in view.
        r = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        r = OnQueryCancel() ? FALSE : TRUE;
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, r);
    *result = r;
    return TRUE;
}

// --- the sheet ----------------------------------------------------------------------

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage) : m_psh(), m_strCaption(caption)
{
    Init(parent, selectPage);
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_psh(), m_strCaption(AfxLoadString(captionId))
{
    Init(parent, selectPage);
}

void CPropertySheet::Init(CWnd* parent, UINT selectPage)
{
    m_pParentWnd = parent;
    m_psh.dwSize = sizeof m_psh;
    // PSH_PROPSHEETPAGE says that the pages are given as an array of descriptions, not as handles.
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.nStartPage = selectPage;
    m_psh.pfnCallback = SheetCallback;
}

int CALLBACK CPropertySheet::SheetCallback(HWND, UINT, LPARAM)
{
    return 0;
}

void CPropertySheet::BuildHeader(std::vector<PROPSHEETPAGEA>& pages)
{
    // Built afresh for every creation, so pages added or removed and a caption changed since the
    // last time are taken into account.
    pages.clear();
    for (CPropertyPage* page : m_pages)
        pages.push_back(page->m_psp);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(pages.size());
    m_psh.ppsp = pages.data();
    m_psh.hwndParent = AfxSafeHwnd(m_pParentWnd);
    // A start page past the end falls back to the first: with 3 pages, 2 is kept and 3 becomes 0.
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle)
{
    if (parent)
        m_pParentWnd = parent;
    // The array must last through PropertySheetA, which makes its own pages from the entries.
    std::vector<PROPSHEETPAGEA> pages;
    BuildHeader(pages);
    m_psh.dwFlags |= PSH_MODELESS;
    m_bModeless = true;
    m_bInitDone = false;
    // The hook attaches the new window to this object while PropertySheetA is still running, and
    // is removed straight after so that no later window is caught.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetA(&m_psh));
    AfxUnhookWindowCreate();
    // Failure is reported as null or -1. The window may have been attached before that, so the
    // object lets go of it.
    if (!hWnd || hWnd == reinterpret_cast<HWND>(-1)) {
        if (m_hWnd)
            Detach();
        return FALSE;
    }
    // A style of -1 keeps the system's own; another value replaces it whole, whereas exStyle only
    // adds bits.
    if (style != static_cast<DWORD>(-1))
        ::SetWindowLongPtrA(hWnd, GWL_STYLE, static_cast<LONG_PTR>(style));
    if (exStyle)
        ModifyStyleEx(0, exStyle);
    // Runs OnInitDialog unless m_bInitDone was set during creation. A sheet that could not be made
    // has returned by now.
    if (!m_bInitDone) {
        m_bInitDone = true;
        OnInitDialog();
    }
    return TRUE;
}

INT_PTR CPropertySheet::DoModal()
{
    HWND parent = AfxSafeHwnd(m_pParentWnd);
    if (!parent && AfxGetMainWnd())
        parent = AfxGetMainWnd()->m_hWnd;
    // Only a parent that was enabled is disabled here and enabled again later; one that was
    // already disabled stays so.
    bool enableParent = parent && ::IsWindowEnabled(parent);
    if (enableParent)
        ::EnableWindow(parent, FALSE);
    // A sheet closed without a button click counts as cancelled, while a sheet that could not be
    // made gives -1.
    m_nModalResult = IDCANCEL;
    INT_PTR result = -1;
    CWnd* saved = m_pParentWnd;
    // Create and BuildHeader take the owner from m_pParentWnd, so the main window stands in here
    // when no parent was given; the old value is restored at the end.
    m_pParentWnd = FromHandle(parent);
    if (Create(m_pParentWnd)) {
        // Create has marked the sheet modeless. Left so, WindowProc would destroy the window as
        // soon as the sheet ended, before its result could be asked for below.
        m_bModeless = false;
        m_nFlags |= WF_CONTINUEMODAL;
        RunModalLoop(MLF_SHOWONIDLE);
        result = m_nModalResult;
        if (m_hWnd) {
            // The window must still exist for this question. A positive answer means OK; otherwise
            // the last button noted by WindowProc decides.
            LRESULT sheetResult = SendMessage(PSM_GETRESULT);
            if (sheetResult > 0)
                result = IDOK;
            DestroyWindow();
        }
    }
    m_pParentWnd = saved;
    if (enableParent)
        ::EnableWindow(parent, TRUE);
    return result;
}

BOOL CPropertySheet::ContinueModal()
{
    // The system ends such a sheet by having no current page, not by destroying the window, so
    // that is what stops the modal loop.
    return CWnd::ContinueModal() && m_hWnd && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Noted before the base class sees the click, because handling it may already end the sheet. A
    // nonzero lParam means the command came from a control.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam)
        m_nModalResult = LOWORD(wParam);
    // The window may be gone after this call, so m_hWnd is tested before the sheet is asked for
    // its page.
    LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    // A modeless sheet that OK, Cancel or the close box has ended goes away.
    if (m_bModeless && m_hWnd && (message == WM_COMMAND || message == WM_SYSCOMMAND || message == WM_CLOSE || message == PSM_PRESSBUTTON) &&
        SendMessage(PSM_GETCURRENTPAGEHWND) == 0)
        DestroyWindow();
    return result;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    // Lets the sheet handle its keyboard navigation; TRUE means the key is used up and must not be
    // dispatched again.
    return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg)));
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Only the pointer is stored, so the page must outlive its place in the list.
    m_pages.push_back(page);
    if (m_hWnd) {
        // A sheet already on screen takes new pages as handles; before that, BuildHeader passes
        // them in.
        HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&page->m_psp);
        if (handle)
            SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(handle));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    // An unknown page gives index -1, which the other overload ignores.
    RemovePage(GetPageIndex(page));
}

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    if (m_hWnd)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(index), 0);
    // Later pages move down by one, as their tabs do: after removing 1 of 0, 1, 2, the old page 2
    // is page 1. GetActivePage needs list and tabs in the same order.
    m_pages.erase(m_pages.begin() + index);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return static_cast<int>(i);
    return -1;
}

int CPropertySheet::GetActiveIndex() const
{
    // Without a window, the page that would open first counts as active, the same value that
    // SetActivePage stores.
    if (!m_hWnd)
        return static_cast<int>(m_psh.nStartPage);
    HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return tab ? static_cast<int>(::SendMessageA(tab, TCM_GETCURSEL, 0, 0)) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // An index of -1 or one past the list gives null.
    return GetPage(GetActiveIndex());
}

BOOL CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    // The page being left can refuse through OnKillActive, so the change may fail even for a valid
    // index.
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

void CPropertySheet::SetTitle(LPCSTR title)
{
    // Kept even without a window, so that the next Create uses it.
    m_strCaption = title;
    if (m_hWnd)
        SendMessage(PSM_SETTITLEA, 0, reinterpret_cast<LPARAM>(m_strCaption.GetString()));
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    return static_cast<CTabCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))));
}
