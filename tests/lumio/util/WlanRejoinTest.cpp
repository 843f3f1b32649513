// Re-joining the link with the same Windows profile: the name is bounded to
// its 34 wide characters, and without one the link is not dropped.
#include <gtest/gtest.h>

#include <wchar.h>

#include "tests/support/ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/util/WlanRejoin.h"

TEST(WlanRejoin, SameProfileOrNothing)
{
    BindScriptedNivex();
    VdWlanStatus status = {};
    EXPECT_FALSE(RejoinWithSameProfile(status));
    EXPECT_EQ(0, g_script.featureWlanDisconnects);
    EXPECT_TRUE(g_script.featureConnects.empty());

    wcscpy(status.ProfileName, L"Vandek-Home");
    EXPECT_TRUE(RejoinWithSameProfile(status));
    EXPECT_EQ(1, g_script.featureWlanDisconnects);
    ASSERT_EQ(1u, g_script.featureConnects.size());
    EXPECT_EQ(L"Vandek-Home", g_script.featureConnects[0]);

    // A name filling all 34 characters without an end is cut at 33.
    for (wchar_t& c : status.ProfileName)
        c = L'x';
    EXPECT_TRUE(RejoinWithSameProfile(status));
    EXPECT_EQ(std::wstring(33, L'x'), g_script.featureConnects[1]);
    g_WlanApi.ClearTable();
}
