/*
 * Stores a candle's four prices and keeps a derived y value beside them. Construction and setY
 * compute y from high and low, while the price setters leave it alone. Each setter stores its
 * value first and then advances EntryRevision. Copying starts from the base class copy and then
 * fills in the prices.
 */
#include "chartengine/data/CandleChartDataEntry.h"

#include <cmath>

#include "chartengine/data/EntryRevision.h"
#include "chartengine/data/EntrySlab.h"

namespace chartengine {

std::shared_ptr<CandleChartDataEntry> CandleChartDataEntry::create() {
  // The lambda constructs the entry in place, in the slot it is handed. It is written inside a
  // member because the constructor is protected.
  return makeSlabEntry<CandleChartDataEntry>(
      [](void* slot) { return new (slot) CandleChartDataEntry(); });
}

// The base gets the midpoint as y: high 12 and low 8 give 10. Open and close play no part in it.
CandleChartDataEntry::CandleChartDataEntry(double x, double shadowH, double shadowL, double open,
                                           double close)
    : ChartDataEntry(x, (shadowH + shadowL) * 0.5),
      high_(shadowH),
      low_(shadowL),
      close_(close),
      open_(open) {}

std::shared_ptr<CandleChartDataEntry> CandleChartDataEntry::createWithX(double x, double shadowH,
                                                                        double shadowL, double open,
                                                                        double close) {
  return makeSlabEntry<CandleChartDataEntry>([=](void* slot) {
    return new (slot) CandleChartDataEntry(x, shadowH, shadowL, open, close);
  });
}

std::shared_ptr<CandleChartDataEntry> CandleChartDataEntry::createWithX(double x, double shadowH,
                                                                        double shadowL, double open,
                                                                        double close,
                                                                        ChartEntryData data) {
  auto entry = createWithX(x, shadowH, shadowL, open, close);
  entry->setData(std::move(data));
  return entry;
}

// The argument is ignored. After high goes from 12 to 14 with low at 8, y still reads 10 until
// this call makes it 11.
void CandleChartDataEntry::setY(double) {
  y_ = (high() + low()) * 0.5;
  EntryRevision::advance();
}

void CandleChartDataEntry::setHigh(double value) {
  high_ = value;
  EntryRevision::advance();
}

void CandleChartDataEntry::setLow(double value) {
  low_ = value;
  EntryRevision::advance();
}

void CandleChartDataEntry::setClose(double value) {
  close_ = value;
  EntryRevision::advance();
}

void CandleChartDataEntry::setOpen(double value) {
  open_ = value;
  EntryRevision::advance();
}

// The absolute value keeps the range non-negative even if high was set below low, since the
// setters do not check their order.
double CandleChartDataEntry::shadowRange() const {
  return std::fabs(high() - low());
}

double CandleChartDataEntry::bodyRange() const {
  return std::fabs(open() - close());
}

std::shared_ptr<ChartDataEntry> CandleChartDataEntry::makeEmpty() const {
  return create();
}

std::shared_ptr<ChartDataEntry> CandleChartDataEntry::copyWithZone() const {
  auto copy = ChartDataEntry::copyWithZone();
  auto candle = std::dynamic_pointer_cast<CandleChartDataEntry>(copy);
  if (candle) {
    candle->setHigh(high());
    candle->setLow(low());
    candle->setOpen(open());
    candle->setClose(close());
    // Has to follow setHigh and setLow, because setY computes from the copy's own prices and not
    // from the value passed.
    candle->setY(y());
  }
  return copy;
}

// Also accepts classes derived from the candle entry.
bool CandleChartDataEntry::isOfReceiverClass(const ChartDataEntryBase& other) const {
  return dynamic_cast<const CandleChartDataEntry*>(&other) != nullptr;
}

}  // namespace chartengine
