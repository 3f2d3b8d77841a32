#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct QVOrder;

// One order of a master in one product, 54·s high: the side's icon, the fill price (six
// decimals, "--," when missing), the return (two decimals in the colour of its sign) and the
// time of its last change as "yyyy-MM-dd HH:mm" in the device's zone (empty when the stamp
// cannot be read), under the titles 成交价, 收益率 and 时间.
class QVProDetailCell : public ui::TableViewCell {
 public:
  static const QString kReuseIdentifier;

  QVProDetailCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  void fillCellWithQVTransDetail(const QVOrder& order);

  const std::shared_ptr<ui::ImageView>& typeImageView() const { return typeImageView_; }
  const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
  const std::shared_ptr<ui::Label>& yieldLabel() const { return yieldLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::ImageView> typeImageView_;
  std::shared_ptr<ui::Label> priceLabel_;
  std::shared_ptr<ui::Label> yieldLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
};
