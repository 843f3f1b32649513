// The throughput samples, their 29-sample history and the graph's geometry.
#include <gtest/gtest.h>

#include <limits>

#include "lumio/status/GraphGeometry.h"
#include "lumio/status/Throughput.h"

namespace {

TEST(Throughput, CountersOfZeroTakeTheBaselineWithoutASample)
{
    struct Step {
        uint32_t counter;
        bool drawn;
        uint32_t bytes;
    } steps[] = {
        {1000000, false, 0},        // no baseline yet: hours of bytes are no sample
        {1250000, true, 250000},    // one tick's bytes
        {1250000, true, 0},         // nothing moved
        {500, true, 0},             // the counter went back (driver restart): 0
        {700, true, 200},
        {0xFFFFFF00u, true, 0xFFFFFF00u - 700},
    };
    uint32_t previous = 0;
    for (const Step& s : steps) {
        const ThroughputSample got = TakeSample(&previous, s.counter);
        EXPECT_EQ(s.drawn, got.drawn) << s.counter;
        EXPECT_EQ(s.bytes, got.bytes) << s.counter;
        EXPECT_EQ(s.counter, previous);
    }
    previous = 0;  // the statistics reset or a new show
    EXPECT_FALSE(TakeSample(&previous, 0xFFFFFFFFu).drawn);
}

TEST(Throughput, TextsSwitchToMbpsAtOneMegabit)
{
    struct Case {
        uint32_t bytes;
        const char* text;
    } cases[] = {
        {250000, "1.000 Mbps"}, {125000, "500.000 Kbps"}, {249999, "999.996 Kbps"}, {0, "0.000 Kbps"},
        {1, "0.004 Kbps"},      {2500000, "10.000 Mbps"}, {0xFFFFFFFFu, "17179.869 Mbps"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ThroughputText(c.bytes)) << c.bytes;
}

TEST(Throughput, ScaleIsTheLargestOfTheLastTwentyNineSamples)
{
    ThroughputHistory h;
    EXPECT_EQ(0u, h.MaxBytes());
    h.Push(900);
    for (int i = 0; i < ThroughputHistory::kSamples - 1; ++i)
        h.Push(10);
    EXPECT_EQ(900u, h.MaxBytes());  // still one of the last 29
    h.Push(20);
    EXPECT_EQ(20u, h.MaxBytes());   // the 30th sample pushed it out
    EXPECT_EQ(20u, h.Newest());
    h.Zero();
    EXPECT_EQ(0u, h.MaxBytes());
}

TEST(GraphGeometry, ColumnsAreBoundedByTheirHeight)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value, max;
        int height, column;
    } cases[] = {
        {5, 10, 102, 50},  {10, 10, 102, 100}, {25, 10, 102, 100}, {0, 10, 102, 0},   {-3, 10, 102, 0},
        {nan, 10, 102, 0}, {inf, 10, 102, 100}, {5, 0, 102, 0},    {5, -1, 102, 0},   {5, nan, 102, 0},
        {1, 3, 102, 33},   {5, 10, 2, 0},      {5, 10, 1, 0},     {5, 10, -50, 0},   {1e300, 1e-300, 102, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.column, graph::ColumnHeight(c.value, c.max, c.height)) << c.value << " " << c.max;
    EXPECT_TRUE(graph::GraphIsBlank(0));
    EXPECT_TRUE(graph::GraphIsBlank(nan));
    EXPECT_FALSE(graph::GraphIsBlank(0.001));
}

TEST(GraphGeometry, LabelsAndColumnCount)
{
    EXPECT_EQ(0, graph::ClampLabelCount(-4));
    EXPECT_EQ(10, graph::ClampLabelCount(11));
    EXPECT_EQ(2, graph::ClampLabelCount(2));
    EXPECT_EQ(25, graph::LabelRowHeight(50, 2));
    EXPECT_EQ(0, graph::LabelRowHeight(50, 0));
    EXPECT_EQ(5, graph::LabelRowHeight(50, 1000));  // clamped to 10 rows
    EXPECT_EQ(0, graph::LabelRowHeight(-5, 2));
    // Columns start at 0, 2, 4 ... while they begin no later than width - 2.
    EXPECT_EQ(51, graph::ColumnCount(102, 1024));
    EXPECT_EQ(50, graph::ColumnCount(101, 1024));
    EXPECT_EQ(1, graph::ColumnCount(2, 1024));
    EXPECT_EQ(0, graph::ColumnCount(1, 1024));
    EXPECT_EQ(7, graph::ColumnCount(400, 7));  // never more than the samples held
}

}  // namespace
