// CTirelStaticHistogram: a static control that draws a scrolling bar graph
// of its most recent values, newest at the left, with a narrow black
// column of labels beside it. The owner adds one value per tick, sets the
// value that fills the full height and writes the labels.
#pragma once

#include <vector>

#include "platform/mfc/afxwin.h"

class CTirelStaticHistogram : public CStatic {
public:
    static const int kMaxLabels = 10;

    CTirelStaticHistogram();

    // Stores the value as the newest sample and redraws at once.
    BOOL AddValue(double value);
    // Zeroes every sample and redraws.
    void Clear();
    BOOL SetLabelWidth(int pixels);
    // At most kMaxLabels; more are drawn as kMaxLabels.
    BOOL SetLabelCount(int count);
    BOOL SetMaxValue(double max);
    void SetBarColour(COLORREF colour) { m_crBar = colour; }

    // The newest sample (for the owner's tests and pictures).
    double Newest() const { return m_samples.empty() ? 0.0 : m_samples[m_newest]; }
    double MaxValue() const { return m_dMax; }
    int NewestIndex() const { return static_cast<int>(m_newest); }
    int LabelWidth() const { return m_nLabelWidth; }

    CString m_Labels[kMaxLabels];

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void RedrawNow();

    std::vector<double> m_samples;  // one per screen pixel column, a ring
    size_t m_newest = 0;
    double m_dMax = 1.0;
    int m_nLabels = 0;
    int m_nLabelWidth = 0;
    COLORREF m_crBar = RGB(0, 255, 0);
    bool m_bRepaintBackground = false;
};
