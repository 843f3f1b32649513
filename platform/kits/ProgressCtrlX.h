// CProgressCtrlX: a progress bar that paints its filled part as a gradient
// over a background colour, with an optional centred text (a printf format
// given the percentage, e.g. "%d%%"). The gradient runs from a start colour
// to an end colour, through a middle colour when one is given; it can move
// along the filled part one step per animation period.
#pragma once

#include "afxwin.h"

// The colour at column x of a bar `width` pixels wide: start at its left
// edge, middle at its centre, end at its right edge (without a middle,
// start to end), the whole pattern shifted right by `step` of
// kGradientSteps steps and wrapping around. The filled part shows the
// pattern's columns from the left. Integer arithmetic only.
constexpr int kGradientSteps = 40;
COLORREF GradientColourAt(COLORREF start, COLORREF middle, COLORREF end, bool threeColours, int x, int width,
                          int step);

class CProgressCtrlX : public CProgressCtrl {
public:
    enum { TIMER_ANIMATE = 0x5058 };

    // Start to end.
    void SetGradientColors(COLORREF start, COLORREF end);
    // Start to middle to end.
    void SetGradientColors(COLORREF start, COLORREF middle, COLORREF end);
    COLORREF GetGradientStart() const { return m_crStart; }
    COLORREF GetGradientMiddle() const { return m_crMiddle; }
    COLORREF GetGradientEnd() const { return m_crEnd; }
    bool HasMiddleColour() const { return m_bMiddle; }
    void SetBkColor(COLORREF color) { m_crBack = color; }
    void SetTextColor(COLORREF color) { m_crText = color; }
    void SetTextFormat(LPCSTR format) { m_strFormat = format ? format : ""; }
    // The filled share in percent of the range, 0 to 100.
    int GetPercent() const;

    // The period of one animation step in milliseconds; 0 keeps the
    // gradient still.
    void SetAnimation(UINT periodMs);
    UINT GetAnimation() const { return m_nAnimationMs; }
    // The owner runs the animation while it shows the bar and stops it when
    // it hides: the step timer is armed only while the bar itself is shown
    // and is killed when the bar hides, is destroyed, or finds itself out
    // of sight at a step.
    void Animate(bool run);
    bool IsAnimating() const { return m_bTimer; }
    int GetAnimationStep() const { return m_nStep; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ArmTimer();
    void StopTimer();

    COLORREF m_crStart = RGB(0, 160, 0);
    COLORREF m_crMiddle = RGB(0, 160, 0);
    COLORREF m_crEnd = RGB(160, 230, 120);
    bool m_bMiddle = false;
    COLORREF m_crBack = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_crText = RGB(0, 0, 0);
    CString m_strFormat;
    UINT m_nAnimationMs = 0;
    bool m_bRun = false;    // the owner wants the animation
    bool m_bTimer = false;  // the step timer is armed
    int m_nStep = 0;        // 0 .. kGradientSteps - 1
};
