/*
 * Loads one market's quotes page by page and shows them in a table. Requests go through list_: its
 * page callback merges the answer into model_ and redraws, and its settle callback stops the
 * spinners and lets scroll notifications through again. The table reads its rows from
 * model_->s_products alone, so a changed model needs sortProducts() and then a table reload.
 */
#include "app/market/QVMarketListViewController.h"

#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/AppDelegate.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketSectionHeadView.h"
#include "app/market/QVMarketViewController.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/views/constraint.h"

// list_ is built from kit_, so kit_ must stay declared before it. The request lambda holds its own
// copy of the sub-category and doesn't read kind_.
QVMarketListViewController::QVMarketListViewController(QVMarketListKind kind)
    : kind_(kind),
      list_(kit_, Load::Products,
            [sub = kind.subCategory](qint64 page, qint64 perPage, qint64 offset, auto success,
                                     auto failure, auto completion) {
              QVProductTool::productsWithSubCategory(sub, page, perPage, offset, std::move(success),
                                                     std::move(failure), std::move(completion));
            }) {
  list_.onPage(
      [this](std::shared_ptr<QVProducts> page, bool first) { showPage(std::move(page), first); });
  list_.onSettled([this] { pageSettled(); });
}

QVMarketListViewController::~QVMarketListViewController() = default;

// The first request goes out before the table exists, which is why showPage() and pageSettled()
// test tableView() for null. configRefresh() dereferences the table without a test, so it must
// follow configView().
void QVMarketListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  loadData();
  configView();
  configRefresh();
}

void QVMarketListViewController::configView() {
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // shared_from_this() needs an object already owned by a shared_ptr, so this setup can't move
  // into the constructor.
  const auto self = std::dynamic_pointer_cast<QVMarketListViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setRowHeight(54);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setContentInset(ui::EdgeInsets{0, 0, kind_.bottomInset, 0});
  // tableView_ is weak: once this local is gone, the view tree joined through addSubview() is what
  // holds the table.
  tableView_ = table;
}

void QVMarketListViewController::configRefresh() {
  const auto table = tableView();
  ui::setRefreshHeader(*table, QVRefreshControls::header(
                                   QVBind::block(this, &QVMarketListViewController::loadData)));
  ui::setRefreshFooter(*table, QVRefreshControls::footer(
                                   QVBind::block(this, &QVMarketListViewController::loadMore)));
}

void QVMarketListViewController::loadData() {
  if (kind_.postsStockReload) QVNotify::post(QVNotes::StockListReloadData, this);
  list_.reload();
}

void QVMarketListViewController::loadMore() {
  // False means no request was started, so no settle callback will come to stop the footer's
  // spinner; it is stopped here instead.
  if (list_.loadMore()) return;
  if (const auto table = tableView())
    if (const auto footer = ui::refreshFooter(*table)) footer->endRefreshing();
}

// Page 1 replaces the model; a later page is merged behind the rows already held, open and closed
// products separately. With 12 open and 8 closed held, a page of 5 open and 15 closed gives 17
// open rows followed by 23 closed, so new open rows land in the middle of the table, not at its
// end.
void QVMarketListViewController::showPage(std::shared_ptr<QVProducts> page, bool first) {
  if (!first && model_) {
    QVProducts::List open = model_->openProducts;
    open.insert(open.end(), page->openProducts.begin(), page->openProducts.end());
    QVProducts::List closed = model_->closeProducts;
    closed.insert(closed.end(), page->closeProducts.begin(), page->closeProducts.end());
    page->openProducts = std::move(open);
    page->closeProducts = std::move(closed);
  }
  model_ = std::move(page);
  // Must come after the merge and before the table reloads, since the row count and the cells come
  // from s_products, not from the two lists merged above.
  model_->sortProducts();
  if (const auto table = tableView()) {
    table->reloadData();
    if (const auto footer = ui::refreshFooter(*table)) footer->setHidden(!list_.hasMore());
  }
}

// Clears the mute that reloadData() sets, so scrolling posts the top button notifications again.
void QVMarketListViewController::pageSettled() {
  dontPostNote_ = false;
  if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
}

// The flag goes up before the offset is reset, so that the jump to the top posts nothing from
// scrollViewDidScroll(). With that handler muted, the hide notification has to be posted here by
// hand.
void QVMarketListViewController::reloadData() {
  dontPostNote_ = true;
  QVNotify::post(QVNotes::MarketHideTopButton, this);
  loadData();
  if (const auto table = tableView()) table->setContentOffset(QPointF(0, 0));
}

// Leaves the notifications on, so the animated scroll itself hides the top button once it passes
// the threshold.
void QVMarketListViewController::scrollToTop() {
  if (const auto table = tableView()) table->setContentOffset(QPointF(0, 0), true);
}

// No section, and so no column header, until the first page has arrived.
int QVMarketListViewController::numberOfSectionsInTableView(ui::TableView&) {
  return model_ ? 1 : 0;
}

int QVMarketListViewController::numberOfRowsInSection(ui::TableView&, int) {
  return model_ ? static_cast<int>(model_->s_products.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVMarketListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMarketCell::cellWithTableView(tableView, path);
  const auto row = static_cast<std::size_t>(path.row);
  if (model_ && path.row >= 0 && row < model_->s_products.size())
    cell->setProduct(model_->s_products[row]);
  return cell;
}

double QVMarketListViewController::heightForHeaderInSection(ui::TableView&, int) {
  return kind_.columnHeader ? 39 : 0;
}

std::shared_ptr<ui::View> QVMarketListViewController::viewForHeaderInSection(ui::TableView&, int) {
  if (!kind_.columnHeader) return nullptr;
  return ui::View::create<QVMarketSectionHeadView>();
}

void QVMarketListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                         const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  // Runs before the push because unlockMarketPager() finds the market page only while it is on top
  // of its navigation stack.
  if (kind_.unlocksPagerOnFirstRow && path.row == 0) unlockMarketPager();
  const auto row = static_cast<std::size_t>(path.row);
  if (!model_ || path.row < 0 || row >= model_->s_products.size()) return;
  QVScreenValues values;
  values.product = model_->s_products[row];
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

// Expects the market tab at index 1 of the tab bar, inside a navigation controller. If any link of
// that chain is absent or of another type, it does nothing.
void QVMarketListViewController::unlockMarketPager() {
  const auto app = AppDelegate::getInstance();
  const auto tabs = app ? app->mainTabBarVC() : nullptr;
  if (!tabs || tabs->viewControllers().size() < 2) return;
  const auto stack =
      std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers()[1]);
  const auto market =
      stack ? std::dynamic_pointer_cast<QVMarketViewController>(stack->topViewController())
            : nullptr;
  if (market) market->setPagerScrollEnabled(true);
}

void QVMarketListViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!isShowing() || dontPostNote_) return;
  // On a screen 667 high the threshold is 563: an offset of 563 shows the button, 562 hides it.
  const double threshold = rt::Device::current().screenSize().height() - 64 - 40;
  QVNotify::post(scrollView.contentOffset().y() >= threshold ? QVNotes::MarketShowTopButton
                                                             : QVNotes::MarketHideTopButton,
                 this);
}
