// The adapter's registry settings and advanced configuration: what the
// engine fits to the adapter (wireless mode, 5 GHz band, 802.11n) and how an
// advanced setting reaches the running driver.
#include "MS80211.h"

#include <string.h>

#include "AdapterFunc.h"
#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "RateSets.h"
#include "SysInfo.h"

// A string literal that the compiler joins to the one after it, so it can only stand before
// another literal.
#define ADVANCE_LOG "[VQ][Nivex] MS80211::AdvanceSetOID: "

namespace {

constexpr ULONG kOfdm5 = 2;  // Ndis802_11OFDM5
constexpr size_t kNetworkTypeListSize = VD_NETWORK_TYPE_LIST_SIZE;

// The rate builders only count their errors; here each one counted becomes a log line of its own.
void LogNotes(const RateSetNotes& notes)
{
    for (int i = 0; i < notes.phyModeErrors; ++i)
        DebugLog(ADVANCE_LOG "PhyMode ERROR\n");
    for (int i = 0; i < notes.ratesErrors; ++i)
        DebugLog(ADVANCE_LOG "Rates ERROR\n");
}

// Sends the desired rates (and before Vista the supported rates of the
// legacy modes) of a wireless mode; the result of the last set.
int SendRateSets(MS80211& engine, int wirelessMode, int mcs, int rateIndex, bool logFailures)
{
    RateSetNotes notes;
    NDIS_802_11_RATES desired;
    BuildDesiredRates(wirelessMode, mcs, rateIndex, &desired, &notes);
    const ULONG desiredOid = OidForOs(Oid::DesiredRatesSet);

    // The HT modes send the desired rates alone and return here; the supported rates below are
    // never built for them.
    if (IsHtRateMode(wirelessMode)) {
        LogNotes(notes);
        const int result = engine.SetOID(desiredOid, desired, sizeof desired);
        if (!result && logFailures)
            DebugLog(ADVANCE_LOG "Set desired rates Failed!\n");
        return result;
    }

    // Decided once, because it governs both the building and the sending: supported stays unfilled
    // when this is false and must not be sent then.
    const bool withSupported = g_nOsCode < VD_OS_VISTA;
    VdSupportedRates supported;
    if (withSupported)
        BuildSupportedRates(wirelessMode, &supported, &notes);
    LogNotes(notes);

    int result = engine.SetOID(desiredOid, desired, sizeof desired);
    if (!result && logFailures)
        DebugLog(ADVANCE_LOG "Set desired rates failed!\n");
    // This result replaces the one above, so before Vista a refused desired set shows only in the
    // log, and only with logFailures, if the supported set succeeds.
    if (withSupported) {
        result = engine.SetOID(SettingsOid::kSupportedRatesSet, &supported, sizeof supported);
        if (!result && logFailures)
            DebugLog(ADVANCE_LOG "Set supported desired rates\n");
    }
    return result;
}

}  // namespace

// Returns 0 for a null out without reading the registry. Callers must test the result before they
// use the word.
int MS80211::GetCountryWirelessModeInfoFromReg(uint32_t* out)
{
    NIVEX_LOG_ENTER("MS80211", "GetCountryWirelessModeInfoFromReg");
    const int result = out ? ReadAdapterWord(AdapterKey(m_Adapter.DriverInstance).c_str(), "CountryWirelessMode", out)
                           : 0;
    NIVEX_LOG_LEAVE("MS80211", "GetCountryWirelessModeInfoFromReg");
    return result;
}

