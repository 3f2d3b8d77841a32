/*
 * Checks where the x and y axis renderers put labels, grid lines, axis lines and limit lines, by
 * recording the painter calls on a fake chart whose scale is easy to work out by hand. Axis and
 * renderer are linked by a shared pointer: a test changes the axis, and the next render call sees
 * it. Entries come either from computeAxisWithMin(), which writes them to the axis, or straight
 * from the test, which then skips the step that measures labels. Expected positions are built from
 * content edges, fixed gaps and font metrics.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;
// Text positions follow from font metrics, so they are compared within a fraction of a point
// instead of exactly.
constexpr double kTextTolerance = 1.0 / 32.0;

// A 300 × 200 chart with content (20, 10) – (280, 170) over x 0 … 10 and y 0 … 100.
class AxisRendererTest : public ::testing::Test {
 protected:
  // One x unit is 260 / 10 = 26 points and one y unit 160 / 100 = 1.6 points, with y growing
  // upwards. So x 5 lies at pixel 150 and y 50 at pixel 90, figures the tests use directly.
  AxisRendererTest()
      : chart(QSizeF(300, 200), QRectF(20, 10, 260, 160), 0, 10, 0, 100),
        xAxis(std::make_shared<XAxis>()),
        leftAxis(std::make_shared<YAxis>(AxisDependency::left)),
        xRenderer(chart.handler, xAxis, chart.left),
        yRenderer(chart.handler, leftAxis, chart.left) {}

  // Runs `draw` on a new recording device, so nothing carries over between recordings. The painter
  // is ended before the result is read.
  template <class Draw>
  std::vector<RecordingDevice::Drawn> record(Draw draw) {
    RecordingDevice device;
    QPainter painter(&device);
    draw(&painter);
    painter.end();
    return device.drawn();
  }

  static std::vector<RecordingDevice::Drawn> texts(const std::vector<RecordingDevice::Drawn>& all) {
    std::vector<RecordingDevice::Drawn> result;
    for (const auto& item : all)
      if (item.kind == Kind::text) result.push_back(item);
    return result;
  }

  // Text is recorded at its baseline, so expected tops need the ascent added before they are
  // compared.
  double ascent(const NSUIFont& font) const { return QFontMetricsF(font).ascent(); }
  double width(const QString& text, const NSUIFont& font) const {
    return QFontMetricsF(font).horizontalAdvance(text);
  }

  // Declaration order matters: the renderers are constructed from the chart and the axes above
  // them.
  FakeChart chart;
  std::shared_ptr<XAxis> xAxis;
  std::shared_ptr<YAxis> leftAxis;
  XAxisRenderer xRenderer;
  YAxisRenderer yRenderer;
};

TEST_F(AxisRendererTest, ComputeAxisWritesValuesAndLabelSizes) {
  xRenderer.computeAxisWithMin(0, 7, false);
  EXPECT_EQ(xAxis->entries(), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
  ChartTextAttributes attributes;
  attributes.font = xAxis->labelFont();
  // The labels are single digits, so the text "0" gives the size that the axis should have stored.
  const QSizeF size = ChartUtils::sizeOfText(QStringLiteral("0"), attributes);
  EXPECT_DOUBLE_EQ(xAxis->labelWidth(), size.width());
  EXPECT_DOUBLE_EQ(xAxis->labelRotatedHeight(), size.height());
  xAxis->setLabelRotationAngle(90);
  // The entries are unchanged; only the label sizes are worked out again for the new angle.
  xRenderer.computeSize();
  // A quarter turn swaps width and height. The comparison has a tolerance because the cosine of 90
  // degrees does not come out as exactly 0 in floating point.
  EXPECT_NEAR(xAxis->labelRotatedWidth(), size.height(), 1e-9);
  EXPECT_NEAR(xAxis->labelRotatedHeight(), size.width(), 1e-9);
}

TEST_F(AxisRendererTest, ZoomedInAxesCoverOnlyTheVisibleValues) {
  // At twice the scale half of each range fills the content: x 0 … 5 and y 0 … 50.
  chart.handler->refreshWithNewMatrix(chart.handler->setZoomWithScaleX(2, 2), nullptr, true);
  xRenderer.computeAxisWithMin(0, 10, false);
  EXPECT_EQ(xAxis->entries().front(), 0);
  EXPECT_LE(xAxis->entries().back(), 5);
  yRenderer.computeAxisWithMin(0, 100, false);
  EXPECT_EQ(leftAxis->entries().front(), 0);
  EXPECT_LE(leftAxis->entries().back(), 50);
  // Inverted: the minimum comes from the top edge.
  yRenderer.computeAxisWithMin(0, 100, true);
  // The top edge now stands for 50, so entries either start there or higher, or there are none.
  EXPECT_TRUE(leftAxis->entries().empty() || leftAxis->entries().front() >= 50);
}

TEST_F(AxisRendererTest, XLabelRowsByPosition) {
  xAxis->setEntries({5});
  const double labelWidth = width(QStringLiteral("5"), xAxis->labelFont());
  const double labelHeight = QFontMetricsF(xAxis->labelFont()).height();
  // Set by hand because the entries bypass the computation that would measure them; the rows above
  // the line depend on this height.
  xAxis->setLabelRotatedHeight(labelHeight);
  const QPointF at = chart.pixel(5, 0);
  struct Case {
    XAxis::LabelPosition position;
    std::vector<double> tops;
  };
  // Each row keeps 4 points from the content's edge at 10 or 170. Rows above an edge also subtract
  // the label's height, because the numbers are tops. With both rows, the upper one is drawn
  // first.
  const std::vector<Case> cases = {
      {XAxis::LabelPosition::bottom, {170 + 4}},
      {XAxis::LabelPosition::top, {10 - 4 - labelHeight}},
      {XAxis::LabelPosition::topInside, {10 + 4}},
      {XAxis::LabelPosition::bottomInside, {170 - 4 - labelHeight}},
      {XAxis::LabelPosition::topAndBottom, {10 - 4 - labelHeight, 170 + 4}},
  };
  for (const Case& c : cases) {
    xAxis->setLabelPosition(c.position);
    const auto drawn = texts(record([&](QPainter* p) { xRenderer.renderAxisLabels(p); }));
    ASSERT_EQ(drawn.size(), c.tops.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      // The label is centred on its entry: it starts half its width left of pixel 150.
      EXPECT_NEAR(drawn[i].position.x(), at.x() - labelWidth / 2, kTextTolerance);
      EXPECT_NEAR(drawn[i].position.y(), c.tops[i] + ascent(xAxis->labelFont()), kTextTolerance);
    }
  }
}

TEST_F(AxisRendererTest, XLabelsOutsideTheContentAreSkippedWithOnePointOfTolerance) {
  xAxis->setLabelPosition(XAxis::LabelPosition::bottom);
  // One x unit is 26 points: 0.5 / 26 and 2 / 26 units left of the content.
  xAxis->setEntries({-0.5 / 26, -2.0 / 26});
  const auto drawn = texts(record([&](QPainter* p) { xRenderer.renderAxisLabels(p); }));
  EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(AxisRendererTest, ThousandsLabelsAreDrawnWhole) {
  // An axis over 0 … 10,000 labels every 2,000, grouped.
  FakeChart wide(QSizeF(375, 300), QRectF(30, 10, 315, 260), 0, 10000, 0, 100);
  // The local chart gives the scale, but the axis is the fixture's: the renderer writes its
  // entries there and reads them back when drawing.
  XAxisRenderer renderer(wide.handler, xAxis, wide.left);
  xAxis->setLabelPosition(XAxis::LabelPosition::bottom);
  renderer.computeAxisWithMin(0, 10000, false);
  const auto drawn = texts(record([&](QPainter* p) { renderer.renderAxisLabels(p); }));
  std::vector<QString> labels;
  for (const auto& item : drawn)
    labels.push_back(item.text);
  EXPECT_EQ(labels, (std::vector<QString>{"0", "2,000", "4,000", "6,000", "8,000", "10,000"}));
}

TEST_F(AxisRendererTest, FirstAndLastLabelsAvoidClipping) {
  xAxis->setLabelPosition(XAxis::LabelPosition::bottom);
  // This mode treats the two ends differently, so the entries sit exactly on the content's edges,
  // at pixels 20 and 280.
  xAxis->setAvoidFirstLastClippingEnabled(true);
  xAxis->setEntries({0, 10});
  const double firstWidth = width(QStringLiteral("0"), xAxis->labelFont());
  const auto drawn = texts(record([&](QPainter* p) { xRenderer.renderAxisLabels(p); }));
  ASSERT_EQ(drawn.size(), 2u);
  // The first label moves right by half its width even though it fits.
  EXPECT_NEAR(drawn[0].position.x(), 20 - firstWidth / 2 + firstWidth / 2, kTextTolerance);
  // The last one stays: it is not wider than twice the 20 points right of the content.
  const double lastWidth = width(QStringLiteral("10"), xAxis->labelFont());
  EXPECT_NEAR(drawn[1].position.x(), 280 - lastWidth / 2, kTextTolerance);

  // A single entry counts as the first label.
  xAxis->setEntries({10});
  const auto single = texts(record([&](QPainter* p) { xRenderer.renderAxisLabels(p); }));
  ASSERT_EQ(single.size(), 1u);
  // Centred, the label would start half its width left of 280; the shift for a first label adds
  // that half back.
  EXPECT_NEAR(single[0].position.x(), 280, kTextTolerance);
}

TEST_F(AxisRendererTest, CentredLabelsShowTheEntriesTexts) {
  xAxis->setLabelPosition(XAxis::LabelPosition::bottom);
  xAxis->setCenterAxisLabelsEnabled(true);
  xAxis->setEntries({2, 4});
  // Both lists run in parallel: the text comes from the entry, the position from the centred entry
  // at the same index. The first label thus reads "2" but stands at x 3.
  xAxis->setCenteredEntries({3, 5});
  const auto drawn = texts(record([&](QPainter* p) { xRenderer.renderAxisLabels(p); }));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].text, QStringLiteral("2"));
  EXPECT_NEAR(drawn[0].position.x(), chart.pixel(3, 0).x() - width("2", xAxis->labelFont()) / 2,
              kTextTolerance);
  // Grid lines stay at the entries.
  const auto grid = record([&](QPainter* p) { xRenderer.renderGridLines(p); });
  ASSERT_EQ(grid.size(), 1u);
  ASSERT_EQ(grid[0].lines.size(), 2u);
  EXPECT_DOUBLE_EQ(grid[0].lines[0].x1(), chart.pixel(2, 0).x());
}

TEST_F(AxisRendererTest, XAxisLinesAndGrid) {
  xAxis->setLabelPosition(XAxis::LabelPosition::topAndBottom);
  // Lines of one style go in one call.
  const auto lines = record([&](QPainter* p) { xRenderer.renderAxisLine(p); });
  ASSERT_EQ(lines.size(), 1u);
  // Top and bottom labels call for two lines, one along each edge of the content.
  ASSERT_EQ(lines[0].lines.size(), 2u);
  EXPECT_EQ(lines[0].lines[0], QLineF(20, 10, 280, 10));
  EXPECT_EQ(lines[0].lines[1], QLineF(20, 170, 280, 170));
  EXPECT_DOUBLE_EQ(lines[0].pen.widthF(), 0.5);

  xAxis->setEntries({0, 5, 11});
  // The dash lengths are what turns the pen into a custom dash line, checked below.
  xAxis->setGridLineDashLengths(std::vector<double>{2, 2});
  const auto grid = record([&](QPainter* p) { xRenderer.renderGridLines(p); });
  // x 11 lies at 306, beyond the chart's width: skipped.
  ASSERT_EQ(grid.size(), 1u);
  ASSERT_EQ(grid[0].lines.size(), 2u);
  EXPECT_EQ(grid[0].lines[1], QLineF(150, 10, 150, 170));
  EXPECT_TRUE(grid[0].clipEnabled);
  EXPECT_EQ(grid[0].pen.style(), Qt::CustomDashLine);
  EXPECT_EQ(xRenderer.gridClippingRect(), QRectF(19.75, 10, 260.5, 160));

  xAxis->setEnabled(false);
  // The entries are still set, so it is the disabled axis alone that stops the drawing.
  EXPECT_TRUE(record([&](QPainter* p) { xRenderer.renderGridLines(p); }).empty());
}

TEST_F(AxisRendererTest, XLimitLineLabels) {
  const auto line = std::make_shared<ChartLimitLine>(5, QStringLiteral("L"));
  line->setLabelPosition(ChartLimitLine::LabelPosition::leftTop);
  xAxis->addLimitLine(line);
  const auto drawn = record([&](QPainter* p) { xRenderer.renderLimitLines(p); });
  // The line is recorded first and its label second; the checks below depend on that order.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].lines[0], QLineF(150, 10, 150, 170));
  const double labelWidth = width(QStringLiteral("L"), line->valueFont());
  // The label's right edge 7 points left of the line, its top 7 points below the content top.
  EXPECT_NEAR(drawn[1].position.x(), 150 - 7 - labelWidth, kTextTolerance);
  EXPECT_NEAR(drawn[1].position.y(), 10 + 7 + ascent(line->valueFont()), kTextTolerance);

  line->setLabel(QString());
  // Without a label the line itself is still drawn; disabling it removes both.
  EXPECT_EQ(record([&](QPainter* p) { xRenderer.renderLimitLines(p); }).size(), 1u);
  line->setEnabled(false);
  EXPECT_TRUE(record([&](QPainter* p) { xRenderer.renderLimitLines(p); }).empty());
}

TEST_F(AxisRendererTest, YLabelColumns) {
  leftAxis->setEntries({0, 50});
  const NSUIFont font = leftAxis->labelFont();
  const double lineHeight = QFontMetricsF(font).height();
  // Negative: the label's top lies 0.6 of a line height above its entry's pixel, which puts the
  // entry's height within the text.
  const double raise = lineHeight / 2.5 - lineHeight;
  struct Case {
    YAxis::LabelPosition position;
    bool rightAligned;
    // The label's left edge, or its right edge when it is aligned right.
    double x;
  };
  // Both columns keep 5 points from the content's left edge at 20: inside labels start at 25,
  // outside ones end at 15. Right alignment therefore subtracts the measured width to find the
  // start.
  for (const Case& c : {Case{YAxis::LabelPosition::insideChart, false, 25},
                        Case{YAxis::LabelPosition::outsideChart, true, 15}}) {
    leftAxis->setLabelPosition(c.position);
    const auto drawn = texts(record([&](QPainter* p) { yRenderer.renderAxisLabels(p); }));
    ASSERT_EQ(drawn.size(), 2u);
    const double labelWidth = width(drawn[1].text, font);
    EXPECT_NEAR(drawn[1].position.x(), c.rightAligned ? c.x - labelWidth : c.x, kTextTolerance);
    EXPECT_NEAR(drawn[1].position.y(), chart.pixel(0, 50).y() + raise + ascent(font),
                kTextTolerance);
  }
}

TEST_F(AxisRendererTest, YTopLabelCanBeLeftOut) {
  leftAxis->setDrawTopYLabelEntryEnabled(false);
  leftAxis->setEntries({0, 10, 20, 30});
  auto drawn = texts(record([&](QPainter* p) { yRenderer.renderAxisLabels(p); }));
  // The top label is the last entry, so 30 is dropped and "20" becomes the highest. A lone entry
  // is the top one too, which leaves nothing to draw.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].text, QStringLiteral("20"));
  leftAxis->setEntries({10});
  EXPECT_TRUE(texts(record([&](QPainter* p) { yRenderer.renderAxisLabels(p); })).empty());
}

TEST_F(AxisRendererTest, YGridZeroAndAxisLines) {
  leftAxis->setEntries({0, 50});
  leftAxis->setDrawGridLinesEnabled(false);
  leftAxis->setDrawZeroLineEnabled(true);
  // The zero line has its own switch and must appear although the grid lines are off.
  auto drawn = record([&](QPainter* p) { yRenderer.renderGridLines(p); });
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, Kind::path);
  const QRectF zero = drawn[0].path.boundingRect();
  // Zero lies at pixel 170, the content's lower edge, and the line's path is placed 1 point above
  // it.
  EXPECT_DOUBLE_EQ(zero.top(), 170 - 1);
  EXPECT_DOUBLE_EQ(zero.left(), 20);

  leftAxis->setDrawGridLinesEnabled(true);
  // The grid lines in one call, then the zero line.
  drawn = record([&](QPainter* p) { yRenderer.renderGridLines(p); });
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_EQ(drawn[0].lines.size(), 2u);
  // y 50 is halfway up, at 170 - 50 × 1.6 = 90, across the full width of the content.
  EXPECT_EQ(drawn[0].lines[1], QLineF(20, 90, 280, 90));
  EXPECT_EQ(drawn[1].kind, Kind::path);

  leftAxis->setEnabled(false);
  EXPECT_TRUE(record([&](QPainter* p) { yRenderer.renderGridLines(p); }).empty());

  const auto right = std::make_shared<YAxis>(AxisDependency::right);
  // A second renderer with its own axis, so the left axis being disabled above does not affect it;
  // its line runs along the right edge at 280.
  YAxisRenderer rightRenderer(chart.handler, right, chart.right);
  drawn = record([&](QPainter* p) { rightRenderer.renderAxisLine(p); });
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].lines[0], QLineF(280, 10, 280, 170));
}

TEST_F(AxisRendererTest, YLimitLineLabelPositions) {
  const auto line = std::make_shared<ChartLimitLine>(50, QStringLiteral("mid"));
  line->setLineColor(makeNSUIColor(230, 180, 194));
  // The label's distance includes this width, so it returns as the 0.5 in `yOffset`.
  line->setLineWidth(0.5);
  leftAxis->addLimitLine(line);
  const NSUIFont font = line->valueFont();
  const double lineHeight = ChartPainting::lineHeight(font);
  const double labelWidth = width(QStringLiteral("mid"), font);
  const double y = chart.pixel(0, 50).y();
  struct Case {
    ChartLimitLine::LabelPosition position;
    double x;
    double top;
  };
  // Line width, text height and a gap of 5. Above the line the text starts this far up and so ends
  // 5.5 points from it. Below, the text height is taken off again, so its top is 5.5 points under
  // the line, at 95.5 for y 90.
  const double yOffset = 0.5 + lineHeight + 5;
  for (const Case& c :
       {Case{ChartLimitLine::LabelPosition::rightTop, 280 - 9 - labelWidth, y - yOffset},
        Case{ChartLimitLine::LabelPosition::rightBottom, 280 - 9 - labelWidth,
             y + yOffset - lineHeight},
        Case{ChartLimitLine::LabelPosition::leftTop, 20 + 9, y - yOffset},
        Case{ChartLimitLine::LabelPosition::leftBottom, 20 + 9, y + yOffset - lineHeight}}) {
    line->setLabelPosition(c.position);
    const auto drawn = record([&](QPainter* p) { yRenderer.renderLimitLines(p); });
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].lines[0], QLineF(20, y, 280, y));
    EXPECT_EQ(drawn[0].pen.color(), QColor(230, 180, 194));
    EXPECT_NEAR(drawn[1].position.x(), c.x, kTextTolerance);
    EXPECT_NEAR(drawn[1].position.y(), c.top + ascent(font), kTextTolerance);
  }
}

TEST(AxisRendererBaseDeathTest, AbstractOperationsStopTheProgram) {
  AxisRendererBase renderer;
  // Each statement dies in a child process, so one renderer serves both checks. The parentheses
  // are escaped because the expected message is a regular expression.
  EXPECT_DEATH(renderer.renderAxisLabels(nullptr),
               "renderAxisLabels\\(\\) cannot be called on AxisRendererBase");
  EXPECT_DEATH(renderer.renderLimitLines(nullptr),
               "renderLimitLines\\(\\) cannot be called on AxisRendererBase");
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
