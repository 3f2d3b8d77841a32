/*
 * Implements the line settings that need more than a plain store: clamped intensity, switches
 * mapped onto one mode, circle colours that repeat, and a fill formatter that is replaced when
 * null. Copying runs down the class chain, each level first letting its base copy and then adding
 * its own settings.
 */
#include "chartengine/data/LineChartDataSet.h"

#include "chartengine/data/DefaultFillFormatter.h"

namespace chartengine {

std::optional<LineChartMode> lineChartModeFromRaw(qint64 raw) {
  // Rejects raw values outside the four enumerators before the cast, so 4 or -1 gives nullopt.
  if (raw < 0 || raw > 3) return std::nullopt;
  return static_cast<LineChartMode>(raw);
}

LineChartDataSet::LineChartDataSet()
    : circleHoleColor_(makeNSUIColor(255, 255, 255)),
      fillFormatter_(DefaultFillFormatter::create()) {
  // One starting colour means getCircleColor has an answer before any colour is set.
  circleColors_.push_back(defaultDataSetColor());
}

std::shared_ptr<LineChartDataSet> LineChartDataSet::create() {
  return std::shared_ptr<LineChartDataSet>(new LineChartDataSet());
}

std::shared_ptr<LineChartDataSet> LineChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void LineChartDataSet::setCubicIntensity(double intensity) {
  cubicIntensity_ = intensity;
  // For example, 1.7 is stored as 1.0 and 0.01 as 0.05, while 0.2 stays as it is.
  if (1.0 < cubicIntensity_)
    cubicIntensity_ = 1.0;
  else if (cubicIntensity_ < 0.05)
    cubicIntensity_ = 0.05;
}

void LineChartDataSet::setDrawCubicEnabled(bool enabled) {
  // Switching off always gives linear, even when the mode was stepped before.
  setMode(enabled ? LineChartMode::cubicBezier : LineChartMode::linear);
}

void LineChartDataSet::setDrawSteppedEnabled(bool enabled) {
  setMode(enabled ? LineChartMode::stepped : LineChartMode::linear);
}

NSUIColor LineChartDataSet::getCircleColor(qint64 index) const {
  const auto colors = circleColors();
  if (index < 0 || colors.empty()) return nullptr;
  // With 3 colours, index 7 gives 7 % 3 = 1, the second colour. The check above keeps the divisor
  // from being zero.
  return colors[static_cast<size_t>(index % static_cast<qint64>(colors.size()))];
}

void LineChartDataSet::setCircleColor(const NSUIColor& color) {
  setCircleColors(std::vector<NSUIColor>{color});
}

void LineChartDataSet::resetCircleColors(qint64) {
  // From here getCircleColor returns null until colours are set again.
  setCircleColors(std::vector<NSUIColor>{});
}

void LineChartDataSet::setFillFormatter(std::shared_ptr<IChartFillFormatter> formatter) {
  fillFormatter_ = formatter ? std::move(formatter) : DefaultFillFormatter::create();
}

std::shared_ptr<ChartBaseDataSet> LineChartDataSet::newInstance() const {
  return create();
}

void LineChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  LineRadarChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<LineChartDataSet*>(&copy);
  // A copy of another class keeps what the base levels have already given it.
  if (!set) return;
  set->setCircleColors(circleColors());
  set->setCircleRadius(circleRadius());
  set->setCubicIntensity(cubicIntensity());
  set->setLineDashPhase(lineDashPhase());
  set->setLineDashLengths(lineDashLengths());
  set->setLineCapType(lineCapType());
  set->setDrawCirclesEnabled(drawCirclesEnabled());
  set->setDrawCircleHoleEnabled(drawCircleHoleEnabled());
  set->setMode(mode());
}

}  // namespace chartengine
