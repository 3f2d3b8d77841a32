#pragma once

#include "chartengine/data/ChartData.h"

namespace chartengine {

class IPieChartDataSet;

// The data of a pie chart. It may hold several data sets, but a pie shows one: its own lookups
// (dataSet, getDataSetByIndex, getDataSetByLabel, entryForHighlight, yValueSum) read the first
// data set only, and it never removes a data set.
class PieChartData : public ChartData {
 public:
  static std::shared_ptr<PieChartData> create();
  static std::shared_ptr<PieChartData> createWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<PieChartData> createWithDataSet(IChartDataSetPtr dataSet);

  // The first data set when it is a pie data set, else null.
  virtual std::shared_ptr<IPieChartDataSet> dataSet() const;
  // Replaces the whole list by that one set (an empty list for null).
  virtual void setDataSet(const std::shared_ptr<IPieChartDataSet>& dataSet);

  // The first data set for index 0, null for every other index.
  IChartDataSetPtr getDataSetByIndex(qint64 index) const override;
  // The first data set when its label matches, null otherwise.
  IChartDataSetPtr getDataSetByLabel(const QString& label, bool ignorecase) const override;
  // The slice of the pie data set at the highlight's x, truncated to a whole index (the
  // highlight's data-set index is not consulted); null for an x that is negative, not finite or
  // names no slice.
  ChartDataEntryPtr entryForHighlight(const Highlight& highlight) const override;
  // Removes nothing: answers false.
  bool removeDataSetByIndex(qint64 index) override;

  // The sum of the pie data set's values; 0 without one.
  virtual double yValueSum() const;

 protected:
  PieChartData() = default;
};

}  // namespace chartengine
