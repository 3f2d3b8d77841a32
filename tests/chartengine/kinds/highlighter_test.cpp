/*
 * Checks how pie and radar charts turn a touched point into a highlight. A pie picks the slice by
 * direction and accepts touches up to its rim; a radar chart first finds the spoke, then the data
 * set whose value lies nearest to the touched distance from the centre.
 */
#include <gtest/gtest.h>

#include <QPointF>
#include <vector>

#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/kinds/radar/RadarHighlighter.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "radar_test_support.h"

namespace chartengine {
namespace circular_test {
namespace {

// A pie of radius 100 about (120, 120): slice 0 from straight up to the right, slice 1 from
// there to straight down, slice 2 the left half.
std::shared_ptr<PieChartView> pie(double maxAngle = 360) {
  auto chart = ui::View::create<PieChartView>(QRectF(0, 0, 240, 240));
  // Without a legend the circle has the whole view to itself.
  chart->legend()->setEnabled(false);
  chart->setMaxAngle(maxAngle);
  auto set = PieChartDataSet::createWithValues(
      {PieChartDataEntry::createWithValue(1), PieChartDataEntry::createWithValue(1),
       PieChartDataEntry::createWithValue(2)},
      QStringLiteral("pie"));
  // The shift leaves room for a selected slice to move outwards: half of 240 less 20 gives the
  // radius of 100.
  set->setSelectionShift(20);
  chart->setData(PieChartData::createWithDataSet(set));
  return chart;
}

TEST(PieHighlighterTest, ATouchNamesTheSliceUnderItAndKeepsTheTouchPoint) {
  const auto chart = pie();
  // The point lies 20 right of the centre and 30 below it, in the lower right quarter that belongs
  // to slice 1.
  const auto highlight = chart->getHighlightByTouchPoint(QPointF(140, 150));
  ASSERT_TRUE(highlight);
  EXPECT_EQ(highlight->x(), 1);
  EXPECT_EQ(highlight->y(), 1);
  EXPECT_EQ(highlight->xPx(), 140);
  EXPECT_EQ(highlight->yPx(), 150);
  EXPECT_EQ(highlight->dataSetIndex(), 0);
  EXPECT_EQ(highlight->dataIndex(), -1);

  const auto left = chart->getHighlightByTouchPoint(QPointF(60, 100));
  ASSERT_TRUE(left);
  EXPECT_EQ(left->x(), 2);
}

TEST(PieHighlighterTest, OnlyTouchesWithinTheCircleOnASliceSelect) {
  // The rim itself counts as inside: 100 from the centre selects and 100.01 does not. At 180
  // degrees the slices shrink to 45, 45 and 90 degrees and fill only the right half.
  const struct {
    const char* where;
    bool halfPie;
    QPointF touch;
    bool selects;
  } cases[] = {
      {"exactly on the rim", false, QPointF(220, 120), true},
      {"just beyond it", false, QPointF(220.01, 120), false},
      {"the empty half of a half pie", true, QPointF(60, 100), false},
      {"the filled half of a half pie", true, QPointF(180, 100), true},
  };
  for (const auto& c : cases) {
    const auto chart = pie(c.halfPie ? 180 : 360);
    EXPECT_EQ(chart->getHighlightByTouchPoint(c.touch) != nullptr, c.selects) << c.where;
  }
  const auto empty = ui::View::create<PieChartView>(QRectF(0, 0, 240, 240));
  EXPECT_FALSE(empty->highlighter()->getHighlightWithX(120, 120)) << "no data";
}

TEST(RadarHighlighterTest, TheValueNearestToTheTouchedDistanceWinsTheEarlierOnATie) {
  // On every spoke the first set holds 2 and the second 8; the axis starts at 0.
  const auto chart = radarChart({radarValues({2, 2, 2, 2}), radarValues({8, 8, 8, 8})});
  const double factor = chart->factor();
  const QPointF center = chart->centerOffsets();
  const struct {
    double touchedValue;
    qint64 dataSet;
  } cases[] = {{7, 1}, {5, 0}, {2.5, 0}, {9, 1}};
  // A touch at 7 is 5 from the first set's value and 1 from the second's, so the second wins. At 5
  // both are 3 away and the earlier set is taken.
  for (const auto& c : cases) {
    // Spoke 0 points straight up.
    const QPointF touch(center.x() + 1e-9, center.y() - c.touchedValue * factor);
    const auto highlight = chart->getHighlightByTouchPoint(touch);
    ASSERT_TRUE(highlight) << c.touchedValue;
    EXPECT_EQ(highlight->dataSetIndex(), c.dataSet) << c.touchedValue;
    EXPECT_EQ(highlight->x(), 0);
    // The highlight sits at the value and not at the touch: touching at 7 gives the position of 8.
    EXPECT_NEAR(highlight->yPx(), center.y() - highlight->y() * factor, 1e-9)
        << "its position is the value's corner";
  }
}

TEST(RadarHighlighterTest, OnlySetsWithAValueOnTheSpokeAreCandidates) {
  const auto chart = radarChart({radarValues({5}), radarValues({8, 8, 8, 8})});
  auto& highlighter = static_cast<RadarHighlighter&>(*chart->highlighter());
  const auto onFirst = highlighter.getHighlights(0);
  EXPECT_EQ(onFirst.size(), 2u);
  const auto onThird = highlighter.getHighlights(2);
  // The first set ends after spoke 0. The remaining candidate keeps its set index 1 and isn't
  // renumbered to 0.
  ASSERT_EQ(onThird.size(), 1u);
  EXPECT_EQ(onThird[0]->dataSetIndex(), 1);
  // No set reaches spoke 7, so the list is empty and the closest highlight is null.
  EXPECT_TRUE(highlighter.getHighlights(7).empty());
  EXPECT_FALSE(highlighter.closestHighlight(7, 150, 100));
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
