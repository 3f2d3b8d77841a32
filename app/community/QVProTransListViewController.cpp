/*
 * Pages through a master's orders in one product and shows them under a summary of that product.
 * orders_ requests the pages, showPage() collects them in dataArr_, and the table's data source
 * methods read rows from there. A pull on the footer goes through loadMoreData() back to orders_,
 * whose settled handler ends the refreshing state. The ids have to be set before the view loads,
 * because viewDidLoad() starts the first request.
 */
#include "app/community/QVProTransListViewController.h"

#include <utility>

#include "app/api/QVOrder.h"
#include "app/api/QVProduct.h"
#include "app/api/QVUserTool.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVSizeScale.h"
#include "app/base/UIViewControllerPush.h"
#include "app/community/QVDecimalID.h"
#include "app/community/QVProDetailCell.h"
#include "app/community/QVProTransSummaryCell.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

const QString kSpacerCellID = QStringLiteral("ProTransSpacerCell");
// A page of 10 orders or more may have more behind it.
constexpr std::size_t kFullEnoughPage = 10;

}  // namespace

// orders_ is built on kit_, so kit_ must stay declared before it in the class. The request lambda
// reads liveID_ and proID_ when a page is asked for, not at construction, which is why the setters
// can be called afterwards.
QVProTransListViewController::QVProTransListViewController()
    : orders_(kit_, Load::Orders,
              [this](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
                     auto completion) {
                const auto master = QVDecimalID(liveID_);
                const auto product = QVDecimalID(proID_);
                if (!master || !product) return;
                QVUserTool::userOrdersWithID(*master, *product, page, perPage, offset,
                                             std::move(success), std::move(failure),
                                             std::move(completion));
              }) {
  orders_.onPage(
      [this](std::shared_ptr<QVOrders> page, bool first) { showPage(std::move(page), first); });
  orders_.onSettled([this] {
    // tableView_ is null until creatTableView() has run, hence the check.
    if (tableView_) QVRefreshControls::endRefreshing(*tableView_);
  });
}

// The table is shared through tableView() and may outlive the controller, so both of its links
// back are cut.
QVProTransListViewController::~QVProTransListViewController() {
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// The order counts: the row heights use scale_, and showPage() uses tableView_ without a null
// check, so the scale and the table must be ready before orders_.reload().
void QVProTransListViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  scale_ = QVSizeScale();
  setTitle(QStringLiteral("交易详细记录"));
  dataArr_.clear();
  creatTableView();
  orders_.reload();
}

void QVProTransListViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(
      QStringLiteral("单一产品详细交易记录页面"));
}

void QVProTransListViewController::creatTableView() {
  tableView_ = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  const auto self = std::dynamic_pointer_cast<QVProTransListViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#eeeeee")));
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  // cellForRowAtIndexPath() casts dequeued cells statically to these classes, so each identifier
  // must stay registered with its own class.
  tableView_->registerCellClass<QVProTransSummaryCell>(QVProTransSummaryCell::kReuseIdentifier);
  tableView_->registerCellClass<QVProDetailCell>(QVProDetailCell::kReuseIdentifier);
  tableView_->registerCellFactory(kSpacerCellID, [](const QString& identifier) {
    auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    const QColor ground = QVTool::colorWithHexString(QStringLiteral("#eeeeee"));
    // The cell and its content view both take the table's background colour, which makes the row
    // look like a gap.
    cell->setBackgroundColor(ground);
    cell->contentView()->setBackgroundColor(ground);
    return cell;
  });
  view()->addSubview(tableView_);
  tableView_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  ui::setRefreshFooter(*tableView_, QVRefreshControls::footer(QVBind::block(
                                        this, &QVProTransListViewController::loadMoreData)));
}

// When loadMore() returns false, the footer is ended here at once; otherwise that is left to the
// settled handler.
void QVProTransListViewController::loadMoreData() {
  if (orders_.loadMore()) return;
  if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
}

// The first page replaces what was shown and later pages are appended. The footer is judged by the
// size of the newest page, not by the total: after 20 orders and then 7 the list holds 27, but the
// footer hides because 7 is below 10. A page of 10 or more hides it too once hasMore() is false.
void QVProTransListViewController::showPage(std::shared_ptr<QVOrders> page, bool first) {
  if (first) dataArr_.clear();
  const std::size_t count = page->orders.size();
  if (const auto footer = ui::refreshFooter(*tableView_))
    footer->setHidden(count < kFullEnoughPage || !orders_.hasMore());
  dataArr_.insert(dataArr_.end(), page->orders.begin(), page->orders.end());
  // The row count comes from dataArr_, so the table is reloaded only after the orders have been
  // added.
  tableView_->reloadData();
}

