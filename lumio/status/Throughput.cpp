/*
 * Keeps a sliding window of byte counts per tick and formats such counts as rates. TakeSample
 * turns a running counter into the difference since the last tick, in the same unit that Push
 * stores and the text functions take.
 */
#include "lumio/status/Throughput.h"

#include <stdio.h>
#include <string.h>

void ThroughputHistory::Push(uint32_t bytes)
{
    // The ranges overlap by all but one element, so memcpy would be undefined here.
    memmove(m_bytes, m_bytes + 1, sizeof m_bytes - sizeof m_bytes[0]);
    m_bytes[kSamples - 1] = bytes;
}

void ThroughputHistory::Zero()
{
    memset(m_bytes, 0, sizeof m_bytes);
}

uint32_t ThroughputHistory::MaxBytes() const
{
    uint32_t most = 0;
    for (uint32_t b : m_bytes)
        most = b > most ? b : most;
    return most;
}

double BytesToMbps(uint32_t bytesPerTick)
{
    return static_cast<double>(bytesPerTick) / ThroughputHistory::kBytesPerMbps;
}

std::string ThroughputText(uint32_t bytesPerTick)
{
    char text[48];
    if (bytesPerTick >= ThroughputHistory::kBytesPerMbps)
        snprintf(text, sizeof text, "%.3f Mbps", static_cast<double>(bytesPerTick) / ThroughputHistory::kBytesPerMbps);
    else
        // Kbit/s: bytes x 8 / 2 s / 1000 in whole and thousandth parts,
        // exact in integers: bytes / 250.
        snprintf(text, sizeof text, "%u.%03u Kbps", bytesPerTick / 250u, (bytesPerTick % 250u) * 4u);
    return text;
}

ThroughputSample TakeSample(uint32_t* previous, uint32_t counter)
{
    ThroughputSample s = {false, 0};
    // With 1000 stored, a counter of 1600 gives 600; a following 200 gives 0 and becomes the new
    // baseline.
    if (*previous != 0)
        s = {true, counter >= *previous ? counter - *previous : 0u};
    *previous = counter;
    return s;
}
