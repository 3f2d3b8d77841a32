#pragma once

#include "chartengine/data/BarLineScatterCandleBubbleChartData.h"

namespace chartengine {

// The data of a bar chart: bar data sets and the width every bar shares, in x units (bars are
// centred on their entries' x).
class BarChartData : public BarLineScatterCandleBubbleChartData {
 public:
  static std::shared_ptr<BarChartData> create();
  static std::shared_ptr<BarChartData> createWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<BarChartData> createWithDataSet(IChartDataSetPtr dataSet);

  // 0.85 at first; writing recomputes nothing.
  virtual double barWidth() const { return barWidth_; }
  virtual void setBarWidth(double width) { barWidth_ = width; }

  // Lays the data sets out side by side: group i starts at fromX + i × the group width, and
  // inside it each set, in list order, takes half a bar space, a bar and half a bar space, the
  // group ending in half a group space on either side. The entry at index i of each set gets
  // the x of its bar's centre (entries are matched by index, their former x overwritten); a set
  // without an entry at i keeps its place empty. The half spaces and widths are added one by one
  // and every group is then corrected to advance by exactly one group width. The data sets' and
  // the data's extremes are recomputed afterwards. With fewer than two data sets it prints
  // "BarData needs to hold at least 2 BarDataSets to allow grouping." and changes nothing.
  virtual void groupBarsFromX(double fromX, double groupSpace, double barSpace);
  // (barWidth + barSpace) × the number of data sets + groupSpace.
  virtual double groupWidthWithGroupSpace(double groupSpace, double barSpace) const;

 protected:
  BarChartData() = default;

 private:
  double barWidth_ = 0.85;
};

}  // namespace chartengine
