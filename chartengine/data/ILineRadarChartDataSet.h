#pragma once

#include "chartengine/data/ILineScatterCandleRadarChartDataSet.h"

namespace chartengine {

class Fill;

// The area under a line and the line's width.
class ILineRadarChartDataSet : public virtual ILineScatterCandleRadarChartDataSet {
 public:
  virtual NSUIColor fillColor() const = 0;
  // Also removes the fill.
  virtual void setFillColor(const NSUIColor& color) = 0;
  virtual std::shared_ptr<Fill> fill() const = 0;
  virtual void setFill(std::shared_ptr<Fill> fill) = 0;
  virtual double fillAlpha() const = 0;
  virtual void setFillAlpha(double alpha) = 0;
  virtual double lineWidth() const = 0;
  // Clamped to 0.2 ... 10.
  virtual void setLineWidth(double width) = 0;
  virtual bool drawFilledEnabled() const = 0;
  virtual void setDrawFilledEnabled(bool enabled) = 0;
  virtual bool isDrawFilledEnabled() const = 0;
};

}  // namespace chartengine
