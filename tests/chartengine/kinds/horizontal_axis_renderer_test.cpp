/*
 * Checks where the axis renderers of a sideways bar chart put labels, grid lines, axis lines and
 * limit lines. The fixture ties one x and two y renderers to a fake chart with a fixed content
 * rectangle, so many expected coordinates are plain numbers. The drawing tests call
 * computeAxisWithMin, which fills the shared axis object with entries, then run a render method
 * inside record and inspect the texts, lines and paths it returns. Other positions come from
 * chart->pixel, which takes x before y although x runs vertically.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/bar/XAxisRendererHorizontalBarChart.h"
#include "chartengine/kinds/bar/YAxisRendererHorizontalBarChart.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "fake_chart.h"
#include "kinds_test_support.h"
#include "recording.h"

namespace chartengine {
namespace kinds_test {
namespace {

// A sideways 300 × 200 chart with content (20, 10) – (280, 170): x 0 … 10 up, y 0 … 100 across.
class HorizontalAxisTest : public ::testing::Test {
 protected:
  // makeHorizontal runs before chart->left and chart->right are passed on, so the renderers get
  // the transformers as that call leaves them. The single bar is needed because the x renderer
  // draws no labels without data. One x step is 160 / 10 = 16 points up and one y step 260 / 100 =
  // 2.6 points across.
  HorizontalAxisTest()
      : chart(
            std::make_shared<FakeChart>(QSizeF(300, 200), QRectF(20, 10, 260, 160), 0, 10, 0, 100)),
        xAxis(std::make_shared<XAxis>()),
        leftAxis(std::make_shared<YAxis>(AxisDependency::left)),
        rightAxis(std::make_shared<YAxis>(AxisDependency::right)) {
    chart->makeHorizontal();
    chart->setData(BarChartData::createWithDataSet(plainBars({1})));
    xRenderer = std::make_unique<XAxisRendererHorizontalBarChart>(chart->handler, xAxis,
                                                                  chart->left, chart);
    leftRenderer =
        std::make_unique<YAxisRendererHorizontalBarChart>(chart->handler, leftAxis, chart->left);
    rightRenderer =
        std::make_unique<YAxisRendererHorizontalBarChart>(chart->handler, rightAxis, chart->right);
  }

  static double ascent(const QFont& font) { return QFontMetricsF(font).ascent(); }
  // Added to a label's left edge, this gives the right edge of right-aligned text; half of it
  // gives the centre.
  static double width(const QString& text, const QFont& font) {
    return QFontMetricsF(font).horizontalAdvance(text);
  }

  std::shared_ptr<FakeChart> chart;
  // Renderers and tests share these axis objects, so a setter called between two recordings
  // affects the next one without a new renderer.
  std::shared_ptr<XAxis> xAxis;
  std::shared_ptr<YAxis> leftAxis;
  std::shared_ptr<YAxis> rightAxis;
  std::unique_ptr<XAxisRendererHorizontalBarChart> xRenderer;
  std::unique_ptr<YAxisRendererHorizontalBarChart> leftRenderer;
  std::unique_ptr<YAxisRendererHorizontalBarChart> rightRenderer;
};

// The range each renderer settles on, before the label values are computed from it.
template <class Base>
class RangeRecording : public Base {
 public:
  using Base::Base;
  // computeAxisWithMin ends up in this hook. The override does not call the base, so it keeps the
  // range and leaves the axis entries uncomputed.
  void computeAxisValuesWithMin(double min, double max) override { range = {min, max}; }
  // NaN equals nothing, itself included, so a renderer that has not reached the hook fails the
  // comparison.
  std::pair<double, double> range{NAN, NAN};
};

// At 2 × 2 zoom the given −50 … 50 must give way to the values at the content's edges. The rest
// covers the cases that keep the given range: no horizontal zoom, or too small a content.
TEST_F(HorizontalAxisTest, AxisRangesComeFromTheContentsEdgesWhenZoomedIn) {
  RangeRecording<XAxisRendererHorizontalBarChart> x(chart->handler, xAxis, chart->left, chart);
  RangeRecording<YAxisRendererHorizontalBarChart> y(chart->handler, leftAxis, chart->left);
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(2, 2), nullptr, true);
  // valueForTouchPoint returns the y value in x() and the x value in y() here, which is why the x
  // range below is built from y().
  const QPointF bottomLeft = chart->left->valueForTouchPoint(QPointF(20, 170));
  const QPointF topLeft = chart->left->valueForTouchPoint(QPointF(20, 10));
  const QPointF topRight = chart->left->valueForTouchPoint(QPointF(280, 10));
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted);
    x.computeAxisWithMin(-50, 50, inverted);
    y.computeAxisWithMin(-50, 50, inverted);
    // x values along the left edge, bottom to top; y values along the top edge, left to right;
    // an inverted axis takes them the other way round.
    const std::pair<double, double> xRange{bottomLeft.y(), topLeft.y()};
    const std::pair<double, double> yRange{topLeft.x(), topRight.x()};
    EXPECT_EQ(x.range, inverted ? std::make_pair(xRange.second, xRange.first) : xRange);
    EXPECT_EQ(y.range, inverted ? std::make_pair(yRange.second, yRange.first) : yRange);
  }

  // Zoomed in vertically only (fully zoomed out horizontally), both keep the given range.
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(1, 3), nullptr, true);
  // The scale of 3 is vertical, the direction x runs in, yet x keeps 0 … 7 as well: both renderers
  // go by the horizontal scale.
  x.computeAxisWithMin(0, 7, false);
  y.computeAxisWithMin(0, 7, false);
  EXPECT_EQ(x.range, std::make_pair(0.0, 7.0));
  EXPECT_EQ(y.range, std::make_pair(0.0, 7.0));

  // A content exactly 10 points wide (for x) or tall (for y) keeps the given range too.
  for (const QRectF content : {QRectF(20, 10, 10, 160), QRectF(20, 10, 260, 10)}) {
    const auto small = std::make_shared<FakeChart>(QSizeF(300, 200), content, 0, 10, 0, 100);
    small->makeHorizontal();
    small->handler->refreshWithNewMatrix(small->handler->setZoomWithScaleX(2, 2), nullptr, true);
    RangeRecording<XAxisRendererHorizontalBarChart> smallX(small->handler, xAxis, small->left,
                                                           small);
    RangeRecording<YAxisRendererHorizontalBarChart> smallY(small->handler, leftAxis, small->left);
    smallX.computeAxisWithMin(0, 7, false);
    smallY.computeAxisWithMin(0, 7, false);
    // Comparing booleans checks both outcomes at once. With the 10 × 160 content x keeps 0 … 7 and
    // y does not; with 260 × 10 it is the reverse. Each renderer looks at the dimension across its
    // own axis.
    EXPECT_EQ(smallX.range == std::make_pair(0.0, 7.0), content.width() == 10);
    EXPECT_EQ(smallY.range == std::make_pair(0.0, 7.0), content.height() == 10);
  }
}

// Turning the text by 90° exchanges its width and height, which shows that the 14 points of
// padding join the horizontal size after the rotation. A text 20 wide and 12 high gives width 34
// and height 12, rotated width 26 and rotated height 20.
TEST_F(HorizontalAxisTest, LabelSizesArePaddedAndRounded) {
  xAxis->setXOffset(4);
  xAxis->setLabelRotationAngle(90);
  // Measures the longest label using the offset and angle, so both are set first.
  xRenderer->computeAxisWithMin(0, 7, false);
  ChartTextAttributes attributes;
  attributes.font = xAxis->labelFont();
  const QSizeF size = ChartUtils::sizeOfText(xAxis->getLongestLabel(), attributes);
  EXPECT_DOUBLE_EQ(xAxis->labelWidth(), std::floor(size.width() + 14));
  EXPECT_DOUBLE_EQ(xAxis->labelHeight(), size.height());
  EXPECT_DOUBLE_EQ(xAxis->labelRotatedWidth(), std::round(size.height() + 14));
  EXPECT_DOUBLE_EQ(xAxis->labelRotatedHeight(), std::round(size.width()));
}

// The offset of 5 is taken from the edge each column belongs to: 280 gives 285 outside and 275
// inside, 20 gives 15 outside and 25 inside. Text to the right of its edge starts at that point,
// text to the left ends there.
TEST_F(HorizontalAxisTest, LabelColumnsStandBesideTheContentRightFirst) {
  xRenderer->computeAxisWithMin(0, 10, false);
  xAxis->setXOffset(5);
  const QFont font = xAxis->labelFont();
  // The position stays set on the shared axis after the call, which the axis line check at the end
  // relies on.
  const auto labelsAt = [&](XAxis::LabelPosition position) {
    xAxis->setLabelPosition(position);
    return ofKind(record([&](QPainter* painter) { xRenderer->renderAxisLabels(painter); }),
                  Kind::text);
  };
  const double lineHeight = QFontMetricsF(font).height();
  const struct {
    XAxis::LabelPosition position;
    double leftEdge;  // of the first label, "0"; NaN for a column anchored at its right edge
    double rightEdge;
  } cases[] = {
      {XAxis::LabelPosition::top, 285, NAN},
      {XAxis::LabelPosition::topInside, NAN, 275},
      {XAxis::LabelPosition::bottom, NAN, 15},
      {XAxis::LabelPosition::bottomInside, 25, NAN},
  };
  for (const auto& c : cases) {
    const auto texts = labelsAt(c.position);
    ASSERT_EQ(texts.size(), xAxis->entries().size());
    const QPointF topLeft = textTopLeft(texts[0], font);
    if (!std::isnan(c.leftEdge)) EXPECT_NEAR(topLeft.x(), c.leftEdge, kTextTolerance);
    if (!std::isnan(c.rightEdge))
      EXPECT_NEAR(topLeft.x() + width(texts[0].text, font), c.rightEdge, kTextTolerance);
    // Centred on the value's height.
    EXPECT_NEAR(topLeft.y() + lineHeight / 2, chart->pixel(0, 0).y(), kTextTolerance);
  }
  const auto both = labelsAt(XAxis::LabelPosition::topAndBottom);
  // The whole right column is drawn before the left one, so the left column starts at this index.
  const size_t column = xAxis->entries().size();
  ASSERT_EQ(both.size(), 2 * column);
  EXPECT_NEAR(textTopLeft(both[0], font).x(), 285, kTextTolerance);
  EXPECT_NEAR(textTopLeft(both[column], font).x() + width(both[column].text, font), 15,
              kTextTolerance);

  // The axis line stands on both edges, right first.
  const auto lines =
      allLinesOf(record([&](QPainter* painter) { xRenderer->renderAxisLine(painter); }));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], QLineF(280, 10, 280, 170));
  EXPECT_EQ(lines[1], QLineF(20, 10, 20, 170));
}

// A centred label stands at the shifted position of entry k but shows the text of k itself. Labels
// shifted out of the content are not drawn, so the loop counts drawn texts separately from k.
TEST_F(HorizontalAxisTest, CentredLabelsShowTheTextOfTheirUncentredEntry) {
  xAxis->setCenterAxisLabelsEnabled(true);
  xAxis->setLabelPosition(XAxis::LabelPosition::bottom);
  // Centring counts from the computation after one that found more than one entry.
  xRenderer->computeAxisWithMin(0, 4, false);
  xRenderer->computeAxisWithMin(0, 4, false);
  ASSERT_FALSE(xAxis->centeredEntries().empty());
  const auto texts =
      ofKind(record([&](QPainter* painter) { xRenderer->renderAxisLabels(painter); }), Kind::text);
  const QFont font = xAxis->labelFont();
  size_t drawn = 0;
  for (size_t k = 0; k < xAxis->entries().size(); ++k) {
    const double y = chart->pixel(xAxis->centeredEntries()[k], 0).y();
    if (!chart->handler->isInBoundsY(y)) continue;
    ASSERT_LT(drawn, texts.size());
    EXPECT_EQ(texts[drawn].text, xAxis->getFormattedLabel(static_cast<qint64>(k)));
    EXPECT_NEAR(textTopLeft(texts[drawn], font).y() + QFontMetricsF(font).height() / 2, y,
                kTextTolerance);
    ++drawn;
  }
  EXPECT_EQ(drawn, texts.size());
  // Without this, a centring that shifted nothing would pass the position checks too.
  EXPECT_NE(xAxis->centeredEntries()[1], xAxis->entries()[1]);
}

// Only the labels depend on data; the axis line, grid and limit lines still come out when it is
// null.
TEST_F(HorizontalAxisTest, WithoutDataTheXAxisDrawsEverythingButLabels) {
  chart->setData(nullptr);
  xRenderer->computeAxisWithMin(0, 10, false);
  xAxis->addLimitLine(std::make_shared<ChartLimitLine>(5.0, QStringLiteral("five")));
  const auto drawn = record([&](QPainter* painter) {
    xRenderer->renderAxisLabels(painter);
    xRenderer->renderAxisLine(painter);
    xRenderer->renderGridLines(painter);
    xRenderer->renderLimitLines(painter);
  });
  EXPECT_FALSE(allLinesOf(drawn).empty());
  const auto texts = ofKind(drawn, Kind::text);
  ASSERT_EQ(texts.size(), 1u);  // the limit line's label only
  EXPECT_EQ(texts[0].text, QStringLiteral("five"));
}

// Each grid line is horizontal, from 20 to 280 at its entry's height. The limit at 5 lies halfway
// up, at 170 − 5 × 16 = 90.
TEST_F(HorizontalAxisTest, XGridAndLimitLinesRunAcrossTheContent) {
  xRenderer->computeAxisWithMin(0, 10, false);
  const auto grid =
      allLinesOf(record([&](QPainter* painter) { xRenderer->renderGridLines(painter); }));
  ASSERT_EQ(grid.size(), xAxis->entries().size());
  const double y = chart->pixel(xAxis->entries()[1], 0).y();
  EXPECT_EQ(grid[1], QLineF(20, y, 280, y));

  const auto line = std::make_shared<ChartLimitLine>(5.0, QStringLiteral("five"));
  line->setLineWidth(2);
  line->setLabelPosition(ChartLimitLine::LabelPosition::rightTop);
  xAxis->addLimitLine(line);
  const auto drawn = record([&](QPainter* painter) { xRenderer->renderLimitLines(painter); });
  const double limitY = chart->pixel(5, 0).y();
  EXPECT_EQ(allLinesOf(drawn), std::vector<QLineF>{QLineF(20, limitY, 280, limitY)});
  const auto texts = ofKind(drawn, Kind::text);
  ASSERT_EQ(texts.size(), 1u);
  const QFont font = line->valueFont();
  const double lineHeight = ChartPainting::lineHeight(font);
  const QPointF topLeft = textTopLeft(texts[0], font);
  EXPECT_NEAR(topLeft.x() + width(QStringLiteral("five"), font), 280 - 4 - line->xOffset(),
              kTextTolerance);
  // The text's top is one line height, the line width of 2 set above and the y offset over the
  // line, so the text stands clear of it.
  EXPECT_NEAR(topLeft.y(), limitY - (lineHeight + 2 + line->yOffset()), kTextTolerance);
}

// Left axis labels form a row above the content, right axis labels one below it, each 2.5 points
// from the edge. insideChart gives the same rows as outsideChart. With an offset of 3 the lower
// row starts at 170 + 2.5 − 3 = 169.5.
TEST_F(HorizontalAxisTest, YLabelRowsStandAboveAndBelowTheContent) {
  const QFont font = leftAxis->labelFont();
  const double lineHeight = ChartPainting::lineHeight(font);
  for (const auto position :
       {YAxis::LabelPosition::outsideChart, YAxis::LabelPosition::insideChart}) {
    for (const double yOffset : {0.0, 3.0}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(position) << " " << yOffset);
      leftAxis->setLabelPosition(position);
      rightAxis->setLabelPosition(position);
      leftAxis->setYOffset(yOffset);
      rightAxis->setYOffset(yOffset);
      leftRenderer->computeAxisWithMin(0, 100, false);
      rightRenderer->computeAxisWithMin(0, 100, false);
      const auto left = ofKind(
          record([&](QPainter* painter) { leftRenderer->renderAxisLabels(painter); }), Kind::text);
      const auto right = ofKind(
          record([&](QPainter* painter) { rightRenderer->renderAxisLabels(painter); }), Kind::text);
      ASSERT_EQ(left.size(), leftAxis->entries().size());
      ASSERT_FALSE(right.empty());
      // A positive offset raises both rows.
      EXPECT_NEAR(textTopLeft(left[0], font).y(), 10 - 2.5 - lineHeight - yOffset, kTextTolerance);
      EXPECT_NEAR(textTopLeft(right[0], font).y(), 170 + 2.5 - yOffset, kTextTolerance);
      // Centred on the value.
      const double x = chart->pixel(0, leftAxis->entries()[1]).x();
      EXPECT_NEAR(textTopLeft(left[1], font).x() + width(left[1].text, font) / 2, x,
                  kTextTolerance);
    }
  }
  // Drops one label while the axis keeps all its entries, hence one text fewer than entries.
  leftAxis->setDrawTopYLabelEntryEnabled(false);
  EXPECT_EQ(ofKind(record([&](QPainter* painter) { leftRenderer->renderAxisLabels(painter); }),
                   Kind::text)
                .size(),
            leftAxis->entries().size() - 1);
}

// bare shares leftAxis with leftRenderer, so there are entries for 0 … 100 to lose. With a null
// transformer, computing 0 … 5 must leave them alone.
TEST_F(HorizontalAxisTest, YAxisWithoutATransformerKeepsItsEntriesAndDrawsNoLabels) {
  leftRenderer->computeAxisWithMin(0, 100, false);
  const auto entries = leftAxis->entries();
  YAxisRendererHorizontalBarChart bare(chart->handler, leftAxis, nullptr);
  bare.computeAxisWithMin(0, 5, false);
  EXPECT_EQ(leftAxis->entries(), entries);
  EXPECT_TRUE(record([&](QPainter* painter) { bare.renderAxisLabels(painter); }).empty());
}

// The range −50 … 50 puts the zero line inside the content, at 20 + 50 × 2.6 = 150, instead of on
// its edge.
TEST_F(HorizontalAxisTest, YGridZeroAndLimitLinesRunDownTheContent) {
  const auto wide =
      std::make_shared<FakeChart>(QSizeF(300, 200), QRectF(20, 10, 260, 160), 0, 10, -50, 50);
  wide->makeHorizontal();
  YAxisRendererHorizontalBarChart renderer(wide->handler, leftAxis, wide->left);
  renderer.computeAxisWithMin(-50, 50, false);
  leftAxis->setDrawZeroLineEnabled(true);
  leftAxis->setZeroLineColor(makeNSUIColor(1, 2, 3));
  leftAxis->setZeroLineWidth(2);
  const auto drawn = record([&](QPainter* painter) { renderer.renderGridLines(painter); });
  const auto grid = allLinesOf(drawn);
  ASSERT_EQ(grid.size(), leftAxis->entries().size());
  const double x = wide->pixel(0, leftAxis->entries()[1]).x();
  EXPECT_EQ(grid[1], QLineF(x, 10, x, 170));
  // The zero line is recorded as a path and the grid as lines, so both can be told apart in one
  // renderGridLines call.
  const auto paths = ofKind(drawn, Kind::path);
  ASSERT_EQ(paths.size(), 1u);
  // The zero line is expected one point left of the pixel of 0, here at 149.
  const double zero = wide->pixel(0, 0).x() - 1;
  EXPECT_EQ(paths[0].path.boundingRect(), QRectF(zero, 10, 0, 160));
  EXPECT_EQ(paths[0].pen.color(), QColor(1, 2, 3));

  // A null colour suppresses the zero line although it is still enabled.
  leftAxis->setZeroLineColor(nullptr);
  EXPECT_TRUE(
      ofKind(record([&](QPainter* painter) { renderer.renderGridLines(painter); }), Kind::path)
          .empty());

  const auto line = std::make_shared<ChartLimitLine>(20.0, QStringLiteral("twenty"));
  line->setLabelPosition(ChartLimitLine::LabelPosition::leftTop);
  leftAxis->addLimitLine(line);
  const auto limit = record([&](QPainter* painter) { renderer.renderLimitLines(painter); });
  // 20 is 70 steps of 2.6 points from the left edge, so x is 202.
  const double limitX = wide->pixel(0, 20).x();
  EXPECT_EQ(allLinesOf(limit), std::vector<QLineF>{QLineF(limitX, 10, limitX, 170)});
  const auto texts = ofKind(limit, Kind::text);
  ASSERT_EQ(texts.size(), 1u);
  const QFont font = line->valueFont();
  const QPointF topLeft = textTopLeft(texts[0], font);
  // leftTop ends the text one line width plus the x offset left of the line.
  EXPECT_NEAR(topLeft.x() + width(QStringLiteral("twenty"), font),
              limitX - line->lineWidth() - line->xOffset(), kTextTolerance);
  EXPECT_NEAR(topLeft.y(), 10 + 2 + line->yOffset(), kTextTolerance);

  // The axis lines run along the top (left axis) and bottom (right axis) edges.
  EXPECT_EQ(allLinesOf(record([&](QPainter* painter) { leftRenderer->renderAxisLine(painter); })),
            std::vector<QLineF>{QLineF(20, 10, 280, 10)});
  EXPECT_EQ(allLinesOf(record([&](QPainter* painter) { rightRenderer->renderAxisLine(painter); })),
            std::vector<QLineF>{QLineF(20, 170, 280, 170)});
}

}  // namespace
}  // namespace kinds_test
}  // namespace chartengine
