#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "chartengine/data/Fill.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/rendering/DenseLineColumns.h"
#include "chartengine/rendering/DenseLinePicture.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "chartengine/rendering/PixelColumnReducer.h"
#include "dense_drawing.h"
#include "fake_chart.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;

std::vector<QPointF> linesAsPoints(const std::vector<QLineF>& lines) {
  std::vector<QPointF> points;
  for (const QLineF& line : lines) {
    points.push_back(line.p1());
    points.push_back(line.p2());
  }
  return points;
}

// Feeds `points` as one run of connected segments.
void addRun(DenseLineColumns& columns, const std::vector<QPointF>& points) {
  for (size_t i = 1; i < points.size(); ++i)
    columns.addSegment(points[i - 1], points[i]);
}

TEST(DenseLineColumns, DenseColumnsBecomeSpansAndTheRestKeepsItsSegments) {
  DenseLineColumns columns;
  columns.start(1);
  // Column 0 holds three points; column 1 one; column 5 two, after a gap.
  addRun(columns, {{0.1, 5}, {0.5, 1}, {0.9, 9}, {1.2, 4}, {5.5, 7}, {5.6, 6}});
  std::vector<QRectF> spans;
  std::vector<QPointF> segments;
  columns.traceLine(0.5, 0.25, spans, segments);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0], QRectF(QPointF(-0.4, 0.75), QPointF(1.4, 9.25)));
  EXPECT_EQ(segments,
            (std::vector<QPointF>{{0.9, 9}, {1.2, 4}, {1.2, 4}, {5.5, 7}, {5.5, 7}, {5.6, 6}}));
}

TEST(DenseLineColumns, ASpanTakesInTheStepFromItsNeighbourButNotAcrossAGap) {
  DenseLineColumns columns;
  columns.start(1);
  // Columns 0 and 1 hold three points each; column 3 three more, after an empty column 2.
  addRun(columns, {{0.1, 5},
                   {0.4, 6},
                   {0.9, 7},
                   {1.1, 20},
                   {1.5, 21},
                   {1.9, 22},
                   {3.1, 1},
                   {3.5, 2},
                   {3.9, 3}});
  // A second run: no step joins it to the first.
  columns.addSegment({4.1, 50}, {4.2, 51});
  std::vector<QRectF> spans;
  std::vector<QPointF> segments;
  columns.traceLine(0, 0, spans, segments);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[1], QRectF(QPointF(0.9, 7), QPointF(1.9, 22))) << "from the point before";
  EXPECT_EQ(spans[2], QRectF(QPointF(3.1, 1), QPointF(3.9, 3)));
  EXPECT_EQ(segments, (std::vector<QPointF>{{1.9, 22}, {3.1, 1}, {4.1, 50}, {4.2, 51}}));
}

TEST(DenseLineColumns, TheFillTopStaysWithinEachColumnAndMovesOnlyWhenItMust) {
  DenseLineColumns columns;
  columns.start(1);
  // Column spans 0 … 10, 5 … 15, 8 … 20 and 0 … 3.
  addRun(columns, {{0.2, 0},
                   {0.5, 10},
                   {0.8, 4},
                   {1.2, 5},
                   {1.5, 15},
                   {1.8, 6},
                   {2.2, 20},
                   {2.5, 8},
                   {2.8, 9},
                   {3.2, 3},
                   {3.5, 0},
                   {3.8, 1}});
  std::vector<QPointF> top;
  columns.traceFillTop(QPointF(0.2, 2), QPointF(3.8, 1), top);
  EXPECT_EQ(top, (std::vector<QPointF>{{0.5, 2}, {1.5, 5}, {2.5, 8}, {3.5, 3}}));
}

TEST(PixelColumnReducer, UnderALineTheFillKeepsOnePointPerColumnWithinItsPoints) {
  std::vector<QPointF> out;
  PixelColumnReducer reducer;
  reducer.start(1, PixelColumnReducer::Output::fillUnderLine, &out);
  for (const QPointF point :
       std::vector<QPointF>{{0.1, 4}, {0.4, 9}, {0.7, 1}, {1.2, 12}, {1.6, 14}, {2.3, 3}, {2.6, 5}})
    reducer.addPoint(point);
  reducer.finish();
  // The first point as it is, then per column the y nearest to the one before, the last point.
  EXPECT_EQ(out, (std::vector<QPointF>{{0.1, 4}, {1.2, 12}, {2.3, 5}, {2.6, 5}}));
}

