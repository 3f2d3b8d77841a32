#pragma once

#include <QPointF>
#include <climits>
#include <deque>

#include "platform/ui/views/gesture_recognizer.h"

namespace ui {

// A continuous recogniser of dragging fingers. It begins when the centroid of its fingers has
// moved more than kHysteresis points with a number of fingers between the minimum and the
// maximum, changes with every move and ends when the fingers lift (or fewer than the minimum
// remain). The translation is the centroid's movement since touch-down (fingers joining or
// leaving do not make it jump); the velocity is measured over the last tenth of a second.
class PanGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kHysteresis = 10;

  using GestureRecognizer::GestureRecognizer;

  int minimumNumberOfTouches() const { return minimumTouches_; }
  void setMinimumNumberOfTouches(int touches) { minimumTouches_ = touches > 0 ? touches : 1; }
  int maximumNumberOfTouches() const { return maximumTouches_; }
  void setMaximumNumberOfTouches(int touches) { maximumTouches_ = touches > 0 ? touches : 1; }

  // In `view`'s coordinates (null = the window's); exact through translations, scales and
  // rotations of the view.
  QPointF translationInView(const View* view) const;
  // Makes the translation in `view`'s coordinates `translation` from here on; also restarts the
  // velocity measurement.
  void setTranslation(const QPointF& translation, const View* view);
  // Points per second in `view`'s coordinates.
  QPointF velocityInView(const View* view) const;

  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;
  void reset() override;

 protected:
  // Asked before the pan begins, with the movement so far in window coordinates.
  virtual bool canBeginWithTranslation(const QPointF& /*windowTranslation*/) const { return true; }
  bool isActive() const { return state() == State::Began || state() == State::Changed; }

 private:
  struct Sample {
    double time;
    QPointF location;
  };
  QPointF liveCentroid() const;
  void addSample(double time);
  void shiftOrigin(const QPointF& before, const QPointF& after);

  int minimumTouches_ = 1;
  int maximumTouches_ = INT_MAX;
  QPointF origin_;   // window point at which the translation is zero
  QPointF start_;    // for the hysteresis, also shifted when fingers join or leave
  QPointF current_;  // the centroid at the last touch event
  std::deque<Sample> samples_;
};

}  // namespace ui
