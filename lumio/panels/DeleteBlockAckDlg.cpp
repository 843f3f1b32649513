#include "DeleteBlockAckDlg.h"

void CDeleteBlockAckDlg::SetKind(long kind)
{
    if (kind < 1 || kind > 4)
        return;
    m_bOriginator = kind == 1 || kind == 2 ? 1 : 0;
    m_bAll = kind == 2 || kind == 4 ? 1 : 0;
    m_bSingle = kind == 1 || kind == 3 ? 1 : 0;
}
