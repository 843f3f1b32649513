/*
 * Builds the region texts of the advanced page and turns a text or the driver's region word back
 * into numbers. A family number picks the constant tables that are joined into one list.
 * RegionsOffered limits that list's length by the driver's highest index, and RegionNeedsOwnEntry
 * tests an index against the limited length. ParseChannelRange reads the channels out of a 2.4 GHz
 * text, and WidthForRegion weighs them together with Bw40Allowed. Each text's leading number
 * equals its position in the joined list, so tables must keep their order and have no gaps.
 */
#include "lumio/advanced/CountryRegions.h"

#include <stdlib.h>
#include <string.h>

#include "lumio/advanced/AdvanceRules.h"

namespace {
// ParseChannelRange cuts at the first capital H, so a country name placed before "CH" must not
// contain one.
const char* const kFamily01Region24[] = {
    "0: FCC, CH1-11",   "1: IC (Canada), CH1-11", "2: ETSI, CH1-13",         "3: SPAIN, CH10-11",
    "4: FRANCE, CH10-13", "5: MKK, CH14",         "6: MKK1(TELEC), CH1-14", "7: ISRAEL, CH3-9",
};
const char* const kFamily01Region5[] = {
    "0: CH 36, 40, 44, 48, 52, 56, 60, 64,149,153,157,161,165",
    "1: CH 36, 40, 44, 48, 52, 56, 60, 64,100,104,108,112,116,120,124,128,132,136,140",
    "2: CH 36, 40, 44, 48, 52, 56, 60, 64",
    "3: CH 52, 56, 60, 64,149,153,157,161",
    "4: CH 149,153,157,161,165",
    "5: CH 149,153,157,161",
    "6: CH 36, 40, 44, 48",
    "7: CH 36, 40, 44, 48, 52, 56, 60, 64,100,104,108,112,116,120,124,128,132,136,140,149,153,157,161,165,169,173",
    "8: CH 52, 56, 60, 64",
};
const char* const kRegion24[] = {
    "0: CH1-11", "1: CH1-13", "2: CH10-11", "3: CH10-13", "4: CH14", "5: CH1-14", "6: CH3-9", "7: CH5-13",
};
// Families 2 and 3 end with their own 9 and 10; families 4 to 8 go on to 16.
const char* const kRegion5Common[] = {
    "0:   CH   36,   40,   44,   48,   52,   56,   60,   64, 149, 153, 157, 161, 165",
    "1:   CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140",
    "2:   CH   36,   40,   44,   48,   52,   56,   60,   64",
    "3:   CH   52,   56,   60,   64, 149, 153, 157, 161",
    "4:   CH 149, 153, 157, 161, 165",
    "5:   CH 149, 153, 157, 161",
    "6:   CH   36,   40,   44,   48",
    "7:   CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 149, 153, 157, 161, 165",
    "8:   CH   52,   56,   60,   64",
};
// Appended after the nine common texts, so the first one lands at position 9. The same index 9
// means other channels for families 4 to 8.
const char* const kRegion5Family23[] = {
    "9:   CH   34,   38,   42,   46",
    "10: CH   34,   36,   38,   40,   42,   44,   46,   48,   52,   56,   60,   64",
};
const char* const kRegion5Family48[] = {
    "9:   CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 132, 136, 140, 149, 153, 157, 161, 165",
    "10: CH   36,   40,   44,   48, 149, 153, 157, 161, 165",
    "11: CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 149, 153, 157, 161",
    "12: CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140",
    "13: CH   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 149, 153, 157, 161",
    "14: CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 136, 140, 149, 153, 157, 161, 165",
    "15: CH  149, 153, 157, 161, 165, 169, 173",
    "16: CH   36,   40,   44,   48,   52,   56,   60,   64, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 149, 153, 157, 161, 165, 169, 173",
};

// N is deduced from the array, so a text added to a table is picked up here without a count to
// update. A plain pointer would not compile.
template <size_t N>
void Append(std::vector<std::string>* list, const char* const (&texts)[N])
{
    list->insert(list->end(), texts, texts + N);
}

// Both list builders ask this only after handling the lower families, so there it stands for
// families 2 to 8 or 4 to 8.
bool KnownFamily(int family)
{
    return family >= 0 && family <= 8;
}

// A number with its surrounding blanks trimmed; 0 when there is none.
int NumberIn(const std::string& text)
{
    size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos)
        return 0;
    size_t b = text.find_last_not_of(' ');
    const std::string digits = text.substr(a, b - a + 1);
    int value = 0;
    for (char c : digits) {
        // One foreign character makes the whole number 0, so " 36, 40" gives 0 because of its
        // comma. The limit is tested before the next digit is added, so 9999 still passes, a fifth
        // digit after it gives 0, and value cannot overflow.
        if (c < '0' || c > '9' || value > 999)
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

std::vector<std::string> Region24Texts(int family)
{
    std::vector<std::string> list;
    if (family == 0 || family == 1)
        Append(&list, kFamily01Region24);
    else if (KnownFamily(family))
        Append(&list, kRegion24);
    return list;
}

std::vector<std::string> Region5Texts(int family)
{
    std::vector<std::string> list;
    if (family == 0 || family == 1) {
        Append(&list, kFamily01Region5);
    } else if (family == 2 || family == 3) {
        Append(&list, kRegion5Common);
        Append(&list, kRegion5Family23);
    } else if (KnownFamily(family)) {
        Append(&list, kRegion5Common);
        Append(&list, kRegion5Family48);
    }
    return list;
}

size_t RegionsOffered(int family, size_t listLength, int driverMax)
{
    // A driverMax of 0 means no limit here, not a list of one entry. With 8 texts, a driverMax of
    // 5 offers 6 entries, while 8 is outside the list and offers all 8.
    if (family < 2 || driverMax <= 0 || static_cast<size_t>(driverMax) >= listLength)
        return listLength;
    return static_cast<size_t>(driverMax) + 1;
}

// Bits 7 and 15 are masked off and do not reach the indexes: 0x8785 gives 5 for 2.4 GHz and 7 for
// 5 GHz.
RegionIndexes RegionIndexesOf(uint32_t word)
{
    return {static_cast<int>(word & 0x7F), static_cast<int>((word >> 8) & 0x7F)};
}

bool RegionNeedsOwnEntry(int index, size_t offered)
{
    // The sign is tested first because a negative index cast to size_t would become huge and count
    // as beyond the list. With 6 offered, index 5 is in the list and 6 needs its own entry.
    return index >= 0 && static_cast<size_t>(index) >= offered;
}

ChannelRange ParseChannelRange(const char* text)
{
    ChannelRange range = {0, 0};
    // A null text is treated like one without an H and leaves the range at 0 to 0.
    const char* h = text ? strchr(text, 'H') : nullptr;
    if (!h)
        return range;
    const std::string rest(h + 1);
    const size_t firstDash = rest.find('-');
    const size_t lastDash = rest.rfind('-');
    // "5: CH1-14" leaves "1-14" and gives 1 to 14. "4: CH14" has no dash, so 14 is both first and
    // last.
    range.first = NumberIn(firstDash == std::string::npos ? rest : rest.substr(0, firstDash));
    range.last = firstDash == std::string::npos ? range.first : NumberIn(rest.substr(lastDash + 1));
    return range;
}

int WidthForRegion(const ChannelRange& range, int driverMode, int allowBw40Bg, int allowBw40A, int select11nDialog,
                   int storedWidth, int currentWidth)
{
    // The difference of the two ends is tested, not the count of channels: CH10-13 gives 3 and so
    // 20 MHz, CH3-9 gives 6 and passes. The 0 to 0 range of an unreadable text also ends at 20
    // MHz.
    if (!Bw40Allowed(driverMode, allowBw40Bg, allowBw40A) || range.last - range.first < 4)
        return 0;
    if (select11nDialog != 0)
        return storedWidth < 0 ? currentWidth : storedWidth;
    return 1;
}
