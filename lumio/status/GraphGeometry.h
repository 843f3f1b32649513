// The throughput graph's geometry as plain arithmetic: label rows and the
// height of each sample's column. Bounded whatever the owner sets.
#pragma once

namespace graph {

const int kMaxLabels = 10;
const int kColumnWidth = 2;

// The label count clamped to 0..10.
int ClampLabelCount(int count);
// Height of one label row; 0 without labels.
int LabelRowHeight(int clientHeight, int labelCount);
// Height of a sample's bar in a graph area of graphHeight pixels: 0 for a
// negative or undefined value, full (graphHeight - 2) at or above max.
int ColumnHeight(double value, double max, int graphHeight);
// Whether the graph is plain black (a maximum that is 0, negative or undefined).
bool GraphIsBlank(double max);
// How many columns fit in a graph area graphWidth pixels wide, at most
// the samples held.
int ColumnCount(int graphWidth, int samples);

}  // namespace graph
