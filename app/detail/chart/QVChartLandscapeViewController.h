#pragma once

#include <memory>

#include "app/detail/chart/QVChartViewController.h"

struct QVHolds;
struct QVPushProduct;

// The full-screen chart, presented in landscape only: the header with the back button on top,
// the chart, the period bar at the bottom. Back dismisses it. Ticks handed to it (by the
// product detail screen that presented it) reach only its header; the chart does not change.
// Opened from a position (isTransVC, with the holding) its header follows that holding.
class QVChartLandscapeViewController : public QVChartViewController {
 public:
  std::shared_ptr<QVHolds> hold() const { return hold_; }
  void setHold(std::shared_ptr<QVHolds> hold) { hold_ = std::move(hold); }
  bool isTransVC() const { return isTransVC_; }
  void setIsTransVC(bool isTransVC) { isTransVC_ = isTransVC; }
  std::shared_ptr<QVPushProduct> pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> pushProduct);

  // Overridden from QVChartViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

 private:
  std::shared_ptr<QVHolds> hold_;
  bool isTransVC_ = false;
  std::shared_ptr<QVPushProduct> pushProduct_;
};