// A 10 × 5 point picture at two device pixels per point.
class DenseLinePictureTest : public ::testing::Test {
 protected:
  DenseLinePictureTest() : canvas(20, 10, QImage::Format_ARGB32_Premultiplied) {
    canvas.fill(Qt::transparent);
  }

  void draw(const std::function<void(DenseLinePicture&)>& paint) {
    QPainter painter(&canvas);
    painter.scale(2, 2);
    DenseLinePicture picture;
    ASSERT_TRUE(picture.begin(painter, QRectF(0, 0, 10, 5)));
    paint(picture);
    picture.draw(painter);
  }

  int alphaAt(int x, int y) const { return qAlpha(canvas.pixel(x, y)); }

  QImage canvas;
};

TEST_F(DenseLinePictureTest, ASpanCoversItsShareOfEachPixel) {
  // x 2.5 … 6.5 and y 2 … 4.25 in device pixels.
  draw([](DenseLinePicture& picture) {
    picture.paint({QRectF(QPointF(1.25, 1), QPointF(3.25, 2.125))}, QColor(0, 0, 255));
  });
  EXPECT_EQ(alphaAt(1, 2), 0);
  EXPECT_EQ(alphaAt(2, 2), 128);
  EXPECT_EQ(alphaAt(4, 3), 255);
  EXPECT_EQ(alphaAt(6, 3), 128);
  EXPECT_EQ(alphaAt(4, 4), 64);
  EXPECT_EQ(alphaAt(6, 4), 32);
  EXPECT_EQ(alphaAt(4, 5), 0);
  EXPECT_EQ(canvas.pixelColor(4, 3), QColor(0, 0, 255));
}

TEST_F(DenseLinePictureTest, OverlappingSpansCoverAPixelOnceAndLieOverTheFill) {
  draw([](DenseLinePicture& picture) {
    // The fill under a top at y 1 down to y 4: rows whose centre lies from 2 to 8.
    picture.fill({{0, 1}, {10, 1}}, 4, QColor(255, 0, 0, 128));
    picture.paint(
        {QRectF(QPointF(1.25, 0), QPointF(2.25, 5)), QRectF(QPointF(1.25, 0), QPointF(3.25, 5))},
        QColor(0, 0, 255));
  });
  EXPECT_EQ(alphaAt(0, 1), 0);
  EXPECT_EQ(canvas.pixelColor(0, 2), QColor(255, 0, 0, 128));
  EXPECT_EQ(alphaAt(0, 8), 0);
  // Half covered by the line, over the fill: blue over red.
  const QColor edge = canvas.pixelColor(2, 5);
  EXPECT_EQ(edge.alpha(), 128 + 64);
  EXPECT_NEAR(edge.blue(), 170, 1);
  EXPECT_EQ(canvas.pixelColor(4, 5), QColor(0, 0, 255)) << "covered twice, drawn once";
}

TEST_F(DenseLinePictureTest, ThePictureLiesOnTheDevicePixelsWhateverTheirRatio) {
  QImage fine(20, 10, QImage::Format_ARGB32_Premultiplied);
  fine.setDevicePixelRatio(2);
  fine.fill(Qt::transparent);
  {
    QPainter painter(&fine);
    DenseLinePicture picture;
    ASSERT_TRUE(picture.begin(painter, QRectF(1, 1, 8, 3)));
    picture.paint({QRectF(QPointF(2, 2), QPointF(3, 3))}, QColor(0, 0, 255));
    picture.draw(painter);
  }
  EXPECT_EQ(qAlpha(fine.pixel(3, 3)), 0);
  EXPECT_EQ(qAlpha(fine.pixel(4, 4)), 255);
  EXPECT_EQ(qAlpha(fine.pixel(5, 5)), 255);
  EXPECT_EQ(qAlpha(fine.pixel(6, 6)), 0);

  QPainter turned(&canvas);
  turned.rotate(10);
  DenseLinePicture picture;
  EXPECT_FALSE(picture.begin(turned, QRectF(0, 0, 10, 5))) << "drawn as shapes instead";
}

