/*
 * Declares the accessors for highlight line colour, width and dash, holding no state itself. The
 * virtual base lets a class reach IChartDataSet along several interface paths and still contain it
 * once.
 */
#pragma once

#include "chartengine/data/IChartDataSet.h"

namespace chartengine {

// The style of the highlight lines of x/y chart data sets.
class IBarLineScatterCandleBubbleChartDataSet : public virtual IChartDataSet {
 public:
  virtual NSUIColor highlightColor() const = 0;
  virtual void setHighlightColor(const NSUIColor& color) = 0;
  virtual double highlightLineWidth() const = 0;
  virtual void setHighlightLineWidth(double width) = 0;
  virtual double highlightLineDashPhase() const = 0;
  virtual void setHighlightLineDashPhase(double phase) = 0;
  // The optional separates having no dash lengths from having an empty list.
  virtual std::optional<std::vector<double>> highlightLineDashLengths() const = 0;
  virtual void setHighlightLineDashLengths(std::optional<std::vector<double>> lengths) = 0;
};

}  // namespace chartengine
