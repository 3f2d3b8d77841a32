/*
 * Tracks the centroid of the fingers in window coordinates and derives translation and velocity
 * from it on request, in whichever view the caller names. Touch handlers update current_ and
 * append a timed sample, while origin_ and start_ anchor the translation and the hysteresis. When
 * the set of fingers changes, both anchors shift with the centroid and sampling restarts.
 * Subclasses can veto the start through canBeginWithTranslation.
 */
#include "platform/ui/gestures/pan_gesture_recognizer.h"

#include <QLineF>
#include <algorithm>

#include "platform/ui/views/view.h"

namespace ui {
namespace {

constexpr double kVelocityWindow = 0.1;

QPointF toView(const QPointF& windowPoint, const View* view) {
  return view ? view->convertPointFrom(windowPoint, nullptr) : windowPoint;
}

QPointF toWindow(const QPointF& viewPoint, const View* view) {
  return view ? view->convertPointTo(viewPoint, nullptr) : viewPoint;
}

}  // namespace

QPointF PanGestureRecognizer::translationInView(const View* view) const {
  // Both points are converted before subtracting, because a rotated or scaled view changes the
  // difference as well as the position.
  return toView(current_, view) - toView(origin_, view);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* view) {
  // Solves for the origin that yields the requested translation: with current_ at x = 120 and no
  // view, asking for 20 puts origin_ at 100. start_ stays put, so the hysteresis is unaffected.
  origin_ = toWindow(toView(current_, view) - translation, view);
  if (!samples_.empty()) samples_.erase(samples_.begin(), samples_.end() - 1);
}

QPointF PanGestureRecognizer::velocityInView(const View* view) const {
  if (samples_.size() < 2) return {};
  const Sample& latest = samples_.back();
  // The newest sample at least a window older than the latest one, or else the oldest.
  const Sample* anchor = &samples_.front();
  for (const Sample& sample : samples_) {
    // With samples at 0.78, 0.88 and 1.0 s, the anchor is the one at 0.88, giving dt = 0.12.
    // Samples are in time order, so the last match is the newest.
    if (sample.time <= latest.time - kVelocityWindow) anchor = &sample;
  }
  const double dt = latest.time - anchor->time;
  // Events sharing a timestamp would otherwise divide by zero.
  if (!(dt > 1e-9)) return {};
  const QPointF delta = toView(latest.location, view) - toView(anchor->location, view);
  return delta / dt;
}

QPointF PanGestureRecognizer::liveCentroid() const {
  TouchSet live;
  for (const auto& touch : touches()) {
    if (touch->phase() != TouchPhase::Ended && touch->phase() != TouchPhase::Cancelled) {
      live.push_back(touch);
    }
  }
  return centroidInView(live, nullptr);
}

void PanGestureRecognizer::addSample(double time) {
  samples_.push_back({time, current_});
  // Drops the oldest sample only once the next one is itself 0.2 s old, so an anchor older than
  // the velocity window survives sparse events.
  while (samples_.size() > 2 && samples_[1].time <= time - 2 * kVelocityWindow) {
    samples_.pop_front();
  }
}

void PanGestureRecognizer::shiftOrigin(const QPointF& before, const QPointF& after) {
  // Fingers joined or left: the centroid jumps, the translation must not.
  origin_ += after - before;
  start_ += after - before;
  current_ = after;
  samples_.clear();
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event) {
  if (isActive() && numberOfTouches() > maximumTouches_) {
    for (const auto& touch : touches) {
      if (numberOfTouches() <= maximumTouches_) break;
      ignoreTouch(touch);
    }
    return;
  }
  const QPointF centroid = centroidInView(this->touches(), nullptr);
  // Every tracked finger arrived in this event, so this is a new gesture rather than fingers
  // joining one.
  if (numberOfTouches() == static_cast<int>(touches.size())) {
    origin_ = start_ = current_ = centroid;
    samples_.clear();
  } else {
    shiftOrigin(current_, centroid);
  }
  addSample(event.timestamp());
}

void PanGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  current_ = centroidInView(touches(), nullptr);
  addSample(event.timestamp());
  if (isActive()) {
    setState(State::Changed);
    return;
  }
  const int count = numberOfTouches();
  if (count < minimumTouches_ || count > maximumTouches_) return;
  if (QLineF(start_, current_).length() <= kHysteresis) return;
  if (canBeginWithTranslation(current_ - origin_)) {
    setState(State::Began);
  } else {
    setState(State::Failed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& event) {
  current_ = centroidInView(touches(), nullptr);
  addSample(event.timestamp());
  const auto& mine = this->touches();
  const int remaining = static_cast<int>(std::count_if(mine.begin(), mine.end(), [](const auto& t) {
    return t->phase() != TouchPhase::Ended && t->phase() != TouchPhase::Cancelled;
  }));
  // Ending before the shift below keeps the samples, so the final velocity can still be read when
  // the state becomes Ended.
  if (isActive() && remaining < minimumTouches_) {
    setState(State::Ended);
    return;
  }
  if (remaining == 0) {
    setState(State::Failed);
    return;
  }
  const QPointF lastCentroid = current_;
  // For fingers at x = 100 and 200, lifting the second moves the centroid from 150 to 100; the
  // origin moves by -50 too, and the translation holds.
  shiftOrigin(lastCentroid, liveCentroid());
  addSample(event.timestamp());
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  setState(isActive() ? State::Cancelled : State::Failed);
}

void PanGestureRecognizer::reset() {
  origin_ = start_ = current_ = QPointF();
  samples_.clear();
}

}  // namespace ui
