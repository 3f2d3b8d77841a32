#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <vector>

#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/LineChartRenderer.h"
#include "fake_chart.h"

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

}  // namespace rendering_test
}  // namespace chartengine
