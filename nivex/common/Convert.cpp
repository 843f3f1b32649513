/*
 * Converts between the forms in which wireless and network settings are held: channel and
 * frequency, dotted text and address bytes, signal level and percent, hexadecimal text and bytes,
 * separated text and pieces. The four channel functions scan one constant table, two of them
 * falling back to channel 1 and two reporting a miss instead. Nothing here keeps state between
 * calls. Callers supply the output buffers, and IPDataToStr and HexToBytes take no size for
 * theirs.
 */
#include "Convert.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Hex.h"

namespace {

struct ChannelFrequency {
    int channel;
    int kHz;
};

constexpr ChannelFrequency kChannels[] = {
    {1, 2412000},   {2, 2417000},   {3, 2422000},   {4, 2427000},   {5, 2432000},   {6, 2437000},
    {7, 2442000},   {8, 2447000},   {9, 2452000},   {10, 2457000},  {11, 2462000},  {12, 2467000},
    {13, 2472000},  {14, 2484000},  {34, 5170000},  {36, 5180000},  {38, 5190000},  {40, 5200000},
    {42, 5210000},  {44, 5220000},  {46, 5230000},  {48, 5240000},  {52, 5260000},  {56, 5280000},
    {60, 5300000},  {64, 5320000},  {100, 5500000}, {104, 5520000}, {108, 5540000}, {112, 5560000},
    {116, 5580000}, {120, 5600000}, {124, 5620000}, {128, 5640000}, {132, 5660000}, {136, 5680000},
    {140, 5700000}, {149, 5745000}, {153, 5765000}, {157, 5785000}, {161, 5805000}, {165, 5825000},
    {167, 5835000}, {169, 5845000}, {171, 5855000}, {173, 5865000}, {184, 4920000}, {188, 4940000},
    {192, 4960000}, {196, 4980000},
};
static_assert(sizeof kChannels / sizeof kChannels[0] == 50, "fifty channels");

}  // namespace

int FrequencyToChannel(int kHz)
{
    // An unlisted frequency keeps this default, so 2412000 and 0 both give 1. A caller that must
    // tell them apart needs FindFrequencyChannel.
    int channel = 1;
    for (const ChannelFrequency& row : kChannels)
        if (row.kHz == kHz)
            channel = row.channel;
    return channel;
}

int ChannelToFrequency(int channel)
{
    int kHz = 2412000;
    for (const ChannelFrequency& row : kChannels)
        if (row.channel == channel)
            kHz = row.kHz;
    return kHz;
}

bool FindChannelFrequency(int channel, int* kHz)
{
    // On a miss *kHz is left as it was, so only a true result makes it meaningful.
    for (const ChannelFrequency& row : kChannels)
        if (row.channel == channel) {
            *kHz = row.kHz;
            return true;
        }
    return false;
}

bool FindFrequencyChannel(int kHz, int* channel)
{
    for (const ChannelFrequency& row : kChannels)
        if (row.kHz == kHz) {
            *channel = row.channel;
            return true;
        }
    return false;
}

int StrToIPData(const char* text, unsigned char out[4])
{
    memset(out, 0, 4);
    if (!text || !*text)
        return -1;
    int dots = 0;
    // Counting the dots refuses "1.2.3.4.5", which sscanf alone would accept because it stops
    // after the fourth number.
    for (const char* p = text; *p; ++p)
        dots += *p == '.';
    if (dots != 3)
        return -1;
    int a, b, c, d;
    if (sscanf(text, "%03d.%03d.%03d.%03d", &a, &b, &c, &d) != 4)
        return -1;
    const int parts[4] = {a, b, c, d};
    // A width of three still lets through 256 to 999 and signed numbers such as -1. All four parts
    // are checked before the first is stored, so out is never half filled.
    for (int part : parts)
        if (part < 0 || part > 255)
            return -1;
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(parts[i]);
    return 1;
}

int IPDataToStr(const unsigned char address[4], char* text)
{
    return sprintf(text, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
}

int RssiToPercent(int dBm)
{
    // 2.6 percent per dB, in tenths so that the result is exact.
    if (dBm >= -50)
        return 100;
    // The offset 24 joins this range to the one below: -81 gives 9 * 26 / 10 = 23, -80 gives 24,
    // and -51 gives 75 + 24 = 99, just under the fixed 100.
    if (dBm >= -80)
        return (dBm + 80) * 26 / 10 + 24;
    if (dBm >= -90)
        return (dBm + 90) * 26 / 10;
    return 0;
}

int HexToBytes(const char* hex, unsigned char* out)
{
    // One byte per pair of the text, whatever it holds: a pair that is not
    // two digits gives the value of its leading digit, or 0.
    const int n = static_cast<int>(strlen(hex) / 2);
    for (int i = 0; i < n; ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        // "4F" gives 0x4F, "4G" gives 4 and "G4" gives 0.
        out[i] = static_cast<unsigned char>(high < 0 ? 0 : low < 0 ? high : high << 4 | low);
    }
    return n;
}

int SplitString(CString text, CString separator, CStringArray* out)
{
    // An empty separator has length 0, so start would never move past a match and the loop could
    // not end.
    if (separator.IsEmpty() || text.Find(separator) < 0)
        return 0;
    int found = 0;
    int start = 0;
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
        CString piece = text.Mid(start, at - start);
        if (!piece.IsEmpty())
            out->Add(piece);
        // Separators are counted, not pieces: "a,,b" returns 2 and appends "a" and "b", while ","
        // returns 1 and appends nothing.
        ++found;
        start = at + separator.GetLength();
    }
    CString last = text.Mid(start);
    if (!last.IsEmpty())
        out->Add(last);
    return found;
}
