#pragma once

#include "platform/ui/views/view_controller.h"

// A small base of plain screens: a white view, the width scale of QVSizeScale, and a back
// button without a title for the screens pushed from it.
class QVBaseViewController : public ui::ViewController {
 public:
  double sizeScale() const { return sizeScale_; }

  // Overridden from ui::ViewController:
  void viewDidLoad() override;

 private:
  void settingNavigationBarStyle();

  double sizeScale_ = 1;
};
