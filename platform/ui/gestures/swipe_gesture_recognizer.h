#pragma once

#include <QPointF>

#include "platform/ui/views/gesture_recognizer.h"

namespace ui {

// A discrete recogniser of a quick stroke in one of the allowed directions: it recognises as
// soon as the required fingers have moved kMinimumDistance points along an allowed direction,
// within kMaximumDuration seconds of touching down, while straying across it by at most half
// that movement. A stroke the other way, a slow one, a lift before the distance, or more
// fingers than required fail it.
class SwipeGestureRecognizer : public GestureRecognizer {
 public:
  enum Direction : unsigned { Right = 1u << 0, Left = 1u << 1, Up = 1u << 2, Down = 1u << 3 };
  static constexpr double kMinimumDistance = 50;
  static constexpr double kMaximumDuration = 0.5;

  using GestureRecognizer::GestureRecognizer;

  unsigned direction() const { return direction_; }
  void setDirection(unsigned directions) { direction_ = directions; }
  int numberOfTouchesRequired() const { return touchesRequired_; }
  void setNumberOfTouchesRequired(int touches) { touchesRequired_ = touches > 0 ? touches : 1; }

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 private:
  unsigned direction_ = Right;
  int touchesRequired_ = 1;
  QPointF start_;
  double startTime_ = 0;
};

}  // namespace ui
