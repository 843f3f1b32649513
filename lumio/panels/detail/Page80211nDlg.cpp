/*
 * Shows HT fields as a two-column list with bold section headers. FillHtInfoList turns a record
 * into m_Rows and ShowRows copies them into the list. OnCustomDraw later looks rows up by item
 * index, so the list and m_Rows must keep the same order.
 */
#include "lumio/panels/detail/Page80211nDlg.h"

#include "lumio/resources/PageIds.h"

BEGIN_MESSAGE_MAP(CPage80211nDlg, CLumioPage)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_PAGE_LIST, OnCustomDraw)
END_MESSAGE_MAP()

CPage80211nDlg::~CPage80211nDlg()
{
    // The page created this font and has to delete it.
    if (m_hBold)
        ::DeleteObject(m_hBold);
}

void CPage80211nDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PAGE_LIST, m_list);
}

BOOL CPage80211nDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CRect r;
    m_list.GetClientRect(&r);
    // Room is kept for a vertical scroll bar; a remaining width of 270 gives columns of 150 and
    // 90.
    const int w = r.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    m_list.InsertColumn(0, "Property", LVCFMT_LEFT, w * 5 / 9);
    m_list.InsertColumn(1, "Value", LVCFMT_LEFT, w * 3 / 9);
    LOGFONTA face = {};
    HFONT font = reinterpret_cast<HFONT>(m_list.SendMessage(WM_GETFONT));
    if (font && ::GetObjectA(font, sizeof face, &face)) {
        // The bold face copies the list's own font; if that fails, m_hBold stays null and headers
        // are drawn in the normal font.
        face.lfWeight = FW_BOLD;
        m_hBold = ::CreateFontIndirectA(&face);
    }
    // A zeroed record fills the list at first, replacing rows set before the dialog existed.
    VdIeInfo none = {};
    FillHtInfoList(none);
    return TRUE;
}

void CPage80211nDlg::FillHtInfoList(const VdIeInfo& info)
{
    m_Rows = BuildHtInfoRows(info);
    ShowRows();
}

void CPage80211nDlg::ShowRows()
{
    if (!m_list.m_hWnd)
        return;
    // The rows go in with the list's drawing held, and it paints once after
    // (each row would otherwise repaint the list and update its scroll bar).
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int item = m_list.InsertItem(static_cast<int>(i), m_Rows[i].name);
        m_list.SetItemText(item, 1, m_Rows[i].value.c_str());
    }
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
}

void CPage80211nDlg::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Item stages are only reported if this first stage asks for them.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const size_t row = static_cast<size_t>(draw->nmcd.dwItemSpec);
        // m_Rows is replaced before the list is refilled, so the index is checked against its
        // size.
        if (row < m_Rows.size() && m_Rows[row].bold && m_hBold) {
            ::SelectObject(draw->nmcd.hdc, m_hBold);
            *result = CDRF_NEWFONT;
        }
    }
}
