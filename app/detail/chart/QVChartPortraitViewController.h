#pragma once

#include "app/detail/chart/QVChartViewController.h"

// The chart screen embedded in the product detail and position detail screens: the period bar
// on top (0.12 of the screen view's height), the chart below it; no header.
class QVChartPortraitViewController : public QVChartViewController {
 public:
  // Overridden from QVChartViewController:
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
};
