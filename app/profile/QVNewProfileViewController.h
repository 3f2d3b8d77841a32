#pragma once

#include <memory>

#include "app/base/QVShellPages.h"
#include "platform/ui/views/view_controller.h"

// The mine page, the side menu's left view: a dark page whose zoom view (clear) fills it.
// openGuideView shows the guided tour's step 7 while the tour runs ("NewGuideState"); its
// button ends the tour ("NewGuideState" off and stored), selects the first tab and closes the
// side menu.
class QVNewProfileViewController : public ui::ViewController, public QVMinePage {
 public:
  // Overridden from QVMinePage:
  std::shared_ptr<ui::View> zoomView() override;
  void openGuideView() override;

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

 private:
  std::shared_ptr<ui::View> zoomView_;
};
