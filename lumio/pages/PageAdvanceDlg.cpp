#include "PageAdvanceDlg.h"

#include "PageIds.h"

bool CPageAdvanceDlg::AuthLogChecked() const
{
    return m_hWnd && ::IsDlgButtonChecked(m_hWnd, IDC_ADVANCE_AUTH_LOG) == BST_CHECKED;
}
