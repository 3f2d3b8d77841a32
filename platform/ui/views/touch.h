#pragma once

#include <QPointF>
#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen, the same object from touch-down to lift. Locations are kept in the
// window's space and converted on request.
class Touch {
 public:
  Touch(int identifier, std::weak_ptr<Window> window, const QPointF& windowLocation,
        double timestamp, int tapCount = 1);

  int identifier() const { return identifier_; }
  TouchPhase phase() const { return phase_; }
  double timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  std::shared_ptr<Window> window() const { return window_.lock(); }
  // The view hit at touch-down; it keeps the touch for its whole life.
  std::shared_ptr<View> view() const { return view_.lock(); }
  // In `view`'s bounds space; null = the window's space.
  QPointF locationInView(const View* view) const;
  QPointF previousLocationInView(const View* view) const;
  QPointF windowLocation() const { return location_; }
  QPointF previousWindowLocation() const { return previousLocation_; }
  // The recognisers that receive this touch.
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;

  // --- Set by whoever synthesises touches (the window, the test driver).
  // Moves the touch: the current location becomes the previous one.
  void update(TouchPhase phase, const QPointF& windowLocation, double timestamp);
  void setPhase(TouchPhase phase) { phase_ = phase; }
  void setView(std::weak_ptr<View> view) { view_ = std::move(view); }
  void setTapCount(int count) { tapCount_ = count; }
  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);

 private:
  int identifier_;
  TouchPhase phase_ = TouchPhase::Began;
  std::weak_ptr<Window> window_;
  std::weak_ptr<View> view_;
  QPointF location_;
  QPointF previousLocation_;
  double timestamp_;
  int tapCount_;
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// One delivery of touches: the touches that changed, and every touch on the screen.
class Event {
 public:
  Event(double timestamp, TouchSet changed, TouchSet all);

  double timestamp() const { return timestamp_; }
  const TouchSet& changedTouches() const { return changed_; }
  const TouchSet& allTouches() const { return all_; }
  // Touches whose hit view is `view`.
  TouchSet touchesForView(const View* view) const;
  TouchSet touchesForWindow(const Window* window) const;
  TouchSet touchesForGestureRecognizer(const GestureRecognizer* recognizer) const;

 private:
  double timestamp_;
  TouchSet changed_;
  TouchSet all_;
};

// The centroid of touches' locations in a view's space (null = window); (0, 0) for none.
QPointF centroidInView(const TouchSet& touches, const View* view);

}  // namespace ui
