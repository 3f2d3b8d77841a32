#pragma once

#include <memory>

struct QVProduct;

// What the trading screens ask of the product detail subsystem's chart screens
// ("QVChartPortraitViewController", made through the screen table with the product): a later
// product for the period changes. A chart screen without it keeps the product
// it was made with.
class QVProductChartScreen {
 public:
  virtual ~QVProductChartScreen() = default;
  virtual void setProduct(std::shared_ptr<QVProduct> product) = 0;
};
