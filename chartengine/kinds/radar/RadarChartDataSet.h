/*
 * Holds how a radar set's highlight circle looks. The setters store what they are given, without
 * clamping it or asking for a redraw; the renderer reads the values through IRadarChartDataSet
 * when it draws a highlight, so a change shows at the next drawing.
 */
#pragma once

#include "chartengine/data/LineRadarChartDataSet.h"
#include "chartengine/kinds/radar/IRadarChartDataSet.h"

namespace chartengine {

// The data set of a radar chart: one polygon, its value texts at 13 points, and the circle that
// marks a highlighted value. A copy keeps the line-radar settings; its circle settings are the
// defaults.
class RadarChartDataSet : public LineRadarChartDataSet, public virtual IRadarChartDataSet {
 public:
  static std::shared_ptr<RadarChartDataSet> create();
  static std::shared_ptr<RadarChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                             std::optional<QString> label);
  // A radar data set is made empty or from its values.
  static std::shared_ptr<LineRadarChartDataSet> createWithLabel(std::optional<QString>) = delete;

  bool drawHighlightCircleEnabled() const override { return drawHighlightCircleEnabled_; }
  void setDrawHighlightCircleEnabled(bool enabled) override {
    drawHighlightCircleEnabled_ = enabled;
  }
  // Asks the virtual getter instead of the field, so a subclass that overrides
  // drawHighlightCircleEnabled() also decides what the renderer sees, which calls this one.
  bool isDrawHighlightCircleEnabled() const override { return drawHighlightCircleEnabled(); }
  NSUIColor highlightCircleFillColor() const override { return highlightCircleFillColor_; }
  void setHighlightCircleFillColor(const NSUIColor& color) override {
    highlightCircleFillColor_ = color;
  }
  NSUIColor highlightCircleStrokeColor() const override { return highlightCircleStrokeColor_; }
  void setHighlightCircleStrokeColor(const NSUIColor& color) override {
    highlightCircleStrokeColor_ = color;
  }
  double highlightCircleStrokeAlpha() const override { return highlightCircleStrokeAlpha_; }
  void setHighlightCircleStrokeAlpha(double alpha) override { highlightCircleStrokeAlpha_ = alpha; }
  double highlightCircleInnerRadius() const override { return highlightCircleInnerRadius_; }
  void setHighlightCircleInnerRadius(double radius) override {
    highlightCircleInnerRadius_ = radius;
  }
  double highlightCircleOuterRadius() const override { return highlightCircleOuterRadius_; }
  void setHighlightCircleOuterRadius(double radius) override {
    highlightCircleOuterRadius_ = radius;
  }
  double highlightCircleStrokeWidth() const override { return highlightCircleStrokeWidth_; }
  void setHighlightCircleStrokeWidth(double width) override { highlightCircleStrokeWidth_ = width; }

 protected:
  RadarChartDataSet();

  QString className() const override { return QStringLiteral("RadarChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;

 private:
  bool drawHighlightCircleEnabled_ = false;
  NSUIColor highlightCircleFillColor_;
  // While this is null the renderer strokes the circle in the set's first colour.
  NSUIColor highlightCircleStrokeColor_;
  // Applied to the outline colour when below 1, also to the fallback colour; from 1 upwards the
  // colour is used as it is.
  double highlightCircleStrokeAlpha_ = 0.3;
  // At 0 or below the fill is a full disc instead of a ring.
  double highlightCircleInnerRadius_ = 3.0;
  // The outline is centred on this radius. With the defaults the fill covers distances 3 to 4 from
  // the point, and the outline, 2 wide, covers 3 to 5 and so lies over it.
  double highlightCircleOuterRadius_ = 4.0;
  double highlightCircleStrokeWidth_ = 2.0;
};

}  // namespace chartengine
