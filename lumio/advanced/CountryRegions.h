// The country-region lists of the advanced page: the texts each chip family
// offers, how many of them the driver allows, how the driver's region word
// reads, and the rule that allows 40 MHz only where the 2.4 GHz region
// spans enough channels.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The texts of one band for a chip family (NIVR_GetCurrentDeviceModel);
// empty for a family the page does not know.
std::vector<std::string> Region24Texts(int family);
std::vector<std::string> Region5Texts(int family);

// Families 2 to 8 offer the first driverMax + 1 entries when the driver's
// highest index is above 0 and inside the list; otherwise (and for families
// 0 and 1) the whole list.
size_t RegionsOffered(int family, size_t listLength, int driverMax);

// The highest 2.4 GHz index shown by number in the list.
enum { REGION24_LISTED_MAX = 7 };

// The driver's region word: bits 0-6 the 2.4 GHz index, bits 8-14 the 5 GHz one.
struct RegionIndexes {
    int band24;
    int band5;
};
RegionIndexes RegionIndexesOf(uint32_t word);

// A stored index the list does not offer gets an entry of its own ("%d").
bool RegionNeedsOwnEntry(int index, size_t offered);

// The channel range of a 2.4 GHz text: after the first "H", the number
// before the first "-" to the number after the last "-" (or the same one).
// A text without "H" gives 0 to 0.
struct ChannelRange {
    int first;
    int last;
};
ChannelRange ParseChannelRange(const char* text);

// The channel width (0 20 MHz, 1 40 MHz) after a change of the 2.4 GHz
// region: 20 MHz where the driver's band refuses 40 MHz for its current
// mode or the range spans fewer than 4 channels; otherwise the stored width
// when the 802.11n choice is shown (storedWidth < 0: unchanged), else 40 MHz.
int WidthForRegion(const ChannelRange& range, int driverMode, int allowBw40Bg, int allowBw40A,
                   int select11nDialog, int storedWidth, int currentWidth);
