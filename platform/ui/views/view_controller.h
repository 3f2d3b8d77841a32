#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/views/responder.h"

namespace ui {

class View;
class Window;

// Owns a screen's root view and takes part in the responder chain between that view and its
// superview. The view is made on first use by loadView(), then viewDidLoad() runs. Navigation
// and presentation build on the parent and presented-controller links here.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
 public:
  template <class T = ViewController, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<ViewController&>(*controller).initialize();
    return controller;
  }

  ViewController();
  ~ViewController() override;
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // Loads the view when needed.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  const std::shared_ptr<View>& viewIfLoaded() const { return view_; }
  // Replaces the root view (before or after loading).
  void setView(std::shared_ptr<View> view);

  QString title() const { return title_; }
  virtual void setTitle(const QString& title) { title_ = title; }

  // --- Containment.
  ViewController* parentViewController() const { return parent_; }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
    return children_;
  }
  void addChildViewController(std::shared_ptr<ViewController> child);
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  virtual void didMoveToParentViewController(ViewController* /*parent*/) {}

  // --- Presentation links (kept by whoever presents: navigation and modal code).
  std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
  ViewController* presentingViewController() const { return presenting_; }
  void setPresentedViewController(std::shared_ptr<ViewController> presented);

  // --- Appearance callbacks, called by containers and windows.
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  // Runs the will/did pair and keeps track of whether the controller is on screen.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  bool isOnScreen() const { return appearance_ == Appearance::Appeared; }

  // The view's superview (or its window when the view is a window's root).
  Responder* nextResponder() const override;

 protected:
  virtual void initialize() {}
  // Makes the root view; a plain view covering the screen by default.
  virtual void loadView();
  Window* responderWindow() const override;

 private:
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  std::shared_ptr<View> view_;
  QString title_;
  ViewController* parent_ = nullptr;
  std::vector<std::shared_ptr<ViewController>> children_;
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
};

}  // namespace ui
