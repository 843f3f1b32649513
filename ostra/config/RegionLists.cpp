/*
 * Builds the labelled region rows from tables of channel spans. RegionRows5 picks a column by the
 * 802.11h answer and a row count by the model; Rows and Label then expand the spans into text. A
 * list's position in its column is the region code, so an entry inserted in the middle would
 * renumber those after it. ListedRegionRows works on finished rows and cuts them to what the
 * hardware accepts.
 */
#include "ostra/config/RegionLists.h"

#include "ostra/config/ApConfigRules.h"

namespace {

struct Span {
    int first, last, step;
};

// A list of spans; a span a-b is every fourth channel unless it says otherwise.
typedef std::vector<Span> Channels;

// Both ends belong to a range: {36, 48} stands for channels 36, 40, 44 and 48. An end that is off
// the step would not be reached.
Channels Every4(std::initializer_list<std::pair<int, int>> ranges)
{
    Channels c;
    for (const auto& r : ranges)
        c.push_back({r.first, r.second, 4});
    return c;
}

// Column A (models 4..8 without 802.11h) and column B (with it), codes 0..16;
// an empty list is a region without channels.
const std::vector<Channels>& ColumnA()
{
    static const std::vector<Channels> rows = {
        Every4({{36, 64}, {149, 165}}),
        Every4({{36, 64}, {100, 140}}),
        Every4({{36, 64}}),
        Every4({{52, 64}, {149, 161}}),
        Every4({{149, 165}}),
        Every4({{149, 161}}),
        Every4({{36, 48}}),
        Every4({{36, 64}, {100, 140}, {149, 165}}),
        Every4({{52, 64}}),
        Every4({{36, 64}, {100, 116}, {132, 140}, {149, 165}}),
        Every4({{36, 48}, {149, 165}}),
        Every4({{36, 64}, {100, 120}, {149, 161}}),
        Every4({{36, 64}, {100, 140}}),
        Every4({{52, 64}, {100, 140}, {149, 161}}),
        Every4({{36, 64}, {100, 116}, {136, 140}, {149, 165}}),
        Every4({{149, 173}}),
        Every4({{36, 64}, {100, 140}, {149, 173}}),
    };
    return rows;
}

const std::vector<Channels>& ColumnB()
{
    static const std::vector<Channels> rows = {
        Every4({{36, 48}, {149, 165}}), Every4({{36, 48}}),  Every4({{36, 48}}),  Every4({{149, 161}}),
        Every4({{149, 165}}),           Every4({{149, 161}}), Every4({{36, 48}}), Every4({{36, 48}, {149, 165}}),
        Channels(),                     Every4({{36, 48}, {149, 165}}),           Every4({{36, 48}, {149, 165}}),
        Every4({{36, 48}, {149, 161}}), Every4({{36, 48}}),   Every4({{149, 161}}),
        Every4({{36, 48}, {149, 165}}), Every4({{149, 173}}), Every4({{36, 48}, {149, 165}}),
    };
    return rows;
}

// Code 6 of column A reads "6: CH36, 40, 44, 48". The first flag spans all the ranges, so the
// comma is left out just once.
std::string Label(uint32_t code, const Channels& channels)
{
    std::string label = std::to_string(code) + ": ";
    if (channels.empty())
        return label + "No Channel Support";
    label += "CH";
    bool first = true;
    for (const Span& s : channels)
        for (int c = s.first; c <= s.last; c += s.step) {
            label += (first ? "" : ", ") + std::to_string(c);
            first = false;
        }
    return label;
}

std::vector<RegionRow> Rows(const std::vector<Channels>& column, uint32_t codes)
{
    std::vector<RegionRow> rows;
    // The second bound stops a count larger than the column from reading past its end.
    for (uint32_t code = 0; code < codes && code < column.size(); ++code)
        rows.push_back({Label(code, column[code]), code});
    return rows;
}

// Codes 9 and 10 of columns C and D.
Channels Code9CD()
{
    return Every4({{34, 46}});
}

Channels Code10C()
{
    return {{34, 48, 2}, {52, 64, 4}};
}

Channels Code10D()
{
    return {{34, 48, 2}};
}

} // namespace

std::vector<RegionRow> RegionRows24()
{
    static const char* const labels[] = {"0: CH1-11", "1: CH1-13", "2: CH10-11", "3: CH10-13",
                                         "4: CH14",   "5: CH1-14", "6: CH3-9",   "7: CH5-13"};
    std::vector<RegionRow> rows;
    for (uint32_t code = 0; code < 8; ++code)
        rows.push_back({labels[code], code});
    return rows;
}

// Models 2 and 3 take codes 0 to 8 from the column and put their own 9 and 10 after them. Models 0
// and 1 stop at code 7 with 802.11h, which leaves out column B's code 8, the one without channels.
std::vector<RegionRow> RegionRows5(int model, bool ieee80211h)
{
    const std::vector<Channels>& column = ieee80211h ? ColumnB() : ColumnA();
    if (model >= 4 && model <= 8)
        return Rows(column, 17);
    if (model >= 2 && model <= 3) {
        std::vector<RegionRow> rows = Rows(column, 9);
        rows.push_back({Label(9, Code9CD()), 9});
        rows.push_back({Label(10, ieee80211h ? Code10D() : Code10C()), 10});
        return rows;
    }
    if (model >= 0 && model <= 1)
        return Rows(column, ieee80211h ? 8 : 9);
    return {};
}

std::vector<RegionRow> TemplateRegionRows5()
{
    std::vector<RegionRow> rows = RegionRows5(2, false);
    // The labels keep their numbers but the codes do not, so the code is 0 whichever row is
    // picked.
    for (RegionRow& row : rows)
        row.code = 0;
    return rows;
}

// The array must hold count bytes, or 32 if count is larger. A count of 0 leaves the bare "30:
// CH".
std::string CustomRegionLabel(const uint8_t* channels, int count)
{
    std::string label = "30: CH";
    for (int i = 0; i < count && i < 32; ++i)
        label += (i ? ", " : "") + std::to_string(channels[i]);
    return label;
}

std::vector<RegionRow> ListedRegionRows(const std::vector<RegionRow>& built, int highestCode)
{
    const int n = static_cast<int>(built.size());
    const int listed = RegionRowsListed(highestCode, n);
    if (listed >= n)
        return built;
    // n counts the custom row too. With eight regions, a custom row and highestCode 5, codes 0 to
    // 5 are copied and the custom row is added behind them.
    std::vector<RegionRow> rows(built.begin(), built.begin() + listed);
    if (!built.empty() && built.back().code == AP_CUSTOM_REGION)
        rows.push_back(built.back());
    return rows;
}
