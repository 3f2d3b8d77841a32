#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chartengine/rendering/PixelColumnReducer.h"
#include "dense_drawing.h"
#include "fake_chart.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

std::vector<QPointF> thinPolyline(const std::vector<QPointF>& points, double pixelsPerPoint) {
  std::vector<QPointF> out;
  PixelColumnReducer reducer;
  reducer.start(pixelsPerPoint, PixelColumnReducer::Output::polyline, &out);
  for (const QPointF& point : points)
    reducer.addPoint(point);
  reducer.finish();
  return out;
}

TEST(PixelColumnReducer, KeepsFirstLowestHighestAndLastOfEachColumnInOrder) {
  // Column 0 (x < 1): first, a high, a low, last; column 1: one point.
  const std::vector<QPointF> points = {{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.4, 4}, {0.5, 6}, {1.5, 3}};
  EXPECT_EQ(thinPolyline(points, 1),
            (std::vector<QPointF>{{0.1, 5}, {0.2, 9}, {0.3, 1}, {0.5, 6}, {1.5, 3}}));
  // At two pixels per point the same points fall into two columns of their own.
  EXPECT_EQ(thinPolyline(points, 2).size(), 6u);
}

TEST(PixelColumnReducer, SparsePointsPassUnchanged) {
  const std::vector<QPointF> points = {{0, 1}, {3, 2}, {6, 0}, {9, 4}};
  EXPECT_EQ(thinPolyline(points, 1), points);
}

TEST(PixelColumnReducer, SegmentsKeepTheirGaps) {
  std::vector<QPointF> out;
  PixelColumnReducer reducer;
  reducer.start(1, PixelColumnReducer::Output::segments, &out);
  reducer.addSegment({0, 0}, {2, 2});
  reducer.addSegment({2, 2}, {4, 0});
  // Not joined to the previous end: a new run.
  reducer.addSegment({6, 0}, {8, 2});
  // A zero-length segment stays (a dot with round caps).
  reducer.addSegment({10, 1}, {10, 1});
  reducer.finish();
  EXPECT_EQ(out, (std::vector<QPointF>{
                     {0, 0}, {2, 2}, {2, 2}, {4, 0}, {6, 0}, {8, 2}, {10, 1}, {10, 1}}));
}

TEST(PixelColumnReducer, FillOutlinesKeepTheFarthestPointsOfEachColumn) {
  // A fill line at y 10: column 0 zigzags above it, column 1 crosses it.
  const std::vector<QPointF> points = {{0.0, 10}, {0.1, 5},  {0.2, 2}, {0.3, 7}, {0.4, 3},
                                       {1.1, 4},  {1.2, 14}, {1.3, 6}, {1.5, 10}};
  std::vector<QPointF> out;
  PixelColumnReducer reducer;
  reducer.start(1, PixelColumnReducer::Output::fillOutline, &out, 10);
  for (const QPointF& point : points)
    reducer.addPoint(point);
  reducer.finish();
  EXPECT_EQ(out, (std::vector<QPointF>{{0.0, 10}, {0.2, 2}, {1.1, 4}, {1.2, 14}, {1.5, 10}}));
}

TEST(PixelColumnReducer, NonFinitePointsDoNotShareColumns) {
  const std::vector<QPointF> points = {{NAN, 1}, {NAN, 2}, {INFINITY, 3}, {0.5, 4}};
  EXPECT_EQ(thinPolyline(points, 1).size(), 4u);
}

// A dense line drawn thinned and drawn segment by segment cover the same pixels.
TEST(DenseLines, ThinnedDrawingLooksLikeTheFullDrawing) {
  constexpr int kEntries = 20000;
  const auto set = visibleLineSet(kEntries, denseWave);
  const QSizeF size(375, 300);
  auto chart = std::make_shared<FakeChart>(size, QRectF(10, 10, 355, 270), 0, kEntries - 1, 0, 100);

  // The same line and fill, every segment drawn.
  const auto matrix = chart->left->valueToPixelMatrix();
  std::vector<QLineF> lines;
  for (int i = 0; i < kEntries; ++i) {
    const auto from = set->entryForIndex(std::max(0, i - 1));
    const auto to = set->entryForIndex(i);
    lines.emplace_back(matrix.map(QPointF(from->x(), from->y())),
                       matrix.map(QPointF(to->x(), to->y())));
  }
  expectThinnedLooksLikeFull(chart, set, lines, "dense");
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
