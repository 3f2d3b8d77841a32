/*
 * Turns pie and radar charts by touch, with one finger through the touch hooks or with two through
 * a gesture recognizer, and lets the rotation run on afterwards. Both paths set startAngle_ at the
 * beginning, derive each new rotation angle from it, and may end by handing an angular velocity to
 * a display link that calls decelerationLoop. isRotating_ decides whether touches also reach
 * ChartViewBase. A running link has to be stopped before another is started, because
 * startDeceleration overwrites the stored one.
 */
#include <QLineF>
#include <cmath>
#include <utility>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/circular/PieRadarChartViewBase.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/display_link.h"
#include "platform/ui/gestures/rotation_gesture_recognizer.h"
#include "platform/ui/views/touch.h"

namespace chartengine {
namespace {

using State = ui::GestureRecognizer::State;

// How far a finger moves from where it went down before its touch becomes a rotation.
constexpr double kRotationThreshold = 8;
// Compared with the magnitude of the velocity, in degrees per unit of rt::mediaTime, so it ends
// turns in both directions.
constexpr double kDecelerationStopSpeed = 0.001;

}  // namespace

QPointF PieRadarChartViewBase::firstLocation(const ui::TouchSet& touches) const {
  return touches.empty() ? QPointF() : touches.front()->locationInView(this);
}

// --- Touch hooks

void PieRadarChartViewBase::nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  if (rotationEnabled()) {
    stopDeceleration();
    if (!rotationWithTwoFingers()) processRotationGestureBegan(firstLocation(touches));
  }
  if (!isRotating_) ChartViewBase::nsuiTouchesBegan(touches, event);
}

void PieRadarChartViewBase::nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
  if (rotationEnabled() && !rotationWithTwoFingers())
    processRotationGestureMoved(firstLocation(touches));
  if (!isRotating_) ChartViewBase::nsuiTouchesMoved(touches, event);
}

// The flag is cleared last: clearing it earlier would pass the end of a rotation on to the base
// class as if it were an ordinary touch.
void PieRadarChartViewBase::nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  if (!isRotating_) ChartViewBase::nsuiTouchesEnded(touches, event);
  if (rotationEnabled() && !rotationWithTwoFingers())
    processRotationGestureEnded(firstLocation(touches));
  isRotating_ = false;
}

void PieRadarChartViewBase::nsuiTouchesCancelled(const ui::TouchSet& touches,
                                                 const ui::Event& event) {
  ChartViewBase::nsuiTouchesCancelled(touches, event);
  processRotationGestureCancelled();
}

// --- One finger

void PieRadarChartViewBase::processRotationGestureBegan(QPointF location) {
  velocitySamples_.clear();
  if (rotationEnabled()) recordVelocitySample(location);
  // Keeps the offset between finger and chart, so the chart does not jump to the finger. With the
  // finger at 100 degrees and the chart at 270, the offset is -170; a finger at 110 then gives 110
  // + 170 = 280.
  startAngle_ = angleForPoint(location.x(), location.y()) - rotationAngle();
  rotationGestureStartPoint_ = location;
}

void PieRadarChartViewBase::processRotationGestureMoved(QPointF location) {
  if (!isRotating_ && !rotationGestureStartPoint_) return;
  if (isDragDecelerationEnabled()) recordVelocitySample(location);
  // The move that crosses the threshold only switches the mode. From (0, 0), a move to (6, 6) is
  // about 8.5 long and switches; one to (5, 5) is about 7.1 and does not.
  if (!isRotating_ && QLineF(*rotationGestureStartPoint_, location).length() > kRotationThreshold) {
    isRotating_ = true;
    return;
  }
  setRotationAngle(angleForPoint(location.x(), location.y()) - startAngle_);
}

void PieRadarChartViewBase::processRotationGestureEnded(QPointF location) {
  if (!isDragDecelerationEnabled()) return;
  stopDeceleration();
  recordVelocitySample(location);
  decelerationAngularVelocity_ = angularVelocityOfSamples(velocitySamples_);
  startDeceleration();
}

void PieRadarChartViewBase::processRotationGestureCancelled() {
  isRotating_ = false;
}

void PieRadarChartViewBase::recordVelocitySample(QPointF location) {
  recordAngularVelocitySample(velocitySamples_,
                              {rt::mediaTime(), angleForPoint(location.x(), location.y())});
}

// --- Momentum

void PieRadarChartViewBase::startDeceleration() {
  if (decelerationAngularVelocity_ == 0) return;
  decelerationLastTime_ = rt::mediaTime();
  // The callback holds the chart weakly, so a running link does not keep the chart alive.
  const std::weak_ptr<PieRadarChartViewBase> weakChart = sharedCircularChart();
  decelerationDisplayLink_ = rt::DisplayLink::create([weakChart](rt::DisplayLink&) {
    if (const auto chart = weakChart.lock()) chart->decelerationLoop();
  });
  decelerationDisplayLink_->addToRunLoop();
}

void PieRadarChartViewBase::stopDeceleration() {
  if (!decelerationDisplayLink_) return;
  // The member is emptied before the link is invalidated, so a repeated stop finds nothing to do.
  // decelerationLoop relies on this when it stops its own link.
  std::exchange(decelerationDisplayLink_, nullptr)->invalidate();
}

void PieRadarChartViewBase::decelerationLoop() {
  const double now = rt::mediaTime();
  // The friction applies once per frame, whatever the frame's length.
  decelerationAngularVelocity_ *= dragDecelerationFrictionCoef();
  // With a velocity of 100, a coefficient of 0.9 and 0.016 since the last frame, the velocity
  // drops to 90 and the chart turns by 1.44 degrees.
  setRotationAngle(rotationAngle() + decelerationAngularVelocity_ * (now - decelerationLastTime_));
  decelerationLastTime_ = now;
  if (std::fabs(decelerationAngularVelocity_) < kDecelerationStopSpeed) stopDeceleration();
}

// --- Two fingers

void PieRadarChartViewBase::rotationGestureRecognized(ui::RotationGestureRecognizer& recognizer) {
  const State state = recognizer.state();
  if (state == State::Began) {
    stopDeceleration();
    // Here startAngle_ is the chart's own angle, not the finger offset of the one-finger path. It
    // stays fixed during the gesture, and the recognizer's rotation is added to it each time.
    startAngle_ = rawRotationAngle();
  }
  if (state != State::Began && state != State::Changed && state != State::Ended) return;

  setRotationAngle(startAngle_ + recognizer.rotation() * ChartUtils::Math::radiansToDegrees);
  if (state == State::Ended && isDragDecelerationEnabled()) {
    stopDeceleration();
    decelerationAngularVelocity_ = recognizer.velocity() * ChartUtils::Math::radiansToDegrees;
    startDeceleration();
  }
}

}  // namespace chartengine
