/*
 * Moves a layout item on a damped spring by evaluating the closed-form solution at each step.
 * step() solves x and y separately from the item's offset to the anchor and velocity_, then writes
 * both back as the start of the next step.
 */
#include "platform/ui/containers/attachment_behavior.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace ui {

namespace {

struct Motion {
  double position;
  double velocity;
};

// The solution of x'' + 2ζω x' + ω² x = 0 after `t` seconds, from (x0, v0). Exact, so the
// motion does not depend on how time is cut into frames.
Motion dampedOscillation(double x0, double v0, double omega, double zeta, double t) {
  // Below 1 the motion oscillates, slower than the undamped spring: at 1 Hz and ratio 0.5, omegaD
  // is 6.28 * 0.866 = 5.44 rad/s, about 1.15 s a swing.
  if (zeta < 1) {
    const double alpha = zeta * omega;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    const double b = (v0 + alpha * x0) / omegaD;
    const double decay = std::exp(-alpha * t);
    const double c = std::cos(omegaD * t);
    const double s = std::sin(omegaD * t);
    return {decay * (x0 * c + b * s), decay * (v0 * c - (omegaD * x0 + alpha * b) * s)};
  }
  // Critical damping needs its own formula, as omegaD above and r2 - r1 below would both be 0 and
  // be divided by.
  if (zeta == 1) {
    const double b = v0 + omega * x0;
    const double decay = std::exp(-omega * t);
    return {decay * (x0 + b * t), decay * (v0 - omega * b * t)};
  }
  const double root = std::sqrt(zeta * zeta - 1);
  const double r1 = -omega * (zeta - root);
  const double r2 = -omega * (zeta + root);
  // c1 and c2 follow from the start: c1 + c2 = x0 and r1 * c1 + r2 * c2 = v0.
  const double c2 = (v0 - r1 * x0) / (r2 - r1);
  const double c1 = x0 - c2;
  const double e1 = std::exp(r1 * t);
  const double e2 = std::exp(r2 * t);
  return {c1 * e1 + c2 * e2, r1 * c1 * e1 + r2 * c2 * e2};
}

}  // namespace

AttachmentBehavior::AttachmentBehavior(LayoutAttributes item, QPointF anchorPoint)
    : item_(std::move(item)), anchor_(anchorPoint) {}

void AttachmentBehavior::setFrequency(double hertz) {
  if (std::isfinite(hertz) && hertz > 0) frequency_ = hertz;
}

void AttachmentBehavior::setDamping(double ratio) {
  if (std::isfinite(ratio) && ratio >= 0) damping_ = ratio;
}

void AttachmentBehavior::step(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!item_ || !(seconds > 0)) return;
  const double omega = 2 * std::numbers::pi * frequency_;
  const QPointF offset = item_->center() - anchor_;
  const Motion x = dampedOscillation(offset.x(), velocity_.x(), omega, damping_, seconds);
  const Motion y = dampedOscillation(offset.y(), velocity_.y(), omega, damping_, seconds);
  item_->setCenter(anchor_ + QPointF(x.position, y.position));
  velocity_ = QPointF(x.velocity, y.velocity);
}

bool AttachmentBehavior::isAtRest(double distance, double speed) const {
  if (!item_) return true;
  const QPointF offset = item_->center() - anchor_;
  // Both limits are needed: an item swinging through the anchor has no offset but is at speed.
  return std::hypot(offset.x(), offset.y()) <= distance &&
         std::hypot(velocity_.x(), velocity_.y()) <= speed;
}

void AttachmentBehavior::settle() {
  if (item_) item_->setCenter(anchor_);
  // Left-over velocity would carry the item off the anchor again at the next step.
  velocity_ = QPointF();
}

}  // namespace ui
