/*
 * Turns packed or separate rate settings into display text, taking the 802.11n rates from the HT
 * table, and grades signal quality into an icon.
 */
#include "ostra/status/RateTexts.h"

#include <stdio.h>

#include "nivex/engine/status/HTTable.h"

std::string StationRateText(uint16_t htTransmit, CHTTable& table)
{
    // For example 0x8087 gives MCS 7, 40 MHz, the 800 guard interval and mode 2, which takes the
    // HT branch.
    const int mcs = htTransmit & 0x7F;
    const bool bw40 = (htTransmit >> 7) & 1;
    const bool shortGi = (htTransmit >> 8) & 1;
    const int mode = (htTransmit >> 14) & 3;
    std::string prefix;
    double rate = 0;
    char text[96];
    if (mode == 0) {
        prefix = "B: ";
        static const double cck[] = {1.0, 2.0, 5.5, 11.0};
        // Values 8 to 11 repeat the four rates, so 10 gives 5.5; others leave 0.
        if (mcs <= 3)
            rate = cck[mcs];
        else if (mcs >= 8 && mcs <= 11)
            rate = cck[mcs - 8];
    } else if (mode == 1) {
        static const double ofdm[] = {6, 9, 12, 18, 24, 36, 48, 54};
        if (mcs <= 7)
            rate = ofdm[mcs];
    } else {
        snprintf(text, sizeof text, "N: MCS = %d, BW = %d, GI = %d, ", mcs, bw40 ? 40 : 20, shortGi ? 400 : 800);
        prefix = text;
        if (!table.Lookup(bw40 ? 1 : 0, shortGi ? 1 : 0, mcs, &rate))
            rate = 0;
    }
    snprintf(text, sizeof text, "Rate = %.2f", rate);
    return prefix + text;
}

std::string ConfigRateText(bool bw40, bool shortGi, int mcs, CHTTable& table)
{
    double rate = 0;
    if (!table.Lookup(bw40 ? 1 : 0, shortGi ? 1 : 0, mcs, &rate))
        return "Tx Rate: Not Available";
    char text[48];
    snprintf(text, sizeof text, "Tx Rate : %.2f Mbps", rate);
    return text;
}

int TrayIconForQuality(uint32_t quality)
{
    // Both limits are exclusive: 70 is still normal and 40 is already weak.
    if (quality > 70)
        return AP_ICON_GOOD;
    if (quality > 40)
        return AP_ICON_NORMAL;
    return AP_ICON_WEAK;
}
