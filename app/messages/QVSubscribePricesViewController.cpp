/*
 * Shows price-alert notices in a table fed by list_, a paged loader that calls back into the
 * controller. viewDidLoad builds the table and its refresh controls, then starts the header's
 * refresh; loadData and loadMore ask list_ for pages. showPage replaces or extends subPrices_,
 * from which the row count, the cells and the taps are all read. onSettled stops the refresh
 * controls, while a failure passes its status to showErrorCode.
 */
#include "app/messages/QVSubscribePricesViewController.h"

#include <map>

#include "app/api/QVNotification.h"
#include "app/api/QVNotificationTool.h"
#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVSubscribePriceCell.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr qint64 kPriceAlertCategory = 1;

}  // namespace

// kit_ is declared before list_ in the class, so it is already constructed when list_ receives it;
// that member order has to stay. The loader function adds the fixed category to the paging values
// and moves the three callbacks on.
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
                     const net::Error&) { showErrorCode(status); });
  // tableView() locks a weak pointer that is empty until configView has run and again once the
  // table is gone, hence the test.
  list_.onSettled([this] {
    if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  });
}

QVSubscribePricesViewController::~QVSubscribePricesViewController() = default;

void QVSubscribePricesViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  configView();
  addRefreshView();
  // Must follow addRefreshView, which installs the header looked up here.
  ui::refreshHeader(*tableView())->beginRefreshing();
}

void QVSubscribePricesViewController::configView() {
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  // The list sits below the opaque bar and needs no inset for it; the pull-down header alone
  // changes the list's insets.
  setAutomaticallyAdjustsScrollViewInsets(false);
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  const auto self = std::dynamic_pointer_cast<QVSubscribePricesViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setBackgroundColor(Qt::transparent);
  table->setRowHeight(79);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // Only a weak reference is kept, so after this function returns the table lives as long as the
  // view hierarchy holds it.
  tableView_ = table;

  auto noData = ui::View::create<ui::Label>();
  noData->setText(QStringLiteral("还没有报价提醒哦!"));
  noData->setTextAlignment(gfx::TextAlignment::Center);
  noData->setTextColor(QColor(0x8e, 0x8e, 0x93));
  // Stays hidden until showPage has seen an empty first page, so the text does not appear while
  // the first load is still running.
  noData->setHidden(true);
  view()->addSubview(noData);
  noData->makeConstraints([](ui::ConstraintMaker& make) {
    make.size().equalTo(QSizeF(200, 44));
    make.center().equalTo(0);
  });
  noDataLabel_ = noData;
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

// When list_.loadMore() returns false, the footer is stopped here directly instead of through
// onSettled.
void QVSubscribePricesViewController::loadMore() {
  if (list_.loadMore()) return;
  if (const auto footer = ui::refreshFooter(*tableView())) footer->endRefreshing();
}

// The first page replaces what is held and later pages are appended: with 20 notices held, a
// second page of 5 leaves 25 rows. Either way the whole table is reloaded, because its row count
// comes from subPrices_.
void QVSubscribePricesViewController::showPage(std::shared_ptr<QVNotifications> page, bool first) {
  const auto table = tableView();
  if (first) {
    // An empty page 1 empties the list too: no old notice stays under the empty text.
    const bool empty = page->notifications.empty();
    // The emptiness was read beforehand because this move leaves page null.
    subPrices_ = std::move(page);
    noDataLabel()->setHidden(!empty);
    // Hides the footer when the first page is also the last, and shows it again after a reload
    // that finds more.
    if (const auto footer = ui::refreshFooter(*table)) footer->setHidden(!list_.hasMore());
  } else if (subPrices_) {
    // Appends in place, so anyone holding the pointer from subPrices() sees the list grow. Only
    // pointers are copied; the notices themselves are shared with the page.
    subPrices_->notifications.insert(subPrices_->notifications.end(), page->notifications.begin(),
                                     page->notifications.end());
  } else {
    subPrices_ = std::move(page);
  }
  table->reloadData();
}

// The map is built at the first failure and kept for later ones. A status without an entry, such
// as 502, ends the lookup without a message.
void QVSubscribePricesViewController::showErrorCode(int status) {
  static const std::map<int, QString> texts{
      {403, QStringLiteral("访问被禁止")},   {404, QStringLiteral("系统通知不存在")},
      {406, QStringLiteral("数据格式错误")}, {410, QStringLiteral("系统通知已被删除")},
      {500, QStringLiteral("服务器错误")},
  };
  if (const auto found = texts.find(status); found != texts.end())
    QVHUD::showErrorWithStatus(found->second);
}

int QVSubscribePricesViewController::numberOfRowsInSection(ui::TableView&, int) {
  // Before the first page arrives there is no list, which counts as zero rows.
  return subPrices_ ? static_cast<int>(subPrices_->notifications.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVSubscribePricesViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVSubscribePriceCell::cellWithTableView(tableView);
  // The table is handed a cell in every case; an index out of range or a null entry only skips the
  // filling.
  if (subPrices_ && path.row >= 0 &&
      path.row < static_cast<int>(subPrices_->notifications.size())) {
    if (const auto& notice = subPrices_->notifications[static_cast<std::size_t>(path.row)])
      cell->fillCellWithMessage(*notice);
  }
  return cell;
}

void QVSubscribePricesViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                              const ui::IndexPath& path) {
  // Done before the checks, so the highlight is cleared even when the row leads nowhere.
  tableView.deselectRowAtIndexPath(path, true);
  if (!subPrices_ || path.row < 0 || path.row >= static_cast<int>(subPrices_->notifications.size()))
    return;
  const auto& notice = subPrices_->notifications[static_cast<std::size_t>(path.row)];
  // Without the product's id there is nothing to open, so the tap ends here.
  if (!notice || !notice->notificationable_id) return;
  QVScreenValues values;
  // The product passed on is a fresh record in which only the id is set, not a loaded product.
  values.product = std::make_shared<QVProduct>();
  values.product->id = notice->notificationable_id;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}
