#pragma once

#include <memory>

namespace ui {
class View;
}
struct QVProduct;

// What the shell calls on pages of the subsystems above it. The pages implement these; tests
// put recording pages in their place.

// The discovery tab's page.
class QVDiscoveryPage {
 public:
  virtual ~QVDiscoveryPage() = default;
  // Starts the page's pull-down refresh.
  virtual void refresh() = 0;
};

// The mine page, the left view of the side menu.
class QVMinePage {
 public:
  virtual ~QVMinePage() = default;
  // The part of the page the side menu moves and scales while it slides.
  virtual std::shared_ptr<ui::View> zoomView() = 0;
  // Shows the guided tour's step on the page while the tour runs.
  virtual void openGuideView() = 0;
};

// The product detail screen, as a remote notification opens it.
class QVRemoteDetailPage {
 public:
  virtual ~QVRemoteDetailPage() = default;
  // Shows `product`, opened from a notification: the screen announces
  // "QVRemetoDetialViewControllerWillDismiss" whenever it is about to go.
  virtual void showFromRetomeNoteWithProduct(std::shared_ptr<QVProduct> product) = 0;
};
