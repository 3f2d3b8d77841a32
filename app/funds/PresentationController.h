#pragma once

#include <memory>

#include "platform/ui/controllers/transitioning.h"

namespace ui {
class View;
}

// A presentation controller with a dimming square, kept from an earlier design of the deposit
// flow: no screen presents with it and no transition delegate makes it. Its dimming view (made
// on first use) is a green 200 × 200 square at alpha 0.5, centred on the container view; the
// end of each transition writes a log line.
class PresentationController : public ui::PresentationController {
 public:
  using ui::PresentationController::PresentationController;

  std::shared_ptr<ui::View> dimmingView();

  // Overridden from ui::PresentationController:
  void presentationTransitionDidEnd(bool completed) override;
  void dismissalTransitionDidEnd(bool completed) override;

 private:
  std::shared_ptr<ui::View> dimmingView_;
};
