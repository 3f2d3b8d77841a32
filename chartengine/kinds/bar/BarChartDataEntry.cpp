/*
 * Builds bar entries and derives the sums and segment ranges of stacked ones from their value
 * list. Both setting the values and copying an entry run calcPosNegSum before calcRanges, because
 * the ranges start from the negative sum. The derived fields are stored, not computed on reading.
 */
#include "chartengine/kinds/bar/BarChartDataEntry.h"

#include <cmath>

namespace chartengine {
namespace {

double sumOf(const std::optional<std::vector<double>>& values) {
  double sum = 0.0;
  if (values) {
    for (const double value : *values)
      sum += value;
  }
  return sum;
}

}  // namespace

std::shared_ptr<BarChartDataEntry> BarChartDataEntry::create() {
  return std::shared_ptr<BarChartDataEntry>(new BarChartDataEntry());
}

std::shared_ptr<BarChartDataEntry> BarChartDataEntry::createWithX(double x, double y) {
  return std::shared_ptr<BarChartDataEntry>(new BarChartDataEntry(x, y));
}

std::shared_ptr<BarChartDataEntry> BarChartDataEntry::createWithX(double x, double y,
                                                                  ChartEntryData data) {
  auto entry = createWithX(x, y);
  entry->setData(std::move(data));
  return entry;
}

std::shared_ptr<BarChartDataEntry> BarChartDataEntry::createWithX(double x,
                                                                  std::vector<double> yValues) {
  // The 0 is a placeholder; setYValues replaces it with the sum.
  auto entry = createWithX(x, 0.0);
  entry->setYValues(std::move(yValues));
  return entry;
}

std::shared_ptr<BarChartDataEntry> BarChartDataEntry::createWithX(double x,
                                                                  std::vector<double> yValues,
                                                                  const QString& label) {
  auto entry = createWithX(x, std::move(yValues));
  entry->setData(std::make_shared<const QVariant>(label));
  return entry;
}

void BarChartDataEntry::setYValues(std::optional<std::vector<double>> values) {
  // The sum has to be taken before the next line moves the list away.
  setY(sumOf(values));
  yValues_ = std::move(values);
  calcPosNegSum();
  calcRanges();
}

// With values 1, 2, 3 and index 0 this adds 3 and 2, giving 5; with index 2 the loop does not run.
double BarChartDataEntry::getBelowSum(qint64 stackIndex) const {
  if (!yValues_) return 0;
  const std::vector<double>& values = *yValues_;
  double remainder = 0;
  for (qint64 index = static_cast<qint64>(values.size()) - 1; index > stackIndex && index >= 0;
       --index) {
    remainder += values[static_cast<size_t>(index)];
  }
  return remainder;
}

// Starts from zero each time, so repeated calls do not accumulate. A value of 0 goes to the
// positive side.
void BarChartDataEntry::calcPosNegSum() {
  negativeSum_ = 0;
  positiveSum_ = 0;
  if (!yValues_) return;
  for (const double value : *yValues_) {
    if (value < 0)
      negativeSum_ += std::fabs(value);
    else
      positiveSum_ += value;
  }
}

// Two cursors climb separately, the negative one from −negativeSum to 0 and the positive one from
// 0. Values −2, 3, −1 have a negative sum of 3 and give the ranges −3 to −1, 0 to 3 and −1 to 0.
void BarChartDataEntry::calcRanges() {
  if (!yValues_ || yValues_->empty()) return;
  if (!ranges_) ranges_.emplace();
  std::vector<Range>& ranges = *ranges_;
  ranges.clear();
  ranges.reserve(yValues_->size());
  double negativeCursor = -negativeSum_;
  double positiveCursor = 0;
  for (const double value : *yValues_) {
    if (value < 0) {
      const double end = negativeCursor + std::fabs(value);
      ranges.emplace_back(negativeCursor, end);
      negativeCursor = end;
    } else {
      const double end = positiveCursor + value;
      ranges.emplace_back(positiveCursor, end);
      positiveCursor = end;
    }
  }
}

std::shared_ptr<ChartDataEntry> BarChartDataEntry::makeEmpty() const {
  return create();
}

std::shared_ptr<ChartDataEntry> BarChartDataEntry::copyWithZone() const {
  auto copy = ChartDataEntry::copyWithZone();
  if (auto* bar = dynamic_cast<BarChartDataEntry*>(copy.get())) {
    // Assigns the field directly, since setYValues would replace y with the sum; the copy takes
    // over the current y instead.
    bar->yValues_ = yValues_;
    bar->setY(y());
    bar->calcPosNegSum();
    bar->calcRanges();
  }
  return copy;
}

bool BarChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const BarChartDataEntry*>(&other) != nullptr;
}

}  // namespace chartengine
