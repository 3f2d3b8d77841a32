/*
 * Runs a BarChartRenderer against a FakeChart and checks the painter calls it makes instead of
 * pixels. A test passes its data sets to show(), which installs them and has the renderer size its
 * buffers, then changes animator phases or chart flags and records a draw pass as a list of Drawn
 * items. Expected rectangles come from the same chart through bar(), so they follow the axis
 * direction in force when bar() is called. GoogleTest builds a new fixture per test, but inside
 * one test a phase or flag stays until it is set again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chartengine/data/Highlight.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/kinds/bar/BarChartRenderer.h"
#include "chartengine/rendering/ChartPainting.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

// Distinct colours, so that a recorded brush or pen tells which setting it came from.
const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 200);
const QColor kGreen(0, 150, 0);

// Bars 0.5 wide over x −1 … 9 and y −10 … 10 on a 200-point square content.
class BarRendererTest : public ::testing::Test {
 protected:
  // One x unit is 20 points (200 points over 10 units) and one y unit is 10, so the value (0, 0)
  // lies at (30, 110) on an upright axis and a 0.5-wide bar is 10 points wide. The 10-point inset
  // keeps content edges distinct from view edges.
  BarRendererTest()
      : chart(std::make_shared<FakeChart>(QSizeF(220, 220), QRectF(10, 10, 200, 200), -1, 9, -10,
                                          10)),
        renderer(chart, chart->animator, chart->handler) {}

  // Shows the sets as the chart's bar data and sizes the buffers, as a data change does.
  void show(std::vector<IChartDataSetPtr> sets) {
    // The order counts: bar() relies on the width of 0.5, and initBuffers() sizes for the data the
    // chart holds, so it has to follow setData().
    auto data = BarChartData::createWithDataSets(std::move(sets));
    data->setBarWidth(0.5);
    chart->setData(data);
    renderer.initBuffers();
  }

  std::vector<Drawn> drawData() {
    return record([&](QPainter* painter) { renderer.drawData(painter); });
  }
  // Records both passes into one list, so that labels can be compared with rectangles drawn under
  // the same settings.
  std::vector<Drawn> drawDataAndValues() {
    return record([&](QPainter* painter) {
      renderer.drawData(painter);
      renderer.drawValues(painter);
    });
  }
  // The bar at x from y1 to y2 in view points.
  QRectF bar(double x, double y1, double y2) const {
    // Half the bar width lies on either side of x: bar(1, 0, 3) covers x 0.75 … 1.25.
    return chart->pixelRect(x - 0.25, y1, x + 0.25, y2);
  }

  // Declared before the renderer, whose initializer reads the chart, its animator and its handler;
  // members are initialized in declaration order.
  std::shared_ptr<FakeChart> chart;
  BarChartRenderer renderer;
};

// With a y phase of 0.5 the values 5, −3 and 0 end at 2.5, −1.5 and 0 on an upright axis. The zero
// entry still yields a rectangle, one without height, so rectangles keep matching entries by
// index.
TEST_F(BarRendererTest, PlainBarsTakeTheYPhaseAtTheirOuterEnd) {
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    chart->setInverted(inverted);
    const auto set = plainBars({5, -3, 0});
    set->setColor(makeNSUIColor(kRed));
    show({set});
    // Set after the buffers were sized, so the phase can only take effect if the rectangles are
    // computed while drawing.
    chart->animator->setPhaseY(0.5);
    const auto drawn = drawData();
    // One colour: the bars are filled together.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].brush.color(), kRed);
    EXPECT_EQ(drawn[0].pen.style(), Qt::NoPen);
    // On an inverted axis the phase goes to the end that is not above 0: the bottom of the
    // positive bar (it still spans 0 … 2.5) and the top of the negative one (0 there).
    expectRectsNear(drawn[0].rects,
                    {bar(0, 0, 2.5), inverted ? bar(1, -3, 0) : bar(1, -1.5, 0), bar(2, 0, 0)});
  }
}

// Negative segments are stacked from −negativeSum up to 0, positive ones from 0 upwards. For {3,
// −2, 4, −1} the negative sum is 3, so −2 covers −3 … −1 and −1 covers −1 … 0, while 3 covers 0 …
// 3 and 4 covers 3 … 7. The leading empty stack adds neither a rectangle nor a label, and the
// entry after it keeps x = 1.
TEST_F(BarRendererTest, StackSegmentsCycleThroughTheColoursAndLabelTheirOuterEnds) {
  const auto set = stackedBars({{}, {3, -2, 4, -1}});
  set->setColors({makeNSUIColor(kRed), makeNSUIColor(kBlue)});
  show({set});
  const auto drawn = drawDataAndValues();
  const auto fills = ofKind(drawn, Kind::rects);
  // With more than one colour each segment is a fill of its own, and segment i takes colour i
  // modulo 2.
  ASSERT_EQ(fills.size(), 4u);
  const QColor expectedColors[] = {kRed, kBlue, kRed, kBlue};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fills[i].brush.color(), expectedColors[i]) << i;
  expectRectsNear(allRects(drawn), {bar(1, 0, 3), bar(1, -3, -1), bar(1, 3, 7), bar(1, -1, 0)});

  const auto texts = ofKind(drawn, Kind::text);
  ASSERT_EQ(texts.size(), 4u);
  const QFont font = set->valueFont();
  const double lineHeight = ChartPainting::lineHeight(font);
  // The anchor is the segment end away from 0, for instance −3 for the segment −3 … −1. Offsets
  // lead to the top edge of the text, so a label above its anchor moves up by its line height plus
  // the 4.5-point gap, while one below moves down by the gap alone.
  const struct {
    const char* text;
    double anchor;
    double offset;
  } labels[] = {{"3.0", 3, -lineHeight - 4.5},
                {"-2.0", -3, 4.5},
                {"4.0", 7, -lineHeight - 4.5},
                {"-1.0", -1, 4.5}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(labels[i].text);
    EXPECT_EQ(texts[i].text, QString::fromLatin1(labels[i].text));
    const QPointF topLeft = textTopLeft(texts[i], font);
    const double width = QFontMetricsF(font).horizontalAdvance(texts[i].text);
    // Labels are centred on the bar, so the left edge lies half a text width to the left of x = 1.
    EXPECT_NEAR(topLeft.x(), chart->pixel(1, 0).x() - width / 2, kTextTolerance);
    EXPECT_NEAR(topLeft.y(), chart->pixel(1, labels[i].anchor).y() + labels[i].offset,
                kTextTolerance);
  }
}

// The two flags cancel each other: a positive label goes above its edge exactly when aboveBar and
// inverted differ, and a negative label takes the opposite side.
TEST_F(BarRendererTest, LabelOffsetsFollowTheAboveBarSettingAndTheAxisDirection) {
  const auto set = plainBars({5, -3});
  show({set});
  const double lineHeight = ChartPainting::lineHeight(set->valueFont());
  const double outside = -(lineHeight + 4.5);
  const struct {
    bool aboveBar;
    bool inverted;
    double posOffset;
    double negOffset;
  } cases[] = {{true, false, outside, 4.5},
               {false, false, 4.5, outside},
               {false, true, outside, 4.5},
               {true, true, 4.5, outside}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aboveBar << c.inverted);
    // Both flags change after show() and without sizing the buffers again; the next draw has to
    // pick them up.
    chart->drawValueAboveBar = c.aboveBar;
    chart->setInverted(c.inverted);
    const auto drawn = drawDataAndValues();
    const auto rects = allRects(drawn);
    const auto texts = ofKind(drawn, Kind::text);
    ASSERT_EQ(rects.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    // A positive bar's label hangs from its upper edge, a negative one's from its lower edge.
    EXPECT_NEAR(textTopLeft(texts[0], set->valueFont()).y(), rects[0].top() + c.posOffset,
                kTextTolerance);
    EXPECT_NEAR(textTopLeft(texts[1], set->valueFont()).y(), rects[1].bottom() + c.negOffset,
                kTextTolerance);
  }
}

// The middle entry has no segments but still counts as one rectangle and one label, giving 2 + 1 +
// 2 = 5 of each. The centres below check that the entry behind it is not shifted.
TEST_F(BarRendererTest, APlainEntryInAStackedSetKeepsItsOwnRectangle) {
  const auto set = BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(0, {1, 2}), BarChartDataEntry::createWithX(1, -3),
       BarChartDataEntry::createWithX(2, {4, 1})},
      QStringLiteral("s"));
  show({set});
  const auto drawn = drawDataAndValues();
  expectRectsNear(allRects(drawn),
                  {bar(0, 0, 1), bar(0, 1, 3), bar(1, -3, 0), bar(2, 0, 4), bar(2, 4, 5)});
  const auto texts = ofKind(drawn, Kind::text);
  ASSERT_EQ(texts.size(), 5u);
  const QFont font = set->valueFont();
  const double centres[] = {0, 0, 1, 2, 2};
  for (int i = 0; i < 5; ++i) {
    const double width = QFontMetricsF(font).horizontalAdvance(texts[i].text);
    EXPECT_NEAR(textTopLeft(texts[i], font).x() + width / 2, chart->pixel(centres[i], 0).x(),
                kTextTolerance)
        << i;
  }
  // The plain negative entry's label hangs from its rectangle's top, not its bottom.
  EXPECT_NEAR(textTopLeft(texts[2], font).y(), bar(1, -3, 0).top() + 4.5, kTextTolerance);
}

TEST_F(BarRendererTest, TheXPhaseDecidesHowManyEntriesAreWalked) {
  show({plainBars({1, 2, 3, 4, 5})});
  const struct {
    double phaseX;
    size_t bars;
  } cases[] = {{1, 5},
               {0.5, 3},
               {0.1, 1},
               {0, 0},
               {-0.2, 0},  // an overshooting easing
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::infinity(), 5}};
  for (const auto& c : cases) {
    // show() ran once, so a smaller phase must not leave rectangles of an earlier case in the
    // recording.
    chart->animator->setPhaseX(c.phaseX);
    EXPECT_EQ(allRects(drawData()).size(), c.bars) << c.phaseX;
    // Labels follow the bars drawn.
    const auto drawn = drawDataAndValues();
    EXPECT_EQ(ofKind(drawn, Kind::text).size(), c.bars) << c.phaseX;
  }
}

// Without a border both bars share one fill. With one, the calls alternate fill, outline, fill,
// outline, which the indices 2 * i and 2 * i + 1 depend on.
TEST_F(BarRendererTest, OutlinesFollowEachFill) {
  const auto set = plainBars({2, 4});
  set->setColor(makeNSUIColor(kRed));
  show({set});
  EXPECT_EQ(drawData().size(), 1u);  // no border, no outlines

  set->setBarBorderWidth(1);
  set->setBarBorderColor(makeNSUIColor(kGreen));
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    const Drawn& fill = drawn[2 * i];
    const Drawn& outline = drawn[2 * i + 1];
    EXPECT_EQ(fill.brush.color(), kRed);
    EXPECT_EQ(outline.brush.style(), Qt::NoBrush);
    EXPECT_EQ(outline.pen.color(), kGreen);
    EXPECT_DOUBLE_EQ(outline.pen.widthF(), 1);
    expectRectNear(outline.rects[0], fill.rects[0]);
  }
}

// Five calls are expected: two columns, two fills in the shadow colour and one joint fill in the
// set's own colour.
TEST_F(BarRendererTest, ShadowColumnsStandBehindEveryBar) {
  const auto set = plainBars({2, -4});
  set->setColor(makeNSUIColor(kRed));
  show({set});
  chart->drawBarShadow = true;
  const auto drawn = drawData();
  ASSERT_EQ(drawn.size(), 5u);
  // The set is given no shadow colour, so this is the default one.
  const QColor shadow(215, 215, 215);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(drawn[i].brush.color(), shadow);
    // A column takes its sides from the bar and its height from the content, y 10 … 210; the first
    // one covers x 25 … 35.
    expectRectNear(drawn[i].rects[0], QRectF(bar(i, 0, 1).left(), 10, bar(i, 0, 1).width(), 200));
  }
  // The bars themselves are filled with the shadow colour first, then with their own.
  EXPECT_EQ(drawn[2].brush.color(), shadow);
  expectRectNear(drawn[2].rects[0], bar(0, 0, 2));
  EXPECT_EQ(drawn[3].brush.color(), shadow);
  EXPECT_EQ(drawn[4].brush.color(), kRed);
}

// x = −3 maps to −30 and x = 12 to 270, outside the content's 10 … 210. Ending the pass at the
// first bar beyond the right edge relies on entries sorted by x, so here the bar at 3 is not drawn
// although it would fit.
TEST_F(BarRendererTest, BarsLeftOfTheContentAreSkippedAndTheFirstRightOfItEndsThePass) {
  // Out of order on purpose: the bar at 3 comes after one right of the content.
  show({BarChartDataSet::createWithValues(
      {BarChartDataEntry::createWithX(-3, 1), BarChartDataEntry::createWithX(2, 1),
       BarChartDataEntry::createWithX(12, 1), BarChartDataEntry::createWithX(3, 1)},
      QStringLiteral("s"))});
  expectRectsNear(allRects(drawData()), {bar(2, 0, 1)});
}

// The stack {3, −2, 4} has a positive sum of 7, a negative sum of 2 and y = 5. The full-bar flag
// takes precedence over the stack index, and the y phase then scales both ends, so the segment 3 …
// 7 is drawn as 1.5 … 3.5.
TEST_F(BarRendererTest, HighlightsCoverTheTouchedSegmentTheWholeStackOrTheBar) {
  const auto stacks = stackedBars({{1}, {3, -2, 4}});
  const auto plain = plainBars({6});
  show({stacks, plain});
  chart->animator->setPhaseY(0.5);
  const struct {
    qint64 dataSetIndex;
    double x;
    qint64 stackIndex;
    bool fullBar;
    double y1;
    double y2;
  } cases[] = {
      {0, 1, 2, false, 3, 7},   // the segment's range
      {0, 1, 2, true, 7, -2},   // positiveSum … −negativeSum
      {0, 1, -1, false, 5, 0},  // no segment: 0 … y
      {0, 1, 9, false, 0, 0},   // a segment the entry does not have
      {1, 0, -1, false, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dataSetIndex << " " << c.stackIndex << " " << c.fullBar);
    chart->highlightFullBar = c.fullBar;
    // A new highlight for each case, because drawing writes the draw position into it.
    const auto highlight = std::make_shared<Highlight>(c.x, c.dataSetIndex, c.stackIndex);
    const auto drawn =
        record([&](QPainter* painter) { renderer.drawHighlighted(painter, {highlight}); });
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].brush.color(), QColor(0, 0, 0));
    // The transparency is set on the painter, so the brush colour compares as opaque black.
    EXPECT_DOUBLE_EQ(drawn[0].opacity, 120.0 / 255.0);
    const QRectF expected = bar(c.x, c.y1 * 0.5, c.y2 * 0.5);
    expectRectNear(drawn[0].rects[0], expected);
    // The draw position is the middle of the rectangle's top edge, in view points.
    EXPECT_NEAR(highlight->drawX(), expected.center().x(), 1e-9);
    EXPECT_NEAR(highlight->drawY(), expected.top(), 1e-9);
  }

  // Nothing for a set that does not exist or does not highlight; the draw position stays.
  plain->setHighlightEnabled(false);
  // Index 1 is the set just switched off and index 5 lies past the two sets of the data.
  const auto off = std::make_shared<Highlight>(0, 1, -1);
  const auto missing = std::make_shared<Highlight>(0, 5, -1);
  EXPECT_TRUE(record([&](QPainter* painter) {
                renderer.drawHighlighted(painter, {off, missing});
              }).empty());
  EXPECT_EQ(off->drawX(), 0);
}

// show() sizes the buffers for 2 + 2 segments. Afterwards the stacks hold 2 + 4 + 3 = 9, and the
// added set makes 10. show() is not called again, so drawing itself has to make room.
TEST_F(BarRendererTest, BuffersGrowToTheSegmentsThereAre) {
  const auto set = stackedBars({{1, 2}, {1, 2}});
  show({set});
  // Restacked and extended after the buffers were sized: nothing is dropped.
  std::static_pointer_cast<BarChartDataEntry>(set->entryForIndex(1))->setYValues({{1, 1, 1, 1}});
  set->addEntry(BarChartDataEntry::createWithX(2, {2, 2, 2}));
  const auto drawn = drawDataAndValues();
  EXPECT_EQ(allRects(drawn).size(), 9u);
  EXPECT_EQ(ofKind(drawn, Kind::text).size(), 9u);

  // A data set more than the buffers were sized for.
  chart->barData()->addDataSet(plainBars({3}));
  EXPECT_EQ(allRects(drawData()).size(), 10u);
}

// Covers two empty states, bar data without sets and no data at all; initBuffers() has to accept
// both.
TEST_F(BarRendererTest, NoBarDataDrawsNothing) {
  show({});
  EXPECT_TRUE(drawDataAndValues().empty());
  chart->setData(nullptr);
  renderer.initBuffers();
  EXPECT_TRUE(drawDataAndValues().empty());
}

// EXPECT_DEATH runs its statement in a child process, so the chart here is still usable for the
// second check. The data is set without show(), so initBuffers() has not seen it when the first
// drawData() runs.
TEST_F(BarRendererTest, AVisibleSetOfAnotherKindStopsTheProgram) {
  const auto line = LineChartDataSet::createWithValues({}, QStringLiteral("line"));
  line->setVisible(false);
  chart->setData(BarChartData::createWithDataSets({plainBars({1}), line}));
  EXPECT_EQ(allRects(drawData()).size(), 1u);  // an invisible one is passed over
  line->setVisible(true);
  EXPECT_DEATH(drawData(), "Datasets for BarChartRenderer must conform to IBarChartDataset");
  EXPECT_DEATH(renderer.initBuffers(),
               "Datasets for BarChartRenderer must conform to IBarChartDataset");
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
