// The adapter's settings in its registry key and their advanced
// configuration: the wireless-mode fitting, the TransmitSetting word, the
// configuration records read and written by the host's advanced page, the
// CCX control and Block Ack capability words, and the access-point defaults.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "AdapterFunc.h"
#include "AdapterRegKey.h"
#include "RegAccess.h"
#include "NivexTypes.h"

class MS80211;

// ---------------------------------------------------------------------------
// The driver's identifiers of these settings that the list (Oids.h) does not
// pair by Windows version.
// ---------------------------------------------------------------------------

namespace SettingsOid {
constexpr ULONG kSupportedRatesSet = Oid::SetSupportedRates.beforeVista;  // every Windows version
constexpr ULONG kNetworkTypesSupported = Oid::Dot11NetworkTypesSupported.beforeVista;
constexpr ULONG kCurrentAddress = Oid::Dot3CurrentAddress.beforeVista;
}  // namespace SettingsOid

// ---------------------------------------------------------------------------
// Pure rules
// ---------------------------------------------------------------------------

// The wireless mode an adapter can run for the mode asked: a tells whether it
// has the 5 GHz band, n whether it has 802.11n.
int FitWirelessMode(int asked, bool a, bool n);

// The TransmitSetting word of an 802.11n mode and back.
uint32_t PackTransmitSetting(const VdHtPhyMode& mode);
VdHtPhyMode UnpackTransmitSetting(uint32_t word);

// The country-region word of the driver keeps the host's choice alone when
// it carries both the 2.4 GHz and the 5 GHz marks (bits 7 and 15).
inline bool IsCountryRegionLocked(uint32_t word)
{
    return (word & 0x80) && (word & 0x8000);
}

// "CountryWirelessMode": bits 28-31 equal to 1 allow the 5 GHz band, bits
// 24-27 or 8-11 equal to 1 allow 802.11n.
inline bool CountryAllows5GHz(uint32_t word)
{
    return ((word >> 28) & 0xF) == 1;
}
inline bool CountryAllows80211n(uint32_t word)
{
    return ((word >> 24) & 0xF) == 1 || ((word >> 8) & 0xF) == 1;
}

// The ad hoc numbering of a wireless mode as the "AdhocOfdm" value keeps it
// (the G/N and A/G/N modes take their nearest ad hoc mode, 9 and 5).
int AdhocOfdmValue(int wirelessMode);

// ---------------------------------------------------------------------------
// The operations behind the configuration exports
// ---------------------------------------------------------------------------

namespace AdapterFunc {

// The ad hoc mode word of a wireless mode: 1 with *out set, 0 for a mode
// without one (out unchanged).
int ConvertPhyModeToAdHocMode(int wirelessMode, int* out);

// Reads the advanced settings into the record without clearing it first;
// missing values leave their fields. 1, or 0 when the adapter key does not open.
int ReadConfigData(VdAdvanceConfig* out, const char* subkey);

// Reads the advanced settings fitted to the adapter behind the engine (its
// wireless mode and, when TransmitSetting is not stored, its HT mode). 1.
int ReadAdvanceCfgData(VdAdvanceConfig* out, const char* subkey, MS80211& engine);

// Writes the advanced settings and the TCP window tuning. 1, or 0 without a
// registry access object or when the TCP key does not open.
int WriteAdvanceCfgData(const VdAdvanceConfig& config, const char* subkey);

// "CCX2Control" and "BACapability": the output is cleared, then the value's
// first four bytes; 1 read, 0 not.
int ReadCCX2Control(uint32_t* out, const char* subkey);
int ReadBACap(uint32_t* out, const char* subkey);
// "BACapability" as a 32-bit value: 1 written, 0 not.
int WriteBACap(uint32_t word, const char* subkey);

// Creates the access-point defaults under "ApDefault" of the adapter key,
// once: nothing happens when the key is there already.
void InitAPSetting(const char* subkey, MS80211& engine);

}  // namespace AdapterFunc
