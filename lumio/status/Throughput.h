// The link panel's throughput: one sample per two-second tick from the
// driver's byte counters, the last 29 samples of each direction kept for
// the graph's scale. Samples are held as bytes per tick, so every
// threshold is an integer comparison.
#pragma once

#include <stdint.h>

#include <string>

class ThroughputHistory {
public:
    static const int kSamples = 29;
    // Bytes in one two-second tick that make 1 Mbit/s.
    static const uint32_t kBytesPerMbps = 250000;

    // Moves the history one place and puts the sample last.
    void Push(uint32_t bytes);
    void Zero();
    // The largest sample held, in bytes per tick.
    uint32_t MaxBytes() const;
    uint32_t Newest() const { return m_bytes[kSamples - 1]; }

private:
    uint32_t m_bytes[kSamples] = {};
};

double BytesToMbps(uint32_t bytesPerTick);
// "%.3f Mbps" from 1 Mbit/s on, else "%.3f Kbps".
std::string ThroughputText(uint32_t bytesPerTick);

// The byte counters of the previous connected tick, one direction. A stored
// counter of 0 has no baseline: the tick stores the counter and gives no
// sample. A counter that went back gives a 0 sample.
struct ThroughputSample {
    bool drawn;      // false: the tick only took the baseline
    uint32_t bytes;  // the sample when drawn
};
ThroughputSample TakeSample(uint32_t* previous, uint32_t counter);
