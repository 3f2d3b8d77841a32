/*
 * Holds the chart size, the content rectangle and the touch matrix, and keeps zoom and pan within
 * limits. The zoom and translate calls derive a candidate from the current matrix; it takes effect
 * once refreshWithNewMatrix stores and clamps it. Clamping also records the scales and
 * translations that the zoom queries read. Resizing or new offsets change the rectangle without
 * clamping, so the matrix meets the new bounds only at the next clamp.
 */
#include "chartengine/viewport/ViewPortHandler.h"

#include <cmath>
#include <limits>

#include "platform/ui/views/view.h"

namespace chartengine {
namespace {

constexpr double kNoLimit = std::numeric_limits<double>::max();
// These multiply the current scale and do not cancel: zooming in and then out leaves 1.4 * 0.7 =
// 0.98 of it, before clamping.
constexpr double kZoomInFactor = 1.4;
constexpr double kZoomOutFactor = 0.7;

}  // namespace

// The members start at zero, so all four offsets come out as 0 and the content fills the chart.
ViewPortHandler::ViewPortHandler(double width, double height) {
  setChartDimensWithWidth(width, height);
}

void ViewPortHandler::setChartDimensWithWidth(double width, double height) {
  // Read before the new size is stored, because the right and bottom offsets are derived from it.
  // With width 400 and content from 40 to 380 the right offset is 20; widening to 600 makes the
  // content 540 wide. Read after the store, the offset would be 220.
  const double left = offsetLeft();
  const double top = offsetTop();
  const double right = offsetRight();
  const double bottom = offsetBottom();
  chartHeight_ = height;
  chartWidth_ = width;
  restrainViewPortWithOffsetLeft(left, top, right, bottom);
}

bool ViewPortHandler::hasChartDimens() const {
  return chartHeight_ > 0 && chartWidth_ > 0;
}

void ViewPortHandler::restrainViewPortWithOffsetLeft(double offsetLeft, double offsetTop,
                                                     double offsetRight, double offsetBottom) {
  contentRect_ = QRectF(offsetLeft, offsetTop, (chartWidth_ - offsetLeft) - offsetRight,
                        (chartHeight_ - offsetBottom) - offsetTop);
}

double ViewPortHandler::offsetLeft() const {
  return contentRect_.x();
}

double ViewPortHandler::offsetRight() const {
  return chartWidth_ - contentRect_.width() - contentRect_.x();
}

double ViewPortHandler::offsetTop() const {
  return contentRect_.y();
}

double ViewPortHandler::offsetBottom() const {
  return chartHeight_ - contentRect_.height() - contentRect_.y();
}

double ViewPortHandler::contentTop() const {
  return contentRect_.y();
}
double ViewPortHandler::contentLeft() const {
  return contentRect_.x();
}
double ViewPortHandler::contentRight() const {
  return contentRect_.x() + contentRect_.width();
}

double ViewPortHandler::contentBottom() const {
  return contentRect_.y() + contentRect_.height();
}

double ViewPortHandler::contentWidth() const {
  return contentRect_.width();
}
double ViewPortHandler::contentHeight() const {
  return contentRect_.height();
}
QRectF ViewPortHandler::contentRect() const {
  return contentRect_;
}

QPointF ViewPortHandler::contentCenter() const {
  return QPointF(contentRect_.x() + contentRect_.width() * 0.5,
                 contentRect_.y() + contentRect_.height() * 0.5);
}

double ViewPortHandler::chartHeight() const {
  return chartHeight_;
}
double ViewPortHandler::chartWidth() const {
  return chartWidth_;
}

ui::AffineTransform ViewPortHandler::zoomWithScaleX(double scaleX, double scaleY) const {
  return touchMatrix_.scaled(scaleX, scaleY);
}

// A point is first moved so that (x, y) is the origin, then scaled, moved back and put through the
// existing touch matrix; (x, y) therefore keeps its place until clamping shifts the result.
ui::AffineTransform ViewPortHandler::zoomWithScaleX(double scaleX, double scaleY, double x,
                                                    double y) const {
  return touchMatrix_.translated(x, y).scaled(scaleX, scaleY).translated(-x, -y);
}

ui::AffineTransform ViewPortHandler::zoomInX(double x, double y) const {
  return zoomWithScaleX(kZoomInFactor, kZoomInFactor, x, y);
}

ui::AffineTransform ViewPortHandler::zoomOutWithX(double x, double y) const {
  return zoomWithScaleX(kZoomOutFactor, kZoomOutFactor, x, y);
}

ui::AffineTransform ViewPortHandler::setZoomWithScaleX(double scaleX, double scaleY) const {
  ui::AffineTransform matrix = touchMatrix_;
  matrix.a = scaleX;
  matrix.d = scaleY;
  return matrix;
}

ui::AffineTransform ViewPortHandler::setZoomWithScaleX(double scaleX, double scaleY, double x,
                                                       double y) const {
  ui::AffineTransform matrix = touchMatrix_;
  // Resetting the scales makes the new ones absolute: at a current scale of 3, a request for 2
  // gives 2, not 6. The existing translation stays in the matrix.
  matrix.a = 1;
  matrix.d = 1;
  return matrix.translated(x, y).scaled(scaleX, scaleY).translated(-x, -y);
}

ui::AffineTransform ViewPortHandler::fitScreen() {
  // Without this reset, clamping would raise the identity again: a minimum of 2 would keep the
  // chart at 2. The maximums stay, and the touch matrix changes only when the result is installed.
  minScaleX_ = 1;
  minScaleY_ = 1;
  return ui::AffineTransform::identity();
}

ui::AffineTransform ViewPortHandler::translateWithPt(QPointF point) const {
  const double translateX = point.x() - offsetLeft();
  const double translateY = point.y() - offsetTop();
  // The shift is applied after the touch matrix, so it counts in view points at any zoom: with a
  // left offset of 40, a point at x 140 pans by -100.
  return touchMatrix_.concat(ui::AffineTransform::makeTranslation(-translateX, -translateY));
}

void ViewPortHandler::centerViewPortWithPt(QPointF point, ui::View* chart) {
  const double translateX = point.x() - offsetLeft();
  const double translateY = point.y() - offsetTop();
  const ui::AffineTransform matrix =
      touchMatrix_.concat(ui::AffineTransform::makeTranslation(-translateX, -translateY));
  refreshWithNewMatrix(matrix, chart, true);
}

// Callers should go on with the returned matrix, since clamping can make it differ from the one
// passed in. A null chart only skips the redraw request.
ui::AffineTransform ViewPortHandler::refreshWithNewMatrix(const ui::AffineTransform& newMatrix,
                                                          ui::View* chart, bool /*invalidate*/) {
  touchMatrix_ = newMatrix;
  clampOwnTouchMatrix();
  if (chart) chart->setNeedsDisplay();
  return touchMatrix_;
}

void ViewPortHandler::clampOwnTouchMatrix() {
  clampTouchMatrix(touchMatrix_, contentRect_);
}

// Overwrites the recorded scales and translations with those of whichever matrix is passed.
// Without content the size counts as 0, leaving only the drag offsets as room to pan.
void ViewPortHandler::clampTouchMatrix(ui::AffineTransform& matrix,
                                       const std::optional<QRectF>& content) {
  double scale = matrix.a;
  // The negated test also turns NaN into the minimum. The maximum comes last and wins if the
  // limits cross: minimum 2 and maximum 1.5 give 1.5.
  if (!(scale >= minScaleX_)) scale = minScaleX_;
  if (maxScaleX_ < scale) scale = maxScaleX_;
  scaleX_ = scale;

  scale = matrix.d;
  if (!(scale >= minScaleY_)) scale = minScaleY_;
  if (maxScaleY_ < scale) scale = maxScaleY_;
  scaleY_ = scale;

  const double width = content ? std::abs(content->width()) : 0;
  const double height = content ? std::abs(content->height()) : 0;

  // Content may slide left by its surplus width: at width 300 and scale 2, tx runs from -300 to 0,
  // and a drag offset of 10 widens that to -310 to 10.
  const double maxTransX = -(width * (scaleX_ - 1));
  const double lowX = maxTransX - transOffsetX_;
  double translation = matrix.tx;
  if (lowX >= translation) translation = lowX;
  if (transOffsetX_ < translation) translation = transOffsetX_;
  transX_ = translation;

  // The sign is opposite to x because data lies at negative y above the bottom edge: height 200 at
  // scale 1.5 lets ty run from 0 to 100, which moves the content down to show its upper part.
  const double maxTransY = height * (scaleY_ - 1);
  const double highY = maxTransY + transOffsetY_;
  translation = matrix.ty;
  if (highY < translation) translation = highY;
  if (-transOffsetY_ >= translation) translation = -transOffsetY_;
  transY_ = translation;

  matrix.tx = transX_;
  matrix.a = scaleX_;
  matrix.ty = transY_;
  matrix.d = scaleY_;
}

void ViewPortHandler::setMinimumScaleX(double scale) {
  minScaleX_ = scale < 1 ? 1 : scale;
  clampOwnTouchMatrix();
}

void ViewPortHandler::setMaximumScaleX(double scale) {
  maxScaleX_ = scale == 0 ? kNoLimit : scale;
  clampOwnTouchMatrix();
}

void ViewPortHandler::setMinMaxScaleXWithMinScaleX(double minScaleX, double maxScaleX) {
  // Both limits are stored before the single clamp, so the matrix is never held to one new and one
  // old limit.
  minScaleX_ = minScaleX < 1 ? 1 : minScaleX;
  maxScaleX_ = maxScaleX == 0 ? kNoLimit : maxScaleX;
  clampOwnTouchMatrix();
}

void ViewPortHandler::setMinimumScaleY(double scale) {
  minScaleY_ = scale < 1 ? 1 : scale;
  clampOwnTouchMatrix();
}

void ViewPortHandler::setMaximumScaleY(double scale) {
  maxScaleY_ = scale == 0 ? kNoLimit : scale;
  clampOwnTouchMatrix();
}

void ViewPortHandler::setMinMaxScaleYWithMinScaleY(double minScaleY, double maxScaleY) {
  minScaleY_ = minScaleY < 1 ? 1 : minScaleY;
  maxScaleY_ = maxScaleY == 0 ? kNoLimit : maxScaleY;
  clampOwnTouchMatrix();
}

ui::AffineTransform ViewPortHandler::touchMatrix() const {
  return touchMatrix_;
}

// The left edge allows one point outside, the right edge floors x to hundredths and then allows
// one point more, the top edge allows nothing, the bottom edge only floors y to hundredths.
bool ViewPortHandler::isInBoundsX(double x) const {
  return isInBoundsLeft(x) && isInBoundsRight(x);
}

bool ViewPortHandler::isInBoundsY(double y) const {
  return isInBoundsTop(y) && isInBoundsBottom(y);
}

bool ViewPortHandler::isInBoundsWithX(double x, double y) const {
  return isInBoundsX(x) && isInBoundsY(y);
}

// With the left edge at 40, 39 is inside and 38.9 is not. The edge tests are negated comparisons,
// so NaN counts as inside.
bool ViewPortHandler::isInBoundsLeft(double x) const {
  return !(x + 1 < contentRect_.x());
}

bool ViewPortHandler::isInBoundsRight(double x) const {
  // With the right edge at 380, 381.009 floors to 381 and is inside, while 381.02 is outside.
  const double floored = std::floor(x * 100) / 100;
  return !(contentRect_.x() + contentRect_.width() < floored - 1);
}

bool ViewPortHandler::isInBoundsTop(double y) const {
  return !(y < contentRect_.y());
}

bool ViewPortHandler::isInBoundsBottom(double y) const {
  const double floored = std::floor(y * 100) / 100;
  return !(contentRect_.y() + contentRect_.height() < floored);
}

double ViewPortHandler::scaleX() const {
  return scaleX_;
}
double ViewPortHandler::scaleY() const {
  return scaleY_;
}
double ViewPortHandler::minScaleX() const {
  return minScaleX_;
}
double ViewPortHandler::minScaleY() const {
  return minScaleY_;
}
double ViewPortHandler::maxScaleX() const {
  return maxScaleX_;
}
double ViewPortHandler::maxScaleY() const {
  return maxScaleY_;
}
double ViewPortHandler::transX() const {
  return transX_;
}
double ViewPortHandler::transY() const {
  return transY_;
}

bool ViewPortHandler::isFullyZoomedOut() const {
  return isFullyZoomedOutX() && isFullyZoomedOutY();
}

// A minimum above 1 rules this out, as the content is still enlarged: scale 2 at minimum 2 answers
// false.
bool ViewPortHandler::isFullyZoomedOutY() const {
  return !(minScaleY_ < scaleY_) && !(1 < minScaleY_);
}

bool ViewPortHandler::isFullyZoomedOutX() const {
  return !(minScaleX_ < scaleX_) && !(1 < minScaleX_);
}

void ViewPortHandler::setDragOffsetX(double offset) {
  transOffsetX_ = offset;
}
void ViewPortHandler::setDragOffsetY(double offset) {
  transOffsetY_ = offset;
}

bool ViewPortHandler::hasNoDragOffset() const {
  return !(0 < transOffsetX_) && !(0 < transOffsetY_);
}

bool ViewPortHandler::canZoomOutMoreX() const {
  return minScaleX_ < scaleX_;
}
bool ViewPortHandler::canZoomInMoreX() const {
  return scaleX_ < maxScaleX_;
}
bool ViewPortHandler::canZoomOutMoreY() const {
  return minScaleY_ < scaleY_;
}
bool ViewPortHandler::canZoomInMoreY() const {
  return scaleY_ < maxScaleY_;
}

}  // namespace chartengine
