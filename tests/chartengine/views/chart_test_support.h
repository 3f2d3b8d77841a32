/*
 * Builds line chart fixtures for the view tests and records what a chart reports to its delegate.
 * The data helpers nest: coordinate pairs become a data set, a data set becomes chart data, and
 * the ramp feeds generated pairs into the same path. The recorder turns callbacks into short
 * strings kept in arrival order, so a test can compare the sequence directly or count calls by
 * their first word.
 */
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/views/ChartViewDelegate.h"
#include "chartengine/views/LineChartView.h"
#include "platform/ui/views/view.h"
#include "tests/support/qstring_printer.h"

// Readable texts in test failure messages.
inline std::ostream& operator<<(std::ostream& stream, const QString& text) {
  return stream << text.toStdString();
}

namespace chartengine {
namespace chartviews_test {

// An empty list is allowed and gives a set without entries, which tests use for charts that hold
// data but have nothing to plot.
inline std::shared_ptr<LineChartDataSet> lineSet(const std::vector<std::pair<double, double>>& xy,
                                                 AxisDependency axis = AxisDependency::left) {
  std::vector<ChartDataEntryPtr> entries;
  for (const auto& [x, y] : xy)
    entries.push_back(ChartDataEntry::createWithX(x, y));
  auto set = LineChartDataSet::createWithValues(std::move(entries), QStringLiteral("set"));
  set->setAxisDependency(axis);
  return set;
}

inline std::shared_ptr<LineChartData> lineData(const std::vector<std::pair<double, double>>& xy) {
  return LineChartData::createWithDataSet(lineSet(xy));
}

// Entries at x = 0 … count − 1 with y = x.
inline std::shared_ptr<LineChartData> rampData(int count) {
  std::vector<std::pair<double, double>> xy;
  for (int i = 0; i < count; ++i)
    xy.emplace_back(i, i);
  return lineData(xy);
}

inline std::shared_ptr<LineChartView> lineChart(const QRectF& frame = QRectF(0, 0, 300, 200)) {
  return ui::View::create<LineChartView>(frame);
}

// Writes down every delegate call as text.
class RecordingDelegate : public ChartViewDelegate {
 public:
  void chartValueSelected(ChartViewBase&, const std::shared_ptr<ChartDataEntry>& entry,
                          const std::shared_ptr<Highlight>& highlight) override {
    // Whole numbers are written without decimals, so an entry at x = 5 becomes "selected 5".
    calls.push_back(QStringLiteral("selected %1").arg(entry->x()));
    lastEntry = entry;
    lastHighlight = highlight;
  }
  void chartValueNothingSelected(ChartViewBase&) override { calls.push_back("nothing"); }
  void chartScaled(ChartViewBase&, double scaleX, double scaleY) override {
    calls.push_back(QStringLiteral("scaled %1 %2").arg(scaleX).arg(scaleY));
  }
  void chartTranslated(ChartViewBase&, double dX, double dY) override {
    calls.push_back(QStringLiteral("translated %1 %2").arg(dX).arg(dY));
  }

  // Matching by prefix skips the values at the end of a call: "scaled" also counts "scaled 2 1".
  int count(const QString& prefix) const {
    int n = 0;
    for (const auto& call : calls)
      n += call.startsWith(prefix) ? 1 : 0;
    return n;
  }

  std::vector<QString> calls;
  // Both pointers keep the latest selection; a later "nothing" call does not reset them.
  std::shared_ptr<ChartDataEntry> lastEntry;
  std::shared_ptr<Highlight> lastHighlight;
};

}  // namespace chartviews_test
}  // namespace chartengine
