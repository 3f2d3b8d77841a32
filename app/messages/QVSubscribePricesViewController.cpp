#include "app/messages/QVSubscribePricesViewController.h"

#include "app/api/QVNotification.h"
#include "app/api/QVNotificationTool.h"
#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVMessageErrors.h"
#include "app/messages/QVMessageLists.h"
#include "app/messages/QVSubscribePriceCell.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr qint64 kPriceAlertCategory = 1;

}  // namespace

QVSubscribePricesViewController::QVSubscribePricesViewController()
    : list_(kit_, Load::Notices,
            [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
               auto completion) {
              QVNotificationTool::notificationsWithPage(page, perPage, offset, kPriceAlertCategory,
                                                        std::move(success), std::move(failure),
                                                        std::move(completion));
            }) {
  list_.onPage([this](std::shared_ptr<QVNotifications> page, bool first) {
    showPage(std::move(page), first);
  });
  list_.onFailure([](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                     const net::Error&) { QVMessageErrors::showNoticeErrorCode(status); });
  list_.onSettled([this] {
    if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  });
}

QVSubscribePricesViewController::~QVSubscribePricesViewController() = default;

void QVSubscribePricesViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  configView();
  addRefreshView();
  ui::refreshHeader(*tableView())->beginRefreshing();
}

void QVSubscribePricesViewController::configView() {
  const auto self = std::static_pointer_cast<QVSubscribePricesViewController>(shared_from_this());
  const auto views = QVMessageLists::build(*this, self, self, QStringLiteral("还没有报价提醒哦!"));
  tableView_ = views.table;
  noDataLabel_ = views.noData;
}

void QVSubscribePricesViewController::addRefreshView() {
  const auto table = tableView();
  ui::setRefreshHeader(*table, QVRefreshControls::header(QVBind::block(
                                   this, &QVSubscribePricesViewController::loadData)));
  ui::setRefreshFooter(*table, QVRefreshControls::footer(QVBind::block(
                                   this, &QVSubscribePricesViewController::loadMore)));
}

void QVSubscribePricesViewController::loadData() {
  list_.reload();
}

void QVSubscribePricesViewController::loadMore() {
  if (list_.loadMore()) return;
  if (const auto footer = ui::refreshFooter(*tableView())) footer->endRefreshing();
}

void QVSubscribePricesViewController::showPage(std::shared_ptr<QVNotifications> page, bool first) {
  const auto table = tableView();
  if (first) {
    // An empty page 1 empties the list too: no old notice stays under the empty text.
    const bool empty = page->notifications.empty();
    subPrices_ = std::move(page);
    noDataLabel()->setHidden(!empty);
    if (const auto footer = ui::refreshFooter(*table)) footer->setHidden(!list_.hasMore());
  } else if (subPrices_) {
    subPrices_->notifications.insert(subPrices_->notifications.end(), page->notifications.begin(),
                                     page->notifications.end());
  } else {
    subPrices_ = std::move(page);
  }
  table->reloadData();
}

int QVSubscribePricesViewController::numberOfRowsInSection(ui::TableView&, int) {
  return subPrices_ ? static_cast<int>(subPrices_->notifications.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVSubscribePricesViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVSubscribePriceCell::cellWithTableView(tableView);
  if (subPrices_ && path.row >= 0 &&
      path.row < static_cast<int>(subPrices_->notifications.size())) {
    if (const auto& notice = subPrices_->notifications[static_cast<std::size_t>(path.row)])
      cell->fillCellWithMessage(*notice);
  }
  return cell;
}

void QVSubscribePricesViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  if (!subPrices_ || path.row < 0 || path.row >= static_cast<int>(subPrices_->notifications.size()))
    return;
  const auto& notice = subPrices_->notifications[static_cast<std::size_t>(path.row)];
  if (!notice || !notice->notificationable_id) return;
  QVScreenValues values;
  values.product = std::make_shared<QVProduct>();
  values.product->id = notice->notificationable_id;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}
