/*
 * Supplies what is particular to system notices to the shared paged list. The constructor gives
 * the base class a fetch function, the member that holds a page's rows, an error handler and the
 * text for an empty list. What remains here is building cells and answering taps, both of which
 * read a notice through rowAt. alertView_ remembers the last alert, so that the next tap can close
 * it before opening another.
 */
#include "app/messages/QVSystemMessageListViewController.h"

#include "app/api/QVNotificationTool.h"
#include "app/messages/QVMessageErrors.h"
#include "app/messages/QVNotificationListCell.h"
#include "platform/ui/controllers/alert_view.h"

namespace {

constexpr qint64 kSystemCategory = 0;
const QString kCellIdentifier = QStringLiteral("MessageCellID");

}  // namespace

QVSystemMessageListViewController::QVSystemMessageListViewController()
    : QVMessagePagedList(
          [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
             auto completion) {
            QVNotificationTool::notificationsWithPage(page, perPage, offset, kSystemCategory,
                                                      std::move(success), std::move(failure),
                                                      std::move(completion));
          },
          &QVNotifications::notifications, QVMessageErrors::showNoticeErrorCode,
          QStringLiteral("还没有通知哦!")) {}

QVSystemMessageListViewController::~QVSystemMessageListViewController() = default;

std::shared_ptr<ui::TableViewCell> QVSystemMessageListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QVNotificationListCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell =
        ui::View::create<QVNotificationListCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    // Set only when a cell is made, since a reused cell comes back with the style it was given.
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  if (const auto notice = rowAt(path.row)) cell->fillCellWithMessage(*notice);
  return cell;
}

void QVSystemMessageListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  // Checked apart from rowAt so that an index outside the rows opens no alert, whereas a null
  // entry within range still opens one with an empty text.
  if (path.row < 0 || path.row >= static_cast<int>(rows_.size())) return;
  const auto notice = rowAt(path.row);
  // The exchange clears the member before the dismissal starts, so code that runs during it
  // already finds no current alert.
  if (alertView_) {
    // Closed by code: its button's handler does not run.
    std::exchange(alertView_, nullptr)->dismissWithClickedButtonIndex(0, false);
  }
  alertView_ = ui::AlertView::create(QStringLiteral("系统消息"),
                                     notice ? notice->content.value_or(QString()) : QString(), {},
                                     QStringLiteral("确认"));
  alertView_->show();
}
