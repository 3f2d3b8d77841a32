#pragma once

#include <QPointF>
#include <map>
#include <memory>

#include "platform/ui/views/gesture_recognizer.h"

namespace rt {
class Timer;
}

namespace ui {

// A discrete recogniser of one or more taps with a number of fingers. It recognises when the
// fingers of the last required tap lift, and fails when a finger moves too far, more fingers
// than required touch, the next tap of a multi-tap comes too late or too far away, or the
// touches are cancelled. A tap is not prevented by a tap recogniser that needs fewer taps, so a
// double tap still recognises after a single tap on the same view did; make the single tap wait
// with requireGestureRecognizerToFail when it should not fire on a double tap.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  // Longest pause between one tap's lift and the next tap's touch-down.
  static constexpr double kMaximumTapInterval = 0.35;
  // Farthest a finger may move during a tap, and the next tap may land from the first.
  static constexpr double kAllowableMovement = 45;

  using GestureRecognizer::GestureRecognizer;
  ~TapGestureRecognizer() override;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps > 0 ? taps : 1; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;
  bool canBePreventedByGestureRecognizer(const GestureRecognizer& other) const override;

 private:
  void fail();
  void stopTimer();

  int tapsRequired_ = 1;
  int touchesRequired_ = 1;
  int taps_ = 0;
  int fingersInTap_ = 0;
  bool waitingToRecognize_ = false;
  QPointF firstTapLocation_;
  std::map<const Touch*, QPointF> touchStarts_;
  std::shared_ptr<rt::Timer> timer_;
};

}  // namespace ui
