// The configuration window of the in-process tests: made in this thread over
// an owner window of the test's own, as the hidden window makes it over its
// own, and destroyed before its owner.
#pragma once

#include "lumio/main/Lumio2008Dlg.h"

namespace testsupport {

// The owner and the window; false when either could not be made.
inline bool CreateMainDialog(CWnd& owner, CLumio2008Dlg*& dlg)
{
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0))
        return false;
    dlg = new CLumio2008Dlg(&owner);
    return dlg->Create(CLumio2008Dlg::IDD, &owner) != FALSE;
}

// The window and then its owner, each as far as it was made.
inline void DestroyMainDialog(CLumio2008Dlg*& dlg, CWnd& owner)
{
    if (dlg) {
        if (dlg->m_hWnd)
            dlg->DestroyWindow();
        delete dlg;
        dlg = nullptr;
    }
    if (owner.m_hWnd)
        owner.DestroyWindow();
}

}  // namespace testsupport
