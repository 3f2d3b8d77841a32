/*
 * Turns the slice angles held by the chart view into filled paths. Both drawDataSet and
 * drawHighlighted take a SliceFrame snapshot of the view and animator, compute an outer arc, close
 * the path with addInnerEdge and fill it. The first leaves out highlighted slices and the second
 * draws them with a larger radius, so the two must agree on where a slice starts. Gaps are given
 * in points and converted to degrees separately for each radius, which keeps their width even
 * along a slice's edge.
 */
#include "chartengine/kinds/pie/PieChartRenderer.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/rendering/ChartArcs.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/IPieChartDataSet.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {
namespace {

constexpr double kDegreesToRadians = ChartUtils::Math::degreesToRadians;

bool isTiny(double value) {
  // The tolerance is absolute, about 2.2e-16, and applies to either sign.
  return std::fabs(value) <= DBL_EPSILON;
}

// The entries whose value is not tiny; indices without an entry do not count.
qint64 visibleEntryCount(const IPieChartDataSet& dataSet) {
  qint64 count = 0;
  const qint64 entries = dataSet.entryCount();
  for (qint64 j = 0; j < entries; ++j) {
    const auto entry = dataSet.entryForIndex(j);
    if (entry && !isTiny(entry->y())) ++count;
  }
  return count;
}

// The angle a gap of `space` points takes at `radius`; none between a single visible slice's
// ends, and none where there is no gap or no radius to measure it on.
double gapAngle(double space, double radius, qint64 visibleCount) {
  // The negated comparisons also catch NaN, which would otherwise spread into the angles.
  if (visibleCount == 1 || !(space > 0) || !(radius > 0)) return 0;
  // Arc length divided by radius gives radians, and the factor turns them into degrees: 2 points
  // at radius 100 take about 1.15 degrees.
  return space / (radius * kDegreesToRadians);
}

void fillSlice(QPainter& context, QPainterPath& path, const NSUIColor& color) {
  // A slice without a colour is left unpainted.
  if (!color) return;
  path.setFillRule(Qt::OddEvenFill);
  context.fillPath(path, *color);
}

}  // namespace

PieChartRenderer::PieChartRenderer(std::weak_ptr<PieChartView> chart,
                                   std::shared_ptr<Animator> animator,
                                   std::shared_ptr<ViewPortHandler> viewPortHandler)
    : DataRenderer(std::move(animator), std::move(viewPortHandler)), chart_(std::move(chart)) {}

// Reads the animator without a null check, so callers must test it first. The inner radius stays 0
// when there is no hole or when slices continue beneath it.
PieChartRenderer::SliceFrame PieChartRenderer::sliceFrame(const PieChartView& view) const {
  SliceFrame frame;
  frame.center = view.centerCircleBox();
  frame.radius = view.radius();
  frame.rotation = view.rotationAngle();
  frame.phaseX = animator()->phaseX();
  frame.phaseY = animator()->phaseY();
  frame.innerArc = view.isDrawHoleEnabled() && !view.isDrawSlicesUnderHoleEnabled();
  frame.userInnerRadius = frame.innerArc ? frame.radius * view.holeRadiusPercent() : 0.0;
  return frame;
}

PieChartRenderer::OuterArc PieChartRenderer::outerArc(const SliceFrame& frame, double radius,
                                                      double angle, double sliceAngle,
                                                      double sliceSpace, qint64 visibleCount) {
  const double gap = gapAngle(sliceSpace, radius, visibleCount);
  OuterArc arc;
  // Half the gap is taken from each end of the slice. With rotation 270, angle 90, slice 60 and a
  // gap of 2 degrees, the arc starts at 361 and sweeps 58; at phaseY 0.5 it starts at 315.5 and
  // sweeps 29.
  arc.start = frame.rotation + (angle + gap / 2) * frame.phaseY;
  // A slice narrower than its gap would get a negative sweep and run backwards, so it is held at
  // 0.
  arc.sweep = std::max(0.0, (sliceAngle - gap) * frame.phaseY);
  return arc;
}

// --- Slices

void PieChartRenderer::drawData(QPainter* context) {
  const auto view = chart();
  const auto current = view ? view->data() : nullptr;
  if (!context || !current) return;
  for (const auto& set : current->dataSets()) {
    const auto* pieSet = dynamic_cast<const IPieChartDataSet*>(set.get());
    if (pieSet && pieSet->isVisible() && pieSet->entryCount() > 0) drawDataSet(context, *pieSet);
  }
}

