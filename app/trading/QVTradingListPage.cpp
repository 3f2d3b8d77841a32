/*
 * Sets up the table shared by the trading tab's lists and drives its pull-down header. Loading the
 * view builds the column head from the titles kept since construction and ties the header to the
 * page's refresh. Nothing here stops a running header: that is left to the page, through
 * endRefreshing().
 */
#include "app/trading/QVTradingListPage.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/trading/QVTradingSmallViews.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_header.h"

QVTradingListPage::QVTradingListPage(QStringList headTitles)
    : QVTableViewController(ui::TableViewStyle::Plain), headTitles_(std::move(headTitles)) {}

QVTradingListPage::~QVTradingListPage() = default;

void QVTradingListPage::viewDidLoad() {
  QVTableViewController::viewDidLoad();
  const auto table = tableView();
  table->setBackgroundColor(Qt::white);
  table->setRowHeight(kRowHeight);
  table->setTableHeaderView(setUpTableHeadView());
  table->setTableFooterView(ui::View::create<ui::View>());
  // The bound member is virtual, so a pull reaches the refreshView() of the concrete page.
  ui::setRefreshHeader(
      *table, QVRefreshControls::header(QVBind::block(this, &QVTradingListPage::refreshView)));
}

std::shared_ptr<ui::View> QVTradingListPage::setUpTableHeadView() {
  const double width = rt::Device::current().screenSize().width();
  auto head = ui::View::create<ui::View>(QRectF(0, 0, width, kHeadHeight));
  head->setBackgroundColor(Qt::white);
  if (auto titles = QVTransactionTableHeadview::initWithTitleArrays(headTitles_)) {
    titles->setFrame(QRectF(0, 0, width, kHeadHeight));
    head->addSubview(titles);
  }
  // Added after the titles so that their white background does not cover it; in a head 39 high the
  // line takes 38.5 to 39.
  auto line = ui::View::create<ui::View>(QRectF(0, kHeadHeight - 0.5, width, 0.5));
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  head->addSubview(line);
  return head;
}

int QVTradingListPage::numberOfSectionsInTableView(ui::TableView&) {
  return 1;
}

// Has to agree with the row height set in viewDidLoad(), hence the shared constant.
double QVTradingListPage::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void QVTradingListPage::beginRefreshing() {
  if (const auto header = ui::refreshHeader(*tableView())) header->beginRefreshing();
}

void QVTradingListPage::endRefreshing() {
  if (const auto header = ui::refreshHeader(*tableView())) header->endRefreshing();
}

// A table without a header counts as not refreshing.
bool QVTradingListPage::isRefreshing() {
  const auto header = ui::refreshHeader(*tableView());
  return header && header->isRefreshing();
}