// --- The list: the product's summary and a spacer, then the orders under their titles.

int QVProTransListViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 2;
}

int QVProTransListViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // The summary and the spacer do not depend on the orders, so they show even while dataArr_ is
  // empty.
  return section == 0 ? 2 : static_cast<int>(dataArr_.size());
}

std::shared_ptr<ui::TableViewCell> QVProTransListViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.section == 0 && path.row == 0) {
    auto summary = std::static_pointer_cast<QVProTransSummaryCell>(
        tableView.dequeueReusableCellWithIdentifier(QVProTransSummaryCell::kReuseIdentifier, path));
    // trans_ may never have been set; fill() accepts a null product.
    summary->fill(trans_.get());
    return summary;
  }
  if (path.section == 0) return tableView.dequeueReusableCellWithIdentifier(kSpacerCellID, path);
  auto cell = std::static_pointer_cast<QVProDetailCell>(
      tableView.dequeueReusableCellWithIdentifier(QVProDetailCell::kReuseIdentifier, path));
  // A row outside dataArr_ or a null order skips the fill, but the table still gets a cell.
  if (path.row >= 0 && path.row < static_cast<int>(dataArr_.size())) {
    if (const auto& order = dataArr_[static_cast<std::size_t>(path.row)])
      cell->fillCellWithQVTransDetail(*order);
  }
  return cell;
}

double QVProTransListViewController::heightForRowAtIndexPath(ui::TableView&,
                                                             const ui::IndexPath& path) {
  // At scale 1 the first section takes 10 + 79 + 10 = 99 with its header, and twenty orders under
  // their titles take 39 + 20 · 54 = 1119.
  if (path.section == 0) return (path.row == 0 ? 79 : 10) * scale_;
  return 54 * scale_;
}

double QVProTransListViewController::heightForHeaderInSection(ui::TableView&, int section) {
  return (section == 0 ? 10 : 39) * scale_;
}

std::shared_ptr<ui::View> QVProTransListViewController::viewForHeaderInSection(ui::TableView&,
                                                                               int section) {
  if (section == 1) return columnTitles();
  // The transparent view lets the table's background show through above the summary.
  auto gap = ui::View::create<ui::View>();
  gap->setBackgroundColor(Qt::transparent);
  return gap;
}

// The titles sit in a separate view from the cells, so nothing but matching numbers lines them up
// with the columns of QVProDetailCell. The bar is as wide as the screen, which puts the centre of
// 收益率 at 160 − 20 = 140 on a screen 320 wide at scale 1.
std::shared_ptr<ui::View> QVProTransListViewController::columnTitles() const {
  const double s = scale_;
  const double width = rt::Device::current().screenSize().width();
  auto bar = ui::View::create<ui::View>(QRectF(0, 0, width, 39 * s));
  bar->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  const QColor color = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const gfx::Font font = gfx::Font::system(16 * s);
  auto price = UILabelCreat::creat(QStringLiteral("成交价"), color, font);
  auto yield = UILabelCreat::creat(QStringLiteral("收益率"), color, font);
  auto time = UILabelCreat::creat(QStringLiteral("时间"), color, font);
  for (const auto& label : {price, yield, time}) {
    bar->addSubview(label);
  }
  price->makeConstraints([&](ui::ConstraintMaker& make) {
    make.left().equalTo(40 * s);
    make.centerY().equalTo(*bar);
  });
  yield->makeConstraints([&](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*bar).offset(-20 * s);
    make.centerY().equalTo(*bar);
  });
  time->makeConstraints([&](ui::ConstraintMaker& make) {
    make.right().equalTo(-64 * s);
    make.centerY().equalTo(*bar);
  });
  return bar;
}

void QVProTransListViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& path) {
  // Deselecting comes before the checks so that a tap on an order, which opens nothing, also loses
  // its highlight.
  tableView.deselectRowAtIndexPath(path, true);
  // proID_ only decides whether the screen opens; what is passed on is trans_, which may be null.
  if (path.section != 0 || !proID_) return;
  QVScreenValues values;
  values.product = trans_;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}
