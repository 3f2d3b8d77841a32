#pragma once

#include <QtGlobal>
#include <vector>

namespace chartengine {

// How an axis spaces its label values.
struct AxisValueRule {
  qint64 labelCount = 6;
  bool granularityEnabled = false;
  double granularity = 1.0;
  bool forceLabelsEnabled = false;
  // Whether labels are centred between the values (the axis's flag as read before the values
  // are rewritten).
  bool centerAxisLabels = false;
};

// The label values of an axis for the range min … max: `entries` is rewritten (its storage
// kept), `decimals` set to the fraction digits the interval needs, and `centeredEntries` rebuilt
// when labels are centred. An empty, reversed-to-nothing or non-finite range empties `entries`
// and leaves the other two alone.
void computeAxisValues(double min, double max, const AxisValueRule& rule,
                       std::vector<double>& entries, std::vector<double>& centeredEntries,
                       qint64& decimals);

// The label interval for a range and a label count, before the free or forced placement: one
// significant digit, at least the granularity when it is on, and raised to the next power of
// ten when its leading digit would be 6 or more. 0 for an empty range.
double axisLabelInterval(double range, const AxisValueRule& rule);

}  // namespace chartengine
