#pragma once

#include "app/base/QVRootViewController.h"
#include "app/base/QVShellPages.h"

// The discovery tab's page, "发现".
class QVFindViewController : public QVRootViewController, public QVDiscoveryPage {
 public:
  // Overridden from QVDiscoveryPage:
  void refresh() override;

  // Overridden from QVRootViewController:
  void viewDidLoad() override;

 protected:
  void initialize() override;
};
