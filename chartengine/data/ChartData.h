#pragma once

#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/IChartDataSet.h"

namespace chartengine {

class Highlight;

// What a chart view draws: an ordered list of data sets with the extremes kept over them,
// overall and per y-axis side. Data sets and entries are found by identity, and the extremes
// come from the data sets' own extremes only (never from walking entries).
class ChartData {
 public:
  static std::shared_ptr<ChartData> create();
  static std::shared_ptr<ChartData> createWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  // A null data set gives an empty container.
  static std::shared_ptr<ChartData> createWithDataSet(IChartDataSetPtr dataSet);

  virtual ~ChartData() = default;
  ChartData(const ChartData&) = delete;
  ChartData& operator=(const ChartData&) = delete;

  virtual void notifyDataChanged();
  virtual void calcMinMaxYFromX(double fromX, double toX);
  virtual void calcMinMax();
  virtual void calcMinMaxWithEntry(const ChartDataEntryPtr& entry, AxisDependency axis);
  virtual void calcMinMaxWithDataSet(const IChartDataSetPtr& dataSet);

  virtual qint64 dataSetCount() const { return static_cast<qint64>(dataSets_.size()); }
  virtual double yMin() const { return yMin_; }
  // The smallest y of a side; the other side's when this side has none.
  virtual double getYMin(AxisDependency axis) const;
  virtual double yMax() const { return yMax_; }
  virtual double getYMax(AxisDependency axis) const;
  virtual double xMin() const { return xMin_; }
  virtual double xMax() const { return xMax_; }

  virtual std::vector<IChartDataSetPtr> dataSets() const { return dataSets_; }
  // Stores the list, then recomputes the extremes.
  virtual void setDataSets(std::vector<IChartDataSetPtr> dataSets);

  virtual qint64 getDataSetIndexByLabel(const QString& label, bool ignorecase) const;
  virtual std::vector<QString> dataSetLabels() const;
  virtual ChartDataEntryPtr entryForHighlight(const Highlight& highlight) const;
  virtual IChartDataSetPtr getDataSetByLabel(const QString& label, bool ignorecase) const;
  virtual IChartDataSetPtr getDataSetByIndex(qint64 index) const;

  // Widens the extremes by the data set, then appends it. A null data set is ignored.
  virtual void addDataSet(const IChartDataSetPtr& dataSet);
  virtual bool removeDataSet(const IChartDataSetPtr& dataSet);
  virtual bool removeDataSetByIndex(qint64 index);
  virtual void addEntry(const ChartDataEntryPtr& entry, qint64 dataSetIndex);
  virtual bool removeEntry(const ChartDataEntryPtr& entry, qint64 dataSetIndex);
  virtual bool removeEntryWithXValue(double xValue, qint64 dataSetIndex);
  virtual IChartDataSetPtr getDataSetForEntry(const ChartDataEntryPtr& entry) const;
  virtual qint64 indexOfDataSet(const IChartDataSetPtr& dataSet) const;
  virtual IChartDataSetPtr getFirstLeftWithDataSets(
      const std::vector<IChartDataSetPtr>& dataSets) const;
  virtual IChartDataSetPtr getFirstRightWithDataSets(
      const std::vector<IChartDataSetPtr>& dataSets) const;
  virtual std::vector<NSUIColor> getColors() const;

  // Styling handed to every data set; an absent value changes nothing.
  virtual void setValueFormatter(std::shared_ptr<IChartValueFormatter> formatter);
  virtual void setValueTextColor(const NSUIColor& color);
  virtual void setValueFont(const std::optional<NSUIFont>& font);
  virtual void setDrawValues(bool enabled);
  // True when every data set may be highlighted (and when there is none).
  virtual bool highlightEnabled() const;
  virtual void setHighlightEnabled(bool enabled);
  virtual bool isHighlightEnabled() const { return highlightEnabled(); }

  virtual void clearValues();
  virtual bool containsWithDataSet(const IChartDataSetPtr& dataSet) const;
  virtual qint64 entryCount() const;
  virtual IChartDataSetPtr maxEntryCountSet() const;

 protected:
  ChartData() = default;
  void initWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  virtual void initialize(const std::vector<IChartDataSetPtr>& dataSets);

  static constexpr double kResetMax = -std::numeric_limits<double>::max();
  static constexpr double kResetMin = std::numeric_limits<double>::max();

  double yMax_ = kResetMax;
  double yMin_ = kResetMin;
  double xMax_ = kResetMax;
  double xMin_ = kResetMin;
  double leftAxisMax_ = kResetMax;
  double leftAxisMin_ = kResetMin;
  double rightAxisMax_ = kResetMax;
  double rightAxisMin_ = kResetMin;
  std::vector<IChartDataSetPtr> dataSets_;
};

using ChartDataPtr = std::shared_ptr<ChartData>;

}  // namespace chartengine