// A line of `count` entries in a 375 × 300 chart over y 0 … 100.
class DenseLineRendererTest : public ::testing::Test {
 protected:
  std::shared_ptr<FakeChart> chartOver(int count) {
    return std::make_shared<FakeChart>(QSizeF(375, 300), QRectF(10, 10, 355, 270), 0, count - 1, 0,
                                       100);
  }

  // What the renderer draws of its chart's data, on `device`.
  static void record(LineChartRenderer& renderer, RecordingDevice& device) {
    QPainter painter(&device);
    renderer.drawData(&painter);
  }
};

TEST_F(DenseLineRendererTest, AMinuteShapedDenseLineLooksLikeTheFullDrawing) {
  // Placeholders before the first quote and after the last one, as the minute line has them.
  constexpr int kEntries = 20000;
  std::vector<ChartDataEntryPtr> entries;
  for (int i = 0; i < kEntries; ++i) {
    const char* state = i < 3000 ? "null_open" : i < 16000 ? "visible" : "null_close";
    entries.push_back(ChartDataEntry::createWithX(i, denseWave(std::clamp(i, 3000, 15999)),
                                                  QString::fromLatin1(state)));
  }
  const auto set = LineChartDataSet::createWithValues(entries, QStringLiteral("minutes"));
  const auto chart = chartOver(kEntries);
  const auto matrix = chart->left->valueToPixelMatrix();
  // The segments the line rules give: none into a "null_open" entry, none from the first
  // "null_close" on.
  std::vector<QLineF> segments;
  for (int i = 1; i < 16000; ++i) {
    if (i < 3000) continue;
    segments.emplace_back(matrix.map(QPointF(i - 1, denseWave(std::clamp(i - 1, 3000, 15999)))),
                          matrix.map(QPointF(i, denseWave(i))));
  }
  expectThinnedLooksLikeFull(chart, set, segments, "dense_minutes");
}

TEST_F(DenseLineRendererTest, ADenseLineAndItsFillArePaintedInOnePicture) {
  const auto chart = chartOver(20000);
  const auto set = visibleLineSet(20000, denseWave);
  set->setDrawFilledEnabled(true);
  chart->setData(LineChartData::createWithDataSet(set));
  LineChartRenderer renderer(chart, chart->animator, chart->handler);
  RecordingDevice device;
  record(renderer, device);
  // The picture, then at most the strokes of columns too sparse for it (at the ends).
  ASSERT_FALSE(device.drawn().empty());
  EXPECT_EQ(device.drawn()[0].kind, Kind::image);
  EXPECT_EQ(device.ofKind(Kind::image).size(), 1u);
  EXPECT_TRUE(device.ofKind(Kind::path).empty()) << "the fill is in the picture";
  EXPECT_LE(device.allLines().size(), 4u);
}

// A day of minutes across a phone holds two or three entries per device column: painting each
// column as the span it covers would show blocks on the steep stretches, so it is stroked.
TEST_F(DenseLineRendererTest, ALineOfAFewEntriesPerColumnIsStrokedSegmentBySegment) {
  constexpr int kEntries = 1000;  // about 2.8 per column of the 355-point content
  const auto chart = chartOver(kEntries);
  const auto set = visibleLineSet(kEntries, denseWave);
  chart->setData(LineChartData::createWithDataSet(set));
  LineChartRenderer renderer(chart, chart->animator, chart->handler);
  RecordingDevice device;
  record(renderer, device);
  EXPECT_TRUE(device.ofKind(Kind::image).empty());
  EXPECT_TRUE(device.ofKind(Kind::rects).empty());
  EXPECT_GE(device.allLines().size(), static_cast<size_t>(kEntries - 1) / 2);
}

// Its fill is one picture filled on the calling thread, under the stroked line, and looks like
// the full outline filled.
TEST_F(DenseLineRendererTest, TheFillUnderALineOfAFewEntriesPerColumnIsOnePicture) {
  constexpr int kEntries = 1000;
  const auto chart = chartOver(kEntries);
  const auto set = visibleLineSet(kEntries, denseWave);
  set->setDrawFilledEnabled(true);
  chart->setData(LineChartData::createWithDataSet(set));
  LineChartRenderer renderer(chart, chart->animator, chart->handler);
  RecordingDevice device;
  record(renderer, device);
  ASSERT_FALSE(device.drawn().empty());
  EXPECT_EQ(device.drawn()[0].kind, Kind::image);
  EXPECT_EQ(device.ofKind(Kind::image).size(), 1u);
  EXPECT_TRUE(device.ofKind(Kind::path).empty()) << "the fill is in the picture";
  EXPECT_GE(device.allLines().size(), static_cast<size_t>(kEntries - 1) / 2);

  const auto matrix = chart->left->valueToPixelMatrix();
  std::vector<QLineF> segments;
  for (int i = 1; i < kEntries; ++i)
    segments.emplace_back(matrix.map(QPointF(i - 1, denseWave(i - 1))),
                          matrix.map(QPointF(i, denseWave(i))));
  expectThinnedLooksLikeFull(chart, set, segments, "few_per_column_fill");
}

