/*
 * Places the category labels of a radar chart on a circle around the web's centre.
 * renderAxisLabels reads the centre, scale, slice angle and rotation from the chart on each call,
 * turns every spoke index into an angle and then a point, and hands the text to drawLabel. Nothing
 * is cached between calls, so a changed rotation or size takes effect at the next drawing.
 */
#include "chartengine/kinds/radar/XAxisRendererRadarChart.h"

#include <cmath>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/IChartAxisValueFormatter.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/XAxis.h"

namespace chartengine {

XAxisRendererRadarChart::XAxisRendererRadarChart(std::shared_ptr<ViewPortHandler> viewPortHandler,
                                                 std::shared_ptr<XAxis> xAxis,
                                                 std::weak_ptr<RadarChartView> chart)
    : XAxisRenderer(std::move(viewPortHandler), std::move(xAxis), nullptr),
      chart_(std::move(chart)) {}

void XAxisRendererRadarChart::renderAxisLabels(QPainter* context) {
  const auto categories = std::dynamic_pointer_cast<XAxis>(axis());
  const auto view = chart();
  if (!context || !categories || !view || !categories->isEnabled() ||
      !categories->isDrawLabelsEnabled())
    return;
  ChartTextAttributes attributes;
  attributes.font = categories->labelFont();
  if (const NSUIColor color = categories->labelTextColor()) attributes.foregroundColor = *color;
  const double angleRadians = categories->labelRotationAngle() * ChartUtils::Math::degreesToRadians;
  const QPointF anchor(0.5, 0.25);
  const double sliceAngle = view->sliceAngle();
  const QPointF center = view->centerOffsets();
  // The range times the factor is the web's radius in pixels. With a range of 100, a factor of 1.5
  // and a rotated label width of 40, the labels sit 150 + 20 = 170 from the centre.
  const double distance = view->yRange() * view->factor() + categories->labelRotatedWidth() / 2;
  const auto formatter = categories->valueFormatter();

  const qint64 count = view->mostEntries();
  for (qint64 i = 0; i < count; ++i) {
    const QString label =
        formatter ? formatter->stringForValue(static_cast<double>(i), categories.get()) : QString();
    // Wraps the sum to less than a full turn: a slice angle of 72 and a rotation of 270 give spoke
    // 3 the angle 486, which becomes 126.
    const double angle =
        std::fmod(sliceAngle * static_cast<double>(i) + view->rotationAngle(), 360.0);
    const QPointF point = ChartUtils::pointOnCircle(center, distance, angle);
    drawLabel(context, label, point.x(), point.y() - categories->labelRotatedHeight() / 2,
              attributes, anchor, angleRadians);
  }
}

void XAxisRendererRadarChart::drawLabel(QPainter* context, const QString& formattedLabel, double x,
                                        double y, const ChartTextAttributes& attributes,
                                        QPointF anchor, double angleRadians) {
  ChartUtils::drawAnchoredText(context, formattedLabel, QPointF(x, y), attributes, anchor,
                               angleRadians);
}

}  // namespace chartengine
