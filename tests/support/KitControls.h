// Which kit a control of a page is: the window's permanent object, as the
// page subclassed it, of the kit's class.
#pragma once

#include <windows.h>

#include "lumio/dialogs/Separator.h"
#include "lumio/dialogs/TabDialog.h"
#include "platform/kits/ComboBoxSuper.h"
#include "platform/kits/QuickList.h"
#include "platform/kits/ShadeButtonST.h"
#include "platform/mfc/afxwin.h"

namespace testsupport {

template <class Kit>
bool IsKit(HWND window)
{
    return window && dynamic_cast<Kit*>(CWnd::FromHandlePermanent(window)) != nullptr;
}

template <class Kit>
bool IsKit(CWnd* in, int id)
{
    return IsKit<Kit>(::GetDlgItem(in->m_hWnd, id));
}

// A shaded button draws itself.
inline bool IsShadedButton(CWnd* in, int id)
{
    HWND button = ::GetDlgItem(in->m_hWnd, id);
    return IsKit<CShadeButtonST>(button) &&
           (::GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

} // namespace testsupport
