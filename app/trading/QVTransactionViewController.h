#pragma once

#include "app/shell/base/QVRootViewController.h"

// The trading tab's page, "资金".
class QVTransactionViewController : public QVRootViewController {
 public:
  // Overridden from QVRootViewController:
  void viewDidLoad() override;

 protected:
  void initialize() override;
};
