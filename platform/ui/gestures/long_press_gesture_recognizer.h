#pragma once

#include <QPointF>
#include <memory>

#include "platform/ui/views/gesture_recognizer.h"

namespace rt {
class Timer;
}

namespace ui {

// A continuous recogniser of fingers held still: it begins once the required fingers have been
// down for the minimum press duration (on the active clock) without moving farther than the
// allowable movement, changes as they move afterwards and ends when one lifts. Lifting or
// moving too far before that, or touching with more fingers, fails it.
class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  ~LongPressGestureRecognizer() override;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 private:
  bool isActive() const { return state() == State::Began || state() == State::Changed; }
  void stopTimer();
  void fail();

  double minimumPressDuration_ = 0.5;
  double allowableMovement_ = 10;
  int touchesRequired_ = 1;
  QPointF start_;
  std::shared_ptr<rt::Timer> timer_;
};

}  // namespace ui
