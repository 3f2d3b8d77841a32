/*
 * Turns a test's calls into touches, wheel turns, text and clock steps for the shared Application,
 * then lets the program settle. Lookups go through visibleViews(), which lays out the windows and
 * lists their views front to back. Gestures are series of fingers() calls with pass() between
 * them, and end in runUntilIdle(), so a test can check the result on its next line. Without a
 * manual clock the same steps follow each other with no wait.
 */
#include "platform/ui/testing/test_driver.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "platform/runtime/clock.h"
#include "platform/runtime/device.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/renderer.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

constexpr double kTapDuration = 0.05;
constexpr double kBetweenTaps = 0.1;

// Null when there is no key window, no first responder, or one that takes no text. Callers ask
// again before each insertion, because an insertion may move the focus.
TextInput* focusedInput() {
  const auto window = Application::shared().keyWindow();
  return window ? dynamic_cast<TextInput*>(window->firstResponder()) : nullptr;
}

// Later subviews lie in front, and children in front of their parent. A parent P with subviews A
// and B, in that order, gives B, A, P.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out) {
  const auto& subviews = view->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
    collect(*it, out);
  out.push_back(view);
}

}  // namespace

TestDriver::TestDriver() : TestDriver(Options{}) {}

TestDriver::TestDriver(Options options) {
  if (options.manualClock) clockScope_ = std::make_unique<rt::ManualClockScope>();
}

// Defined here because the header only declares ManualClockScope, and the unique_ptr needs the
// complete type to delete it.
TestDriver::~TestDriver() = default;

// Null when the driver was made without a manual clock; otherwise the clock belongs to the driver
// and goes with it.
rt::ManualClock* TestDriver::clock() const {
  return clockScope_ ? &clockScope_->clock() : nullptr;
}

// --- Finding

bool TestDriver::isVisible(const View& view) {
  Window* window = view.window();
  if (!window) return false;
  // Each alpha is tested alone, not multiplied: a view at 0.05 in a parent at 0.05 still passes.
  for (const View* v = &view; v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.01) return false;
  }
  // Converting to nullptr gives window coordinates, so the window's origin is added to reach
  // screen space.
  const QRectF onScreen =
      view.convertRectTo(view.bounds(), nullptr).translated(window->frame().topLeft());
  const QRectF screen(QPointF(0, 0), rt::Device::current().screenSize());
  return !rectIsEmpty(rectIntersection(onScreen, screen));
}

// A view outside any window gets no window offset, so its result is not a screen position.
QPointF TestDriver::screenCenter(const View& view) {
  QPointF p = view.convertPointTo(rectCenter(view.bounds()), nullptr);
  if (Window* window = view.window()) p += window->frame().topLeft();
  return p;
}

// Layout runs before the views are collected, since it can move them or change the tree. The
// shared pointers keep the results alive even if the tree changes afterwards.
std::vector<std::shared_ptr<View>> TestDriver::visibleViews() const {
  const auto windows = Application::shared().windows();
  std::vector<std::shared_ptr<View>> all;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if ((*it)->isHidden()) continue;
    (*it)->layoutIfNeeded();
    collect(*it, all);
  }
  std::erase_if(all, [](const auto& view) { return !isVisible(*view); });
  return all;
}

std::shared_ptr<View> TestDriver::first(const std::function<bool(const View&)>& match) const {
  for (const auto& view : visibleViews()) {
    if (match(*view)) return view;
  }
  return nullptr;
}

// The match is exact. An empty text therefore finds the frontmost visible view that has no text.
std::shared_ptr<View> TestDriver::find(const QString& text) const {
  return first([&](const View& v) { return v.accessibilityText() == text; });
}

std::vector<std::shared_ptr<View>> TestDriver::findAll(const QString& text) const {
  std::vector<std::shared_ptr<View>> result;
  for (const auto& view : visibleViews()) {
    if (view->accessibilityText() == text) result.push_back(view);
  }
  return result;
}

