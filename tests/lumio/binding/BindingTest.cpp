// The binding of Nivex.dll: every listed name bound or the library refused,
// the message that names what is missing, Release clearing everything, and
// the settings of Lumio.ini.
#include <gtest/gtest.h>

#include <map>

#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

TEST(NivexBinding, AsksForTwoHundredAndFourNames)
{
    // This is the 203 names that must be found plus NIVR_WriteProfileForConnect, which may be
    // absent. Both numbers change when the bound list does.
    EXPECT_EQ(204, NivexBoundNameCount());
}

TEST(NivexBinding, MissingLibraryIsRefusedWithItsPathAlone)
{
    CWlanApiDll api;
    std::string path = testsupport::ExeDir() + "NoSuchNivex.dll";
    // The load fails before any name is looked up, so the list of missing functions stays empty
    // and the failure text is the bare path. That empty list is how a caller tells an absent
    // library from an incomplete one.
    EXPECT_FALSE(api.LoadApi(path.c_str()));
    EXPECT_TRUE(api.MissingFunctions().empty());
    EXPECT_EQ(nullptr, api.m_hNivex);
    EXPECT_EQ(path, LoadFailureText(path, api.MissingFunctions()));
}

TEST(NivexBinding, LibraryWithoutTheFunctionsIsNotUsed)
{
    // kernel32 exports none of the names.
    CWlanApiDll api;
    EXPECT_FALSE(api.LoadApi("kernel32.dll"));
    // One less than the names asked for, because the optional name is not reported as missing.
    // After a refusal the handle and the pointers must be null again, as if nothing had been
    // loaded.
    EXPECT_EQ(203u, api.MissingFunctions().size());
    EXPECT_EQ(nullptr, api.m_hNivex);
    EXPECT_EQ(nullptr, api.NIVR_Initial);
    EXPECT_EQ(nullptr, api.m_pSurveyList);
}

TEST(NivexBinding, TheShippedLibraryIsBoundWholeOrRefusedNamingWhatItLacks)
{
    // Both outcomes are accepted here; what is checked is that the result, the missing list and
    // the pointers agree with each other.
    CWlanApiDll api;
    std::string path = testsupport::ExeDir() + "Nivex.dll";
    bool loaded = api.LoadApi(path.c_str());
    EXPECT_EQ(loaded, api.MissingFunctions().empty());
    if (loaded) {
        EXPECT_NE(nullptr, api.NIVR_Initial);
        EXPECT_NE(nullptr, api.NIVR_HostedNetworkStopICS);
        // The one name Nivex does not export stays unbound.
        EXPECT_EQ(nullptr, api.NIVR_WriteProfileForConnect);
        EXPECT_NE(nullptr, api.m_pSurveyList);
        api.Release();
        EXPECT_EQ(nullptr, api.m_hNivex);
        EXPECT_EQ(nullptr, api.NIVR_Initial);
        EXPECT_EQ(nullptr, api.m_pSurveyList);
    } else {
        EXPECT_EQ(nullptr, api.NIVR_Initial);
        for (const std::string& name : api.MissingFunctions())
            EXPECT_EQ(nullptr, GetProcAddress(GetModuleHandleA("Nivex.dll"), name.c_str())) << name;
        EXPECT_NE(std::string::npos, LoadFailureText(path, api.MissingFunctions()).find(api.MissingFunctions()[0]));
    }
    api.Release();
    api.Release(); // twice is harmless
}

TEST(NivexBinding, FailureTextListsAFewNamesAndCountsTheRest)
{
    // Ten names are written out, NIVR_F0 to NIVR_F9, and the remaining 15 - 10 = 5 are only
    // counted, so NIVR_F10 must not occur in the text.
    std::vector<std::string> missing;
    for (int i = 0; i < 15; ++i)
        missing.push_back("NIVR_F" + std::to_string(i));
    std::string text = LoadFailureText("C:\\Lumio\\Nivex.dll", missing);
    EXPECT_EQ(0u, text.find("C:\\Lumio\\Nivex.dll\n"));
    EXPECT_NE(std::string::npos, text.find("lacks 15 functions"));
    EXPECT_NE(std::string::npos, text.find("NIVR_F9 and 5 more."));
    EXPECT_EQ(std::string::npos, text.find("NIVR_F10"));
    EXPECT_NE(std::string::npos, LoadFailureText("x", {"NIVR_A"}).find("lacks 1 function that"));
}

