#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
}

struct QVProduct;

// The head of a master's orders in one product, 79·s high: the product's name over its symbol,
// and the master's average return, trade count and win rate in it over their captions
// 平均收益率, 交易次数 and 交易胜率. A missing rate reads as 0 (0.00% in grey).
class QVProTransSummaryCell : public ui::TableViewCell {
 public:
  static const QString kReuseIdentifier;

  QVProTransSummaryCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  void fill(const QVProduct* product);

  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& symbolLabel() const { return symbolLabel_; }
  const std::shared_ptr<ui::Label>& averageLabel() const { return averageLabel_; }
  const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<ui::Label>& winLabel() const { return winLabel_; }

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> symbolLabel_;
  std::shared_ptr<ui::Label> averageLabel_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<ui::Label> winLabel_;
};
