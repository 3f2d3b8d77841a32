/*
 * Checks that DataApproximator thins a polyline by dropping points close to the line between kept
 * ones, and that a very long polyline is handled as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chartengine/data/DataApproximator.h"

namespace chartengine {
namespace {

using Points = std::vector<QPointF>;

TEST(DataApproximatorTest, Reduction) {
  struct Case {
    const char* name;
    Points points;
    double tolerance;
    Points expected;
  };
  const Points bump{{0, 0}, {1, 0.1}, {2, 0}};
  // In bump the middle point lies 0.1 from the line joining the ends. In the split case (1, 1) is
  // kept, and (2, 1) is then about 0.45 from the line to (3, 0), below 0.5, so it goes.
  const Case cases[] = {
      {"a distance above the tolerance keeps the point", bump, 0.05, bump},
      {"a distance equal to the tolerance drops it", bump, 0.1, {{0, 0}, {2, 0}}},
      {"collinear points", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0.01, {{0, 0}, {3, 3}}},
      {"the first of equally distant points splits",
       {{0, 0}, {1, 1}, {2, 1}, {3, 0}},
       0.5,
       {{0, 0}, {1, 1}, {3, 0}}},
      {"a span whose ends meet drops its inside",
       {{0, 0}, {1, 5}, {2, 0}, {0, 0}},
       1,
       {{0, 0}, {0, 0}}},
      {"zero tolerance", bump, 0, bump},
      {"negative tolerance", bump, -1, bump},
      {"NaN tolerance", bump, std::nan(""), bump},
      {"two points", {{0, 0}, {5, 5}}, 1, {{0, 0}, {5, 5}}},
      {"no points", {}, 1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataApproximator::reduceWithPoints(c.points, c.tolerance), c.expected) << c.name;
}

TEST(DataApproximatorTest, DeepSplitsNeedNoDeepRecursion) {
  // Every split keeps the point next to the span's end, so the spans nest as deep as the
  // polyline is long.
  Points convex;
  for (int i = 0; i < 200000; ++i)
    convex.emplace_back(i, static_cast<double>(i) * i);
  // Even where the curve is flattest, a point lies about 2.5e-6 from the line between its
  // neighbours, above 1e-9, so all points must stay.
  const Points reduced = DataApproximator::reduceWithPoints(convex, 1e-9);
  EXPECT_EQ(reduced.size(), convex.size());
}

}  // namespace
}  // namespace chartengine
