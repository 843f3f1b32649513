// The about page reads every value each time it is shown: the versions and
// dates from the files' version resources, EEPROM and firmware words (rows
// hidden when not read, firmware only for chip families 2 to 8) and the MAC
// address.
#include "tests/lumio/pages/FeaturePageFixture.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/pages/PageAboutDlg.h"

TEST_F(FeaturePage, AboutShowsVersionsEepromFirmwareAndAddress)
{
    CPageAboutDlg* about = dlg->PageOf<CPageAboutDlg>();
    ASSERT_NE(nullptr, about);
    ShowPage(PAGE_ABOUT);
    // This program carries Lumio's version resource, and Nivex.dll lies beside it.
    EXPECT_EQ("2.1.4.0", Text(about, IDC_ABOUT_VD_VERSION));
    EXPECT_EQ(10u, Text(about, IDC_ABOUT_VD_DATE).size());
    EXPECT_EQ("2.1.4.0", Text(about, IDC_ABOUT_DLL_VERSION));
    EXPECT_EQ(10u, Text(about, IDC_ABOUT_DLL_DATE).size());
    EXPECT_EQ(std::string(g_LangTable[IDS_LEGAL_COPYRIGHT]), Text(about, IDC_ABOUT_LEGAL));
    EXPECT_EQ("2.3", Text(about, IDC_ABOUT_EEPROM));
    EXPECT_EQ("3.2", Text(about, IDC_ABOUT_FW));
    EXPECT_TRUE(Visible(about, IDC_ABOUT_FW));
    EXPECT_EQ("00-0C-43-30-70-01", Text(about, IDC_ABOUT_MAC));

    // Shown again: read again. No EEPROM row without a read of 1; a firmware
    // read that fails hides its row.
    g_script.featureEepromResult = 0;
    g_script.featureFirmwareResult = -1;
    g_script.featureMac[5] = 0x02;
    ShowPage(PAGE_SITESURVEY);
    ShowPage(PAGE_ABOUT);
    EXPECT_FALSE(Visible(about, IDC_ABOUT_EEPROM));
    EXPECT_FALSE(Visible(about, IDC_ABOUT_EEPROM_LABEL));
    EXPECT_FALSE(Visible(about, IDC_ABOUT_FW));
    EXPECT_EQ("00-0C-43-30-70-02", Text(about, IDC_ABOUT_MAC));
}

TEST_F(FeaturePage, AboutHasNoFirmwareRowForEarlyChipFamilies)
{
    g_script.chipFamily = 1;
    CPageAboutDlg* about = dlg->PageOf<CPageAboutDlg>();
    ShowPage(PAGE_ABOUT);
    EXPECT_FALSE(Visible(about, IDC_ABOUT_FW));
    EXPECT_FALSE(Visible(about, IDC_ABOUT_FW_LABEL));
    EXPECT_TRUE(Visible(about, IDC_ABOUT_EEPROM));
}
