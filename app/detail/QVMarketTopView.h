#pragma once

#include <QColor>
#include <memory>
#include <optional>

#include "platform/ui/views/view.h"

namespace ui {
class Label;
}
struct QVProduct;
struct QVPushProduct;

// The upper row of the product screen's price header, white: the last price, its change
// against the previous close and the product's leverage, with a "#bbbbbb" line along the
// bottom.
//
// - setProduct: the price with the record's precision, in the rise colour when the record's
//   change_in_percent is above 0, the fall colour when it is 0 or below, black without one;
//   the change as "1.50%" in the same colours ("--" in black without one); the leverage as
//   "1:100" ("--" without one).
// - setPushProduct: the tick's price with the tick's precision; its change against the stored
//   record's prev_close as "%.2f%", coloured as above. Without a price, or without a usable
//   previous close (missing or 0), the change is "--" and the price black. The leverage stays.
// Prices are computed in double; before the first record the labels read "--" and "--:--".
class QVMarketTopView : public ui::View {
 public:
  explicit QVMarketTopView(const QRectF& frame = {});
  ~QVMarketTopView() override;

  const std::shared_ptr<QVProduct>& product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product);
  const std::shared_ptr<QVPushProduct>& pushProduct() const { return pushProduct_; }
  void setPushProduct(std::shared_ptr<QVPushProduct> tick);

  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& scopeLabel() const { return scopeLabel_; }
  const std::shared_ptr<ui::Label>& leverageLabel() const { return leverageLabel_; }
  QColor upColor() const;
  QColor downColor() const;

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  // The rise colour above 0, the fall colour at 0 or below, black without a change.
  QColor changeColor(const std::optional<double>& change) const;
  // The change as "1.50%" in its colour, or "--" in black.
  void showChange(const std::optional<double>& change);

  std::shared_ptr<QVProduct> product_;
  std::shared_ptr<QVPushProduct> pushProduct_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> scopeLabel_;
  std::shared_ptr<ui::Label> leverageLabel_;
  std::shared_ptr<ui::View> separator_;
};
