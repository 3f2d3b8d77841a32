/*
 * Shows withdrawals in a table that is filled page by page. The refresh header and footer call
 * loadRecordList() and loadMore(), which hand over to pages_; it runs the request given in the
 * constructor and reports back through the three callbacks set there. Those callbacks keep
 * withdraws_, the rows' only source, and the table in step. The table is held weakly, so each
 * callback checks that it still exists.
 */
#include "app/funds/QVWithdrawalRecordViewController.h"

#include <algorithm>

#include "app/api/QVWithdraw.h"
#include "app/api/QVWithdrawTool.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVRecordCell.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"

// kit_ is declared before pages_ in the class and so is ready when pages_ takes it; swapping the
// two members would break this.
QVWithdrawalRecordViewController::QVWithdrawalRecordViewController()
    : pages_(
          kit_, Load::Withdraws,
          [this](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
                 auto completion) {
            // No type is passed. The success callback is wrapped to keep the response headers
            // before pages_ sees the page; a failed request leaves the earlier headers in place.
            QVWithdrawTool::withdrawsWithType(
                std::nullopt, page, perPage, offset,
                [this, success = std::move(success)](int status, const net::HeaderFields& headers,
                                                     std::shared_ptr<QVWithdraws> model) {
                  allHeaderFields_ = headers;
                  if (success) success(status, headers, std::move(model));
                },
                std::move(failure), std::move(completion));
          }) {
  // The first page replaces the list and later ones are appended to the same object, so holders of
  // withdraws() see it grow: 3 rows and then 2 make 5. The list must change before reloadData(),
  // which makes the table ask for its rows again.
  pages_.onPage([this](std::shared_ptr<QVWithdraws> page, bool first) {
    if (first || !withdraws_)
      withdraws_ = std::move(page);
    else
      withdraws_->withdraws.insert(withdraws_->withdraws.end(), page->withdraws.begin(),
                                   page->withdraws.end());
    if (const auto table = tableView()) {
      table->reloadData();
      if (const auto footer = ui::refreshFooter(*table)) footer->setHidden(!pages_.hasMore());
    }
  });
  // Only the message is shown; rows already loaded stay.
  pages_.onFailure([](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                      const net::Error&) { showErrorCode(status); });
  pages_.onSettled([this] {
    if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  });
}

QVWithdrawalRecordViewController::~QVWithdrawalRecordViewController() = default;

void QVWithdrawalRecordViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("取款记录"));
  view()->setBackgroundColor(Qt::white);
  // The list lies below the bar, so the pull-down header alone changes its insets.
  setAutomaticallyAdjustsScrollViewInsets(false);
  auto table = ui::View::create<ui::TableView>(listFrame(), ui::TableViewStyle::Plain);
  // Needs the controller to be owned by a shared_ptr already, which is why the table is set up
  // here and not in the constructor.
  const auto self = std::static_pointer_cast<QVWithdrawalRecordViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setRowHeight(kRowHeight);
  view()->addSubview(table);
  tableView_ = table;
  ui::setRefreshHeader(*table, QVRefreshControls::header(QVBind::block(
                                   this, &QVWithdrawalRecordViewController::loadRecordList)));
  ui::setRefreshFooter(*table, QVRefreshControls::footer(QVBind::block(
                                   this, &QVWithdrawalRecordViewController::loadMore)));
  // Hidden until a page arrives and hasMore() says there is another.
  ui::refreshFooter(*table)->setHidden(true);
  // Starts the first load through the header, so it has to come after the header is set.
  ui::refreshHeader(*table)->beginRefreshing();
}

void QVWithdrawalRecordViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("取款记录页面"));
}

void QVWithdrawalRecordViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  if (const auto table = tableView()) table->setFrame(listFrame());
}

// The bar's bottom edge less the view's top is the part covered: with the bar ending at 64, a view
// at 0 loses 64 points and a view at 64 loses none. The limits keep the result from going negative
// or beyond the view's height; without a navigation stack nothing is taken off.
QRectF QVWithdrawalRecordViewController::listFrame() {
  const QRectF bounds = view()->bounds();
  const auto stack = navigationController();
  const double covered = stack ? std::max(0.0, stack->topBarBottom() - view()->frame().top()) : 0;
  return bounds.adjusted(0, std::min(covered, bounds.height()), 0, 0);
}

// withdraws_ is not cleared, so the old rows stay visible until the new first page replaces them.
void QVWithdrawalRecordViewController::loadRecordList() {
  pages_.reload();
}

void QVWithdrawalRecordViewController::loadMore() {
  // When pages_ declines to load, the footer that asked is already spinning and has to be stopped
  // here.
  if (pages_.loadMore()) return;
  if (const auto table = tableView())
    if (const auto footer = ui::refreshFooter(*table)) footer->endRefreshing();
}

void QVWithdrawalRecordViewController::showErrorCode(int status) {
  static constexpr QVFundsTexts::StatusText kTexts[] = {{403, u"服务器暂无响应"},
                                                        {404, u"取款记录不存在"},
                                                        {406, u"数据无法解析"},
                                                        {410, u"取款记录已被删除"},
                                                        {500, u"服务器错误"}};
  QVFundsTexts::showErrorCode(kTexts, status);
}

// Before the first page there is no list, which counts as zero rows.
int QVWithdrawalRecordViewController::numberOfRowsInSection(ui::TableView&, int) {
  return withdraws_ ? static_cast<int>(withdraws_->withdraws.size()) : 0;
}

std::shared_ptr<ui::TableViewCell> QVWithdrawalRecordViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVRecordCell::cellWithTableView(tableView);
  // A row outside the list or an empty entry skips setWithdraw(), but the table still gets a cell.
  if (withdraws_ && path.row >= 0 && path.row < static_cast<int>(withdraws_->withdraws.size()) &&
      withdraws_->withdraws[static_cast<std::size_t>(path.row)])
    cell->setWithdraw(*withdraws_->withdraws[static_cast<std::size_t>(path.row)]);
  return cell;
}
