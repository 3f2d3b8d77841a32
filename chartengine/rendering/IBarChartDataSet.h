#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "chartengine/data/IBarLineScatterCandleBubbleChartDataSet.h"

namespace chartengine {

// A bar data set as the renderers and the legend read it: whether its bars stack several values,
// the labels of the stack positions, and the styling of shadows, outlines and highlights.
class IBarChartDataSet : public virtual IBarLineScatterCandleBubbleChartDataSet {
 public:
  // True when a bar holds more than one value.
  virtual bool isStacked() const = 0;
  // Values per stacked bar.
  virtual qint64 stackSize() const = 0;
  // One label per stack position.
  virtual std::vector<QString> stackLabels() const = 0;
  virtual void setStackLabels(std::vector<QString> labels) = 0;
  // The column drawn behind each bar when the chart asks for shadows.
  virtual NSUIColor barShadowColor() const = 0;
  virtual void setBarShadowColor(const NSUIColor& color) = 0;
  // The outline around each bar; 0 draws none.
  virtual double barBorderWidth() const = 0;
  virtual void setBarBorderWidth(double width) = 0;
  virtual NSUIColor barBorderColor() const = 0;
  virtual void setBarBorderColor(const NSUIColor& color) = 0;
  // The opacity of the highlight drawn over a selected bar, 0 … 1.
  virtual double highlightAlpha() const = 0;
  virtual void setHighlightAlpha(double alpha) = 0;
};

}  // namespace chartengine