std::shared_ptr<View> TestDriver::findContaining(const QString& fragment) const {
  return first([&](const View& v) {
    const QString text = v.accessibilityText();
    // Every string contains the empty one, so views without text are left out explicitly.
    return !text.isEmpty() && text.contains(fragment);
  });
}

std::shared_ptr<View> TestDriver::findByTag(int tag) const {
  return first([&](const View& v) { return v.tag() == tag; });
}

std::shared_ptr<View> TestDriver::findByIdentifier(const QString& identifier) const {
  return first([&](const View& v) { return v.accessibilityIdentifier() == identifier; });
}

QStringList TestDriver::visibleTexts() const {
  QStringList texts;
  for (const auto& view : visibleViews()) {
    const QString text = view->accessibilityText();
    if (!text.isEmpty()) texts << text;
  }
  return texts;
}

// --- Touch

int TestDriver::nextFinger() {
  return ++fingerCounter_;
}

// All points go out in a single sendTouches() call, so two fingers of a pinch move together and
// not one after the other.
void TestDriver::fingers(const std::vector<std::pair<int, QPointF>>& points, int phase) {
  std::vector<TouchInput> inputs;
  for (const auto& [finger, point] : points) {
    inputs.push_back({finger, static_cast<TouchPhase>(phase), point});
  }
  Application::shared().sendTouches(inputs);
}

void TestDriver::pass(double seconds) {
  if (clockScope_ && seconds > 0) clockScope_->advance(seconds);
}

// Only the centre point is passed on, not the view, so the application decides what the touch
// reaches.
bool TestDriver::tap(const View& view) {
  if (!isVisible(view)) return false;
  tap(screenCenter(view));
  return true;
}

void TestDriver::tap(const QPointF& point) {
  const int finger = nextFinger();
  fingers({{finger, point}}, static_cast<int>(TouchPhase::Began));
  pass(kTapDuration);
  fingers({{finger, point}}, static_cast<int>(TouchPhase::Ended));
  runUntilIdle();
}

// The first tap is finished, its queued work included, before the gap of 0.1 s. Counted in pass()
// time, the second touch begins 0.15 s after the first.
void TestDriver::doubleTap(const QPointF& point) {
  tap(point);
  pass(kBetweenTaps);
  tap(point);
}

void TestDriver::longPress(const QPointF& point, double seconds) {
  const int finger = nextFinger();
  fingers({{finger, point}}, static_cast<int>(TouchPhase::Began));
  // The time passes while the finger is still down, so a timer that falls due within it sees a
  // held touch.
  pass(seconds);
  fingers({{finger, point}}, static_cast<int>(TouchPhase::Ended));
  runUntilIdle();
}

void TestDriver::drag(const QPointF& from, const QPointF& to, int steps, double duration) {
  // At least one step, since the duration and the distance are divided by it.
  steps = std::max(1, steps);
  const int finger = nextFinger();
  fingers({{finger, from}}, static_cast<int>(TouchPhase::Began));
  for (int i = 1; i <= steps; ++i) {
    pass(duration / steps);
    // From x 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100. The last one is already at
    // the target, so lifting the finger adds no distance.
    const QPointF p = from + (to - from) * (static_cast<double>(i) / steps);
    fingers({{finger, p}}, static_cast<int>(TouchPhase::Moved));
  }
  fingers({{finger, to}}, static_cast<int>(TouchPhase::Ended));
  runUntilIdle();
}

