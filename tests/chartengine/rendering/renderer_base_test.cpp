/*
 * Checks what the chart renderers share: which entries are visited, when value labels may be
 * drawn, and how highlight lines and filled paths reach the painter. A fake chart supplies the
 * animator, viewport handler and data, and the tests change those and then ask the renderer again.
 * The entry window comes from the visible x range, and the animator's x phase shortens it. The
 * last test confirms that the base renderer's drawing operations end the program.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "chartengine/data/Fill.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/BarLineScatterCandleBubbleRenderer.h"
#include "chartengine/rendering/LineRadarRenderer.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

// A chart whose visible x range is given outright.
class WindowChart : public FakeChart {
 public:
  WindowChart(double low, double high)
      : FakeChart(QSizeF(200, 100), QRectF(0, 0, 200, 100), 0, 99, 0, 100),
        low_(low),
        high_(high) {}
  double lowestVisibleX() const override { return low_; }
  double highestVisibleX() const override { return high_; }

 private:
  double low_;
  double high_;
};

using XBounds = BarLineScatterCandleBubbleRenderer::XBounds;

// The window 10.5 to 20.2 widens to whole entries, 10 to 21, a range of 11. The phase scales the
// range alone and the result is cut down: 11 * 0.5 = 5.5 gives 5. Phases beyond 0 or 1 act like
// the nearest end, and NaN acts like a full phase.
TEST(XBounds, WindowByPhase) {
  const auto set = visibleLineSet(100, [](int) { return 1.0; });
  WindowChart chart(10.5, 20.2);
  struct Case {
    double phaseX;
    qint64 range;
  };
  for (const Case& c :
       {Case{1.0, 11}, Case{0.5, 5}, Case{0.0, 0}, Case{1.7, 11}, Case{-0.2, 0}, Case{NAN, 11}}) {
    chart.animator->setPhaseX(c.phaseX);
    const XBounds bounds(chart, *set, chart.animator.get());
    EXPECT_EQ(bounds.min, 10) << c.phaseX;
    EXPECT_EQ(bounds.max, 21) << c.phaseX;
    EXPECT_EQ(bounds.range, c.range) << c.phaseX;
  }
  // Without an animator the whole window counts, as at phase 1.
  const XBounds withoutAnimator(chart, *set, nullptr);
  EXPECT_EQ(withoutAnimator.range, 11);
}

// An empty set gives zeros even though the chart's window starts at 10.5, so the bounds do not
// point at entries that don't exist.
TEST(XBounds, EmptyDataSetVisitsNothing) {
  const auto set = LineChartDataSet::create();
  WindowChart chart(10.5, 20.2);
  const XBounds bounds(chart, *set, chart.animator.get());
  EXPECT_EQ(bounds.min, 0);
  EXPECT_EQ(bounds.max, 0);
  EXPECT_EQ(bounds.range, 0);
}

class BaseRendererTest : public ::testing::Test {
 protected:
  // The renderer gets the chart's own animator and handler, so a phase or zoom set on the chart is
  // what the renderer sees.
  BaseRendererTest()
      : chart(QSizeF(200, 100), QRectF(10, 5, 180, 90), 0, 9, 0, 10),
        renderer(chart.animator, chart.handler) {}

  // Must stay declared before the renderer, because members are built in this order and the
  // renderer's constructor arguments are read from the chart.
  FakeChart chart;
  LineRadarRenderer renderer;
};

TEST_F(BaseRendererTest, ValueLabelGateFollowsZoom) {
  chart.setMaxVisibleCount(30);
  struct Case {
    double scaleX;
    int entries;
    bool allowed;
  };
  // Labels are allowed while the entry count is below the limit of 30 times the x zoom. At 1.02
  // that is 30.6, yet 30 entries are refused, so the limit is cut to a whole number first. At 1.5
  // it is 45, which lets 44 through but not 45.
  for (const Case& c : {Case{1.0, 29, true}, Case{1.0, 30, false}, Case{1.02, 29, true},
                        Case{1.02, 30, false}, Case{1.5, 44, true}, Case{1.5, 45, false}}) {
    chart.setData(
        LineChartData::createWithDataSet(visibleLineSet(c.entries, [](int) { return 1; })));
    chart.handler->refreshWithNewMatrix(chart.handler->setZoomWithScaleX(c.scaleX, 1), nullptr,
                                        false);
    EXPECT_EQ(renderer.isDrawingValuesAllowed(&chart), c.allowed) << c.scaleX << " " << c.entries;
  }
  // A missing chart and a chart without data both answer no instead of failing.
  EXPECT_FALSE(renderer.isDrawingValuesAllowed(nullptr));
  chart.setData(nullptr);
  EXPECT_FALSE(renderer.isDrawingValuesAllowed(&chart));
}

TEST_F(BaseRendererTest, EntriesInBoundsFollowTheXPhase) {
  const auto set = visibleLineSet(10, [](int) { return 1; });
  chart.animator->setPhaseX(0.5);
  // At half phase, 10 entries give a limit of 5, so indices 0 to 4 are in and 5 is already out. At
  // full phase the last index, 9, must be in as well.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(renderer.isInBoundsX(set->entryForIndex(i), *set), i < 5) << i;
  chart.animator->setPhaseX(1);
  EXPECT_TRUE(renderer.isInBoundsX(set->entryForIndex(9), *set));
}

TEST_F(BaseRendererTest, HighlightLinesSpanTheContent) {
  const auto set = visibleLineSet(3, [](int) { return 1; });
  struct Case {
    bool vertical;
    bool horizontal;
    std::vector<QLineF> lines;
  };
  const QPointF point(50, 40);
  // The content runs from x 10 to 190 and y 5 to 95, and the lines span that area, not the whole
  // chart. When both are on, the vertical line comes first, and the comparison depends on that
  // order.
  const std::vector<Case> cases = {
      {false, false, {}},
      {false, true, {QLineF(10, 40, 190, 40)}},
      {true, false, {QLineF(50, 5, 50, 95)}},
      {true, true, {QLineF(50, 5, 50, 95), QLineF(10, 40, 190, 40)}},
  };
  for (const Case& c : cases) {
    set->setDrawVerticalHighlightIndicatorEnabled(c.vertical);
    set->setDrawHorizontalHighlightIndicatorEnabled(c.horizontal);
    RecordingDevice device;
    QPainter painter(&device);
    renderer.drawHighlightLines(&painter, point, *set);
    painter.end();
    EXPECT_EQ(device.allLines(), c.lines);
  }
}

TEST_F(BaseRendererTest, FilledPathsLeaveTheContextAsTheyFoundIt) {
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Opacity, brush and clip get values that differ from the painter's defaults, so a call that
  // reset them instead of restoring them would be noticed. Both overloads run before the check.
  painter.setOpacity(0.8);
  painter.setBrush(Qt::blue);
  painter.setClipRect(QRectF(0, 0, 100, 100));
  QPainterPath path;
  path.addRect(QRectF(20, 20, 40, 40));
  renderer.drawFilledPath(&painter, path, makeNSUIColor(255, 0, 0), 0.5);
  renderer.drawFilledPath(&painter, path, *Fill::fillWithColor(makeNSUIColor(0, 255, 0)), 0.5);
  EXPECT_DOUBLE_EQ(painter.opacity(), 0.8);
  EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
  EXPECT_EQ(painter.clipBoundingRect(), QRectF(0, 0, 100, 100));
  painter.end();
  // Red at half alpha, then green at half alpha over it.
  const QColor filled = image.pixelColor(40, 40);
  EXPECT_GT(filled.green(), 100);
  EXPECT_GT(filled.red(), 40);
}

// The overload that takes a fill draws nothing without a viewport handler, while the one that
// takes a plain colour does not need it.
TEST_F(BaseRendererTest, FilledPathWithAFillNeedsAViewport) {
  LineRadarRenderer withoutViewport(chart.animator, nullptr);
  RecordingDevice device;
  QPainter painter(&device);
  QPainterPath path;
  path.addRect(QRectF(20, 20, 40, 40));
  withoutViewport.drawFilledPath(&painter, path, *Fill::fillWithColor(makeNSUIColor(0, 0, 0)), 1);
  // This must be checked before the second call, since both calls record on the same device.
  EXPECT_TRUE(device.drawn().empty());
  withoutViewport.drawFilledPath(&painter, path, makeNSUIColor(0, 0, 0), 1);
  painter.end();
  EXPECT_EQ(device.drawn().size(), 1u);
}

// EXPECT_DEATH runs its statement in a child process, so all four calls can be tried in turn. The
// message is matched as a regular expression, which is why the parentheses are escaped.
TEST(DataRendererDeathTest, AbstractOperationsStopTheProgram) {
  DataRenderer renderer(nullptr, nullptr);
  EXPECT_DEATH(renderer.drawData(nullptr), "drawData\\(\\) cannot be called on DataRenderer");
  EXPECT_DEATH(renderer.drawValues(nullptr), "drawValues\\(\\) cannot be called on DataRenderer");
  EXPECT_DEATH(renderer.drawExtras(nullptr), "drawExtras\\(\\) cannot be called on DataRenderer");
  EXPECT_DEATH(renderer.drawHighlighted(nullptr, {}),
               "drawHighlighted\\(\\) cannot be called on DataRenderer");
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
