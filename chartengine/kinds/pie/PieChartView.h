#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "chartengine/kinds/circular/PieRadarChartViewBase.h"
#include "platform/graphics/attributed_string.h"

namespace chartengine {

// A pie chart: the entries of one pie data set as slices of a circle (or of a part circle when
// maxAngle is below 360), with an optional hole, a translucent ring around it, a text in the
// centre, value texts and entry labels. Its data is a PieChartData.
//
// The slice angles (drawAngles, absoluteAngles) are computed when the data changes: each slice
// sweeps |value| / sum of values × maxAngle degrees; a sum that is 0 or not finite gives every
// slice a sweep of 0. The circle box is laid out with the offsets, the selection shift kept free
// around it. Display setters store and redraw; maxAngle takes effect at the next data change.
//
// Entry labels are drawn in entryLabelFont and entryLabelColor; when either is unset, in the
// data set's value font or value colour.
//
// A pie has no x axis: xAxis() stops the program.
class PieChartView : public PieRadarChartViewBase {
 public:
  explicit PieChartView(const QRectF& frame = {});

  // --- Overridden from ChartViewBase:
  std::shared_ptr<XAxis> xAxis() const override;
  void calcMinMax() override;
  void drawRect(const QRectF& rect) override;
  // The middle of the highlighted slice, partway between the hole's edge and the rim; the
  // centre of the circle for a highlight that names no slice.
  QPointF getMarkerPositionWithHighlight(const Highlight& highlight) override;

  // --- Overridden from PieRadarChartViewBase:
  void calculateOffsets() override;
  // The slice under an angle as angleForPoint measures it; -1 for none (the empty part of a
  // part circle, or no slices).
  qint64 indexForAngle(double angle) const override;
  double radius() const override;
  // Twice the legend font's size.
  double requiredLegendOffset() const override;
  double requiredBaseOffset() const override { return 0; }

  // --- Slices.
  virtual const std::vector<double>& drawAngles() const { return drawAngles_; }
  virtual const std::vector<double>& absoluteAngles() const { return absoluteAngles_; }
  // Whether the slice of that entry index is among the current highlights.
  virtual bool needsHighlight(qint64 index) const;
  // The index of the first data set with an entry for that x value; -1 for none.
  virtual qint64 dataSetIndexForIndex(double xValue) const;

  // --- The circle: its box in view points, the box's middle and half its width.
  virtual QRectF circleBox() const { return circleBox_; }
  virtual QPointF centerCircleBox() const { return circleBox_.center(); }

  // --- Settings.
  virtual NSUIColor holeColor() const { return holeColor_; }
  virtual void setHoleColor(NSUIColor color);
  virtual bool drawSlicesUnderHoleEnabled() const { return drawSlicesUnderHoleEnabled_; }
  virtual void setDrawSlicesUnderHoleEnabled(bool enabled);
  virtual bool isDrawSlicesUnderHoleEnabled() const { return drawSlicesUnderHoleEnabled(); }
  virtual bool drawHoleEnabled() const { return drawHoleEnabled_; }
  virtual void setDrawHoleEnabled(bool enabled);
  virtual bool isDrawHoleEnabled() const { return drawHoleEnabled(); }
  // The plain text of the centre text. Setting one builds a centred, tail-truncated, black text
  // in the 12-point system font; none removes the centre text.
  virtual std::optional<QString> centerText() const;
  virtual void setCenterText(const std::optional<QString>& text);
  virtual const std::optional<gfx::AttributedString>& centerAttributedText() const {
    return centerAttributedText_;
  }
  virtual void setCenterAttributedText(std::optional<gfx::AttributedString> text);
  // The centre text's shift from the circle's centre, in points.
  virtual QPointF centerTextOffset() const { return centerTextOffset_; }
  virtual void setCenterTextOffset(QPointF offset);
  virtual bool drawCenterTextEnabled() const { return drawCenterTextEnabled_; }
  virtual void setDrawCenterTextEnabled(bool enabled);
  virtual bool isDrawCenterTextEnabled() const { return drawCenterTextEnabled(); }
  // Fractions of the radius.
  virtual double holeRadiusPercent() const { return holeRadiusPercent_; }
  virtual void setHoleRadiusPercent(double percent);
  virtual NSUIColor transparentCircleColor() const { return transparentCircleColor_; }
  virtual void setTransparentCircleColor(NSUIColor color);
  virtual double transparentCircleRadiusPercent() const { return transparentCircleRadiusPercent_; }
  virtual void setTransparentCircleRadiusPercent(double percent);
  virtual bool drawEntryLabelsEnabled() const { return drawEntryLabelsEnabled_; }
  virtual void setDrawEntryLabelsEnabled(bool enabled);
  virtual bool isDrawEntryLabelsEnabled() const { return drawEntryLabelsEnabled(); }
  virtual bool drawSliceTextEnabled() const { return drawEntryLabelsEnabled(); }
  virtual void setDrawSliceTextEnabled(bool enabled) { setDrawEntryLabelsEnabled(enabled); }
  virtual bool isDrawSliceTextEnabled() const { return drawEntryLabelsEnabled(); }
  virtual NSUIColor entryLabelColor() const { return entryLabelColor_; }
  virtual void setEntryLabelColor(NSUIColor color);
  virtual std::optional<NSUIFont> entryLabelFont() const { return entryLabelFont_; }
  virtual void setEntryLabelFont(std::optional<NSUIFont> font);
  // Value texts as per cent of the sum of the values.
  virtual bool usePercentValuesEnabled() const { return usePercentValuesEnabled_; }
  virtual void setUsePercentValuesEnabled(bool enabled);
  virtual bool isUsePercentValuesEnabled() const { return usePercentValuesEnabled(); }
  // The share of the hole's box the centre text may use.
  virtual double centerTextRadiusPercent() const { return centerTextRadiusPercent_; }
  virtual void setCenterTextRadiusPercent(double percent);
  // The angle the slices share, kept within 90 … 360; no redraw.
  virtual double maxAngle() const { return maxAngle_; }
  virtual void setMaxAngle(double angle);

 protected:
  void initialize() override;

 private:
  void calcAngles();

  QRectF circleBox_;
  bool drawEntryLabelsEnabled_ = true;
  std::vector<double> drawAngles_;
  std::vector<double> absoluteAngles_;
  bool drawHoleEnabled_ = true;
  NSUIColor holeColor_;
  NSUIColor entryLabelColor_;
  std::optional<NSUIFont> entryLabelFont_;
  bool drawSlicesUnderHoleEnabled_ = false;
  bool usePercentValuesEnabled_ = false;
  std::optional<gfx::AttributedString> centerAttributedText_;
  QPointF centerTextOffset_;
  double holeRadiusPercent_ = 0.5;
  NSUIColor transparentCircleColor_;
  double transparentCircleRadiusPercent_ = 0.55;
  bool drawCenterTextEnabled_ = true;
  double centerTextRadiusPercent_ = 1.0;
  double maxAngle_ = 360;
};

}  // namespace chartengine
