#pragma once

#include <optional>

#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

class BarChartData;
class BubbleChartData;
class CandleChartData;
class LineChartData;
class ScatterChartData;

// The data of a combined chart: up to five sub-data (line, bar, scatter, candle, bubble)
// presented as one container. Its data sets are the sub-data's sets joined in that order, and
// its extremes span them all; both axis sides take the overall y range of every sub-data,
// whichever side its sets depend on. The position of a sub-data in `allData` is the data index
// a combined chart's highlights carry.
//
// It gains content only through the sub-data setters, each of which recomputes everything;
// sets added to a sub-data later count from the next notifyDataChanged. Removing by index or
// entry is not supported: those operations print a line and answer false.
class CombinedChartData : public BarLineScatterCandleBubbleChartData {
 public:
  static std::shared_ptr<CombinedChartData> create();
  // Keeps none of the sets: without sub-data the list is emptied again.
  static std::shared_ptr<CombinedChartData> createWithDataSets(
      std::vector<IChartDataSetPtr> dataSets);

  virtual std::shared_ptr<LineChartData> lineData() const { return lineData_; }
  virtual void setLineData(std::shared_ptr<LineChartData> data);
  virtual std::shared_ptr<BarChartData> barData() const { return barData_; }
  virtual void setBarData(std::shared_ptr<BarChartData> data);
  virtual std::shared_ptr<ScatterChartData> scatterData() const { return scatterData_; }
  virtual void setScatterData(std::shared_ptr<ScatterChartData> data);
  virtual std::shared_ptr<CandleChartData> candleData() const { return candleData_; }
  virtual void setCandleData(std::shared_ptr<CandleChartData> data);
  virtual std::shared_ptr<BubbleChartData> bubbleData() const { return bubbleData_; }
  virtual void setBubbleData(std::shared_ptr<BubbleChartData> data);

  // The present sub-data in the order line, bar, scatter, candle, bubble.
  virtual std::vector<std::shared_ptr<ChartData>> allData() const;
  // Null for an index outside allData.
  virtual std::shared_ptr<ChartData> dataByIndex(qint64 index) const;
  // The position of that very object in allData.
  virtual std::optional<qint64> dataIndexOf(const ChartData* data) const;

  // Each present sub-data recomputes, then the joined list and the extremes are rebuilt.
  void notifyDataChanged() override;
  void calcMinMax() override;
  // The entry at the highlight's x in data set `dataSetIndex` of sub-data `dataIndex` whose y
  // equals the highlight's (the first at that x for a NaN y); null when an index is out of range.
  ChartDataEntryPtr entryForHighlight(const Highlight& highlight) const override;
  // Removes the set from the first sub-data that holds it; the joined list follows at the next
  // notifyDataChanged.
  bool removeDataSet(const IChartDataSetPtr& dataSet) override;
  bool removeDataSetByIndex(qint64 index) override;
  bool removeEntry(const ChartDataEntryPtr& entry, qint64 dataSetIndex) override;
  bool removeEntryWithXValue(double xValue, qint64 dataSetIndex) override;

 protected:
  CombinedChartData() = default;

 private:
  std::shared_ptr<LineChartData> lineData_;
  std::shared_ptr<BarChartData> barData_;
  std::shared_ptr<ScatterChartData> scatterData_;
  std::shared_ptr<CandleChartData> candleData_;
  std::shared_ptr<BubbleChartData> bubbleData_;
};

}  // namespace chartengine