// Compares the gap's share of the shorter content side with twice the smallest value's share of
// the sum. A space of 4 on a side of 200 gives 0.02: with a sum of 100, a smallest value of 1 also
// gives 0.02 and keeps the gap, while 0.5 gives 0.01 and drops it for the whole set. Without a
// usable side or sum the space is returned unchanged.
double PieChartRenderer::getSliceSpace(const IPieChartDataSet& dataSet) const {
  const double space = dataSet.sliceSpace();
  const auto handler = viewPortHandler();
  const auto view = chart();
  const auto pieData = view ? std::dynamic_pointer_cast<PieChartData>(view->data()) : nullptr;
  if (!handler || !pieData) return space;
  const double side = std::min(handler->contentWidth(), handler->contentHeight());
  const double sum = pieData->yValueSum();
  if (!(side > 0) || sum == 0 || !std::isfinite(sum)) return space;
  const double sizeRatio = space / side;
  const double minimumValueRatio = dataSet.yMin() / sum * 2;
  return sizeRatio > minimumValueRatio ? 0.0 : space;
}

// Builds an isosceles triangle on the chord of the outer arc, with the slice angle at its tip, and
// measures how far that tip lies from the centre. The result is the radius less the triangle's
// height and less the distance from chord to arc. For radius 100, a slice of 90 degrees and a
// sweep of 88, the height is about 69.5 and the distance 28.1, leaving about 2.5. Without a gap
// the tip falls on the centre.
double PieChartRenderer::calculateMinimumRadiusForSpacedSlice(QPointF center, double radius,
                                                              double angle, double arcStartPointX,
                                                              double arcStartPointY,
                                                              double startAngle,
                                                              double sweepAngle) const {
  const QPointF arcStart(arcStartPointX, arcStartPointY);
  const QPointF arcEnd = ChartUtils::pointOnCircle(center, radius, startAngle + sweepAngle);
  const QPointF arcMiddle = ChartUtils::pointOnCircle(center, radius, startAngle + sweepAngle / 2);
  const double base = QLineF(arcStart, arcEnd).length();
  const double triangleHeight = base / 2 * std::tan((180 - angle) / 2 * kDegreesToRadians);
  const QPointF chordMiddle = (arcStart + arcEnd) / 2;
  return radius - triangleHeight - QLineF(arcMiddle, chordMiddle).length();
}

void PieChartRenderer::addInnerEdge(QPainterPath& path, const SliceFrame& frame, double angle,
                                    double sliceAngle, double sliceSpace, qint64 visibleCount,
                                    const OuterArc& outer) const {
  // Beyond 180 degrees the tangent in the triangle formula turns negative and the tip no longer
  // lies on the inner side, so such slices skip it.
  const bool accountForSpacing = sliceSpace > 0 && sliceAngle <= 180;
  // Measured from the unshifted rim and its arc, so a caller that draws a larger radius must still
  // pass the arc computed at frame.radius.
  const auto spacedRadius = [&] {
    const QPointF arcStart = ChartUtils::pointOnCircle(frame.center, frame.radius, outer.start);
    return calculateMinimumRadiusForSpacedSlice(frame.center, frame.radius,
                                                sliceAngle * frame.phaseY, arcStart.x(),
                                                arcStart.y(), outer.start, outer.sweep);
  };

  if (frame.innerArc && (frame.userInnerRadius > 0 || accountForSpacing)) {
    double innerRadius = frame.userInnerRadius;
    // The arc may not lie nearer the centre than the hole's edge, nor beyond the rim. The absolute
    // value is needed because the computed distance can be negative.
    if (accountForSpacing)
      innerRadius = std::min(std::max(innerRadius, std::fabs(spacedRadius())), frame.radius);
    // The same gap takes a wider angle on a smaller circle, so it is converted again: 2 points are
    // about 1.15 degrees at radius 100 but 2.29 at 50. Reusing the outer angle would make the gap
    // taper towards the centre.
    const double innerGap = gapAngle(sliceSpace, innerRadius, visibleCount);
    const double innerStart = frame.rotation + (angle + innerGap / 2) * frame.phaseY;
    const double innerSweep = std::max(0.0, (sliceAngle - innerGap) * frame.phaseY);
    const double innerEnd = innerStart + innerSweep;
    path.lineTo(ChartUtils::pointOnCircle(frame.center, innerRadius, innerEnd));
    // The outer arc ended at the far side of the slice, so the inner one runs back with a negative
    // sweep and closing the path adds the first straight edge.
    ChartPainting::addRelativeArc(path, frame.center, innerRadius, innerEnd, -innerSweep);
  } else if (accountForSpacing) {
    // With no inner arc the edges meet in one point on the slice's middle line.
    const double middle = outer.start + outer.sweep / 2;
    path.lineTo(ChartUtils::pointOnCircle(frame.center, spacedRadius(), middle));
  } else {
    path.lineTo(frame.center);
  }
  path.closeSubpath();
}

