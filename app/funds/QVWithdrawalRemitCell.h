#pragma once

#include <memory>

#include "platform/ui/containers/table_view_cell.h"

namespace ui {
class TableView;
}
class QVWithdrawalRemitBaseItem;

// A row of the withdrawal slip (value-one style, both texts in 15 points): a title item shows
// its title at the left, the card item the bank's picture and name; every item its content at
// the right. A bank without a picture shows its name alone.
class QVWithdrawalRemitCell : public ui::TableViewCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("remitCell");
  static std::shared_ptr<QVWithdrawalRemitCell> cellWithTableView(ui::TableView& tableView);

  using ui::TableViewCell::TableViewCell;

  const std::shared_ptr<QVWithdrawalRemitBaseItem>& item() const { return item_; }
  void setItem(std::shared_ptr<QVWithdrawalRemitBaseItem> item);

 private:
  void cleanData();
  void settingData();

  std::shared_ptr<QVWithdrawalRemitBaseItem> item_;
};
