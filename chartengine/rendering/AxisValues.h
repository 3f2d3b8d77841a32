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

// Steps every axis-value computation shares (the radar's radial values too).
namespace AxisValueSteps {

// `labelCount` values from `min`, evenly spread over `range` (only `min` for a count of 1).
void appendForcedValues(double min, double range, qint64 labelCount, std::vector<double>& entries);
// The first multiple of `interval` at or above `min` (one interval lower when labels are
// centred) and the last at or below `max`, raised by 2^-52 so that a sum that should reach it
// does; both 0 for an interval of 0.
struct FreeRange {
  double first = 0;
  double last = 0;
};
FreeRange freeRange(double min, double max, double interval, bool centering);
// `count` values from `first`, `interval` apart by repeated addition; a zero is written as +0.
void appendSteppedValues(double first, double interval, qint64 count, std::vector<double>& entries);
// The fraction digits labels `interval` apart need: 0 from 1 on, and for an interval that is 0
// or not a number.
qint64 decimalsForInterval(double interval);
// `centered` becomes every entry moved up by half the spacing of the first two (half the
// interval when there are fewer).
void centerValues(const std::vector<double>& entries, double interval,
                  std::vector<double>& centered);

}  // namespace AxisValueSteps

}  // namespace chartengine
