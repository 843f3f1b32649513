#include "lumio/dialogs/ResizeDlg.h"

#include "lumio/app/LumioGlobals.h"
#include "lumio/dialogs/DialogTemplateFont.h"

IMPLEMENT_DYNAMIC(CResizeDlg, CDialog)

BEGIN_MESSAGE_MAP(CResizeDlg, CDialog)
END_MESSAGE_MAP()

BOOL CResizeDlg::Create(UINT templateId, CWnd* parent)
{
    // The program's one reading of the desktop, made by the hidden window
    // at start: a window and its pages never disagree on their font, even
    // when the desktop changed size since.
    return CreateForDesktop(templateId, parent, g_bSmallScreen != 0);
}

BOOL CResizeDlg::CreateForDesktop(UINT templateId, CWnd* parent, bool smallDesktop)
{
    if (!smallDesktop)
        return CDialog::Create(templateId, parent);
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(templateId), MAKEINTRESOURCEA(5)); // RT_DIALOG
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* original = loaded ? ::LockResource(loaded) : nullptr;
    if (!original)
        return FALSE;
    std::vector<BYTE> small = SetDialogTemplateFont(original, ::SizeofResource(module, found), L"Trebuchet MS", 7);
    if (small.empty())
        return FALSE;
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    m_nIDHelp = templateId;
    return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(small.data()), parent);
}
