#pragma once

// The frame a chart benchmark draws directly beside the chart's data: the grid and axis lines and
// the axis labels of an x/y chart, read from the chart as it was last laid out.
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/Transformer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/BarLineChartViewBase.h"

namespace chartengine {
namespace chartbench {

// What the chart draws besides its data, in view points: grid and axis lines and label texts.
struct Frame {
  std::vector<QLineF> gridLines;
  struct Label {
    QString text;
    QPointF topLeft;
  };
  std::vector<Label> labels;
  ChartTextAttributes labelAttributes;
};

inline Frame frameOf(BarLineChartViewBase& chart) {
  Frame frame;
  const auto handler = chart.viewPortHandler();
  const auto matrix = chart.getTransformer(AxisDependency::left)->valueToPixelMatrix();
  const auto x = chart.xAxis();
  frame.labelAttributes.font = x->labelFont();
  for (qint64 i = 0; i < x->entryCount(); ++i) {
    const double px = matrix.map(QPointF(x->entries()[static_cast<size_t>(i)], 0)).x();
    frame.gridLines.emplace_back(px, handler->contentTop(), px, handler->contentBottom());
    frame.labels.push_back({x->getFormattedLabel(i), QPointF(px, handler->contentBottom() + 4)});
  }
  // Each enabled side's grid lines, labels and axis line, as the chart has them by default.
  for (const auto side : {AxisDependency::left, AxisDependency::right}) {
    const auto y = side == AxisDependency::left ? chart.leftAxis() : chart.rightAxis();
    if (!y->isEnabled()) continue;
    const auto sideMatrix = chart.getTransformer(side)->valueToPixelMatrix();
    const double labelX =
        side == AxisDependency::left ? handler->contentLeft() - 5 : handler->contentRight() + 5;
    for (qint64 i = 0; i < y->entryCount(); ++i) {
      const double py = sideMatrix.map(QPointF(0, y->entries()[static_cast<size_t>(i)])).y();
      frame.gridLines.emplace_back(handler->contentLeft(), py, handler->contentRight(), py);
      frame.labels.push_back({y->getFormattedLabel(i), QPointF(labelX, py - 8)});
    }
    const double axisX =
        side == AxisDependency::left ? handler->contentLeft() : handler->contentRight();
    frame.gridLines.emplace_back(axisX, handler->contentTop(), axisX, handler->contentBottom());
  }
  frame.gridLines.emplace_back(handler->contentLeft(), handler->contentBottom(),
                               handler->contentRight(), handler->contentBottom());
  return frame;
}

// The lines in one call, each label laid out and drawn by QPainter as it comes.
inline void drawFrame(QPainter& painter, const Frame& frame) {
  painter.setPen(QPen(QColor(128, 128, 128, 230), 0.5));
  painter.drawLines(frame.gridLines.data(), static_cast<int>(frame.gridLines.size()));
  painter.setFont(frame.labelAttributes.font);
  painter.setPen(frame.labelAttributes.foregroundColor);
  const double ascent = QFontMetricsF(frame.labelAttributes.font).ascent();
  for (const auto& label : frame.labels)
    painter.drawText(QPointF(label.topLeft.x(), label.topLeft.y() + ascent), label.text);
}

}  // namespace chartbench
}  // namespace chartengine