TEST_F(DenseLineRendererTest, DenseLinesOfOtherStylesAreDrawnAsShapes) {
  struct Case {
    const char* name;
    std::function<void(LineChartDataSet&)> style;
    Kind fill;
    Kind line;
  };
  const std::vector<Case> cases = {
      {"dashed",
       [](LineChartDataSet& set) {
         set.setLineDashLengths(std::vector<double>{4, 2});
       },
       Kind::path, Kind::lines},
      {"translucent", [](LineChartDataSet& set) { set.setColor(makeNSUIColor(1, 2, 3, 0.5)); },
       Kind::path, Kind::lines},
      {"fill object",
       [](LineChartDataSet& set) { set.setFill(Fill::fillWithColor(makeNSUIColor(9, 9, 9))); },
       Kind::path, Kind::image},
  };
  for (const Case& c : cases) {
    const auto chart = chartOver(20000);
    const auto set = visibleLineSet(20000, denseWave);
    set->setDrawFilledEnabled(true);
    c.style(*set);
    chart->setData(LineChartData::createWithDataSet(set));
    LineChartRenderer renderer(chart, chart->animator, chart->handler);
    RecordingDevice device;
    record(renderer, device);
    ASSERT_GE(device.drawn().size(), 2u) << c.name;
    EXPECT_EQ(device.drawn()[0].kind, c.fill) << c.name;
    EXPECT_EQ(device.drawn()[1].kind, c.line) << c.name;
  }
}

TEST_F(DenseLineRendererTest, TheSegmentBufferHoldsTheVisibleWindowOnly) {
  const auto chart = chartOver(10000);
  const auto set = visibleLineSet(10000, denseWave);
  chart->setData(LineChartData::createWithDataSet(set));
  // 50 entries in view.
  const double scale = 10000.0 / 50.0;
  chart->handler->refreshWithNewMatrix(chart->handler->setZoomWithScaleX(scale, 1), nullptr, true);
  LineChartRenderer renderer(chart, chart->animator, chart->handler);
  RecordingDevice device;
  record(renderer, device);
  EXPECT_FALSE(device.allLines().empty());
  EXPECT_LE(renderer.lineSegments().size(), 2u * 60u);
}

// A line data set that keeps no entry columns: its readers ask for each entry.
class SetWithoutColumns : public LineChartDataSet {
 public:
  static std::shared_ptr<SetWithoutColumns> createLike(const LineChartDataSet& model) {
    std::shared_ptr<SetWithoutColumns> set(new SetWithoutColumns());
    set->setValues(model.values());
    return set;
  }
  const EntryColumns* entryColumns() const override { return nullptr; }

 private:
  SetWithoutColumns() = default;
};

TEST_F(DenseLineRendererTest, ASetWithoutColumnsIsDrawnFromItsEntries) {
  const auto chart =
      std::make_shared<FakeChart>(QSizeF(200, 200), QRectF(10, 10, 180, 180), 0, 9, 0, 20);
  const auto draw = [&](const std::shared_ptr<LineChartDataSet>& set) {
    set->setDrawFilledEnabled(true);
    chart->setData(LineChartData::createWithDataSet(set));
    LineChartRenderer renderer(chart, chart->animator, chart->handler);
    RecordingDevice device;
    record(renderer, device);
    return device.drawn();
  };
  const auto withColumns = draw(minuteSet());
  const auto without = draw(SetWithoutColumns::createLike(*minuteSet()));
  ASSERT_EQ(without.size(), withColumns.size());
  ASSERT_EQ(without.size(), 2u);
  EXPECT_EQ(pathPoints(without[0].path), pathPoints(withColumns[0].path));
  EXPECT_EQ(linesAsPoints(without[1].lines), linesAsPoints(withColumns[1].lines));
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
