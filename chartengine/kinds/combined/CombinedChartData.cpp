/*
 * Joins up to five kinds of chart data into one container. Each sub-data setter stores its pointer
 * and calls notifyDataChanged, which refreshes the sub-data and then rebuilds the joined set list
 * and the extremes in calcMinMax. Lookups go through allData, whose fixed order gives a
 * highlight's data index its meaning. That index is a position among the sub-data present, so it
 * can shift when a kind is added or taken away.
 */
#include "chartengine/kinds/combined/CombinedChartData.h"

#include <cmath>
#include <cstdio>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/kinds/bar/BarChartData.h"
#include "chartengine/kinds/bubble/BubbleChartData.h"
#include "chartengine/kinds/scatter/ScatterChartData.h"

namespace chartengine {
namespace {

void printLine(const char* message) {
  std::printf("%s\n", message);
  // Flushing makes the message appear at once even when standard output is buffered.
  std::fflush(stdout);
}

}  // namespace

std::shared_ptr<CombinedChartData> CombinedChartData::create() {
  return std::shared_ptr<CombinedChartData>(new CombinedChartData());
}

std::shared_ptr<CombinedChartData> CombinedChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<CombinedChartData> data(new CombinedChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

void CombinedChartData::setLineData(std::shared_ptr<LineChartData> data) {
  lineData_ = std::move(data);
  notifyDataChanged();
}

// Null takes the kind out and moves later ones down: with line, bar and candle data present,
// candle has data index 2, and after setBarData(nullptr) it has 1. Highlights made before such a
// change then point at other data.
void CombinedChartData::setBarData(std::shared_ptr<BarChartData> data) {
  barData_ = std::move(data);
  notifyDataChanged();
}

void CombinedChartData::setScatterData(std::shared_ptr<ScatterChartData> data) {
  scatterData_ = std::move(data);
  notifyDataChanged();
}

void CombinedChartData::setCandleData(std::shared_ptr<CandleChartData> data) {
  candleData_ = std::move(data);
  notifyDataChanged();
}

void CombinedChartData::setBubbleData(std::shared_ptr<BubbleChartData> data) {
  bubbleData_ = std::move(data);
  notifyDataChanged();
}

// The vector is built anew on each call, so changing it does not affect this container, but the
// sub-data in it are the shared objects themselves.
std::vector<std::shared_ptr<ChartData>> CombinedChartData::allData() const {
  std::vector<std::shared_ptr<ChartData>> all;
  if (lineData_) all.push_back(lineData_);
  if (barData_) all.push_back(barData_);
  if (scatterData_) all.push_back(scatterData_);
  if (candleData_) all.push_back(candleData_);
  if (bubbleData_) all.push_back(bubbleData_);
  return all;
}

std::shared_ptr<ChartData> CombinedChartData::dataByIndex(qint64 index) const {
  const auto all = allData();
  if (index < 0 || index >= static_cast<qint64>(all.size())) return nullptr;
  return all[static_cast<size_t>(index)];
}

// Compares addresses, so another object with equal content is not found.
std::optional<qint64> CombinedChartData::dataIndexOf(const ChartData* data) const {
  const auto all = allData();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == data) return static_cast<qint64>(i);
  return std::nullopt;
}

void CombinedChartData::notifyDataChanged() {
  // The sub-data go first because calcMinMax reads their sets and extremes.
  for (const auto& data : allData())
    data->notifyDataChanged();
  calcMinMax();
}

// Starts from the reset values so that extremes from removed sub-data do not linger; without
// sub-data those values remain. Line data with y from 2 to 10 and bar data from -3 to 7 give -3 to
// 10, overall and on both axes.
void CombinedChartData::calcMinMax() {
  dataSets_.clear();
  yMax_ = kResetMax;
  yMin_ = kResetMin;
  xMax_ = kResetMax;
  xMin_ = kResetMin;
  leftAxisMax_ = kResetMax;
  leftAxisMin_ = kResetMin;
  rightAxisMax_ = kResetMax;
  rightAxisMin_ = kResetMin;
  for (const auto& data : allData()) {
    data->calcMinMax();
    const auto sets = data->dataSets();
    dataSets_.insert(dataSets_.end(), sets.begin(), sets.end());
    if (data->yMax() > yMax_) yMax_ = data->yMax();
    if (data->yMin() < yMin_) yMin_ = data->yMin();
    if (data->xMax() > xMax_) xMax_ = data->xMax();
    if (data->xMin() < xMin_) xMin_ = data->xMin();
    if (data->yMax() > leftAxisMax_) leftAxisMax_ = data->yMax();
    if (data->yMin() < leftAxisMin_) leftAxisMin_ = data->yMin();
    if (data->yMax() > rightAxisMax_) rightAxisMax_ = data->yMax();
    if (data->yMin() < rightAxisMin_) rightAxisMin_ = data->yMin();
  }
}

ChartDataEntryPtr CombinedChartData::entryForHighlight(const Highlight& highlight) const {
  const auto data = dataByIndex(highlight.dataIndex());
  if (!data) return nullptr;
  const auto set = data->getDataSetByIndex(highlight.dataSetIndex());
  if (!set) return nullptr;
  const double y = highlight.y();
  for (const auto& entry : set->entriesForXValue(highlight.x())) {
    // NaN equals nothing, not even itself, so it needs its own test. Otherwise the comparison is
    // exact, and a y that was rounded on the way finds no entry.
    if (std::isnan(y) || entry->y() == y) return entry;
  }
  return nullptr;
}

// Stops at the first sub-data that reports a removal, so a set shared by two of them stays in the
// second.
bool CombinedChartData::removeDataSet(const IChartDataSetPtr& dataSet) {
  for (const auto& data : allData())
    if (data->removeDataSet(dataSet)) return true;
  return false;
}

bool CombinedChartData::removeDataSetByIndex(qint64) {
  printLine("removeDataSet(index) not supported for CombinedData");
  return false;
}

bool CombinedChartData::removeEntry(const ChartDataEntryPtr&, qint64) {
  printLine("removeEntry(entry, dataSetIndex) not supported for CombinedData");
  return false;
}

bool CombinedChartData::removeEntryWithXValue(double, qint64) {
  printLine("removeEntry(xValue, dataSetIndex) not supported for CombinedData");
  return false;
}

}  // namespace chartengine
