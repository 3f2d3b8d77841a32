#pragma once

#include <deque>

#include "platform/ui/gesture_recognizer.h"

namespace ui {

// A continuous recogniser of two fingers turning about each other. It begins once the line
// between them has turned by more than kHysteresis radians, changes as they move and ends when
// one lifts. The rotation is in radians, clockwise positive on the screen, counted through any
// number of turns; the handler may set it, and later steps continue from the value set.
class RotationGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 0.05;

  using GestureRecognizer::GestureRecognizer;

  double rotation() const { return base_ + turned_; }
  void setRotation(double rotation);
  // Radians per second, measured over the last tenth of a second.
  double velocity() const;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  struct Sample {
    double time;
    double angle;
  };
  bool isActive() const { return state() == State::Began || state() == State::Changed; }
  double lineAngle() const;

  double base_ = 0;
  double turned_ = 0;  // since touch-down or the last setRotation
  double total_ = 0;   // since touch-down, for the hysteresis and the velocity
  double lastAngle_ = 0;
  std::deque<Sample> samples_;
};

}  // namespace ui
