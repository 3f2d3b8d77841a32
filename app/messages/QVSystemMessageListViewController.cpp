#include "app/messages/QVSystemMessageListViewController.h"

#include "app/api/QVNotification.h"
#include "app/api/QVNotificationTool.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVMessageErrors.h"
#include "app/messages/QVNotificationListCell.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/alert_view.h"

namespace {

constexpr qint64 kSystemCategory = 0;
const QString kCellIdentifier = QStringLiteral("MessageCellID");

}  // namespace

QVSystemMessageListViewController::QVSystemMessageListViewController()
    : list_(kit_, Load::Notices,
            [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
               auto completion) {
              QVNotificationTool::notificationsWithPage(page, perPage, offset, kSystemCategory,
                                                        std::move(success), std::move(failure),
                                                        std::move(completion));
            }) {
  list_.onPage([this](std::shared_ptr<QVNotifications> page, bool first) {
    QVMessageLists::showPage(notices_, std::move(page->notifications), first, list_.hasMore(),
                             views_);
  });
  list_.onFailure([](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                     const net::Error&) { QVMessageErrors::showNoticeErrorCode(status); });
  list_.onSettled([this] {
    if (views_.table) QVRefreshControls::endRefreshing(*views_.table);
  });
}

QVSystemMessageListViewController::~QVSystemMessageListViewController() = default;

void QVSystemMessageListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<QVSystemMessageListViewController>(shared_from_this());
  views_ = QVMessageLists::build(*this, self, self, QStringLiteral("还没有通知哦!"));
  ui::setRefreshHeader(*views_.table, QVRefreshControls::header(QVBind::block(
                                          this, &QVSystemMessageListViewController::loadNewData)));
  ui::setRefreshFooter(*views_.table, QVRefreshControls::footer(QVBind::block(
                                          this, &QVSystemMessageListViewController::loadMoreData)));
  reloadView();
}

void QVSystemMessageListViewController::reloadView() {
  if (!views_.table) return;
  // The header's refresh runs loadNewData; while one runs, its page is on the way.
  const auto header = ui::refreshHeader(*views_.table);
  if (!header)
    loadNewData();
  else if (!header->isRefreshing())
    header->beginRefreshing();
}

void QVSystemMessageListViewController::loadNewData() {
  list_.reload();
}

void QVSystemMessageListViewController::loadMoreData() {
  if (list_.loadMore()) return;
  if (const auto footer = ui::refreshFooter(*views_.table)) footer->endRefreshing();
}

int QVSystemMessageListViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(notices_.size());
}

std::shared_ptr<ui::TableViewCell> QVSystemMessageListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QVNotificationListCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell =
        ui::View::create<QVNotificationListCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  if (path.row >= 0 && path.row < static_cast<int>(notices_.size())) {
    if (const auto& notice = notices_[static_cast<std::size_t>(path.row)])
      cell->fillCellWithMessage(*notice);
  }
  return cell;
}

void QVSystemMessageListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                                const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(notices_.size())) return;
  const auto& notice = notices_[static_cast<std::size_t>(path.row)];
  if (alertView_) {
    // Closed by code: its button's handler does not run.
    std::exchange(alertView_, nullptr)->dismissWithClickedButtonIndex(0, false);
  }
  alertView_ = ui::AlertView::create(QStringLiteral("系统消息"),
                                     notice ? notice->content.value_or(QString()) : QString(), {},
                                     QStringLiteral("确认"));
  alertView_->show();
}
