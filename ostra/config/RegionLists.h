// The country-region rows of the configuration page: the eight 2.4 GHz
// regions, the 5 GHz regions of the adapter's model, and the custom region 30
// when the library reports channels for it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

enum : uint32_t { AP_CUSTOM_REGION = 30 };

struct RegionRow {
    std::string label;
    uint32_t code;
};

// "0: CH1-11" to "7: CH5-13".
std::vector<RegionRow> RegionRows24();
// The 5 GHz rows for a device model (0..8) and the library's 802.11h answer;
// none for another model.
std::vector<RegionRow> RegionRows5(int model, bool ieee80211h);
// The rows a dialog template offers when the model is unknown: the labels of
// column C, codes 0 to 10, all carrying code 0.
std::vector<RegionRow> TemplateRegionRows5();
// "30: CH1, 6, 11" from the custom region's channels.
std::string CustomRegionLabel(const uint8_t* channels, int count);
// The rows listed for a band: all rows when highestCode is 0 or beyond the
// rows, else the first highestCode + 1 rows and then the custom row.
std::vector<RegionRow> ListedRegionRows(const std::vector<RegionRow>& built, int highestCode);
