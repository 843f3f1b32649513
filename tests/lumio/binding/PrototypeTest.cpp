// Lumio's typed table takes each export's type from the prototype Nivex.h
// declares for it, so a bound name that Nivex.h does not declare, or a
// pointer of another type, does not build; and every bound name is one the
// shipped Nivex.dll exports by its plain name, so the table never waits for
// a function that is not there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "nivex/include/Nivex.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"

// Compares the type of a pointer to the function declared in Nivex.h with the type of the table's
// member of the same name. std::is_same wants an exact match, so a different return type or a
// single changed parameter stops the build, with the function's name as the message. decltype
// evaluates nothing, so no CWlanApiDll object is needed and nothing has to be linked against
// Nivex.dll. The semicolon is part of the macro, which lets a list macro apply it name after name.
#define SAME_PROTOTYPE(name)                                                                     \
    static_assert(std::is_same<decltype(&::name), decltype(CWlanApiDll::name)>::value, #name);

// Names written out here stay checked whatever the bound list contains: if one disappears from
// Nivex.h or from CWlanApiDll, the build fails. Asserting the same name again through the list
// below does no harm.
SAME_PROTOTYPE(NIVR_AdapterSelect)
SAME_PROTOTYPE(NIVR_AddIMMEBA)
SAME_PROTOTYPE(NIVR_BackupStationSetting)
SAME_PROTOTYPE(NIVR_ChannelToFrequency)
SAME_PROTOTYPE(NIVR_CheckDuplicatedProfileName)
SAME_PROTOTYPE(NIVR_CheckMSConfigService)
SAME_PROTOTYPE(NIVR_ConvertPhyModeToAdHocMode)
SAME_PROTOTYPE(NIVR_CopyProfileToCurrentSetting)
SAME_PROTOTYPE(NIVR_DeInitial)
SAME_PROTOTYPE(NIVR_DeleteProfile)
SAME_PROTOTYPE(NIVR_DetectMoreThanOneUser)
SAME_PROTOTYPE(NIVR_DetectUserAdmin)
SAME_PROTOTYPE(NIVR_DevEnable)
SAME_PROTOTYPE(NIVR_Disassociate)
SAME_PROTOTYPE(NIVR_EnableAPSD)
SAME_PROTOTYPE(NIVR_EnableDLSetup)
SAME_PROTOTYPE(NIVR_FastPacLoad)
SAME_PROTOTYPE(NIVR_FastPacSave)
SAME_PROTOTYPE(NIVR_FlushBSSIDList)
SAME_PROTOTYPE(NIVR_FrequencyToChannel)
SAME_PROTOTYPE(NIVR_GetAvailableAdapters)
SAME_PROTOTYPE(NIVR_GetCurrentDeviceModel)
SAME_PROTOTYPE(NIVR_GetNextProfileID)
SAME_PROTOTYPE(NIVR_GetWinOS)
SAME_PROTOTYPE(NIVR_IPDataToStr)
SAME_PROTOTYPE(NIVR_InitAPSetting)
SAME_PROTOTYPE(NIVR_Initial)
SAME_PROTOTYPE(NIVR_Is80211ASupport)
SAME_PROTOTYPE(NIVR_Is80211NSupport)
SAME_PROTOTYPE(NIVR_IsAllowStandardUserSetAdvance)
SAME_PROTOTYPE(NIVR_IsAllowStandardUserSetProfile)
SAME_PROTOTYPE(NIVR_IsDeviceExist)
SAME_PROTOTYPE(NIVR_IsDuplicateProfileID)
SAME_PROTOTYPE(NIVR_IsSupportAPMode)
SAME_PROTOTYPE(NIVR_IsWAPISupported)
SAME_PROTOTYPE(NIVR_IsWow64)
SAME_PROTOTYPE(NIVR_IsWpaCapable)
SAME_PROTOTYPE(NIVR_IsZeroConfig)
SAME_PROTOTYPE(NIVR_OIDQueryInfo)
SAME_PROTOTYPE(NIVR_OIDSetInfo)
SAME_PROTOTYPE(NIVR_ParseInfoElement)
SAME_PROTOTYPE(NIVR_PasswordHash)
SAME_PROTOTYPE(NIVR_QueryACMCmd)
SAME_PROTOTYPE(NIVR_QueryAPIPAddress)
SAME_PROTOTYPE(NIVR_QueryAndReadWMMCapability)
SAME_PROTOTYPE(NIVR_QueryBACap)
SAME_PROTOTYPE(NIVR_QueryBATable)
SAME_PROTOTYPE(NIVR_QueryCurrAddress)
SAME_PROTOTYPE(NIVR_QueryDLSParameter)
SAME_PROTOTYPE(NIVR_QueryEEPROMVersion)
SAME_PROTOTYPE(NIVR_QueryFWVersion)
SAME_PROTOTYPE(NIVR_QueryHTPhyMode)
SAME_PROTOTYPE(NIVR_QueryHWReg)
SAME_PROTOTYPE(NIVR_QueryInitState)
SAME_PROTOTYPE(NIVR_QueryMacAddrs)
SAME_PROTOTYPE(NIVR_QueryNetworkTypeSupport)
SAME_PROTOTYPE(NIVR_QueryOPMode)
SAME_PROTOTYPE(NIVR_QueryPrivateMsg)
SAME_PROTOTYPE(NIVR_QuerySTAConfig)
SAME_PROTOTYPE(NIVR_QueryWLANStatus)
SAME_PROTOTYPE(NIVR_QueryWirelessMode)
SAME_PROTOTYPE(NIVR_ReadActiveProfileName)
SAME_PROTOTYPE(NIVR_ReadAdvanceCfgData)
SAME_PROTOTYPE(NIVR_ReadBACap)
SAME_PROTOTYPE(NIVR_ReadCCX2Cont)
SAME_PROTOTYPE(NIVR_ReadConfigData)
SAME_PROTOTYPE(NIVR_ReadDriverDesc)
SAME_PROTOTYPE(NIVR_ReadDriverName)
SAME_PROTOTYPE(NIVR_ReadDriverPath)
SAME_PROTOTYPE(NIVR_ReadNetCfgInstanceID)
SAME_PROTOTYPE(NIVR_ReadNetConfig)
SAME_PROTOTYPE(NIVR_ReadOpMode)
SAME_PROTOTYPE(NIVR_ReadPACList)
SAME_PROTOTYPE(NIVR_ReadPSMode)
SAME_PROTOTYPE(NIVR_ReadProfileData)
SAME_PROTOTYPE(NIVR_ReadProfileList)
SAME_PROTOTYPE(NIVR_ReadRadioStatus)
SAME_PROTOTYPE(NIVR_ReadWMMMacAddr)
SAME_PROTOTYPE(NIVR_Release)
SAME_PROTOTYPE(NIVR_RenewIPAddr)
SAME_PROTOTYPE(NIVR_ResetCounter)
SAME_PROTOTYPE(NIVR_ResetToDefaultConnecctionSetting)
SAME_PROTOTYPE(NIVR_RestoreApSetting)
SAME_PROTOTYPE(NIVR_RssiToPercent)
SAME_PROTOTYPE(NIVR_SetACMCmd)
SAME_PROTOTYPE(NIVR_SetAdvanceSetting)
SAME_PROTOTYPE(NIVR_SetAndWriteAPSDSetting)
SAME_PROTOTYPE(NIVR_SetAndWriteOPMode)
SAME_PROTOTYPE(NIVR_SetAuthMode)
SAME_PROTOTYPE(NIVR_SetBACap)
SAME_PROTOTYPE(NIVR_SetBSSID)
SAME_PROTOTYPE(NIVR_SetDLSParameter)
SAME_PROTOTYPE(NIVR_SetDesiredRate)
SAME_PROTOTYPE(NIVR_SetHTPhyMode)
SAME_PROTOTYPE(NIVR_SetLumioConfigMethod)
SAME_PROTOTYPE(NIVR_SetPhyMode)
SAME_PROTOTYPE(NIVR_SetReloadDefault)
SAME_PROTOTYPE(NIVR_SetSSID)
SAME_PROTOTYPE(NIVR_SetSTAConfig)
SAME_PROTOTYPE(NIVR_SetTXRate)
SAME_PROTOTYPE(NIVR_SetWEPKey)
SAME_PROTOTYPE(NIVR_SetWLANProfile)
SAME_PROTOTYPE(NIVR_SiteSurveyQuery)
SAME_PROTOTYPE(NIVR_SiteSurveyScan)
SAME_PROTOTYPE(NIVR_StopAuth)
SAME_PROTOTYPE(NIVR_StrToIPData)
SAME_PROTOTYPE(NIVR_UpdateWMMEnable)
SAME_PROTOTYPE(NIVR_WlanConnect)
SAME_PROTOTYPE(NIVR_WlanIsCCXDiagnosticProfile)
SAME_PROTOTYPE(NIVR_WriteAdvanceCfgData)
SAME_PROTOTYPE(NIVR_WriteBACap)
SAME_PROTOTYPE(NIVR_WriteDomainName)
SAME_PROTOTYPE(NIVR_WriteIDnPasswd)
SAME_PROTOTYPE(NIVR_WriteNetConfig)
SAME_PROTOTYPE(NIVR_WritePACList)
SAME_PROTOTYPE(NIVR_WriteProfile)
SAME_PROTOTYPE(NIVR_WriteProfileID)
SAME_PROTOTYPE(NIVR_WriteRegValue)
SAME_PROTOTYPE(NIVR_WriteWMMMacAddr)

// Every function of the bound list, not only those named above: a function
// added to the list is checked without being named again.
#define SAME_LISTED_PROTOTYPE(name) SAME_PROTOTYPE(name)
NIVEX_API_LIST(SAME_LISTED_PROTOTYPE)
#undef SAME_LISTED_PROTOTYPE

namespace {

// Gives the bound names as strings, in the order of the list, for the run-time checks below. They
// come from the same list macro as the compile-time checks, so the two cannot drift apart.
std::vector<std::string> BoundNames()
{
    // Each name becomes a string literal followed by a comma, and an initializer list allows the
    // comma left after the last one.
    return {
#define LISTED_NAME(name) #name,
        NIVEX_API_LIST(LISTED_NAME)
#undef LISTED_NAME
    };
}

TEST(NivexBinding, PrototypesAgreeWithTheInterfaceHeader)
{
    // The comparison has already happened in the static_asserts above: if this program was built
    // at all, they held. The test only makes that visible in the results.
    SUCCEED();
}

TEST(NivexBinding, EveryBoundNameIsListedOnce)
{
    const std::vector<std::string> names = BoundNames();
    // Fixes the size of the list, so that a name lost or added by accident is noticed. Whoever
    // changes the list on purpose must change this number and the two counts in BindingTest.cpp.
    EXPECT_EQ(203u, names.size());
    // A set drops repeats, so the sizes agree only when each name occurs once; a single repeat
    // among 203 names would leave 202.
    EXPECT_EQ(names.size(), std::set<std::string>(names.begin(), names.end()).size());
    for (const std::string& name : names)
        EXPECT_EQ(0u, name.find("NIVR_")) << name;
}

TEST(NivexBinding, TheShippedLibraryExportsEveryBoundNameAndNotTheOptionalOne)
{
    // LOAD_WITH_ALTERED_SEARCH_PATH makes Windows look for the library's own dependencies in the
    // library's folder, and it is meant for a full path, hence the folder of the test program in
    // front.
    const std::string path = testsupport::ExeDir() + "Nivex.dll";
    // Only looked up, never called; freed at the end.
    HMODULE nivex = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // This must be an ASSERT, because without a handle every lookup below would fail and bury the
    // real cause. Nothing has been loaded at that point, so leaving early leaks nothing.
    ASSERT_NE(nullptr, nivex) << path;
    // EXPECT lets the loop go on after a failure, so one run names every export that is absent and
    // FreeLibrary is still reached. GetProcAddress wants the exact spelling, so a function
    // exported only under a decorated name counts as absent.
    for (const std::string& name : BoundNames())
        EXPECT_NE(nullptr, ::GetProcAddress(nivex, name.c_str())) << name;
    // This is the one name the binding may leave null. If the library begins to export it, this
    // line fails, and so does the matching expectation in BindingTest.cpp.
    EXPECT_EQ(nullptr, ::GetProcAddress(nivex, "NIVR_WriteProfileForConnect"));
    // Exported but not bound: Lumio does not ask for it.
    EXPECT_NE(nullptr, ::GetProcAddress(nivex, "NIVR_QueryHWAndSWRadioState"));
    ::FreeLibrary(nivex);
}

} // namespace