void TestDriver::pinch(const QPointF& center, double fromDistance, double toDistance, int steps,
                       double duration) {
  steps = std::max(1, steps);
  const int a = nextFinger();
  const int b = nextFinger();
  // The distance is split evenly: 100 around x 200 puts the fingers at 150 and 250.
  const auto at = [&](double distance) {
    return std::vector<std::pair<int, QPointF>>{{a, center - QPointF(distance / 2, 0)},
                                                {b, center + QPointF(distance / 2, 0)}};
  };
  fingers(at(fromDistance), static_cast<int>(TouchPhase::Began));
  for (int i = 1; i <= steps; ++i) {
    pass(duration / steps);
    const double d = fromDistance + (toDistance - fromDistance) * (static_cast<double>(i) / steps);
    fingers(at(d), static_cast<int>(TouchPhase::Moved));
  }
  fingers(at(toDistance), static_cast<int>(TouchPhase::Ended));
  runUntilIdle();
}

void TestDriver::rotate(const QPointF& center, double radius, double fromAngle, double toAngle,
                        int steps, double duration) {
  steps = std::max(1, steps);
  const int a = nextFinger();
  const int b = nextFinger();
  // The angle is interpolated rather than the points, so both fingers stay on the circle and do
  // not cut across it. At angle 0 finger b is to the right of the centre and a to the left.
  const auto at = [&](double angle) {
    const QPointF arm(radius * std::cos(angle), radius * std::sin(angle));
    return std::vector<std::pair<int, QPointF>>{{a, center - arm}, {b, center + arm}};
  };
  fingers(at(fromAngle), static_cast<int>(TouchPhase::Began));
  for (int i = 1; i <= steps; ++i) {
    pass(duration / steps);
    const double angle = fromAngle + (toAngle - fromAngle) * (static_cast<double>(i) / steps);
    fingers(at(angle), static_cast<int>(TouchPhase::Moved));
  }
  fingers(at(toAngle), static_cast<int>(TouchPhase::Ended));
  runUntilIdle();
}

bool TestDriver::scroll(const QPointF& point, const QPointF& delta) {
  const bool handled = Application::shared().sendScrollWheel(point, delta);
  runUntilIdle();
  return handled;
}

// --- Typing

bool TestDriver::type(const QString& text) {
  // Checked before the loop too, so that empty text without a focused input also answers false.
  if (!focusedInput()) return false;
  // Going by code points keeps a surrogate pair in one insertion. If the focus is lost midway, the
  // characters already inserted stay.
  for (char32_t code : text.toUcs4()) {
    // The first responder may change while typing (a field that moves on when full).
    TextInput* input = focusedInput();
    if (!input) return false;
    input->insertText(QString::fromUcs4(&code, 1));
  }
  runUntilIdle();
  return true;
}

bool TestDriver::pressReturn() {
  TextInput* input = focusedInput();
  if (!input) return false;
  input->insertText(QStringLiteral("\n"));
  runUntilIdle();
  return true;
}

// A count of zero or less answers true without looking for an input.
bool TestDriver::deleteBackward(int count) {
  for (int i = 0; i < count; ++i) {
    TextInput* input = focusedInput();
    if (!input) return false;
    input->deleteBackward();
  }
  runUntilIdle();
  return true;
}

// --- Time

void TestDriver::advance(double seconds) {
  pass(seconds);
  runUntilIdle();
}

// Layout comes after the loop because the work just run may have changed views. Work that layout
// itself queues waits for the next run.
void TestDriver::runUntilIdle() {
  rt::runUntilIdle();
  for (const auto& window : Application::shared().windows())
    window->layoutIfNeeded();
}

// --- Pictures

QImage TestDriver::snapshot(double scale) const {
  // Brings layout up to date but does not run the loop, so queued work is not in the picture.
  for (const auto& window : Application::shared().windows())
    window->layoutIfNeeded();
  return Renderer::renderScreen(scale, true, true);
}

QString TestDriver::saveSnapshot(const QString& name) const {
  QString root = qEnvironmentVariable("QV_TEST_OUTPUT");
  if (root.isEmpty()) root = QDir::tempPath() + QStringLiteral("/qv-test-output");
  const QString path = root + QStringLiteral("/snapshots/") + name + QStringLiteral(".png");
  return Renderer::savePng(snapshot(), path) ? path : QString();
}

}  // namespace ui
