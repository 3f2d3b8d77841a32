/*
 * Turns a withdrawal and the payment types into a row list once, when the view loads, and serves
 * the table's rows and footer from that list. Both setters therefore have to be called before the
 * view loads, as a later call does not rebuild the list.
 */
#include "app/funds/QVWithdrawalRemitViewController.h"

#include "app/api/QVWithdraw.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/funds/QVWithdrawalRemitCell.h"
#include "app/funds/QVWithdrawalRemitList.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

void QVWithdrawalRemitViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // A missing model, or a model without a withdrawal, is replaced by a default QVWithdraw, so the
  // list is still built. It is built before the table gets its data source, so the rows are there
  // when the table first asks.
  list_ = QVWithdrawalRemitList::listWith(
      withdrawModel_ && withdrawModel_->withdraw ? *withdrawModel_->withdraw : QVWithdraw(),
      payment_types_);
  navigationItem()->setTitle(QStringLiteral("取款信息"));
  view()->setBackgroundColor(Qt::white);
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("back_nav"), QString(), this, &QVWithdrawalRemitViewController::pop));
  auto table = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  const auto self = std::static_pointer_cast<QVWithdrawalRemitViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setShowsVerticalScrollIndicator(false);
  view()->addSubview(table);
  // Kept as a weak pointer, since the view hierarchy owns the table; tableView() gives null once
  // it is gone.
  tableView_ = table;
}

void QVWithdrawalRemitViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("取款单页面"));
}

void QVWithdrawalRemitViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  if (const auto table = tableView()) table->setFrame(view()->bounds());
}

void QVWithdrawalRemitViewController::pop() {
  if (auto* navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

int QVWithdrawalRemitViewController::numberOfRowsInSection(ui::TableView&, int) {
  return list_ ? static_cast<int>(list_->items.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVWithdrawalRemitViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVWithdrawalRemitCell::cellWithTableView(tableView);
  // A row outside the list yields a cell without an item instead of reading past the end.
  if (list_ && path.row >= 0 && path.row < static_cast<int>(list_->items.size()))
    cell->setItem(list_->items[static_cast<std::size_t>(path.row)]);
  return cell;
}

QString QVWithdrawalRemitViewController::titleForFooterInSection(ui::TableView&, int) {
  return list_ ? list_->remit_string : QString();
}
