#pragma once

#include "platform/ui/gestures/two_finger_gesture_recognizer.h"

namespace ui {

// A continuous recogniser of two fingers moving apart or together. It begins once their
// distance has changed by more than kHysteresis points, changes as they move and ends when one
// lifts. The scale is the distance now over the distance at touch-down; the handler may set it
// (to 1 to read each step's change), and later steps then continue from the value set.
// Fingers beyond the second are ignored.
class PinchGestureRecognizer : public TwoFingerGestureRecognizer {
 public:
  static constexpr double kHysteresis = 8;

  using TwoFingerGestureRecognizer::TwoFingerGestureRecognizer;

  double scale() const;
  void setScale(double scale);
  // Scale change per second, measured over the last tenth of a second.
  double velocity() const;

  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  void beginTracking(double timestamp) override;
  double currentDistance() const;

  double startDistance_ = 0;      // at touch-down of the second finger
  double referenceDistance_ = 0;  // the distance at which the scale was `base_`
  double base_ = 1;
  double distance_ = 0;
};

}  // namespace ui
