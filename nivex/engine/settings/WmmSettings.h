// The WMM, APSD and direct-link switches: kept as texts in the adapter key
// and applied to the running driver.
#pragma once

#include <stdint.h>

#include "NivexTypes.h"

class MS80211;

// The APSD word for the four access categories of a setting, APSD on.
uint32_t ApsdWordOf(const VdWmmSetting& setting);
// The access-category switches of an APSD word.
void ApsdCategoriesOf(uint32_t word, VdWmmSetting* setting);

// The text room of "WMMMacAddr", its NUL included.
constexpr size_t kWmmMacAddrSize = 256;

namespace AdapterFunc {

// The stored switches and, from the driver's APSD word, the access
// categories. 1.
int QueryAndReadWMMCapability(VdWmmSetting* out, const char* subkey, MS80211& engine);
// "DLSCapable" as "1" or "0" in a 256-byte value: 1 written, 0 not.
int WriteDLSCapable(int flag, const char* subkey);
// Switches WMM (and with it APSD and direct link) on or off. 1.
int UpdateWMMEnable(const VdWmmSetting& setting, const char* subkey, MS80211& engine);
// Switches APSD on or off over the driver's word. 1.
int EnableAPSD(const VdWmmSetting& setting, const char* subkey, MS80211& engine);
// Sends and stores the access categories that use APSD. 1.
int SetAndWriteAPSDSetting(const VdWmmSetting& setting, const char* subkey, MS80211& engine);
// "WMMMacAddr": read into kWmmMacAddrSize bytes (empty when missing), 1;
// written (at most kWmmMacAddrSize - 1 characters), 1 written, 0 not.
int ReadWMMMacAddr(char* text, const char* subkey);
int WriteWMMMacAddr(const char* text, const char* subkey);

}  // namespace AdapterFunc
