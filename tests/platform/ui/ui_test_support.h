#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace uitest {

// A view that writes down the touch callbacks it receives, as "began", "moved", "ended",
// "cancelled" (prefixed by its name when it has one).
class RecordingView : public ui::View {
 public:
  using View::View;
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { log.push_back("began"); }
  void touchesMoved(const ui::TouchSet&, const ui::Event&) override { log.push_back("moved"); }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { log.push_back("ended"); }
  void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {
    log.push_back("cancelled");
  }
  std::vector<QString> log;
};

// Recognises a touch that lifts without moving more than 10 points; fails otherwise.
class TestTapRecognizer : public ui::GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  void touchesBegan(const ui::TouchSet& touches, const ui::Event&) override {
    start_ = touches.front()->windowLocation();
  }
  void touchesMoved(const ui::TouchSet& touches, const ui::Event&) override {
    const QPointF d = touches.front()->windowLocation() - start_;
    if (d.manhattanLength() > 10) setState(State::Failed);
  }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override { setState(State::Recognized); }
  void touchesCancelled(const ui::TouchSet&, const ui::Event&) override { setState(State::Failed); }
  void reset() override { ++resets; }
  // Lets a test decide the outcome later (a recogniser waiting for a second tap).
  void failNow() { setState(State::Failed); }
  void recognizeNow() { setState(State::Recognized); }
  int resets = 0;

 private:
  QPointF start_;
};

// Begins on the first move, changes on later moves, ends when the finger lifts.
class TestPanRecognizer : public ui::GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  void touchesMoved(const ui::TouchSet&, const ui::Event&) override {
    setState(state() == State::Possible ? State::Began : State::Changed);
  }
  void touchesEnded(const ui::TouchSet&, const ui::Event&) override {
    setState(state() == State::Possible ? State::Failed : State::Ended);
  }
  void touchesCancelled(const ui::TouchSet&, const ui::Event&) override {
    setState(State::Cancelled);
  }
};

inline std::shared_ptr<ui::Window> visibleWindow(double width = 375, double height = 667) {
  auto window = ui::Window::create(QRectF(0, 0, width, height));
  window->makeKeyAndVisible();
  return window;
}

inline void tapAt(ui::Window& window, const QPointF& point, int finger = 1) {
  window.handleTouches({{finger, ui::TouchPhase::Began, point}});
  window.handleTouches({{finger, ui::TouchPhase::Ended, point}});
}

}  // namespace uitest
