#pragma once

#include <memory>

#include "app/base/QVShellPages.h"
#include "platform/ui/views/view_controller.h"

// The mine page, the side menu's left view: a dark page whose zoom view (clear) fills it.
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