// Stands in for the ini file with a map keyed "section/key". Read is static so that it can be
// passed as a plain function, and the object reaches it through the context pointer. A key that is
// not in the map yields the default the reader passed, just as an absent entry would.
struct FakeIni {
    std::map<std::string, std::string> values;
    static std::string Read(const char* section, const char* key, const char* def, void* context)
    {
        auto* self = static_cast<FakeIni*>(context);
        auto at = self->values.find(std::string(section) + "/" + key);
        return at == self->values.end() ? def : at->second;
    }
    UiConfig Config(bool allowExtAp = false) { return ReadUiConfig(Read, this, allowExtAp); }
};

TEST(LumioIni, DefaultsWithoutAFile)
{
    FakeIni ini;
    UiConfig c = ini.Config();
    // With an empty map these are the defaults ReadUiConfig itself supplies: the buttons come in
    // the order 0 to 12.
    EXPECT_EQ(1, c.m_bSupportWAPI);
    EXPECT_EQ(1, c.m_bActiveProfileIcon);
    EXPECT_EQ(0, c.m_bTxRate);
    EXPECT_EQ(60, c.m_nRetryConnectTimer);
    EXPECT_EQ(13, c.m_nButtonCount);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(i, c.m_nButtonOrder[i]);
}

TEST(LumioIni, FlagsAreSetOnlyByExactlyOne)
{
    FakeIni ini;
    // A word such as "yes" does not switch a flag on, and "no" does not switch off one whose
    // default is 1; only "0" does that for SupportWAPI. With Select11nDialog at 1, m_bTxRate is 1
    // although its own key says 0.
    ini.values = {{"AuthEncry/SupportWAPI", "no"}, {"AuthEncry/ShowPassword", "yes"}, {"Advance/BgProtection", "1"},
                  {"Advance/Select11nDialog", "1"}, {"Advance/TxRate", "0"}};
    UiConfig c = ini.Config();
    EXPECT_EQ(1, c.m_bSupportWAPI);
    EXPECT_EQ(0, c.m_bShowPassword);
    EXPECT_EQ(1, c.m_bBgProtection);
    EXPECT_EQ(1, c.m_bTxRate);
    EXPECT_EQ(1, c.m_bHTSetting);
    ini.values = {{"AuthEncry/SupportWAPI", "0"}};
    EXPECT_EQ(0, ini.Config().m_bSupportWAPI);
}

TEST(LumioIni, RetryConnectTimer)
{
    struct {
        const char* text;
        // Zero, negative, empty and non-numeric texts fall back to 60 seconds; any positive value
        // tried here, down to 1, is taken as it is.
        int seconds;
    } cases[] = {{"0", 60}, {"-5", 60}, {"abc", 60}, {"", 60}, {"1", 1}, {"90", 90}};
    for (const auto& k : cases)
        EXPECT_EQ(k.seconds, ParseRetryConnectTimer(k.text)) << k.text;
}

TEST(LumioIni, ButtonSequence)
{
    int order[PAGE_COUNT];
    // Without the last argument set, page 12 is dropped and the next entry moves up, so the count
    // is 2 and order[1] is 0.
    EXPECT_EQ(2, ParseButtonSequence("3,12,0", false, order));
    EXPECT_EQ(3, order[0]);
    EXPECT_EQ(0, order[1]);
    EXPECT_EQ(3, ParseButtonSequence("3,12,0", true, order));
    EXPECT_EQ(12, order[1]);
    // Repeated pages are kept, but reading stops after 13 entries so that the array is not
    // overrun; the final 2 is never reached.
    EXPECT_EQ(13, ParseButtonSequence("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2", false, order));
    EXPECT_EQ(1, order[12]);
}

} // namespace
