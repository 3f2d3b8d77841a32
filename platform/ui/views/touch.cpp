/*
 * Keeps the state of a finger as it moves and sorts the touches of one delivery by view, window or
 * gesture recogniser. A touch stores window-space points and converts them through a view only
 * when asked. It refers to its window, view and recognisers weakly, so it keeps none of them
 * alive.
 */
#include "platform/ui/views/touch.h"

#include <algorithm>

#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

// Both locations start at the touch-down point, so the first movement delta is zero until update()
// runs.
Touch::Touch(int identifier, std::weak_ptr<Window> window, const QPointF& windowLocation,
             double timestamp, int tapCount)
    : identifier_(identifier),
      window_(std::move(window)),
      location_(windowLocation),
      previousLocation_(windowLocation),
      timestamp_(timestamp),
      tapCount_(tapCount) {}

QPointF Touch::locationInView(const View* view) const {
  return view ? view->convertPointFrom(location_, nullptr) : location_;
}

QPointF Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFrom(previousLocation_, nullptr) : previousLocation_;
}

std::vector<std::shared_ptr<GestureRecognizer>> Touch::gestureRecognizers() const {
  std::vector<std::shared_ptr<GestureRecognizer>> result;
  for (const auto& weak : recognizers_) {
    // Recognisers destroyed since they were added are skipped; the returned pointers keep the
    // others alive for the caller.
    if (auto recognizer = weak.lock()) result.push_back(recognizer);
  }
  return result;
}

void Touch::update(TouchPhase phase, const QPointF& windowLocation, double timestamp) {
  phase_ = phase;
  // The old location must be saved before it is overwritten. From (10, 10), an update to (14, 10)
  // leaves previous (10, 10), a delta of 4 across.
  previousLocation_ = location_;
  location_ = windowLocation;
  timestamp_ = timestamp;
}

void Touch::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  recognizers_.push_back(recognizer);
}

void Touch::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  std::erase_if(recognizers_, [recognizer](const auto& weak) {
    const auto locked = weak.lock();
    // Expired entries are dropped along with the requested one.
    return !locked || locked.get() == recognizer;
  });
}

Event::Event(double timestamp, TouchSet changed, TouchSet all)
    : timestamp_(timestamp), changed_(std::move(changed)), all_(std::move(all)) {}

TouchSet Event::touchesForView(const View* view) const {
  TouchSet result;
  for (const auto& touch : all_) {
    if (touch->view().get() == view) result.push_back(touch);
  }
  return result;
}

TouchSet Event::touchesForWindow(const Window* window) const {
  TouchSet result;
  for (const auto& touch : all_) {
    if (touch->window().get() == window) result.push_back(touch);
  }
  return result;
}

// Membership comes from the recogniser's own touch list, so `recognizer` must not be null.
TouchSet Event::touchesForGestureRecognizer(const GestureRecognizer* recognizer) const {
  TouchSet result;
  for (const auto& touch : all_) {
    const auto& mine = recognizer->touches();
    if (std::find(mine.begin(), mine.end(), touch) != mine.end()) result.push_back(touch);
  }
  return result;
}

QPointF centroidInView(const TouchSet& touches, const View* view) {
  // Without this check an empty set would divide by zero. Touches at (0, 0) and (10, 20) give (5,
  // 10).
  if (touches.empty()) return {};
  QPointF sum;
  for (const auto& touch : touches)
    sum += touch->locationInView(view);
  return sum / static_cast<double>(touches.size());
}

}  // namespace ui
