/*
 * Lists the account's fund transactions page by page, with pull-to-refresh and load-more. Both
 * gestures and the first load go through a paged list, which makes the requests and calls back
 * with a page, a failure or the end of a load. A page is merged into the stored rows, and the
 * table is then told on the main queue to read them again. The table and its refresh controls are
 * made in viewDidLoad, so the refreshing methods need the view loaded.
 */
#include "app/funds/QVPayRecordViewController.h"

#include "app/api/QVAccountTool.h"
#include "app/api/QVAccountTransaction.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/funds/QVPayListCell.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"

// kit_ is declared before pages_ and so is already built when it is passed here; swapping the two
// members would hand over an unconstructed object.
QVPayRecordViewController::QVPayRecordViewController()
    : pages_(
          kit_, Load::Transactions,
          [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
             auto completion) {
            QVAccountTool::accountsTransactionsWithPage(page, perPage, offset, std::move(success),
                                                        std::move(failure), std::move(completion));
          },
          kPerPage,
          [](const QVAccountTransactions& page) {
            return static_cast<qint64>(page.transactions.size());
          }) {
  pages_.onPage([this](std::shared_ptr<QVAccountTransactions> page, bool first) {
    showPage(std::move(page), first);
  });
  pages_.onFailure([](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
    QVHUD::showErrorWithStatus(QStringLiteral("请求失败!"));
  });
  pages_.onSettled([this] {
    // The table view is null until viewDidLoad.
    if (tableView_) QVRefreshControls::endRefreshing(*tableView_);
  });
}

QVPayRecordViewController::~QVPayRecordViewController() = default;

void QVPayRecordViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  tableView_ = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  // shared_from_this() works only once a shared pointer owns the controller, so this belongs here
  // and not in the constructor.
  const auto self = std::static_pointer_cast<QVPayRecordViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  tableView_->setRowHeight(QVPayListCell::kHeight);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  view()->addSubview(tableView_);
  ui::setRefreshHeader(*tableView_, QVRefreshControls::header(
                                        QVBind::block(this, &QVPayRecordViewController::refresh)));
  ui::setRefreshFooter(*tableView_, QVRefreshControls::footer(
                                        QVBind::block(this, &QVPayRecordViewController::loadMore)));
  // The footer stays hidden until showPage() meets a full page, so no next page is offered before
  // the first has arrived.
  ui::refreshFooter(*tableView_)->setHidden(true);
  // Comes last because it starts the header, which must already be attached with its refresh
  // block.
  beginRefreshing();
}

void QVPayRecordViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void QVPayRecordViewController::beginRefreshing() {
  if (const auto header = ui::refreshHeader(*tableView_)) header->beginRefreshing();
}

void QVPayRecordViewController::refresh() {
  // The list starts over from page 1, so the footer must not go on showing a load of its own.
  if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
  pages_.reload();
}

void QVPayRecordViewController::loadMore() {
  if (const auto header = ui::refreshHeader(*tableView_)) header->endRefreshing();
  // On false the footer is ended here rather than left to the settled callback.
  if (!pages_.loadMore())
    if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
}

void QVPayRecordViewController::showPage(std::shared_ptr<QVAccountTransactions> page, bool first) {
  QVHUD::dismiss();
  const auto count = static_cast<qint64>(page->transactions.size());
  if (const auto footer = ui::refreshFooter(*tableView_)) {
    // With pages of 20, 20 and 7 rows the footer shows after the first two and goes after the
    // third. A total of exactly 40 takes a third, empty page to hide it. A count above kPerPage
    // leaves it as it was.
    if (count < kPerPage)
      footer->setHidden(true);
    else if (count == kPerPage)
      footer->setHidden(false);
  }
  // Old rows are dropped only now that a new first page is in hand, so a failed refresh keeps
  // them.
  if (first) rows_.clear();
  rows_.insert(rows_.end(), page->transactions.begin(), page->transactions.end());
  // The weak reference lets the block do nothing if the controller has gone by the time it runs.
  rt::dispatch::main([weak = weak_from_this()] {
    if (const auto self = std::static_pointer_cast<QVPayRecordViewController>(weak.lock()))
      self->tableView_->reloadData();
  });
}

int QVPayRecordViewController::numberOfRowsInSection(ui::TableView&, int) {
  return static_cast<int>(rows_.size());
}

std::shared_ptr<ui::TableViewCell> QVPayRecordViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVPayListCell::cellWithTableView(tableView);
  // rows_ changes before the table reloads, so the table may still ask by its older count: after
  // 40 rows shrink to 20, row 30 gets an unfilled cell instead of a read past the end. A null
  // entry is treated the same way.
  if (path.row >= 0 && path.row < static_cast<int>(rows_.size()) &&
      rows_[static_cast<std::size_t>(path.row)])
    cell->fillCellWithQVPay(*rows_[static_cast<std::size_t>(path.row)]);
  return cell;
}

double QVPayRecordViewController::heightForHeaderInSection(ui::TableView&, int) {
  return kHeaderHeight;
}

std::shared_ptr<ui::View> QVPayRecordViewController::viewForHeaderInSection(ui::TableView&, int) {
  const double width = rt::Device::current().screenSize().width();
  auto head = ui::View::create<ui::View>(QRectF(0, 0, width, kHeaderHeight));
  head->setBackgroundColor(Qt::white);
  const double middle = width / 2;
  // On a screen 375 points wide the titles centre on 62.5, 187.5 and 312.5. The last two match the
  // kind and state columns in QVPayListCell, so change both places together.
  const double centres[] = {middle / 3, middle, middle * 5 / 3};
  const QString titles[] = {QStringLiteral("金额"), QStringLiteral("类型"), QStringLiteral("状态")};
  for (int i = 0; i < 3; ++i) {
    auto title = ui::View::create<ui::Label>();
    title->setText(titles[i]);
    title->setFont(gfx::Font::system(14));
    title->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
    title->sizeToFit();
    title->setCenter(QPointF(centres[i], kHeaderHeight / 2));
    head->addSubview(title);
  }
  // Takes up the last half point of the header's height of 39.
  auto line = ui::View::create<ui::View>(QRectF(0, 38.5, width, 0.5));
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  head->addSubview(line);
  return head;
}
