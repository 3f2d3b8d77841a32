#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
}

struct QVProduct;

// A product row of the master page, 54·s high (s: the width scale): the product's name over its
// symbol, then the master's trade count, win rate and average return in the product, under the
// page's column titles 品种, 次数, 胜率, 平均收益率. Rates carry two decimals and the colour of
// their sign; a missing figure shows "--" in grey.
class QVRankTransCell : public ui::TableViewCell {
 public:
  QVRankTransCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  // Fills the row from `product`; without one every label shows "--".
  void fillCellWithQVTrans(const QVProduct* product);

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& transCount() const { return transCount_; }
  const std::shared_ptr<ui::Label>& dayLabel() const { return dayLabel_; }
  const std::shared_ptr<ui::Label>& averLabel() const { return averLabel_; }

 protected:
  void initialize() override;

 private:
  double scale_ = 1;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> transCount_;
  std::shared_ptr<ui::Label> dayLabel_;
  std::shared_ptr<ui::Label> averLabel_;
};
