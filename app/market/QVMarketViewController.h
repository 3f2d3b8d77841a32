#pragma once

#include "app/shell/base/QVRootViewController.h"

// The market tab's page, "行情".
class QVMarketViewController : public QVRootViewController {
 public:
  // Overridden from QVRootViewController:
  void viewDidLoad() override;

 protected:
  void initialize() override;
};
