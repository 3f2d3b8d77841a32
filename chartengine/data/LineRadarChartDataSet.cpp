/*
 * Implements the fill colour and line width rules, the factories, and the copying of these
 * settings to another set. Fill colour and fill are linked: setting the colour drops the fill.
 */
#include "chartengine/data/LineRadarChartDataSet.h"

#include "chartengine/data/Fill.h"

namespace chartengine {

LineRadarChartDataSet::LineRadarChartDataSet() : fillColor_(defaultDataSetColor()) {}

std::shared_ptr<LineRadarChartDataSet> LineRadarChartDataSet::create() {
  return std::shared_ptr<LineRadarChartDataSet>(new LineRadarChartDataSet());
}

std::shared_ptr<LineRadarChartDataSet> LineRadarChartDataSet::createWithLabel(
    std::optional<QString> label) {
  auto set = create();
  set->initWithLabel(std::move(label));
  return set;
}

std::shared_ptr<LineRadarChartDataSet> LineRadarChartDataSet::createWithValues(
    std::vector<ChartDataEntryPtr> values, std::optional<QString> label) {
  auto set = create();
  set->initWithValues(std::move(values), std::move(label));
  return set;
}

void LineRadarChartDataSet::setFillColor(const NSUIColor& color) {
  fillColor_ = color;
  // To have both, set the colour first and the fill afterwards.
  setFill(nullptr);
}

void LineRadarChartDataSet::setLineWidth(double width) {
  // For example, 0.1 is stored as 0.2 and 25 as 10, while 3 stays 3.
  if (width < 0.2)
    lineWidth_ = 0.2;
  else if (10.0 < width)
    lineWidth_ = 10.0;
  else
    lineWidth_ = width;
}

std::shared_ptr<ChartBaseDataSet> LineRadarChartDataSet::newInstance() const {
  return create();
}

void LineRadarChartDataSet::copySettingsTo(ChartBaseDataSet& copy) const {
  LineScatterCandleRadarChartDataSet::copySettingsTo(copy);
  auto* set = dynamic_cast<LineRadarChartDataSet*>(&copy);
  if (!set) return;
  // Goes through the setter, so any fill the copy holds is removed as well.
  set->setFillColor(fillColor());
  // Written directly, since the width was already clamped when it was stored here.
  set->lineWidth_ = lineWidth_;
  set->setDrawFilledEnabled(drawFilledEnabled());
}

}  // namespace chartengine
