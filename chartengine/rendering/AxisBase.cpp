/*
 * Keeps the settings, label values and range that an axis and its renderer exchange. The renderer
 * reads label count, granularity and flags, writes the new entries and decimals back, and the
 * label methods then turn those entries into text. Label texts therefore follow the latest
 * computation, and the default formatter is renewed on demand when the decimals have changed.
 * Range ends come from the setters, which also fix them, or from calculateWithMin.
 */
#include "chartengine/rendering/AxisBase.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "chartengine/data/DefaultAxisValueFormatter.h"
#include "chartengine/rendering/ChartLimitLine.h"

namespace chartengine {
namespace {

constexpr qint64 kFewestLabels = 2;
constexpr qint64 kMostLabels = 25;

// Walks from boundary to boundary until Qt returns -1 at the end, so empty text counts 0. A letter
// followed by a combining accent counts once although it takes two QChars.
qint64 graphemeCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qint64 count = 0;
  while (finder.toNextBoundary() > 0)
    ++count;
  return count;
}

NSUIColor gray(double alpha) {
  return makeNSUIColor(QColor::fromRgbF(0.5, 0.5, 0.5, alpha));
}

}  // namespace

AxisBase::AxisBase()
    : labelFont_(chartSystemFont(10.0)),
      labelTextColor_(makeNSUIColor(0, 0, 0)),
      axisLineColor_(gray(1.0)),
      gridColor_(gray(0.9)) {}

AxisBase::~AxisBase() = default;

void AxisBase::addLimitLine(const std::shared_ptr<ChartLimitLine>& line) {
  limitLines_.push_back(line);
}

void AxisBase::removeLimitLine(const std::shared_ptr<ChartLimitLine>& line) {
  const auto found = std::find(limitLines_.begin(), limitLines_.end(), line);
  if (found != limitLines_.end()) limitLines_.erase(found);
}

void AxisBase::setLabelCount(qint64 count) {
  labelCount_ = std::clamp(count, kFewestLabels, kMostLabels);
  forceLabelsEnabled_ = false;
}

void AxisBase::setLabelCount(qint64 count, bool force) {
  // Must run before the assignment below, because the one-argument overload clears the forced
  // flag.
  setLabelCount(count);
  forceLabelsEnabled_ = force;
}

void AxisBase::setGranularity(double granularity) {
  granularity_ = granularity;
  granularityEnabled_ = true;
}

// The entries are those of the last computation, so this can still be false just after the flag is
// set.
bool AxisBase::centerAxisLabelsEnabled() const {
  return centerAxisLabelsEnabled_ && entryCount() > 1;
}

std::shared_ptr<IChartAxisValueFormatter> AxisBase::valueFormatter() {
  const auto automatic = std::dynamic_pointer_cast<DefaultAxisValueFormatter>(axisValueFormatter_);
  // A formatter of another type is kept whatever the decimals are; a default one is replaced only
  // if it has automatic decimals that differ from the axis's.
  if (axisValueFormatter_ && !automatic) return axisValueFormatter_;
  if (automatic && !automatic->hasAutoDecimals()) return axisValueFormatter_;
  if (automatic && automatic->decimals() == decimals()) return axisValueFormatter_;
  axisValueFormatter_ = DefaultAxisValueFormatter::createWithDecimals(decimals());
  return axisValueFormatter_;
}

void AxisBase::setValueFormatter(std::shared_ptr<IChartAxisValueFormatter> formatter) {
  axisValueFormatter_ =
      formatter ? std::move(formatter) : DefaultAxisValueFormatter::createWithDecimals(decimals());
}

QString AxisBase::getFormattedLabel(qint64 index) {
  const std::vector<double>& values = entries();
  if (index < 0 || index >= static_cast<qint64>(values.size())) return QString();
  const double value = values[static_cast<std::size_t>(index)];
  // Goes through valueFormatter() because the stored pointer may be null or set up for earlier
  // decimals.
  return valueFormatter()->stringForValue(value, this);
}

QString AxisBase::getLongestLabel() {
  QString longest;
  qint64 longestCount = 0;
  const qint64 count = entryCount();
  for (qint64 i = 0; i < count; ++i) {
    const QString label = getFormattedLabel(i);
    const qint64 characters = graphemeCount(label);
    if (characters > longestCount) {
      longest = label;
      longestCount = characters;
    }
  }
  return longest;
}

void AxisBase::setAxisMinimum(double value) {
  customAxisMin_ = true;
  axisMinimum_ = value;
  // The absolute value keeps the range non-negative while the ends are reversed: minimum 10 with
  // maximum 0 gives 10.
  setAxisRange(std::abs(axisMaximum_ - value));
}

void AxisBase::setAxisMaximum(double value) {
  customAxisMax_ = true;
  axisMaximum_ = value;
  setAxisRange(std::abs(value - axisMinimum_));
}

void AxisBase::calculateWithMin(double dataMin, double dataMax) {
  double lower = customAxisMin_ ? axisMinimum_ : dataMin;
  double upper = customAxisMax_ ? axisMaximum_ : dataMax;
  // Equal ends would give a range of 0; 5 and 5 become 4 and 6, a range of 2.
  if (upper - lower == 0) {
    lower -= 1;
    upper += 1;
  }
  axisMinimum_ = lower;
  axisMaximum_ = upper;
  setAxisRange(std::abs(upper - lower));
}

}  // namespace chartengine
