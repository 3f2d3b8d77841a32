#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/touch.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace animtest {

// A visible window with one full-screen view, driven by raw finger samples on a manual clock.
class GestureTest : public ::testing::Test {
 public:
  using State = ui::GestureRecognizer::State;

  // Public so that tables of cases can drive the fingers from lambdas.
  void down(QPointF at, int finger = 0) { send(finger, ui::TouchPhase::Began, at); }
  void move(QPointF to, int finger = 0) { send(finger, ui::TouchPhase::Moved, to); }
  void up(QPointF at, int finger = 0) { send(finger, ui::TouchPhase::Ended, at); }
  void cancel(QPointF at, int finger = 0) { send(finger, ui::TouchPhase::Cancelled, at); }
  void send(int finger, ui::TouchPhase phase, QPointF at) {
    window->handleTouches({ui::TouchInput{finger, phase, at}});
  }
  void wait(double seconds) { time.advance(seconds); }
  void tap(QPointF at) {
    down(at);
    wait(0.05);
    up(at);
  }

  void SetUp() override {
    window->makeKeyAndVisible();
    window->addSubview(view);
  }

  // Records the state at every action of `recognizer`.
  template <class R>
  std::shared_ptr<R> attach(ui::View& target, std::vector<State>& states) {
    auto recognizer =
        std::make_shared<R>([&states](ui::GestureRecognizer& r) { states.push_back(r.state()); });
    target.addGestureRecognizer(recognizer);
    return recognizer;
  }

  rt::ManualClockScope time;
  std::shared_ptr<ui::Window> window = ui::Window::create(QRectF(0, 0, 375, 667));
  std::shared_ptr<ui::View> view = ui::View::create(QRectF(0, 0, 375, 667));
};

using States = std::vector<ui::GestureRecognizer::State>;

}  // namespace animtest
