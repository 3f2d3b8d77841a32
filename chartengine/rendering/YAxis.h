#pragma once

#include <QSizeF>
#include <QtGlobal>
#include <limits>
#include <optional>
#include <vector>

#include "chartengine/data/AxisDependency.h"
#include "chartengine/rendering/AxisBase.h"

namespace chartengine {

// A vertical axis of an x/y chart, on the left or the right side: where its labels go, the
// room it keeps above and below the data, inversion and the limits of its width.
class YAxis : public AxisBase {
 public:
  using AxisDependency = chartengine::AxisDependency;
  enum class LabelPosition : qint64 { outsideChart = 0, insideChart = 1 };

  explicit YAxis(AxisDependency position = AxisDependency::left);

  // When off, the label of the last entry (the top one) is not drawn.
  virtual bool drawTopYLabelEntryEnabled() const { return drawTopYLabelEntryEnabled_; }
  virtual void setDrawTopYLabelEntryEnabled(bool enabled) { drawTopYLabelEntryEnabled_ = enabled; }
  virtual bool isDrawTopYLabelEntryEnabled() const { return drawTopYLabelEntryEnabled(); }
  virtual bool drawZeroLineEnabled() const { return drawZeroLineEnabled_; }
  virtual void setDrawZeroLineEnabled(bool enabled) { drawZeroLineEnabled_ = enabled; }
  // None: no zero line.
  virtual NSUIColor zeroLineColor() const { return zeroLineColor_; }
  virtual void setZeroLineColor(NSUIColor color) { zeroLineColor_ = std::move(color); }
  virtual double zeroLineWidth() const { return zeroLineWidth_; }
  virtual void setZeroLineWidth(double width) { zeroLineWidth_ = width; }
  virtual double zeroLineDashPhase() const { return zeroLineDashPhase_; }
  virtual void setZeroLineDashPhase(double phase) { zeroLineDashPhase_ = phase; }
  virtual std::optional<std::vector<double>> zeroLineDashLengths() const {
    return zeroLineDashLengths_;
  }
  virtual void setZeroLineDashLengths(std::optional<std::vector<double>> lengths) {
    zeroLineDashLengths_ = std::move(lengths);
  }
  virtual bool inverted() const { return inverted_; }
  virtual void setInverted(bool inverted) { inverted_ = inverted; }
  virtual bool isInverted() const { return inverted(); }
  // Per cent of the data range.
  virtual double spaceTop() const { return spaceTop_; }
  virtual void setSpaceTop(double percent) { spaceTop_ = percent; }
  virtual double spaceBottom() const { return spaceBottom_; }
  virtual void setSpaceBottom(double percent) { spaceBottom_ = percent; }
  virtual LabelPosition labelPosition() const { return labelPosition_; }
  virtual void setLabelPosition(LabelPosition position) { labelPosition_ = position; }
  virtual double minWidth() const { return minWidth_; }
  virtual void setMinWidth(double width) { minWidth_ = width; }
  // 0 or less: no limit.
  virtual double maxWidth() const { return maxWidth_; }
  virtual void setMaxWidth(double width) { maxWidth_ = width; }
  virtual AxisDependency axisDependency() const { return axisDependency_; }

  // The longest label's size plus twice the offsets, its width within maxWidth and minWidth.
  virtual QSizeF requiredSize();
  virtual double getRequiredHeightSpace();
  // Enabled, with labels, outside the chart.
  virtual bool needsOffset() const;

  // As the base, plus the room above and below; a fixed end is never moved.
  void calculateWithMin(double dataMin, double dataMax) override;

 private:
  bool drawTopYLabelEntryEnabled_ = true;
  bool drawZeroLineEnabled_ = false;
  NSUIColor zeroLineColor_;
  double zeroLineWidth_ = 1.0;
  double zeroLineDashPhase_ = 0.0;
  std::optional<std::vector<double>> zeroLineDashLengths_;
  bool inverted_ = false;
  double spaceTop_ = 0.1;
  double spaceBottom_ = 0.1;
  LabelPosition labelPosition_ = LabelPosition::outsideChart;
  AxisDependency axisDependency_;
  double minWidth_ = 0.0;
  double maxWidth_ = std::numeric_limits<double>::infinity();
};

using ChartYAxis = YAxis;

}  // namespace chartengine
