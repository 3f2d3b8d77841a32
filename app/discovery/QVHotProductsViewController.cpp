/*
 * Puts a table under the navigation bar, fills it from a request made with kLimit, and pushes a
 * detail screen for the tapped row. The views are built first and the refresh header is attached
 * after them; starting that header leads to loadData, and the reply passes through showProducts,
 * which swaps in the new model and reloads the table. The rows and the tap read the list
 * s_products of that one model, so a row number means the same product in both. The table and the
 * empty label are held weakly here, because the view tree owns them.
 */
#include "app/discovery/QVHotProductsViewController.h"

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/discovery/QVHotCell.h"
#include "app/discovery/QVHotTableViewHeaderFooterView.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/alert_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr int kAlertTag = 100;
// Space kept free above the table. Automatic inset adjustment is switched off below, so this
// offset alone keeps the table's top out from under the bar.
constexpr double kBarHeight = 64;

}  // namespace

QVHotProductsViewController::~QVHotProductsViewController() = default;

void QVHotProductsViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // The order matters: configRefresh dereferences the table, which exists only after configView
  // has added it.
  configView();
  configRefresh();
}

void QVHotProductsViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("热门产品页面"));
}

void QVHotProductsViewController::configView() {
  view()->setBackgroundColor(Qt::white);
  setTitle(QStringLiteral("当前热门"));
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withImage(
      gfx::Image::named(QStringLiteral("qv_faqs_icon")), ui::BarButtonItem::Style::Plain,
      [this](ui::BarButtonItem&) { showIntroduce(); }, weak_from_this()));

  // The page lies under the opaque bar; the list fills it below the bar.
  setAutomaticallyAdjustsScrollViewInsets(false);
  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  // shared_from_this needs an existing shared owner, so this works from viewDidLoad but would not
  // from a constructor.
  const auto self = std::static_pointer_cast<QVHotProductsViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setRowHeight(kRowHeight);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  // Stays hidden until showProducts gets a result with products, so the first load runs over a
  // blank page.
  table->setHidden(true);
  const double screenWidth = rt::Device::current().screenSize().width();
  table->setTableHeaderView(
      ui::View::create<QVHotTableViewHeaderFooterView>(QRectF(0, 0, screenWidth, 39)));
  view()->addSubview(table);
  table->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().bottom().equalTo(0);
    make.top().equalTo(kBarHeight);
  });
  tableView_ = table;

  auto empty = ui::View::create<ui::Label>();
  empty->setText(QStringLiteral("暂时没有热门股票!"));
  empty->setTextAlignment(gfx::TextAlignment::Center);
  empty->setFont(gfx::Font::bold(20));
  empty->setHidden(true);
  view()->addSubview(empty);
  empty->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  noDataLabel_ = empty;
}

void QVHotProductsViewController::configRefresh() {
  const auto table = tableView();
  ui::setRefreshHeader(*table, QVRefreshControls::header(
                                   QVBind::block(this, &QVHotProductsViewController::loadData)));
  // The first load takes the same path as a pull-down, with the header showing progress.
  ui::refreshHeader(*table)->beginRefreshing();
}

void QVHotProductsViewController::loadData() {
  // The failure handler is null, so a failed request leaves the model and both views as they were.
  // The closing callback looks the table up again because it is only held weakly and may be gone
  // by then.
  kit_.request(Load::Hot).send(
      QVProductTool::productsHotWithLimit, kLimit,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> result) {
        showProducts(std::move(result));
      },
      nullptr,
      [this] {
        if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
      });
}

void QVHotProductsViewController::showProducts(std::shared_ptr<QVProducts> result) {
  const auto table = tableView();
  // A null result keeps the rows already shown. An empty one is treated differently: it hides the
  // table and shows the label, but leaves the old model in place.
  if (!result || !table) return;
  if (result->products.empty()) {
    table->setHidden(true);
    noDataLabel()->setHidden(false);
    return;
  }
  model_ = std::move(result);
  // The rows are read from s_products, not from products, so the sort has to come before
  // reloadData.
  model_->sortProducts();
  table->setHidden(false);
  table->reloadData();
}

void QVHotProductsViewController::showIntroduce() {
  // An alert still on screen is closed without animation before its pointer is dropped, so the new
  // one never overlaps it.
  if (alertView_ && alertView_->isVisible()) alertView_->dismissWithClickedButtonIndex(0, false);
  alertView_.reset();
  alertView_ = ui::AlertView::create(QString(), QStringLiteral("近一小时交易次数最多的五个品种"),
                                     {}, QStringLiteral("确认"));
  alertView_->setTag(kAlertTag);
  alertView_->show();
}

int QVHotProductsViewController::numberOfSectionsInTableView(ui::TableView&) {
  return model_ ? 1 : 0;
}

int QVHotProductsViewController::numberOfRowsInSection(ui::TableView&, int) {
  return model_ ? static_cast<int>(model_->s_products.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVHotProductsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVHotCell::cellWithTableView(tableView);
  if (model_ && path.row >= 0 && path.row < static_cast<int>(model_->s_products.size()))
    cell->setProduct(model_->s_products[static_cast<std::size_t>(path.row)]);
  return cell;
}

void QVHotProductsViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  // The row must lie inside both lists, though only s_products is read: with 5 products and 3
  // sorted ones, a tap on row 3 is deselected and goes no further.
  if (!model_ || path.row < 0 || path.row >= static_cast<int>(model_->products.size()) ||
      path.row >= static_cast<int>(model_->s_products.size()))
    return;
  QVScreenValues values;
  values.product = model_->s_products[static_cast<std::size_t>(path.row)];
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}
