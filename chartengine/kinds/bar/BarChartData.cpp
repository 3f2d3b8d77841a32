/*
 * Creates bar data and lays several data sets out side by side by overwriting the x of their
 * entries. The layout walks one running x through groups and sets, then refreshes the extremes of
 * the sets before notifying the data itself.
 */
#include "chartengine/kinds/bar/BarChartData.h"

#include <cstdio>

namespace chartengine {

std::shared_ptr<BarChartData> BarChartData::create() {
  return std::shared_ptr<BarChartData>(new BarChartData());
}

std::shared_ptr<BarChartData> BarChartData::createWithDataSets(
    std::vector<IChartDataSetPtr> dataSets) {
  std::shared_ptr<BarChartData> data(new BarChartData());
  data->initWithDataSets(std::move(dataSets));
  return data;
}

std::shared_ptr<BarChartData> BarChartData::createWithDataSet(IChartDataSetPtr dataSet) {
  std::vector<IChartDataSetPtr> list;
  // A null data set gives data without any sets.
  if (dataSet) list.push_back(std::move(dataSet));
  return createWithDataSets(std::move(list));
}

double BarChartData::groupWidthWithGroupSpace(double groupSpace, double barSpace) const {
  return (barWidth() + barSpace) * static_cast<double>(dataSets_.size()) + groupSpace;
}

void BarChartData::groupBarsFromX(double fromX, double groupSpace, double barSpace) {
  if (dataSets_.size() < 2) {
    std::printf("BarData needs to hold at least 2 BarDataSets to allow grouping.\n");
    std::fflush(stdout);
    return;
  }
  const auto largest = maxEntryCountSet();
  // The set with the most entries decides the number of groups, so shorter sets run out early.
  const qint64 groups = largest ? largest->entryCount() : 0;
  const double groupSpaceHalf = groupSpace * 0.5;
  const double barSpaceHalf = barSpace * 0.5;
  const double barWidthHalf = barWidth() * 0.5;
  const double interval = groupWidthWithGroupSpace(groupSpace, barSpace);

  // With two sets, bar width 0.4, bar space 0.1, group space 0.2 and fromX 0, the first centres
  // are 0.35 and 0.85, and the next group starts at 1.2.
  double x = fromX;
  for (qint64 i = 0; i < groups; ++i) {
    const double start = x;
    x += groupSpaceHalf;
    for (const auto& set : dataSets_) {
      x += barSpaceHalf;
      x += barWidthHalf;
      if (i < set->entryCount()) {
        if (const auto entry = set->entryForIndex(i)) entry->setX(x);
      }
      x += barWidthHalf;
      x += barSpaceHalf;
    }
    x += groupSpaceHalf;
    // Removes the rounding error of the many small additions, which would otherwise build up from
    // group to group.
    const double correction = interval - (x - start);
    if (correction > 0 || correction < 0) x += correction;
  }
  // The entries moved: the sets' own extremes no longer describe them.
  for (const auto& set : dataSets_)
    set->calcMinMax();
  notifyDataChanged();
}

}  // namespace chartengine
