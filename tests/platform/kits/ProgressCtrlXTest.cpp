// The gradient bar: its colours along the bar, and its animation step,
// which runs only while the bar can be seen.
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#include "KitsTestIds.h"
#include "ProgressCtrlX.h"

namespace {

const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kLightBlue = 0xF0CAA6;

TEST(ProgressCtrlX, GradientColours)
{
    struct Case {
        bool three;
        int x, width, step;
        COLORREF expected;
    } cases[] = {
        // Colour, light blue, colour across the bar.
        {true, 0, 101, 0, kGreen},
        {true, 50, 101, kGradientSteps, kLightBlue},  // a whole turn is no shift
        {true, 100, 101, 0, kGreen},
        {true, 25, 101, 0, RGB(83, 229, 120)},  // half way to light blue
        // A step moves the pattern right, wrapping around.
        {true, 50 + 101 * 10 / kGradientSteps, 101, 10, kLightBlue},
        {true, 101 * 10 / kGradientSteps, 101, 10, kGreen},
        // Two colours: start to end.
        {false, 0, 11, 0, RGB(0, 0, 0)},
        {false, 10, 11, 0, RGB(200, 100, 50)},
        {false, 5, 11, 0, RGB(100, 50, 25)},
        // Degenerate widths give the start colour.
        {true, 0, 1, 3, kGreen},
        {true, 0, 0, 0, kGreen},
    };
    for (const Case& c : cases) {
        const COLORREF start = c.three ? kGreen : RGB(0, 0, 0);
        const COLORREF end = c.three ? kGreen : RGB(200, 100, 50);
        EXPECT_EQ(c.expected, GradientColourAt(start, kLightBlue, end, c.three, c.x, c.width, c.step))
            << c.three << " x " << c.x << " width " << c.width << " step " << c.step;
    }
    // Half a turn: the left edge shows what column 51 showed at rest.
    EXPECT_EQ(GradientColourAt(kGreen, kLightBlue, kGreen, true, 51, 101, 0),
              GradientColourAt(kGreen, kLightBlue, kGreen, true, 0, 101, kGradientSteps / 2));
}

// Whether a step timer is armed on the window: killing it tells, and the
// bar's own flag must agree.
bool TimerArmed(CProgressCtrlX& bar)
{
    const bool flag = bar.IsAnimating();
    const bool armed = ::KillTimer(bar.m_hWnd, CProgressCtrlX::TIMER_ANIMATE) != FALSE;
    EXPECT_EQ(flag, armed);
    if (armed)
        ::SetTimer(bar.m_hWnd, CProgressCtrlX::TIMER_ANIMATE, bar.GetAnimation(), nullptr);
    return armed;
}

class CBarDlg : public CDialog {
public:
    CBarDlg() : CDialog(IDD_KITS_BAR) {}
    CProgressCtrlX bar, second;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_BAR, bar);
        DDX_Control(dx, IDC_BAR_SECOND, second);
    }
};

TEST(ProgressCtrlX, AnimationStepsOnlyWhileTheBarIsShown)
{
    CBarDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_KITS_BAR));
    CProgressCtrlX& bar = dlg.bar;
    bar.SetRange32(0, 100);
    bar.SetPos(60);
    bar.SetGradientColors(kGreen, kLightBlue, kGreen);
    bar.SetAnimation(55);
    EXPECT_FALSE(TimerArmed(bar));  // not asked to run yet

    // Shown and running: the pattern steps along.
    dlg.ShowWindow(SW_SHOW);
    bar.Animate(true);
    EXPECT_TRUE(TimerArmed(bar));
    const int before = bar.GetAnimationStep();
    testsupport::PumpMessagesFor(400);
    EXPECT_NE(before, bar.GetAnimationStep());

    // The owner hides and stops it: no timer, no step.
    dlg.ShowWindow(SW_HIDE);
    bar.Animate(false);
    EXPECT_FALSE(TimerArmed(bar));
    int held = bar.GetAnimationStep();
    testsupport::PumpMessagesFor(200);
    EXPECT_EQ(held, bar.GetAnimationStep());

    // An owner that hides without stopping it: the bar stops at its next step.
    dlg.ShowWindow(SW_SHOW);
    bar.Animate(true);
    EXPECT_TRUE(TimerArmed(bar));
    dlg.ShowWindow(SW_HIDE);
    testsupport::PumpMessagesFor(200);
    EXPECT_FALSE(TimerArmed(bar));
    held = bar.GetAnimationStep();
    testsupport::PumpMessagesFor(200);
    EXPECT_EQ(held, bar.GetAnimationStep());
    dlg.ShowWindow(SW_SHOW);

    // The bar itself hidden: stopped; shown again while running: armed again.
    bar.Animate(true);
    bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(TimerArmed(bar));
    bar.ShowWindow(SW_SHOW);
    EXPECT_TRUE(TimerArmed(bar));

    // A bar created hidden is not armed until it is shown.
    CProgressCtrlX& second = dlg.second;
    second.ShowWindow(SW_HIDE);
    second.SetAnimation(55);
    second.Animate(true);
    EXPECT_FALSE(TimerArmed(second));
    second.ShowWindow(SW_SHOW);
    EXPECT_TRUE(TimerArmed(second));

    // Still without animation: never armed.
    second.SetAnimation(0);
    EXPECT_FALSE(TimerArmed(second));

    // Destroying the bar stops it.
    bar.DestroyWindow();
    EXPECT_FALSE(bar.IsAnimating());
    dlg.DestroyWindow();
}

} // namespace
