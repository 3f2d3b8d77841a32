#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace rt {
class ManualClock;
class ManualClockScope;
}  // namespace rt

namespace ui {

class Window;

// Drives the application's windows the way a person would, for screen tests: finds views,
// taps, drags, pinches, types and lets time pass. Touches go through the application like real
// ones (the topmost window that takes them, gesture recognisers first). By default the driver
// installs a manual clock for its lifetime, and every gesture advances it as a finger would
// take (a tap 0.05 s, a drag its duration), firing what falls due on the way.
class TestDriver {
 public:
  struct Options {
    bool manualClock = true;
  };

  TestDriver();
  explicit TestDriver(Options options);
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // --- Finding, in every visible window, topmost window first, front views before those
  // behind them. Only views a person could see count (see isVisible).
  std::shared_ptr<View> find(const QString& text) const;
  std::vector<std::shared_ptr<View>> findAll(const QString& text) const;
  // The first visible view whose text contains `fragment`.
  std::shared_ptr<View> findContaining(const QString& fragment) const;
  std::shared_ptr<View> findByTag(int tag) const;
  std::shared_ptr<View> findByIdentifier(const QString& identifier) const;
  template <class T>
  std::vector<std::shared_ptr<T>> findAllByClass() const {
    std::vector<std::shared_ptr<T>> result;
    for (const auto& view : visibleViews()) {
      if (auto typed = std::dynamic_pointer_cast<T>(view)) result.push_back(typed);
    }
    return result;
  }
  template <class T>
  std::shared_ptr<T> findByClass(std::size_t index = 0) const {
    const auto all = findAllByClass<T>();
    return index < all.size() ? all[index] : nullptr;
  }
  // The texts of every visible view, in the order find() visits them.
  QStringList visibleTexts() const;
  // In a visible window, neither it nor an ancestor hidden or below alpha 0.01, and some of its
  // frame on the screen.
  static bool isVisible(const View& view);
  // The view's centre in screen space.
  static QPointF screenCenter(const View& view);

  // --- Touch. Points are in screen space. tap(view) answers false (and taps nothing) when the
  // view is not visible.
  bool tap(const View& view);
  void tap(const QPointF& point);
  void doubleTap(const QPointF& point);
  void longPress(const QPointF& point, double seconds = 1.0);
  // Down at `from`, `steps` moves along the line, up at `to`.
  void drag(const QPointF& from, const QPointF& to, int steps = 10, double duration = 0.3);
  // Two fingers on a horizontal line through `center`, from one distance apart to another.
  void pinch(const QPointF& center, double fromDistance, double toDistance, int steps = 10,
             double duration = 0.3);
  // Two fingers on opposite sides of `center`, `radius` from it, turning the line between them
  // from one angle to another (radians, clockwise on the screen from the positive x direction).
  void rotate(const QPointF& center, double radius, double fromAngle, double toAngle,
              int steps = 10, double duration = 0.3);
  bool scroll(const QPointF& point, const QPointF& delta);

  // --- Typing into the key window's first responder. Each answers false when it is not a
  // text input.
  bool type(const QString& text);
  bool pressReturn();
  bool deleteBackward(int count = 1);

  // --- Time.
  // Advances the manual clock (running due timers, animation frames, delays), then runs the
  // loop until idle. Without a manual clock it only runs the loop.
  void advance(double seconds);
  void runUntilIdle();
  rt::ManualClock* clock() const;

  // --- Pictures of the screen (every visible window, the status bar and, while it is up, a
  // drawn keyboard).
  QImage snapshot(double scale = 2) const;
  // Saves snapshot() as <name>.png under $QV_TEST_OUTPUT/snapshots (or the temporary folder);
  // answers the path, empty on failure.
  QString saveSnapshot(const QString& name) const;

 private:
  std::vector<std::shared_ptr<View>> visibleViews() const;
  std::shared_ptr<View> first(const std::function<bool(const View&)>& match) const;
  void fingers(const std::vector<std::pair<int, QPointF>>& points, int phase);
  void pass(double seconds);
  int nextFinger();

  std::unique_ptr<rt::ManualClockScope> clockScope_;
  int fingerCounter_ = 100;
};

}  // namespace ui
