#pragma once

#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

namespace ui {

class GestureArena;
class ViewController;

// Stacking levels of windows: higher levels lie above lower ones.
namespace WindowLevel {
inline constexpr double Normal = 0;
inline constexpr double StatusBar = 1000;
inline constexpr double Alert = 2000;
}  // namespace WindowLevel

// One raw finger sample from an input source (the desktop shell, the test driver).
struct TouchInput {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  QPointF location;  // in the window's space
};

// The root of a view tree on the screen. The main window holds the root view controller's view;
// overlay windows at higher levels carry HUDs, pop-ups and touch masks above everything.
class Window : public View {
 public:
  // A window covering the screen (rt::Device's screen size) when `frame` is empty.
  static std::shared_ptr<Window> create(const QRectF& frame = {});
  explicit Window(const QRectF& frame = {});
  ~Window() override;

  double windowLevel() const { return level_; }
  void setWindowLevel(double level);

  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  // Swaps the root: the old root's view leaves the window, the new one's view fills it. The
  // appearance callbacks of both run when the window is visible.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // Shows the window (registers it with the application) and makes it the key window.
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;

  // --- First responder of this window.
  Responder* firstResponder() const { return firstResponder_; }

  // --- Touches. handleTouches turns raw finger samples into touches: a new finger is hit
  // tested, its touch keeps its view until it lifts; taps close in time and place count up.
  void handleTouches(const std::vector<TouchInput>& inputs);
  // Delivers an event: the touches' gesture recognisers first, then the views.
  void sendEvent(const Event& event);
  // Fingers currently down.
  TouchSet activeTouches() const;
  // Sends a scroll to the view under the point and up its superviews until one handles it.
  bool handleScrollWheel(const QPointF& windowLocation, const QPointF& delta);

  std::shared_ptr<GestureArena> gestureArena() const { return arena_; }

  Responder* nextResponder() const override;
  // Keeps the root view controller's view covering the window.
  void layoutSubviews() override;

  // Asks for a layout pass on the next pass of the main loop and a repaint.
  void scheduleUpdate();

 protected:
  void initialize() override;
  Window* responderWindow() const override { return const_cast<Window*>(this); }

 private:
  friend class Responder;
  friend class View;
  friend class ViewController;

  // Called by Responder when the role changes hands.
  bool setFirstResponder(Responder* responder);
  void forgetFirstResponder(const Responder* responder);
  // Forgets a responder that refused to resign, and tells it so.
  void dropFirstResponder(Responder* responder);
  // The first responder resigns (or is forgotten) when it lies in `subtree`.
  void resignFirstResponderWithin(const View* subtree);
  void updateKeyboard();

  double level_ = WindowLevel::Normal;
  std::shared_ptr<ViewController> rootViewController_;
  Responder* firstResponder_ = nullptr;
  bool switchingFirstResponder_ = false;
  bool updateScheduled_ = false;
  std::shared_ptr<GestureArena> arena_;
  struct LiveFinger {
    int finger;
    std::shared_ptr<Touch> touch;
  };
  std::vector<LiveFinger> fingers_;
  struct LastTap {
    QPointF location;
    double time = -1;
    int count = 0;
  } lastTap_;
};

}  // namespace ui
