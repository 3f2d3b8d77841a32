#pragma once

#include "chartengine/data/ILineRadarChartDataSet.h"

namespace chartengine {

// A radar data set: the line-radar styling plus the circle that marks a highlighted value.
class IRadarChartDataSet : public virtual ILineRadarChartDataSet {
 public:
  virtual bool drawHighlightCircleEnabled() const = 0;
  virtual void setDrawHighlightCircleEnabled(bool enabled) = 0;
  virtual bool isDrawHighlightCircleEnabled() const = 0;
  // The circle's fill; null fills nothing.
  virtual NSUIColor highlightCircleFillColor() const = 0;
  virtual void setHighlightCircleFillColor(const NSUIColor& color) = 0;
  // The circle's outline; null takes the data set's first colour.
  virtual NSUIColor highlightCircleStrokeColor() const = 0;
  virtual void setHighlightCircleStrokeColor(const NSUIColor& color) = 0;
  // Below 1 it replaces the outline colour's alpha.
  virtual double highlightCircleStrokeAlpha() const = 0;
  virtual void setHighlightCircleStrokeAlpha(double alpha) = 0;
  // Points; an inner radius above 0 makes the fill a ring.
  virtual double highlightCircleInnerRadius() const = 0;
  virtual void setHighlightCircleInnerRadius(double radius) = 0;
  virtual double highlightCircleOuterRadius() const = 0;
  virtual void setHighlightCircleOuterRadius(double radius) = 0;
  virtual double highlightCircleStrokeWidth() const = 0;
  virtual void setHighlightCircleStrokeWidth(double width) = 0;
};

}  // namespace chartengine
