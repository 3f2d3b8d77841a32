#pragma once

#include <memory>

#include "app/messages/QVNotificationListCell.h"

namespace ui {
class TableView;
}

// A price-alert notice: the system-notice row with the caption "报价提醒".
class QVSubscribePriceCell : public QVNotificationListCell {
 public:
  static inline const QString kReuseIdentifier = QStringLiteral("SubscribePrice");

  static std::shared_ptr<QVSubscribePriceCell> cellWithTableView(ui::TableView& tableView);
  QVSubscribePriceCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);

  // Overridden from QVNotificationListCell:
  void fillCellWithMessage(const QVNotificationRecord& notice) override;
};
