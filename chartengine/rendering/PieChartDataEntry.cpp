#include "chartengine/rendering/PieChartDataEntry.h"

namespace chartengine {

std::shared_ptr<PieChartDataEntry> PieChartDataEntry::createWithValue(
    double value, std::optional<QString> label) {
  auto entry = std::shared_ptr<PieChartDataEntry>(new PieChartDataEntry());
  entry->setY(value);
  entry->setLabel(std::move(label));
  return entry;
}

bool PieChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const PieChartDataEntry*>(&other) != nullptr;
}

std::shared_ptr<ChartDataEntry> PieChartDataEntry::makeEmpty() const {
  return std::shared_ptr<PieChartDataEntry>(new PieChartDataEntry());
}

}  // namespace chartengine