int MS80211::Is80211aSupport()
{
    NIVEX_LOG_ENTER("MS80211", "Is80211aSupport");
    // A counted list: the count must arrive, and only the types that came
    // with it are read.
    uint8_t list[kNetworkTypeListSize] = {};
    uint32_t count = 0;
    ULONG returned = 0;
    int result = 0;
    const int ok = QueryOID(SettingsOid::kNetworkTypesSupported, list, sizeof list, &returned);
    if (AdapterFunc::CheckQueryAnswer(ok, returned, list, sizeof list, sizeof count)) {
        memcpy(&count, list, sizeof count);
        // The count is cut to what the answer and the buffer can hold. A list of three types takes
        // 4 + 3 * 4 = 16 bytes, and its last type is read at offset 12.
        count = AdapterFunc::AnsweredEntries(count, returned, sizeof count, sizeof(uint32_t),
                                             (sizeof list - sizeof count) / sizeof(uint32_t));
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t type = 0;
            memcpy(&type, list + sizeof count + i * sizeof type, sizeof type);
            if (type == kOfdm5)
                result = 1;
        }
    }
    uint32_t country = 0;
    // The country can only take support away. It is not consulted when the adapter lacks the type,
    // and without a stored value the adapter's answer stands.
    if (result && GetCountryWirelessModeInfoFromReg(&country))
        result = CountryAllows5GHz(country) ? 1 : 0;
    NIVEX_LOG_LEAVE("MS80211", "Is80211aSupport");
    return result;
}

int MS80211::Is80211nSupport()
{
    if (g_nOsCode < VD_OS_WIN2000) {
        DebugLog("[VQ][Nivex] MS80211::Is80211nSupport(): WinOS < WIN2000\n");
        return 0;
    }
    const int family = m_Adapter.ChipFamily;
    // A family not named here has no 802.11n, whatever the country setting says, so a new chip
    // family must be added to this test.
    if (family != VNK30 && family != VNK31 && family != VNK33 && family != VNK40)
        return 0;
    uint32_t country = 0;
    // The country word counts only when it was read; a missing value does not forbid 802.11n.
    if (GetCountryWirelessModeInfoFromReg(&country) && !CountryAllows80211n(country))
        return 0;
    return 1;
}

void MS80211::GetCompensativeWirelessMode(int* mode)
{
    NIVEX_LOG_ENTER("MS80211", "GetCompensativeWirelessMode");
    if (mode) {
        // Both checks run on each call, with a driver query and registry reads, so the result
        // follows the present country setting. The mode is replaced in place.
        const bool a = Is80211aSupport() != 0;
        const bool n = Is80211nSupport() != 0;
        *mode = FitWirelessMode(*mode, a, n);
        DebugLog("[VQ][Nivex] MS80211::GetCompensativeWirelessMode(): VNPhyMode = %d\n", *mode);
    }
    NIVEX_LOG_LEAVE("MS80211", "GetCompensativeWirelessMode");
}

int MS80211::ReadPSMode(int* mode)
{
    int value = 0;
    // The value is handed out even when the read fails, so only the result tells a stored 0 from a
    // missing one.
    const int result = ReadAdapterNumber(AdapterKey(m_Adapter.DriverInstance).c_str(), "PSMode", &value);
    if (mode)
        *mode = value;
    return result;
}

int MS80211::ReadRadioStatus()
{
    // "Radio" 0 (or no value) is the radio on.
    int value = 0;
    ReadAdapterNumber(AdapterKey(m_Adapter.DriverInstance).c_str(), "Radio", &value);
    // The sense is inverted to match SetAndWriteRadioState, which stores 0 for on and 1 for off.
    // Any value other than 0 reads as off.
    return value == 0 ? 1 : 0;
}

