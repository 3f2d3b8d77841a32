#pragma once

#include "chartengine/data/CGLineCap.h"
#include "chartengine/data/ILineRadarChartDataSet.h"

namespace chartengine {

class IChartFillFormatter;

// How a line joins consecutive points.
enum class LineChartMode : qint64 {
  linear = 0,
  stepped = 1,
  cubicBezier = 2,
  horizontalBezier = 3
};
std::optional<LineChartMode> lineChartModeFromRaw(qint64 raw);

// The settings of a line: how points are joined, circles, dash, cap and where its fill closes.
class ILineChartDataSet : public virtual ILineRadarChartDataSet {
 public:
  virtual LineChartMode mode() const = 0;
  virtual void setMode(LineChartMode mode) = 0;
  virtual double cubicIntensity() const = 0;
  // Clamped to 0.05 ... 1.
  virtual void setCubicIntensity(double intensity) = 0;
  virtual bool drawCubicEnabled() const = 0;
  virtual void setDrawCubicEnabled(bool enabled) = 0;
  virtual bool isDrawCubicEnabled() const = 0;
  virtual bool drawSteppedEnabled() const = 0;
  virtual void setDrawSteppedEnabled(bool enabled) = 0;
  virtual bool isDrawSteppedEnabled() const = 0;
  virtual double circleRadius() const = 0;
  virtual void setCircleRadius(double radius) = 0;
  virtual double circleHoleRadius() const = 0;
  virtual void setCircleHoleRadius(double radius) = 0;
  virtual std::vector<NSUIColor> circleColors() const = 0;
  virtual void setCircleColors(std::vector<NSUIColor> colors) = 0;
  // Colours repeat by index; null for a negative index or an empty list.
  virtual NSUIColor getCircleColor(qint64 index) const = 0;
  virtual void setCircleColor(const NSUIColor& color) = 0;
  virtual void resetCircleColors(qint64 index) = 0;
  virtual bool drawCirclesEnabled() const = 0;
  virtual void setDrawCirclesEnabled(bool enabled) = 0;
  virtual bool isDrawCirclesEnabled() const = 0;
  virtual NSUIColor circleHoleColor() const = 0;
  virtual void setCircleHoleColor(const NSUIColor& color) = 0;
  virtual bool drawCircleHoleEnabled() const = 0;
  virtual void setDrawCircleHoleEnabled(bool enabled) = 0;
  virtual bool isDrawCircleHoleEnabled() const = 0;
  virtual double lineDashPhase() const = 0;
  virtual std::optional<std::vector<double>> lineDashLengths() const = 0;
  virtual void setLineDashLengths(std::optional<std::vector<double>> lengths) = 0;
  virtual CGLineCap lineCapType() const = 0;
  virtual void setLineCapType(CGLineCap cap) = 0;
  // Never null: setting null installs a new default fill formatter.
  virtual std::shared_ptr<IChartFillFormatter> fillFormatter() const = 0;
  virtual void setFillFormatter(std::shared_ptr<IChartFillFormatter> formatter) = 0;
};

}  // namespace chartengine
