/*
 * Builds radar entries from a value alone, stored as y. The factories meet in create(), and
 * makeEmpty() uses it too, so a base-class caller gets an entry of this type.
 */
#include "chartengine/kinds/radar/RadarChartDataEntry.h"

namespace chartengine {

std::shared_ptr<RadarChartDataEntry> RadarChartDataEntry::create() {
  // The constructor is protected, which std::make_shared cannot reach, so the object is made with
  // new.
  return std::shared_ptr<RadarChartDataEntry>(new RadarChartDataEntry());
}

std::shared_ptr<RadarChartDataEntry> RadarChartDataEntry::createWithValue(double value) {
  return createWithValue(value, nullptr);
}

std::shared_ptr<RadarChartDataEntry> RadarChartDataEntry::createWithValue(double value,
                                                                          ChartEntryData data) {
  auto entry = create();
  entry->setY(value);
  entry->setData(std::move(data));
  return entry;
}

// The cast also accepts classes derived from RadarChartDataEntry.
bool RadarChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const RadarChartDataEntry*>(&other) != nullptr;
}

std::shared_ptr<ChartDataEntry> RadarChartDataEntry::makeEmpty() const {
  return create();
}

}  // namespace chartengine
