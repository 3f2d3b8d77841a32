/*
 * Builds the data sets the rendering tests draw and compares the points they get back. Sets are
 * made from entries whose attached data is a state string, either listed one by one or generated
 * from a function of the index. The comparison helpers allow for rounding and report through
 * GoogleTest.
 */
#pragma once

#include <gtest/gtest.h>

#include <QPointF>
#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/LineChartDataSet.h"

namespace chartengine {
namespace rendering_test {

// One entry of a set; the state is UTF-8 text that becomes the entry's data.
struct StatePoint {
  double x;
  double y;
  const char* state;
};

inline std::shared_ptr<LineChartDataSet> lineSet(std::initializer_list<StatePoint> points) {
  std::vector<ChartDataEntryPtr> entries;
  for (const StatePoint& point : points)
    entries.push_back(
        ChartDataEntry::createWithX(point.x, point.y, QString::fromUtf8(point.state)));
  return LineChartDataSet::createWithValues(entries, QStringLiteral("line"));
}

// Entries at x = 0 … count − 1, all "visible", y from `y(i)`.
template <class Y>
std::shared_ptr<LineChartDataSet> visibleLineSet(int count, Y y) {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(static_cast<size_t>(count));
  // x equals the index, so a test can use the two interchangeably: a count of 100 gives x from 0
  // to 99.
  for (int i = 0; i < count; ++i)
    entries.push_back(ChartDataEntry::createWithX(i, y(i), QStringLiteral("visible")));
  return LineChartDataSet::createWithValues(entries, QStringLiteral("line"));
}

// The app's minute-chart shape: three "null_open", four "visible", three "null_close".
inline std::shared_ptr<LineChartDataSet> minuteSet() {
  return lineSet({{0, 10, "null_open"},
                  {1, 10, "null_open"},
                  {2, 10, "null_open"},
                  {3, 10, "visible"},
                  {4, 11, "visible"},
                  {5, 12, "visible"},
                  {6, 11, "visible"},
                  {7, 11, "null_close"},
                  {8, 11, "null_close"},
                  {9, 11, "null_close"}});
}

// The tolerance is absolute and covers rounding alone, so it suits coordinates of ordinary chart
// size.
inline void expectNear(QPointF actual, QPointF expected, const char* what = "") {
  EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
  EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

inline void expectPointsNear(const std::vector<QPointF>& actual,
                             const std::vector<QPointF>& expected) {
  // Stops before the loop could read past the shorter list. ASSERT leaves just this helper, so the
  // calling test carries on after a mismatch.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "point " << i;
    EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "point " << i;
  }
}

}  // namespace rendering_test
}  // namespace chartengine
