/*
 * Turns the rate figures below into a map from text keys to Mbit/s and answers lookups from it.
 * Lookup reduces its arguments to one of the two widths and intervals, fills the map through
 * InitHTRateTable when it is empty, and then searches it. Filling and searching build their keys
 * with the same helper, so a change to the key's text reaches both.
 */
#include "HTTable.h"

#include <stdio.h>

namespace {

// One row per MCS 0..31 (and 32, 33 at 40 MHz only): 20 MHz with 800 and
// 400 ns guard interval, then 40 MHz with 800 and 400 ns.
struct HtRateRow {
    int mcs;
    double w20gi800;
    double w20gi400;
    double w40gi800;
    double w40gi400;
};

constexpr HtRateRow kRows[] = {
    {0, 6.5, 7.2, 13.5, 15.0},
    {1, 13.0, 14.4, 27.0, 30.0},
    {2, 19.5, 21.7, 40.5, 45.0},
    {3, 26.0, 28.9, 54.0, 60.0},
    {4, 39.0, 43.3, 81.0, 90.0},
    {5, 52.0, 57.8, 108.0, 120.0},
    {6, 58.5, 65.0, 121.5, 135.0},
    {7, 65.0, 72.2, 135.0, 150.0},
    {8, 13.0, 14.444, 27.0, 30.0},
    {9, 26.0, 28.889, 54.0, 60.0},
    {10, 39.0, 43.333, 81.0, 90.0},
    {11, 52.0, 57.778, 108.0, 120.0},
    {12, 78.0, 86.667, 162.0, 180.0},
    {13, 104.0, 115.556, 216.0, 240.0},
    {14, 117.0, 130.0, 243.0, 270.0},
    {15, 130.0, 144.444, 270.0, 300.0},
    {16, 19.5, 21.7, 40.5, 45.0},
    {17, 39.0, 43.3, 81.0, 90.0},
    {18, 58.5, 65.0, 121.5, 135.0},
    {19, 78.0, 86.7, 162.0, 180.0},
    {20, 117.0, 130.0, 243.0, 270.0},
    {21, 156.0, 173.3, 324.0, 360.0},
    {22, 175.5, 195.5, 364.5, 405.0},
    {23, 195.0, 216.7, 405.0, 450.0},
    {24, 26.0, 28.9, 54.0, 60.0},
    {25, 52.0, 57.8, 108.0, 120.0},
    {26, 78.0, 86.7, 162.0, 180.0},
    {27, 104.0, 115.6, 216.0, 240.0},
    {28, 156.0, 173.3, 324.0, 360.0},
    {29, 208.0, 231.1, 432.0, 480.0},
    {30, 234.0, 260.0, 486.0, 540.0},
    {31, 260.0, 288.9, 540.0, 600.0},
};

// 40 MHz only: MCS 32, and 33 carrying the 20 MHz MCS 4 rates.
constexpr HtRateRow kWideOnlyRows[] = {
    {32, 0.0, 0.0, 6.0, 6.7},
    {33, 0.0, 0.0, 39.0, 43.3},
};

std::string Key(int width, int guardInterval, int mcs)
{
    // Three ints of at most 11 characters, two commas and the end mark need 36 bytes, so no key is
    // cut short.
    char key[48];
    snprintf(key, sizeof key, "%d,%d,%d", width, guardInterval, mcs);
    return key;
}

}  // namespace

void CHTTable::InitHTRateTable()
{
    for (const HtRateRow& row : kRows) {
        m_Rates.emplace(Key(20, 800, row.mcs), row.w20gi800);
        m_Rates.emplace(Key(20, 400, row.mcs), row.w20gi400);
        m_Rates.emplace(Key(40, 800, row.mcs), row.w40gi800);
        m_Rates.emplace(Key(40, 400, row.mcs), row.w40gi400);
    }
    // The 0.0 columns are not inserted: a 20 MHz key for these rows would make Lookup report
    // success with a rate of 0.
    for (const HtRateRow& row : kWideOnlyRows) {
        m_Rates.emplace(Key(40, 800, row.mcs), row.w40gi800);
        m_Rates.emplace(Key(40, 400, row.mcs), row.w40gi400);
    }
}

int CHTTable::Lookup(int bandwidth, int guardInterval, int mcs, double* rate)
{
    // Answers without filling the table.
    if (bandwidth == 0 && mcs == 32 && (guardInterval == 0 || guardInterval == 1))
        return 0;
    // Lookup(1, 1, 15) searches for "40,400,15" and finds 300.0.
    const std::string key = Key(bandwidth == 0 ? 20 : 40, guardInterval == 1 ? 400 : 800, mcs);
    if (m_Rates.empty())
        InitHTRateTable();
    const auto found = m_Rates.find(key);
    if (found == m_Rates.end())
        return 0;
    // A null rate only asks whether the combination exists.
    if (rate)
        *rate = found->second;
    return 1;
}
