/*
 * Makes and copies bubble entries, adding the size to what the base point already handles. Copying
 * starts in the base class, and the size is then filled in here.
 */
#include "chartengine/kinds/bubble/BubbleChartDataEntry.h"

namespace chartengine {

std::shared_ptr<BubbleChartDataEntry> BubbleChartDataEntry::create() {
  return std::shared_ptr<BubbleChartDataEntry>(new BubbleChartDataEntry());
}

std::shared_ptr<BubbleChartDataEntry> BubbleChartDataEntry::createWithX(double x, double y,
                                                                        double size) {
  return std::shared_ptr<BubbleChartDataEntry>(new BubbleChartDataEntry(x, y, size));
}

std::shared_ptr<BubbleChartDataEntry> BubbleChartDataEntry::createWithX(double x, double y,
                                                                        double size,
                                                                        ChartEntryData data) {
  // The size of 0 only holds the place until setSize below stores the real one.
  auto entry = std::shared_ptr<BubbleChartDataEntry>(new BubbleChartDataEntry(x, y, 0));
  entry->setData(std::move(data));
  entry->setSize(size);
  return entry;
}

// Supplies an object of this class, so that code working through the base can obtain a bubble.
std::shared_ptr<ChartDataEntry> BubbleChartDataEntry::makeEmpty() const {
  return create();
}

std::shared_ptr<ChartDataEntry> BubbleChartDataEntry::copyWithZone() const {
  auto copy = ChartDataEntry::copyWithZone();
  // The base copy knows nothing of sizes, so without this step a copied bubble would not carry its
  // size over.
  if (auto* bubble = dynamic_cast<BubbleChartDataEntry*>(copy.get())) bubble->setSize(size());
  return copy;
}

bool BubbleChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  // Entries of derived classes pass as well.
  return dynamic_cast<const BubbleChartDataEntry*>(&other) != nullptr;
}

}  // namespace chartengine
