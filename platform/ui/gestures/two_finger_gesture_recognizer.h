#pragma once

#include <deque>
#include <optional>

#include "platform/ui/views/gesture_recognizer.h"

namespace ui {

// The base of recognisers that follow two fingers and measure one quantity of the pair (their
// distance, the angle of the line between them). Fingers beyond the second are ignored. Once
// begun, the gesture ends when a finger lifts; before that it fails when every finger has
// lifted, and a cancelled touch cancels or fails it. The recent values of the quantity give its
// velocity.
class TwoFingerGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 protected:
  // How much the quantity changed over the last tenth of a second, in how many seconds.
  struct RecentChange {
    double amount;
    double seconds;
  };

  bool isActive() const { return state() == State::Began || state() == State::Changed; }
  // The second finger came down while the gesture had not begun: measuring starts afresh.
  virtual void beginTracking(double timestamp) = 0;

  // The history of the quantity: restarted with its value at touch-down, then one value a move.
  void restartSamples(double timestamp, double value);
  void addSample(double timestamp, double value);
  // Nothing without two values some time apart.
  std::optional<RecentChange> recentChange() const;

 private:
  struct Sample {
    double time;
    double value;
  };
  std::deque<Sample> samples_;
};

}  // namespace ui
