/*
 * Lists a single page of orders and leads from a row to two screens: choosing the row opens its
 * product, the tap block of its cell opens its trader. Loading is driven by the pull-down header,
 * which viewDidLoad also starts for the first load. An answer replaces messages_ as a whole and
 * the table reads its rows from there; messages_ is null until the first answer, so the table
 * methods check it.
 */
#include "app/messages/QVMessageViewController.h"

#include "app/api/QVOrder.h"
#include "app/api/QVUserTool.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/messages/QVMessageCell.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace {

const QString kCellIdentifier = QStringLiteral("MessageCellID");

}  // namespace

QVMessageViewController::QVMessageViewController() = default;

QVMessageViewController::~QVMessageViewController() = default;

void QVMessageViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  const auto self = std::static_pointer_cast<QVMessageViewController>(shared_from_this());
  views_ = QVMessageLists::build(*this, self, self, QStringLiteral("还没有交易消息哦!"));
  auto header =
      QVRefreshControls::header(QVBind::block(this, &QVMessageViewController::loadNewData));
  // Attached before it begins refreshing, because loadNewData looks the header up through the
  // table to end it.
  ui::setRefreshHeader(*views_.table, header);
  header->beginRefreshing();
}

void QVMessageViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Done at each appearance rather than once at load, so the bar returns even if a screen shown in
  // between hid it.
  if (const auto stack = navigationController()) stack->setNavigationBarHidden(false, true);
}

// Asks for page 1 with 20 orders each time. A failure or an answer without orders leaves the
// present rows alone, as only showOrders changes them.
void QVMessageViewController::loadNewData() {
  kit_.request(Load::Orders)
      .finally([this] {
        if (const auto header = ui::refreshHeader(*views_.table)) header->endRefreshing();
      })
      .send(
          QVUserTool::userFolloweeOrdersWithPage, 1, 20, 0,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVOrders> orders) {
            if (orders) showOrders(std::move(orders));
          },
          nullptr, nullptr);
}

// Needs non-null orders, which loadNewData checks. They are stored before reloadData, since the
// reload asks this screen for its new row count.
void QVMessageViewController::showOrders(std::shared_ptr<QVOrders> orders) {
  messages_ = std::move(orders);
  QVMessageLists::showEmpty(views_, messages_->orders.empty());
  views_.table->reloadData();
}

int QVMessageViewController::numberOfRowsInSection(ui::TableView&, int) {
  return messages_ ? static_cast<int>(messages_->orders.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVMessageViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QVMessageCell>(
      tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = ui::View::create<QVMessageCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
  }
  std::shared_ptr<QVOrder> order;
  if (messages_ && path.row >= 0 && path.row < static_cast<int>(messages_->orders.size()))
    order = messages_->orders[static_cast<std::size_t>(path.row)];
  // The block holds the screen weakly: a cell outliving it opens nothing.
  cell->setTapBlock(
      [weak = std::weak_ptr(std::static_pointer_cast<QVMessageViewController>(shared_from_this())),
       order] {
        if (const auto self = weak.lock(); self && order) self->openTraderOf(*order);
      });
  if (order) cell->fillCellWithPushModel(*order);
  return cell;
}

void QVMessageViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                      const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  // The row is checked against the orders held now: with 20 of them, 0 to 19 pass.
  if (!messages_ || path.row < 0 || path.row >= static_cast<int>(messages_->orders.size())) return;
  const auto& order = messages_->orders[static_cast<std::size_t>(path.row)];
  if (!order) return;
  QVScreenValues values;
  values.product = order->product;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

// The id travels as text, 42 as "42"; an order without a user or user id opens nothing.
void QVMessageViewController::openTraderOf(const QVOrder& order) {
  if (!order.user || !order.user->id) return;
  QVScreenValues values;
  values.userID = QString::number(*order.user->id);
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kSuperDetailViewController, values), true);
}
