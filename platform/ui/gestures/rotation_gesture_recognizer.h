#pragma once

#include "platform/ui/gestures/two_finger_gesture_recognizer.h"

namespace ui {

// A continuous recogniser of two fingers turning about each other. It begins once the line
// between them has turned by more than kHysteresis radians, changes as they move and ends when
// one lifts. The rotation is in radians, clockwise positive on the screen, counted through any
// number of turns; the handler may set it, and later steps continue from the value set.
class RotationGestureRecognizer : public TwoFingerGestureRecognizer {
 public:
  static constexpr double kHysteresis = 0.05;

  using TwoFingerGestureRecognizer::TwoFingerGestureRecognizer;

  double rotation() const { return base_ + turned_; }
  void setRotation(double rotation);
  // Radians per second, measured over the last tenth of a second.
  double velocity() const;

  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  void beginTracking(double timestamp) override;
  double lineAngle() const;

  double base_ = 0;
  double turned_ = 0;  // since touch-down or the last setRotation
  double total_ = 0;   // since touch-down, for the hysteresis and the velocity
  double lastAngle_ = 0;
};

}  // namespace ui
