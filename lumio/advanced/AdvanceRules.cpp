/*
 * Holds the decisions behind the advanced settings: conversions between shown texts and stored
 * numbers, checks on typed input, and which rows appear or are enabled. The mode table serves both
 * directions of the mode conversion, and AdvanceRowsFor combines IsHtMode and Bw40Allowed with the
 * switches passed in. Apart from the rate table a caller lends to HtRateLine, everything depends
 * on arguments and constant tables.
 */
#include "lumio/advanced/AdvanceRules.h"

#include <stdio.h>
#include <stdlib.h>

#include "nivex/engine/status/HTTable.h"
#include "nivex/include/NivexTypes.h"

namespace {
struct ModeRow {
    ModeText text;
    int legacy;
    int ht;
};
const ModeRow kModes[] = {
    {MODE_TEXT_24G, VD_PHY_BG, VD_PHY_BGN},
    {MODE_TEXT_5G, VD_PHY_A, VD_PHY_AN},
    {MODE_TEXT_24_5G, VD_PHY_ABG, VD_PHY_ABGN},
};
} // namespace

const int kMcsTable[MCS_TABLE_SIZE] = {33, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 32};

bool TextUses11nModes(int nSupport, int select11nDialog, int enable11n)
{
    // With nSupport 1, select11nDialog 1 and enable11n 0 this is false, while ModeUses11nModes is
    // true for the same values.
    return nSupport != 0 && !(select11nDialog != 0 && enable11n == 0);
}

bool ModeUses11nModes(int nSupport, int enable11n)
{
    return nSupport != 0 || enable11n != 0;
}

int TextToPhyMode(ModeText text, bool with11n)
{
    for (const ModeRow& row : kModes)
        if (row.text == text)
            return with11n ? row.ht : row.legacy;
    return 0;
}

ModeText PhyModeToText(int mode, bool with11n, bool aSupport)
{
    // Only one column is searched, so with11n must match the kind of mode passed. VD_PHY_AN with
    // with11n false matches no row and falls back to the 2.4 GHz text.
    for (const ModeRow& row : kModes) {
        if ((with11n ? row.ht : row.legacy) != mode)
            continue;
        // This loses information: converting the returned text back gives the 2.4 GHz mode, not
        // the dual-band one.
        if (row.text == MODE_TEXT_24_5G && !aSupport)
            return MODE_TEXT_24G;
        return row.text;
    }
    return MODE_TEXT_24G;
}

bool IsHtMode(int mode)
{
    return mode == VD_PHY_ABGN || mode == VD_PHY_AN || mode == VD_PHY_BGN;
}

RegionRowsShown RegionRowsFor(int mode)
{
    switch (mode) {
    case VD_PHY_BG:
    case VD_PHY_BGN:
        return {true, false};
    case VD_PHY_A:
    case VD_PHY_AN:
        return {false, true};
    case VD_PHY_ABG:
    case VD_PHY_ABGN:
        return {true, true};
    default:
        return {true, false};
    }
}

std::string McsToText(int mcs, const char* autoText)
{
    if (mcs == MCS_AUTO)
        return autoText;
    return std::to_string(mcs);
}

int McsTextToIndex(const std::string& text, const char* autoText)
{
    if (text == autoText)
        return MCS_AUTO;
    // The comparison is exact, so "07" gives -1. The number behind MCS_AUTO is skipped because
    // that choice is matched by its text alone.
    for (int mcs : kMcsTable)
        if (mcs != MCS_AUTO && text == std::to_string(mcs))
            return mcs;
    return -1;
}

std::string HtRateLine(CHTTable& table, int bandwidth, int guardInterval, int mcs)
{
    double rate = 0;
    if (mcs == MCS_AUTO || mcs < 0 || !table.Lookup(bandwidth, guardInterval, mcs, &rate))
        return "Tx Rate: Not Available";
    char line[48];
    snprintf(line, sizeof line, "Tx Rate: %.2f Mbps", rate);
    return line;
}

bool ParseThresholdText(const char* text, int* dbm)
{
    if (!text)
        return false;
    // Empty text parses as 0, a value ThresholdInRange refuses, so a caller using both has to
    // treat 0 separately.
    if (!*text) {
        *dbm = 0;
        return true;
    }
    const bool negative = *text == '-';
    const char* p = negative ? text + 1 : text;
    int value = 0;
    int digits = 0;
    for (; *p; ++p) {
        // Three digits at most keep the value within 999, so it cannot overflow. "-75" builds 7,
        // then 75, and is negated at the end; on failure dbm is left unwritten.
        if (*p < '0' || *p > '9' || ++digits > 3)
            return false;
        value = value * 10 + (*p - '0');
    }
    if (digits == 0)
        return false;
    *dbm = negative ? -value : value;
    return true;
}

bool ThresholdInRange(int dbm)
{
    return dbm >= -90 && dbm <= -40;
}

bool ApplyNeedsReconnect(const AdvanceSelections& before, const AdvanceSelections& now, bool settingsChanged)
{
    return settingsChanged || before.region24 != now.region24 || before.region5 != now.region5 ||
           before.mode != now.mode;
}

bool Bw40Allowed(int mode, int allowBw40Bg, int allowBw40A)
{
    if (allowBw40Bg == 0 && (mode == VD_PHY_BGN || mode == VD_PHY_GN))
        return false;
    if (allowBw40A == 0 && mode == VD_PHY_AN)
        return false;
    return true;
}

AdvanceRows AdvanceRowsFor(const AdvanceRowInputs& in)
{
    AdvanceRows rows = {};
    rows.htGroup = IsHtMode(in.mode) &&
                   (in.htSettingSwitch != 0 || (in.select11nDialog != 0 && in.enable11n == 1));
    const bool with11n = in.nSupport != 0;
    if (in.txRateSwitch != 0) {
        rows.rateLabel = rows.rateList = with11n ? in.enable11n == 0 : true;
        // Without 11n support the rate list stays visible but is disabled while the HT group is
        // shown.
        rows.rateListEnabled = with11n ? rows.rateList : !rows.htGroup;
    } else {
        rows.rateLabel = rows.rateList = !with11n;
        rows.rateListEnabled = rows.rateList;
    }
    // Must follow both branches above, since it overrides whatever they chose.
    if (in.winOs >= VD_OS_VISTA)
        rows.rateLabel = rows.rateList = rows.rateListEnabled = false;
    rows.bgRow = in.bgSwitch != 0 || !with11n;
    const bool legacyHt = in.htMode == 2 || in.htMode == 3;
    rows.htDetailsEnabled = !legacyHt;
    rows.autoWidthEnabled = rows.htGroup;
    // The width limits and the htMode check apply to these two modes only; VD_PHY_ABGN keeps the
    // value of htGroup.
    if (in.mode == VD_PHY_BGN || in.mode == VD_PHY_AN)
        rows.autoWidthEnabled = rows.htGroup && Bw40Allowed(in.mode, in.allowBw40Bg, in.allowBw40A) && !legacyHt;
    return rows;
}
