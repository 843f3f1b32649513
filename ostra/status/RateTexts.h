// The rate texts of the MAC table and the configuration page, and the tray
// icon a signal quality gives.
#pragma once

#include <stdint.h>

#include <string>

class CHTTable;

// A station's rate from its HT transmit setting: "B: " for CCK, nothing for
// OFDM, "N: MCS = m, BW = b, GI = g, " for HT, then "Rate = %.2f".
std::string StationRateText(uint16_t htTransmit, CHTTable& table);

// The configuration page's 802.11n rate: "Tx Rate : %.2f Mbps", or
// "Tx Rate: Not Available" when the table has no rate.
std::string ConfigRateText(bool bw40, bool shortGi, int mcs, CHTTable& table);

enum : int { AP_ICON_LOST = 133, AP_ICON_GOOD = 134, AP_ICON_NORMAL = 135, AP_ICON_NOTEXIST = 136, AP_ICON_WEAK = 137 };
int TrayIconForQuality(uint32_t quality);
