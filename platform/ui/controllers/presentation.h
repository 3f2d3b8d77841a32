#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/views/view_controller.h"

namespace ui {

class ContainerView;
class PresentationController;
class View;
class Window;

// One presented controller on screen: its container view in the presenting controller's
// window, its presentation controller (Custom style), the orientation it is shown in and the
// presenting controller's view while a full-screen presentation keeps it off the screen. Owned
// by the presented controller; present and dismiss transitions of the whole program run one at
// a time, each on a later pass of the main loop (see ViewController::presentViewController).
class Presentation {
 public:
  enum class State { Waiting, Presenting, Presented, Dismissing };

  static void present(ViewController& source, std::shared_ptr<ViewController> presented,
                      bool animated, std::function<void()> completion);
  static void dismiss(ViewController& source, bool animated, std::function<void()> completion);

  Presentation(ModalPresentationStyle style, InterfaceOrientation orientation);
  ~Presentation();

  State state() const { return state_; }
  bool dismissRequested() const { return dismissRequested_; }
  InterfaceOrientation orientation() const { return orientation_; }
  // The view that shows a controller in its window: its presentation's container, else its own
  // view.
  static std::shared_ptr<View> screenView(ViewController& controller);
  // The orientation a controller is shown in: its presentation's, else portrait.
  static InterfaceOrientation orientationOf(const ViewController& controller);

 private:
  class Context;
  friend class Context;

  static void runPresent(std::shared_ptr<ViewController> presenting,
                         std::shared_ptr<ViewController> presented,
                         std::weak_ptr<ViewController> source, bool animated,
                         std::function<void()> completion, std::function<void()> done);
  static void runDismiss(std::shared_ptr<ViewController> presenting, bool animated,
                         std::function<void()> completion, std::function<void()> done);
  static void unlink(ViewController& presenting, ViewController& presented);
  // Takes what `presented` presents (and everything above) off the screen at once.
  static void dismissAbove(ViewController& presented);
  void takePresenterOffScreen(ViewController& presenting);
  void bringPresenterBack();
  void layoutContainer(ViewController& presented);

  State state_ = State::Waiting;
  bool dismissRequested_ = false;
  ModalPresentationStyle style_;
  InterfaceOrientation orientation_;
  bool removesPresenter_ = false;
  std::shared_ptr<ContainerView> container_;
  std::shared_ptr<PresentationController> controller_;
  struct OffScreen {
    std::weak_ptr<View> view;
    std::weak_ptr<View> superview;
    std::size_t index = 0;
  } offScreen_;
};

}  // namespace ui
