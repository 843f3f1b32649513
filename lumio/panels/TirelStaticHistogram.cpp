/*
 * Keeps a fixed ring of samples and paints it as vertical bars beside an optional label column.
 * The setters and AddValue change the state and redraw at once through RedrawNow, and OnPaint
 * rebuilds the picture from that state. Background erasing is off, so OnPaint has to cover the
 * client area itself, and it paints the bars and the black around them straight in their final
 * colours to avoid flicker.
 */
#include "lumio/panels/TirelStaticHistogram.h"

#include <algorithm>

#include "lumio/status/GraphGeometry.h"

BEGIN_MESSAGE_MAP(CTirelStaticHistogram, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTirelStaticHistogram::CTirelStaticHistogram()
{
    // The ring is sized once, from the primary screen's width; a metric of 0 gives 1024 samples.
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    m_samples.assign(static_cast<size_t>(width > 0 ? width : 1024), 0.0);
}

void CTirelStaticHistogram::RedrawNow()
{
    // Values may be set before the window exists; they are then just kept for the first paint.
    if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CTirelStaticHistogram::AddValue(double value)
{
    if (m_samples.empty())
        return FALSE;
    // The slot after the newest holds the oldest sample, so that one is overwritten; with 1024
    // samples, index 1023 wraps to 0.
    m_newest = (m_newest + 1) % m_samples.size();
    m_samples[m_newest] = value;
    RedrawNow();
    return TRUE;
}

void CTirelStaticHistogram::Clear()
{
    std::fill(m_samples.begin(), m_samples.end(), 0.0);
    m_newest = 0;
    RedrawNow();
}

BOOL CTirelStaticHistogram::SetLabelWidth(int pixels)
{
    if (m_samples.empty())
        return FALSE;
    m_nLabelWidth = pixels < 0 ? 0 : pixels;
    m_bRepaintBackground = true;
    RedrawNow();
    return TRUE;
}

BOOL CTirelStaticHistogram::SetLabelCount(int count)
{
    if (m_samples.empty())
        return FALSE;
    m_nLabels = graph::ClampLabelCount(count);
    m_bRepaintBackground = true;
    RedrawNow();
    return TRUE;
}

BOOL CTirelStaticHistogram::SetMaxValue(double max)
{
    if (m_samples.empty())
        return FALSE;
    m_dMax = max;
    m_bRepaintBackground = true;
    RedrawNow();
    return TRUE;
}

void CTirelStaticHistogram::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_bRepaintBackground) {
        m_bRepaintBackground = false;
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    }
    // A label column wider than the control is cut to its width, which leaves no graph area and
    // ends painting below.
    const int labelWidth = m_nLabelWidth < client.Width() ? m_nLabelWidth : client.Width();
    if (labelWidth > 0) {
        dc.FillSolidRect(client.left, client.top, labelWidth, client.Height(), RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        CFont* oldFont = dc.SelectObject(GetFont());
        const int rowHeight = graph::LabelRowHeight(client.Height(), m_nLabels);
        for (int i = 0; i < graph::ClampLabelCount(m_nLabels) && rowHeight > 0; ++i) {
            CRect row(client.left, client.top + i * rowHeight, client.left + labelWidth,
                      client.top + (i + 1) * rowHeight);
            dc.DrawText(m_Labels[i], &row, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        dc.SelectObject(oldFont);
    }
    CRect area(client.left + labelWidth, client.top, client.right, client.bottom);
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    if (graph::GraphIsBlank(m_dMax)) {
        dc.FillSolidRect(&area, RGB(0, 0, 0));
        return;
    }
    const int columns = graph::ColumnCount(area.Width(), static_cast<int>(m_samples.size()));
    size_t index = m_newest;
    for (int c = 0; c < columns; ++c) {
        const int x = area.left + c * graph::kColumnWidth;
        const int bar = graph::ColumnHeight(m_samples[index], m_dMax, area.Height());
        // Black above and bar below meet without overlap: a height of 100 with a bar of 30 gives
        // 70 black rows, then 30 coloured ones.
        dc.FillSolidRect(x, area.top, graph::kColumnWidth, area.Height() - bar, RGB(0, 0, 0));
        if (bar > 0)
            dc.FillSolidRect(x, area.bottom - bar, graph::kColumnWidth, bar, m_crBar);
        // Columns run to the right while the ring is read back in time; index 0 steps to the last
        // slot.
        index = index == 0 ? m_samples.size() - 1 : index - 1;
    }
    // What the columns leave at the right edge stays black.
    const int drawn = columns * graph::kColumnWidth;
    if (drawn < area.Width())
        dc.FillSolidRect(area.left + drawn, area.top, area.Width() - drawn, area.Height(), RGB(0, 0, 0));
}