// Applies a setting to the running driver in five steps. A step that fails is logged and the next
// ones still run, and the caller gets no result. The setting is a copy, so the fitted mode does
// not reach the caller.
void MS80211::AdvanceSetOID(VdAdvanceSetting setting)
{
    DebugLog("[VQ][Nivex] --> MS80211::AdvanceSetOID()\n");

    // 1. The wireless mode, fitted to the adapter.
    int mode = setting.WirelessMode;
    GetCompensativeWirelessMode(&mode);
    setting.WirelessMode = mode;
    const uint32_t phyMode = static_cast<uint32_t>(mode);
    if (!SetOID(OidForOs(Oid::SetPhyMode), &phyMode, sizeof phyMode))
        DebugLog(ADVANCE_LOG "Set Phy Mode Failed!\n");

    // 2. The 802.11n mode over what the driver holds.
    if (Is80211nSupport()) {
        // The driver's record, or zeros when it does not answer it whole.
        VdHtPhyMode ht;
        // Read first so that the fields not assigned below go back as the driver holds them.
        // Unlike the station configuration in step 4, the record is sent even when this query
        // fails.
        QueryValue(OidForOs(Oid::QueryHtPhymode), &ht);
        ht.PhyMode = setting.HtPhyMode.PhyMode;
        ht.TransmitMode = 2;
        ht.HtMode = setting.HtPhyMode.HtMode;
        ht.Mcs = setting.HtPhyMode.Mcs;
        ht.Bandwidth = setting.HtPhyMode.Bandwidth;
        ht.Stbc = setting.HtPhyMode.Stbc;
        ht.ShortGi = setting.HtPhyMode.ShortGi;
        if (!SetOID(OidForOs(Oid::SetHtPhymode), &ht, sizeof ht))
            DebugLog(ADVANCE_LOG "Set HT Phy Mode Failed!\n");
    }

    // 3. The country region, unless the driver's word is locked.
    uint32_t region = 0;
    // When the word cannot be read, its lock is unknown and the region is left alone.
    if (!QueryValue(OidForOs(Oid::QueryCountryRegion), &region)) {
        DebugLog(ADVANCE_LOG "Query Country Region Failed!\n");
    } else if (!IsCountryRegionLocked(region)) {
        // The 5 GHz region goes in the upper byte: 7 and 1 give 7 * 256 + 1 = 0x0701, which
        // SplitRegionWord takes apart again.
        const uint32_t word = static_cast<uint32_t>(setting.CountryRegionABand) * 256u +
                              static_cast<uint32_t>(setting.CountryRegion);
        if (!SetOID(OidForOs(Oid::SetCountryRegion), &word, sizeof word))
            DebugLog(ADVANCE_LOG "Set Country Region Failed!\n");
    }

    // 4. The station configuration, sent only when it changes.
    VdStaConfig driverConfig;
    // Nothing is sent without the driver's record, since the fields not set here would otherwise
    // lose their values.
    if (!QueryValue(OidForOs(Oid::QueryStaConfig), &driverConfig)) {
        DebugLog(ADVANCE_LOG "Query Station Config Failed!\n");
    } else {
        VdStaConfig config = driverConfig;
        config.TxBurst = static_cast<uint32_t>(setting.TxBurst);
        config.BGProtection = static_cast<uint32_t>(setting.BGProtection);
        int adhoc = 0;
        // A mode with no ad hoc counterpart leaves the driver's AdhocMode as it was.
        if (AdapterFunc::ConvertPhyModeToAdHocMode(mode, &adhoc))
            config.AdhocMode = static_cast<uint32_t>(adhoc);
        // Cleared before the comparison, so a driver record with a nonzero Word6 counts as changed
        // and is sent even when all else is equal.
        config.Word6 = 0;
        if (memcmp(&config, &driverConfig, sizeof config) != 0 &&
            !SetOID(OidForOs(Oid::SetStaConfig), &config, sizeof config))
            DebugLog(ADVANCE_LOG "Set Station Config Failed!\n");
    }

    // 5. The rate sets.
    SendRateSets(*this, mode, setting.HtPhyMode.Mcs, setting.TxRateIndex, true);

    DebugLog("[VQ][Nivex] <-- MS80211::AdvanceSetOID()\n");
}

// Resends only the rates. The caller's mode is used as given, without the fitting AdvanceSetOID
// does, and the rate index comes from the adapter's advanced configuration. Refused sets are not
// logged, so the result is the only sign of them.
int MS80211::AdvanceSetOIDRates(int wirelessMode, int mcs)
{
    VdAdvanceConfig config;
    AdapterFunc::ReadAdvanceCfgData(&config, AdapterKey(m_Adapter.DriverInstance).c_str(), *this);
    return SendRateSets(*this, wirelessMode, mcs, config.TransRate, false);
}
