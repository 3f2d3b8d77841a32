#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <vector>

#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "fake_chart.h"
#include "tests/support/image_compare.h"
#include "tests/support/test_env.h"

namespace chartengine {
namespace rendering_test {

// A dense line with its fill as the renderer draws it, and the same line as every given segment
// over the full fill outline, each at two device pixels per point.
struct DenseDrawings {
  QImage thinned;
  QImage full;
};

inline QImage blankDenseCanvas() {
  QImage image(750, 600, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::white);
  return image;
}

// Styles `set` (a dark line over an opaque light fill), makes it the chart's data and draws it
// both ways.
inline DenseDrawings drawDenseBothWays(const std::shared_ptr<FakeChart>& chart,
                                       const std::shared_ptr<LineChartDataSet>& set,
                                       const std::vector<QLineF>& segments) {
  const QColor lineColor(20, 60, 160);
  const QColor fillColor(120, 170, 230);
  set->setColor(makeNSUIColor(lineColor));
  set->setDrawFilledEnabled(true);
  set->setFillColor(makeNSUIColor(fillColor));
  set->setFillAlpha(1);
  chart->setData(LineChartData::createWithDataSet(set));
  LineChartRenderer renderer(chart, chart->animator, chart->handler);

  DenseDrawings drawings{blankDenseCanvas(), blankDenseCanvas()};
  {
    QPainter painter(&drawings.thinned);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.drawData(&painter);
  }
  QPainter painter(&drawings.full);
  painter.setRenderHint(QPainter::Antialiasing);
  BarLineScatterCandleBubbleRenderer::XBounds bounds(*chart, *set, nullptr);
  QPainterPath fill =
      renderer.buildLinearFillPath(*set, 0, bounds, chart->left->valueToPixelMatrix());
  fill.setFillRule(Qt::WindingFill);
  painter.fillPath(fill, fillColor);
  painter.setPen(QPen(lineColor, 1));
  painter.drawLines(segments.data(), static_cast<int>(segments.size()));
  return drawings;
}

// A price-like y for entry `i` of a dense line: a slow swing with a fast zigzag on top.
inline double denseWave(int i) {
  return 50 + 30 * std::sin(i / 1500.0) + 4 * std::sin(i * 1.7) + ((i * 7919) % 13) * 0.3;
}

// Draws `set` both ways (drawDenseBothWays) and expects the two to cover the same pixels; saves
// both as `name`_thinned.png and `name`_full.png for a look.
inline void expectThinnedLooksLikeFull(const std::shared_ptr<FakeChart>& chart,
                                       const std::shared_ptr<LineChartDataSet>& set,
                                       const std::vector<QLineF>& segments, const char* name) {
  const auto [thinned, full] = drawDenseBothWays(chart, set, segments);
  const testsupport::ImageDifference difference = testsupport::compareImages(thinned, full, 48);
  ASSERT_TRUE(difference.sameSize);
  EXPECT_LT(difference.fraction(), 0.01)
      << name << ": " << difference.differing << " pixels differ";
  thinned.save(testenv::outputDir("chart-golden") + "/" + name + "_thinned.png");
  full.save(testenv::outputDir("chart-golden") + "/" + name + "_full.png");
}

}  // namespace rendering_test
}  // namespace chartengine
