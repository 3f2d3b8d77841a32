/*
 * Checks what one draw pass paints and in which order. The order tests swap the chart's renderers
 * for ones that write their calls into a shared log, then draw into an image and compare the log.
 * Background and border are checked by pixel colour instead. The text tests paint on a recording
 * device and compare the positions of the texts with font metrics.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "chart_test_support.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "recording_renderers.h"
#include "tests/support/recording_paint_device.h"

namespace chartengine {
namespace {

using chartviews_test::CallLog;
using chartviews_test::lineChart;
using chartviews_test::lineData;
using chartviews_test::rampData;
using chartviews_test::RecordingMarker;
using chartviews_test::recordRenderers;

// Runs one full pass on an image of the view's size. The transparent fill comes first because a
// new QImage has undefined pixels, and the background test relies on alpha 0 where nothing was
// painted.
QImage drawn(ChartViewBase& chart) {
  QImage image(chart.bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  chart.draw(painter, chart.bounds());
  return image;
}

class DrawPassTest : public ::testing::Test {
 protected:
  // The log belongs to the fixture, so tests that draw twice or change the data have to clear it
  // themselves between the steps.
  void SetUp() override {
    chart->setData(rampData(10));
    log = recordRenderers(*chart);
  }

  std::shared_ptr<LineChartView> chart = lineChart(QRectF(0, 0, 300, 200));
  std::shared_ptr<CallLog> log;
};

TEST_F(DrawPassTest, DrawsItsLayersInAFixedOrder) {
  drawn(*chart);
  // Later calls paint over earlier ones. Axis lines and grids therefore lie under the data, while
  // limit lines, labels, values and the legend lie over it. The three compute calls come first,
  // ahead of anything that is drawn.
  const CallLog expected{"left compute", "right compute",  "x compute", "x line",
                         "left line",    "right line",     "x grid",    "left grid",
                         "right grid",   "data (clipped)", "extras",    "x limits",
                         "left limits",  "right limits",   "x labels",  "left labels",
                         "right labels", "values",         "legend"};
  EXPECT_EQ(*log, expected);
}

TEST_F(DrawPassTest, LimitLinesBehindTheDataComeBeforeIt) {
  chart->leftAxis()->setDrawLimitLinesBehindDataEnabled(true);
  chart->leftAxis()->setEnabled(false);
  drawn(*chart);
  // A call that is not in the log gets the log's size, which is past the last real position. The
  // "less than" check below thus fails if the left limit lines were not drawn at all.
  const auto position = [this](const QString& call) {
    return std::find(log->begin(), log->end(), call) - log->begin();
  };
  EXPECT_LT(position("left limits"), position("data (clipped)"));
  // The setting belongs to one axis: the x axis keeps its limit lines above the data.
  EXPECT_GT(position("x limits"), position("extras"));
  // A disabled axis gets no new label values, but is still asked to draw.
  EXPECT_EQ(std::count(log->begin(), log->end(), "left compute"), 0);
  EXPECT_EQ(std::count(log->begin(), log->end(), "left labels"), 1);
}

TEST_F(DrawPassTest, HighlightsAreDrawnOnceInsideTheClip) {
  chart->highlightValueWithX(3, 0);
  drawn(*chart);
  // The highlight sits at x = 3 while the log says 1, so the number in the call is not the x
  // value.
  EXPECT_EQ(std::count(log->begin(), log->end(), "highlighted 1 (clipped)"), 1);

  log->clear();
  // A null highlight empties the selection, and the next pass must not ask the renderer for
  // highlights at all.
  chart->highlightValue(nullptr);
  drawn(*chart);
  for (const auto& call : *log)
    EXPECT_FALSE(call.startsWith("highlighted"));
}

TEST_F(DrawPassTest, WithoutADataRendererTheRestIsStillDrawn) {
  chart->setRenderer(nullptr);
  drawn(*chart);
  // The legend is the last call of a full pass, so finding it at the end shows that the pass did
  // not stop at the absent renderer.
  EXPECT_EQ(log->back(), "legend");
  for (const auto& call : *log)
    EXPECT_FALSE(call.startsWith("data"));
}

TEST_F(DrawPassTest, WithoutDataOnlyTheNoDataTextsAreDrawn) {
  chart->setData(nullptr);
  // Drops whatever was logged before the draw, so that an entry found below must come from the
  // pass itself.
  log->clear();
  drawn(*chart);
  EXPECT_TRUE(log->empty());
}

TEST_F(DrawPassTest, AutoScalingFollowsTheVisibleWindow) {
  chart->setAutoScaleMinMaxEnabled(true);
  // The entries span x = 0 … 9. Zoomed three times from the left edge, a third of that stays
  // visible, which is 0 … 3.
  chart->zoomWithScaleX(3, 1, 0, 0);  // entries 0 … 3 visible
  drawn(*chart);
  // The y range now covers the few visible entries, not the whole data (0 … 9).
  EXPECT_LT(chart->leftAxis()->axisMaximum(), 4.5);
  // The visible y values reach 3. The two bounds, 1.5 and 4.5, leave room for the space the axis
  // adds above the data.
  EXPECT_GT(chart->leftAxis()->axisMaximum(), 1.5);
}

TEST_F(DrawPassTest, GridBackgroundAndBorderLieUnderEverything) {
  // Fixed offsets of 20 put the content at x 20 … 280 and y 20 … 180. That makes (150, 100) a
  // point inside, (10, 100) one outside and (20, 100) one on the left border.
  chart->setViewPortOffsetsWithLeft(20, 20, 20, 20);
  QImage image = drawn(*chart);
  EXPECT_EQ(image.pixelColor(150, 100).alpha(), 0);  // both off: nothing

  chart->setDrawGridBackgroundEnabled(true);
  chart->setDrawBordersEnabled(true);
  image = drawn(*chart);
  EXPECT_EQ(image.pixelColor(150, 100), QColor(240, 240, 240));
  EXPECT_EQ(image.pixelColor(10, 100).alpha(), 0);
  const QColor edge = image.pixelColor(20, 100);
  // Bounds instead of an exact colour, because the border line may cover this pixel only in part.
  EXPECT_LT(edge.red(), 100);
  EXPECT_GT(edge.alpha(), 100);
}

TEST(ChartTextsTest, NoDataTextsAreCentredLineByLine) {
  const auto chart = lineChart(QRectF(0, 0, 300, 200));
  const QFontMetricsF metrics(chart->infoFont());
  const double line = metrics.lineSpacing();
  struct Case {
    QString text;
    std::optional<QString> description;
    std::vector<QString> lines;
  };
  const Case cases[] = {
      {"No chart data available.", std::nullopt, {"No chart data available."}},
      {"", QStringLiteral("正在加载..."), {"正在加载..."}},
      {"No chart data available.",
       QStringLiteral("暂无数据"),
       {"No chart data available.", "暂无数据"}},
      {"", QString(), {}},
  };
  for (const auto& c : cases) {
    chart->setNoDataText(c.text);
    chart->setNoDataTextDescription(c.description);
    testsupport::RecordingPaintDevice device;
    QPainter painter(&device);
    chart->draw(painter, chart->bounds());
    painter.end();

    // The texts are joined before comparing, so the result does not depend on how many pieces a
    // line was painted in.
    QString joined;
    for (const auto& text : device.texts())
      joined += text.text;
    QString expected;
    for (const auto& text : c.lines)
      expected += text;
    EXPECT_EQ(joined, expected);
    // Without this exit, front() below would be called on an empty list.
    if (c.lines.empty()) continue;
    // The lines are centred as one block. With two lines of 15 points each, the first would start
    // at (200 − 30) / 2 = 85 and the second at 100.
    const double firstTop = (200 - line * static_cast<double>(c.lines.size())) * 0.5;
    const auto& first = device.texts().front();
    // Recorded positions are baselines; subtracting the ascent gives the top of the line.
    EXPECT_NEAR(first.position.y() - metrics.ascent(), firstTop, 0.5) << c.text;
    const double width = metrics.horizontalAdvance(c.lines.front());
    EXPECT_NEAR(first.position.x(), 150 - width / 2, 0.5) << c.text;
    if (c.lines.size() == 2)
      EXPECT_NEAR(device.texts().back().position.y() - metrics.ascent(), firstTop + line, 0.5);
  }
}

TEST(ChartTextsTest, TheDescriptionSitsAtTheContentCornerOrWhereItIsPut) {
  const auto chart = lineChart(QRectF(0, 0, 320, 200));
  chart->setData(lineData({{0, 1}, {1, 2}}));
  chart->setViewPortOffsetsWithLeft(10, 10, 20, 30);
  const QFontMetricsF metrics(*chart->descriptionFont());
  const double width = metrics.horizontalAdvance("Description");

  // Draws the description alone and returns the baseline of its first piece, or (−1, −1) if no
  // text was painted.
  const auto descriptionBaseline = [&chart] {
    testsupport::RecordingPaintDevice device;
    QPainter painter(&device);
    chart->drawDescriptionWithContext(&painter);
    painter.end();
    return device.texts().empty() ? QPointF(-1, -1) : device.texts().front().position;
  };

  QPointF baseline = descriptionBaseline();
  // The content ends at 320 − 20 = 300 and 200 − 30 = 170. The text keeps 10 points from both
  // edges, so its right end is at 290 and its lower end at 160.
  EXPECT_NEAR(baseline.x() + width, 290, 0.5);
  EXPECT_NEAR(baseline.y() - metrics.ascent(), 160 - metrics.lineSpacing(), 0.5);

  chart->setDescriptionTextPositionWithX(100, 50);
  chart->setDescriptionTextAlign(NSTextAlignment::center);
  baseline = descriptionBaseline();
  // With a position set, x is the point the alignment refers to: the middle of the text here, its
  // left end further down. The y value is the top of the text, not its baseline.
  EXPECT_NEAR(baseline.x() + width / 2, 100, 0.5);
  EXPECT_NEAR(baseline.y() - metrics.ascent(), 50, 0.5);
  chart->setDescriptionTextAlign(NSTextAlignment::left);
  EXPECT_NEAR(descriptionBaseline().x(), 100, 0.5);

  chart->setDescriptionText("");
  EXPECT_EQ(descriptionBaseline(), QPointF(-1, -1));
}

}  // namespace
}  // namespace chartengine
