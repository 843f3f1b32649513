// The icon button's icons: those it loads from the resources are its own
// and given back when replaced, cleared or destroyed with the button; those
// it is handed stay the caller's.
#include <gtest/gtest.h>

#include "ButtonST.h"
#include "KitsTestIds.h"
#include "afxheld.h"

namespace {

class IconButton : public CButtonST {
public:
    HICON In() const { return m_hIconIn; }
    HICON Out() const { return m_hIconOut; }
    SIZE SizeIn() const { return m_sizeIconIn; }
    SIZE SizeOut() const { return m_sizeIconOut; }
};

bool IsIcon(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !::GetIconInfo(icon, &info))
        return false;
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return true;
}

TEST(ButtonIcon, LoadedIconsAreGivenBackWhenReplaced)
{
    const long before = AfxHeldCount(AFX_HELD_ICON);
    {
        IconButton button;
        button.SetIcon(IDI_KITS_A, CButtonST::BTNST_AUTO_DARKER);
        HICON in = button.In();
        HICON out = button.Out();
        ASSERT_TRUE(IsIcon(in));
        ASSERT_TRUE(IsIcon(out));
        button.SetIcon(IDI_KITS_B, IDI_KITS_A);
        EXPECT_FALSE(IsIcon(in));
        EXPECT_FALSE(IsIcon(out));
        in = button.In();
        out = button.Out();
        ASSERT_TRUE(IsIcon(in));
        ASSERT_TRUE(IsIcon(out));
        // Turning the icon off (a disabled scroll button) gives both back.
        button.SetIcon(0u);
        EXPECT_FALSE(IsIcon(in));
        EXPECT_FALSE(IsIcon(out));
        EXPECT_EQ(nullptr, button.In());
        button.SetIcon(IDI_KITS_A);
        in = button.In();
        ASSERT_TRUE(IsIcon(in));
        // A thousand switches hold no more than one.
        for (int i = 0; i < 1000; ++i)
            button.SetIcon(i % 2 ? IDI_KITS_A : IDI_KITS_B, CButtonST::BTNST_AUTO_DARKER);
        EXPECT_EQ(before + 2, AfxHeldCount(AFX_HELD_ICON));
    }
    EXPECT_EQ(before, AfxHeldCount(AFX_HELD_ICON));
}

TEST(ButtonIcon, HandedIconsStayTheCallers)
{
    HICON mine = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KITS_A), IMAGE_ICON,
                                                 0, 0, LR_DEFAULTCOLOR));
    ASSERT_TRUE(IsIcon(mine));
    {
        IconButton button;
        button.SetIcon(mine);
        button.SetIcon(IDI_KITS_B);
        EXPECT_TRUE(IsIcon(mine));
        button.SetIcon(mine, mine);
    }
    EXPECT_TRUE(IsIcon(mine));
    ::DestroyIcon(mine);
}

// The sizes the button draws by: those of the icons it holds, the darker
// copy's as the icon's, whichever way the icons came.
TEST(ButtonIcon, IconSizesAreTheIconsOwn)
{
    HICON a = static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_KITS_A), IMAGE_ICON,
                                              0, 0, LR_DEFAULTCOLOR));
    ASSERT_TRUE(IsIcon(a));
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(a, &info));
    BITMAP bm = {};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    const SIZE want = {bm.bmWidth, info.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ASSERT_GT(want.cx, 0);
    {
        IconButton button;
        button.SetIcon(IDI_KITS_A, CButtonST::BTNST_AUTO_DARKER);
        EXPECT_EQ(want.cx, button.SizeIn().cx);
        EXPECT_EQ(want.cy, button.SizeIn().cy);
        EXPECT_EQ(want.cx, button.SizeOut().cx);
        EXPECT_EQ(want.cy, button.SizeOut().cy);
        button.SetIcon(a);
        EXPECT_EQ(want.cx, button.SizeIn().cx);
        EXPECT_EQ(want.cy, button.SizeIn().cy);
        EXPECT_EQ(0, button.SizeOut().cx);
        button.SetIcon(0u);
        EXPECT_EQ(0, button.SizeIn().cx);
        EXPECT_EQ(0, button.SizeOut().cy);
    }
    ::DestroyIcon(a);
}

} // namespace