void PieChartRenderer::drawDataSet(QPainter* context, const IPieChartDataSet& dataSet) {
  const auto view = chart();
  if (!context || !view || !animator()) return;
  const SliceFrame frame = sliceFrame(*view);
  const std::vector<double>& drawAngles = view->drawAngles();
  // The view's angles and the set's entries may differ in number, so the shorter one bounds the
  // loop.
  const qint64 count = std::min<qint64>(dataSet.entryCount(), std::ssize(drawAngles));
  const qint64 visibleCount = visibleEntryCount(dataSet);
  const double sliceSpace = visibleCount <= 1 ? 0.0 : getSliceSpace(dataSet);

  ChartPainting::SavedState saved(*context);
  double angle = 0;
  for (qint64 j = 0; j < count; ++j) {
    const double sliceAngle = drawAngles[static_cast<size_t>(j)];
    const auto entry = dataSet.entryForIndex(j);
    if (!entry) continue;
    if (!isTiny(entry->y()) && !view->needsHighlight(j)) {
      const OuterArc outer =
          outerArc(frame, frame.radius, angle, sliceAngle, sliceSpace, visibleCount);
      QPainterPath path;
      path.moveTo(ChartUtils::pointOnCircle(frame.center, frame.radius, outer.start));
      ChartPainting::addRelativeArc(path, frame.center, frame.radius, outer.start, outer.sweep);
      addInnerEdge(path, frame, angle, sliceAngle, sliceSpace, visibleCount, outer);
      fillSlice(*context, path, dataSet.colorAt(j));
    }
    // Runs for zero and highlighted slices too, so those after them keep their place. At phaseX
    // 0.5, slices of 90 degrees start 45 apart while their sweep depends on phaseY alone.
    angle += sliceAngle * frame.phaseX;
  }
}

void PieChartRenderer::drawHighlighted(QPainter* context, const Highlights& indices) {
  const auto view = chart();
  const auto current = view ? view->data() : nullptr;
  if (!context || !current || !animator()) return;
  ChartPainting::SavedState saved(*context);
  const SliceFrame frame = sliceFrame(*view);
  const std::vector<double>& drawAngles = view->drawAngles();
  const std::vector<double>& absoluteAngles = view->absoluteAngles();

  for (const auto& highlight : indices) {
    if (!highlight) continue;
    const double x = highlight->x();
    // Rejected before the conversion, since a negative index would become a huge size_t.
    if (!std::isfinite(x) || x < 0) continue;
    const qint64 index = ChartNumbers::truncatedToInt64(x);
    if (index >= std::ssize(drawAngles) || index >= std::ssize(absoluteAngles)) continue;
    const auto* set = dynamic_cast<const IPieChartDataSet*>(
        current->getDataSetByIndex(highlight->dataSetIndex()).get());
    // The lookup may return null for an index the data does not answer; PieChartData does so for
    // all but 0, and the highlight is then passed over.
    if (!set || !set->isHighlightEnabled()) continue;

    const qint64 visibleCount = visibleEntryCount(*set);
    const auto slice = static_cast<size_t>(index);
    // For a slice to land where drawDataSet left it out, absoluteAngles must hold the running sums
    // of drawAngles: 90, 120 and 150 give 90, 210 and 360, so slice 2 starts at 210.
    const double angle = index == 0 ? 0.0 : absoluteAngles[slice - 1] * frame.phaseX;
    const double sliceSpace = visibleCount <= 1 ? 0.0 : set->sliceSpace();
    const double sliceAngle = drawAngles[slice];
    const double highlightedRadius = frame.radius + set->selectionShift();

    const OuterArc outer =
        outerArc(frame, frame.radius, angle, sliceAngle, sliceSpace, visibleCount);
    // The gap is narrower in degrees on the larger circle: 2 points take about 1.15 degrees at
    // radius 100 and 0.97 at 118. The rim therefore uses this arc, and the inner edge uses the one
    // above so that it stays in place.
    const OuterArc shifted =
        outerArc(frame, highlightedRadius, angle, sliceAngle, sliceSpace, visibleCount);
    QPainterPath path;
    path.moveTo(ChartUtils::pointOnCircle(frame.center, highlightedRadius, shifted.start));
    ChartPainting::addRelativeArc(path, frame.center, highlightedRadius, shifted.start,
                                  shifted.sweep);
    addInnerEdge(path, frame, angle, sliceAngle, sliceSpace, visibleCount, outer);
    fillSlice(*context, path, set->colorAt(index));
  }
}

}  // namespace chartengine
