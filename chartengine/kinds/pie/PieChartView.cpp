/*
 * Lays out a pie as angles and a circle box, then answers hit tests, places markers and drives
 * drawing from them. A data change reaches calcMinMax, which rebuilds two parallel lists: the
 * sweep of each slice and the running end angle. calculateOffsets separately derives the box, and
 * with it the radius. indexForAngle and the marker position read this stored geometry and don't
 * compute it again, so it has to be current before they are called. Painting is handed to the
 * renderer, and the display setters store a value and ask for a redraw.
 */
#include "chartengine/kinds/pie/PieChartView.h"

#include <QPainter>
#include <cmath>

#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/data/NSUIGraphics.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartRenderer.h"
#include "chartengine/kinds/pie/PieHighlighter.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/rendering/IPieChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/viewport/Animator.h"
#include "platform/graphics/font.h"

namespace chartengine {
namespace {

constexpr double kLeastMaxAngle = 90;
constexpr double kFullCircle = 360;

// The slice index a highlight names: its x truncated, when x is finite and not negative.
std::optional<qint64> sliceIndexOf(const Highlight& highlight) {
  const double x = highlight.x();
  // Tested before truncation, because -0.5 would otherwise truncate to 0 and name the first slice.
  if (!std::isfinite(x) || x < 0) return std::nullopt;
  return ChartNumbers::truncatedToInt64(x);
}

}  // namespace

// Sets only plain defaults, such as white for the hole and white at about 41% opacity for the
// ring. The renderer and highlighter need a shared pointer to this view, so they wait for
// initialize.
PieChartView::PieChartView(const QRectF& frame)
    : PieRadarChartViewBase(frame),
      holeColor_(makeNSUIColor(255, 255, 255)),
      entryLabelColor_(makeNSUIColor(255, 255, 255)),
      entryLabelFont_(gfx::Font::withName(QStringLiteral("HelveticaNeue"), 13.0).qfont()),
      transparentCircleColor_(makeNSUIColor(255, 255, 255, 105.0 / 255.0)) {}

void PieChartView::initialize() {
  PieRadarChartViewBase::initialize();
  // shared_from_this needs an owning shared_ptr to exist already, which is why this can't run in
  // the constructor.
  const auto self = std::static_pointer_cast<PieChartView>(shared_from_this());
  setRenderer(std::make_shared<PieChartRenderer>(self, chartAnimator(), viewPortHandler()));
  setXAxis(nullptr);
  setHighlighter(std::make_shared<PieHighlighter>(self));
}

std::shared_ptr<XAxis> PieChartView::xAxis() const {
  chartFatalError("PieChart has no XAxis");
}

// --- Slices

void PieChartView::calcMinMax() {
  calcAngles();
}

void PieChartView::calcAngles() {
  // Both lists are emptied before the data check, so a chart without data has no slices:
  // indexForAngle then gives -1 and markers fall back to the centre.
  drawAngles_.clear();
  absoluteAngles_.clear();
  const auto current = data();
  if (!current) return;
  const auto count = static_cast<size_t>(std::max<qint64>(current->entryCount(), 0));
  drawAngles_.reserve(count);
  absoluteAngles_.reserve(count);

  const auto pieData = std::dynamic_pointer_cast<PieChartData>(current);
  const double sum = pieData ? pieData->yValueSum() : 0.0;
  // Values that add up to nothing (or to no number) have no share of the circle.
  const bool hasShares = std::isfinite(sum) && sum != 0;
  for (const auto& set : current->dataSets()) {
    const qint64 entries = set->entryCount();
    for (qint64 j = 0; j < entries; ++j) {
      const auto entry = set->entryForIndex(j);
      if (!entry) continue;
      // With values 1 and 3 and a maxAngle of 360, the sum is 4 and the sweeps are 90 and 270.
      const double sweep = hasShares ? std::fabs(entry->y()) / sum * maxAngle() : 0.0;
      drawAngles_.push_back(sweep);
      // Each end angle is the previous end plus this sweep, so sweeps of 90 and 270 end at 90 and
      // 360. The two lists must grow together, since one slice index is used for both.
      absoluteAngles_.push_back(absoluteAngles_.empty() ? sweep : absoluteAngles_.back() + sweep);
    }
  }
}

qint64 PieChartView::indexForAngle(double angle) const {
  // Removes the rotation so the angle can be compared with the unrotated ends. With a rotation of
  // 270, a touch at 10 gives -260, which normalizes to 100.
  const double a = ChartUtils::normalizedAngle(angle - rotationAngle());
  // The first end beyond the angle wins. With ends 90 and 360, an angle of 100 is in slice 1, and
  // so is exactly 90, because a slice excludes its own end.
  for (size_t i = 0; i < absoluteAngles_.size(); ++i)
    if (a < absoluteAngles_[i]) return static_cast<qint64>(i);
  return -1;
}

bool PieChartView::needsHighlight(qint64 index) const {
  if (!valuesToHighlight()) return false;
  for (const auto& highlight : indicesToHighlight()) {
    // A highlight that names no slice yields an empty optional, which equals no index.
    if (highlight && sliceIndexOf(*highlight) == index) return true;
  }
  return false;
}

qint64 PieChartView::dataSetIndexForIndex(double xValue) const {
  const auto current = data();
  if (!current) return -1;
  const auto sets = current->dataSets();
  for (size_t i = 0; i < sets.size(); ++i)
    if (sets[i]->entryForXValue(xValue)) return static_cast<qint64>(i);
  return -1;
}

// --- The circle

void PieChartView::calculateOffsets() {
  // The base class goes first, as the box is built from its diameter and centre.
  PieRadarChartViewBase::calculateOffsets();
  const auto current = data();
  if (!current) return;
  const double diameterNow = diameter();
  const double half = diameterNow / 2;
  const QPointF center = centerOffsets();
  double shift = 0;
  if (const auto pieData = std::dynamic_pointer_cast<PieChartData>(current)) {
    if (const auto set = pieData->dataSet()) shift = set->selectionShift();
  }
  // Moving the corner in by the shift and shortening each side by twice as much keeps the centre
  // in place. A diameter of 200 with a shift of 10 gives a box 180 wide and a radius of 90.
  circleBox_ = QRectF(center.x() - half + shift, center.y() - half + shift, diameterNow - 2 * shift,
                      diameterNow - 2 * shift);
}

double PieChartView::radius() const {
  return circleBox_.width() / 2;
}

double PieChartView::requiredLegendOffset() const {
  const auto chartLegend = legend();
  return chartLegend ? gfx::Font::pointSizeOf(chartLegend->font()) * 2.0 : 0.0;
}

QPointF PieChartView::getMarkerPositionWithHighlight(const Highlight& highlight) {
  const QPointF center = centerCircleBox();
  const auto index = sliceIndexOf(highlight);
  if (!index || *index >= static_cast<qint64>(drawAngles_.size())) return center;
  const double r = radius();
  // With a radius of 100 and a hole of 0.5, the offset is 25 and the marker sits at 75, midway
  // across the ring. Without a hole the offset is 36, which puts it at 64.
  const double offset = isDrawHoleEnabled() ? (r - r * holeRadiusPercent()) * 0.5 : r / 10 * 3.6;
  const double markerRadius = r - offset;
  const auto slice = static_cast<size_t>(*index);
  const double half = drawAngles_[slice] / 2;
  // Stepping back half a sweep from the slice's end finds its middle: an end of 360 and a sweep of
  // 270 give 225 before rotation. The y phase then scales the angle along with the animation.
  const double angle =
      (rotationAngle() + absoluteAngles_[slice] - half) * chartAnimator()->phaseY();
  return ChartUtils::pointOnCircle(center, markerRadius, angle);
}

// --- Drawing

void PieChartView::drawRect(const QRectF& rect) {
  PieRadarChartViewBase::drawRect(rect);
  if (!data()) return;
  QPainter* context = NSUIGraphicsGetCurrentContext();
  if (!context) return;

  const auto dataRenderer = renderer();
  // Later calls paint over earlier ones, so highlighted slices cover the plain ones, value texts
  // lie above both, and markers come last, on top of everything.
  dataRenderer->drawData(context);
  if (valuesToHighlight()) dataRenderer->drawHighlighted(context, indicesToHighlight());
  dataRenderer->drawExtras(context);
  dataRenderer->drawValues(context);
  legendRenderer()->renderLegend(context);
  drawDescriptionWithContext(context);
  drawMarkersWithContext(context);
}

// --- Settings

std::optional<QString> PieChartView::centerText() const {
  if (!centerAttributedText_) return std::nullopt;
  return centerAttributedText_->string();
}

void PieChartView::setCenterText(const std::optional<QString>& text) {
  if (!text) {
    // Goes through the attributed setter, so removing the text also requests a redraw.
    setCenterAttributedText(std::nullopt);
    return;
  }
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::system(12);
  attributes.foregroundColor = QColor(0, 0, 0);
  gfx::ParagraphStyle paragraph;
  paragraph.alignment = gfx::TextAlignment::Center;
  paragraph.lineBreakMode = gfx::LineBreakMode::TruncateTail;
  attributes.paragraphStyle = paragraph;
  setCenterAttributedText(gfx::AttributedString(*text, attributes));
}

void PieChartView::setCenterAttributedText(std::optional<gfx::AttributedString> text) {
  centerAttributedText_ = std::move(text);
  setNeedsDisplay();
}

void PieChartView::setHoleColor(NSUIColor color) {
  holeColor_ = std::move(color);
  setNeedsDisplay();
}

void PieChartView::setDrawSlicesUnderHoleEnabled(bool enabled) {
  drawSlicesUnderHoleEnabled_ = enabled;
  setNeedsDisplay();
}

void PieChartView::setDrawHoleEnabled(bool enabled) {
  drawHoleEnabled_ = enabled;
  setNeedsDisplay();
}

void PieChartView::setCenterTextOffset(QPointF offset) {
  centerTextOffset_ = offset;
  setNeedsDisplay();
}

void PieChartView::setDrawCenterTextEnabled(bool enabled) {
  drawCenterTextEnabled_ = enabled;
  setNeedsDisplay();
}

// Markers follow this value too: at a radius of 100, raising it from 0.5 to 0.8 moves them from 75
// to 90.
void PieChartView::setHoleRadiusPercent(double percent) {
  holeRadiusPercent_ = percent;
  setNeedsDisplay();
}

void PieChartView::setTransparentCircleColor(NSUIColor color) {
  transparentCircleColor_ = std::move(color);
  setNeedsDisplay();
}

void PieChartView::setTransparentCircleRadiusPercent(double percent) {
  transparentCircleRadiusPercent_ = percent;
  setNeedsDisplay();
}

void PieChartView::setDrawEntryLabelsEnabled(bool enabled) {
  drawEntryLabelsEnabled_ = enabled;
  setNeedsDisplay();
}

void PieChartView::setEntryLabelColor(NSUIColor color) {
  entryLabelColor_ = std::move(color);
  setNeedsDisplay();
}

void PieChartView::setEntryLabelFont(std::optional<NSUIFont> font) {
  entryLabelFont_ = std::move(font);
  setNeedsDisplay();
}

void PieChartView::setUsePercentValuesEnabled(bool enabled) {
  usePercentValuesEnabled_ = enabled;
  setNeedsDisplay();
}

void PieChartView::setCenterTextRadiusPercent(double percent) {
  centerTextRadiusPercent_ = percent;
  setNeedsDisplay();
}

// Clamps to the limits, so 45 is stored as 90 and 400 as 360.
void PieChartView::setMaxAngle(double angle) {
  if (angle > kFullCircle) {
    maxAngle_ = kFullCircle;
  } else if (angle < kLeastMaxAngle) {
    maxAngle_ = kLeastMaxAngle;
  } else {
    maxAngle_ = angle;
  }
}

}  // namespace chartengine
