#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>

#include "chartengine/rendering/DataRenderer.h"

class QPainterPath;

namespace chartengine {

class IPieChartDataSet;
class PieChartView;

// Draws a pie chart: the slices (with the gap between them, which thin slices drop), the
// highlighted slices pushed out by the selection shift, the value texts and entry labels inside
// the slices or outside on value lines, the hole with its translucent ring, and the centre text
// clipped to the hole. It reads everything from the chart at each call and holds the chart
// weakly: once the chart is gone every operation draws nothing.
//
// Angles are degrees measured clockwise on screen from the positive x direction. The chart's
// animator scales the drawing: phaseY every angle measured from the rotation angle, phaseX how
// far each following slice starts.
class PieChartRenderer : public DataRenderer {
 public:
  PieChartRenderer(std::weak_ptr<PieChartView> chart, std::shared_ptr<Animator> animator,
                   std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<PieChartView> chart() const { return chart_.lock(); }
  virtual void setChart(std::weak_ptr<PieChartView> chart) { chart_ = std::move(chart); }

  // --- Slices.
  // Every visible data set with entries.
  void drawData(QPainter* context) override;
  // The slices of one set, leaving out zero values and the highlighted slices.
  virtual void drawDataSet(QPainter* context, const IPieChartDataSet& dataSet);
  // The set's slice space, or 0 when the thinnest slice would be narrower than the gap.
  virtual double getSliceSpace(const IPieChartDataSet& dataSet) const;
  // The distance from the centre at which the two straight edges of a slice, each moved inwards
  // by half the gap, meet; may be negative.
  virtual double calculateMinimumRadiusForSpacedSlice(QPointF center, double radius, double angle,
                                                      double arcStartPointX, double arcStartPointY,
                                                      double startAngle, double sweepAngle) const;
  // Each highlighted slice once more, reaching the selection shift beyond the rim. A highlight
  // whose x is negative, not finite or past the last slice draws nothing.
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

  // --- Texts, hole and centre.
  void drawValues(QPainter* context) override;
  // The hole and its ring, then the centre text.
  void drawExtras(QPainter* context) override;
  virtual void drawHole(QPainter* context);
  virtual void drawCenterText(QPainter* context);

 private:
  // What every slice operation reads of the chart at its start.
  struct SliceFrame {
    QPointF center;
    double radius = 0;
    double rotation = 0;
    double phaseX = 1;
    double phaseY = 1;
    bool innerArc = false;
    double userInnerRadius = 0;
  };
  // One slice's outer arc, as drawn.
  struct OuterArc {
    double start = 0;
    double sweep = 0;
  };

  SliceFrame sliceFrame(const PieChartView& view) const;
  // The outer arc of a slice starting `angle` degrees after the rotation, at `radius`.
  static OuterArc outerArc(const SliceFrame& frame, double radius, double angle, double sliceAngle,
                           double sliceSpace, qint64 visibleCount);
  // Closes a slice's path from its outer arc back along its inner edge: the hole's arc, the
  // point where the gap's edges meet, or the centre.
  void addInnerEdge(QPainterPath& path, const SliceFrame& frame, double angle, double sliceAngle,
                    double sliceSpace, qint64 visibleCount, const OuterArc& outer) const;

  std::weak_ptr<PieChartView> chart_;
};

}  // namespace chartengine
