/*
 * Adapts the system-notice row to price alerts: it takes a reusable row from the table or builds
 * one, lets the base class fill the time and text, then sets its own caption.
 */
#include "app/messages/QVSubscribePriceCell.h"

#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"

std::shared_ptr<QVSubscribePriceCell> QVSubscribePriceCell::cellWithTableView(
    ui::TableView& tableView) {
  // The cast gives null both when nothing was dequeued and when the cell is of another type;
  // either case falls through to a new row.
  if (auto free = std::dynamic_pointer_cast<QVSubscribePriceCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  return ui::View::create<QVSubscribePriceCell>(ui::TableViewCellStyle::Subtitle, kReuseIdentifier);
}

QVSubscribePriceCell::QVSubscribePriceCell(ui::TableViewCellStyle style,
                                           const QString& reuseIdentifier)
    : QVNotificationListCell(style, reuseIdentifier) {}

void QVSubscribePriceCell::fillCellWithMessage(const QVNotificationRecord& notice) {
  QVNotificationListCell::fillCellWithMessage(notice);
  captionLabel()->setText(QStringLiteral("报价提醒"));
}
