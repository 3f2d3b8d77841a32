/*
 * Builds pie slices and adapts the base entry to a type with a value and a label but no x of its
 * own. The shorter factories forward to the one taking value, label and data, which fills an empty
 * slice through its setters. Access to x still reaches the base, but is reported on standard
 * output.
 */
#include "chartengine/rendering/PieChartDataEntry.h"

#include <cstdio>

namespace chartengine {
namespace {

void reportXAccess() {
  std::puts("Pie entries do not have x values");
}

}  // namespace

// Uses new directly because the constructor is protected, out of reach for std::make_shared.
std::shared_ptr<PieChartDataEntry> PieChartDataEntry::create() {
  return std::shared_ptr<PieChartDataEntry>(new PieChartDataEntry());
}

std::shared_ptr<PieChartDataEntry> PieChartDataEntry::createWithValue(double value) {
  return createWithValue(value, std::nullopt, nullptr);
}

std::shared_ptr<PieChartDataEntry> PieChartDataEntry::createWithValue(
    double value, std::optional<QString> label) {
  return createWithValue(value, std::move(label), nullptr);
}

std::shared_ptr<PieChartDataEntry> PieChartDataEntry::createWithValue(double value,
                                                                      ChartEntryData data) {
  return createWithValue(value, std::nullopt, std::move(data));
}

std::shared_ptr<PieChartDataEntry> PieChartDataEntry::createWithValue(double value,
                                                                      std::optional<QString> label,
                                                                      ChartEntryData data) {
  auto entry = create();
  entry->setY(value);
  entry->setData(std::move(data));
  entry->setLabel(std::move(label));
  return entry;
}

// The report doesn't stop the access: the base's stored x is still returned.
double PieChartDataEntry::x() const {
  reportXAccess();
  return ChartDataEntry::x();
}

void PieChartDataEntry::setX(double x) {
  ChartDataEntry::setX(x);
  reportXAccess();
}

std::shared_ptr<ChartDataEntry> PieChartDataEntry::copyWithZone() const {
  auto copy = ChartDataEntry::copyWithZone();
  // The base returns its copy as a ChartDataEntry, so the cast is needed to reach the label; if it
  // fails, the copy is returned without one.
  if (auto* slice = dynamic_cast<PieChartDataEntry*>(copy.get())) slice->setLabel(label());
  return copy;
}

// Classes derived from the slice match too.
bool PieChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const PieChartDataEntry*>(&other) != nullptr;
}

// A subclass that needs copies of its own type must override this.
std::shared_ptr<ChartDataEntry> PieChartDataEntry::makeEmpty() const {
  return create();
}

}  // namespace chartengine
