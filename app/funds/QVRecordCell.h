#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class Label;
class TableView;
}  // namespace ui
struct QVDeposit;
struct QVWithdraw;

// A row of the stand-alone withdrawal list, built in code (lengths unscaled): the state at the
// top left, the channel below it ("充值方式 : " or "取款方式 : " and its name), the time at the
// top right and the amount below it ("+<yuan> ¥" for a deposit, "-<yuan> ¥" for a withdrawal,
// two decimals); a "cccccc" line along the bottom.
class QVRecordCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("QVRecordCell");
  static std::shared_ptr<QVRecordCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  void setDeposit(const QVDeposit& deposit);
  void setWithdraw(const QVWithdraw& withdraw);

  std::shared_ptr<ui::Label> status_name_label() const { return status_; }
  std::shared_ptr<ui::Label> payment_type_name_label() const { return channel_; }
  std::shared_ptr<ui::Label> created_at_label() const { return time_; }
  std::shared_ptr<ui::Label> amount_label() const { return amount_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<ui::Label> addLabel(const QString& text, const QColor& colour, double size);

  std::shared_ptr<ui::Label> status_;
  std::shared_ptr<ui::Label> channel_;
  std::shared_ptr<ui::Label> time_;
  std::shared_ptr<ui::Label> amount_;
  std::shared_ptr<ui::View> divider_;
};
