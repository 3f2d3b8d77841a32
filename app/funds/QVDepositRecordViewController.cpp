/*
 * Shows one kind of payment record, deposits or withdrawals, in a table that is filled page by
 * page. Choosing the record kind builds the table, attaches the refresh controls and starts the
 * header; its action asks the matching paged list for page 1, and the footer's action asks the
 * same list for more. An arriving page replaces or extends the kept records, after which the table
 * is reloaded. Rows and taps both index into those kept records. The status filter is read when a
 * request is made, so it has to be set before the record kind to count in the first load.
 */
#include "app/funds/QVDepositRecordViewController.h"

#include "app/api/QVDeposit.h"
#include "app/api/QVDepositTool.h"
#include "app/api/QVWithdraw.h"
#include "app/api/QVWithdrawTool.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/funds/QVDepositDetailViewController.h"
#include "app/funds/QVFundsTexts.h"
#include "app/funds/QVPayRecordCell.h"
#include "app/funds/QVRecordType.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/containers/table_view_cell.h"

namespace {

constexpr qint64 kDepositsPerPage = 20;
constexpr qint64 kWithdrawsPerPage = 5;
const QString kSeparatorCell = QStringLiteral("DepoistCellID");

}  // namespace

// Both paged lists are handed kit_, which the class declares before them so that it is constructed
// first; moving it below them would pass an unconstructed object. The request callbacks call
// statusFilter() when they run, not here, so a type set later still applies to the next request.
QVDepositRecordViewController::QVDepositRecordViewController()
    : depositPages_(
          kit_, Load::Deposits,
          [this](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
                 auto completion) {
            QVDepositTool::depositsWithType(statusFilter(), page, perPage, offset,
                                            std::move(success), std::move(failure),
                                            std::move(completion));
          },
          kDepositsPerPage),
      withdrawPages_(
          kit_, Load::Withdraws,
          [this](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
                 auto completion) {
            QVWithdrawTool::withdrawsWithType(statusFilter(), page, perPage, offset,
                                              std::move(success), std::move(failure),
                                              std::move(completion));
          },
          kWithdrawsPerPage) {
  depositPages_.onPage([this](std::shared_ptr<QVDeposits> page, bool first) {
    showDeposits(std::move(page), first);
  });
  withdrawPages_.onPage([this](std::shared_ptr<QVWithdraws> page, bool first) {
    showWithdraws(std::move(page), first);
  });
  // Captures nothing and uses only the status, so one callback serves both lists although their
  // page types differ. The headers and the error objects are ignored.
  const auto failed = [](int status, const net::HeaderFields*, std::shared_ptr<QVError>,
                         const net::Error&) { showErrorCode(status); };
  depositPages_.onFailure(failed);
  withdrawPages_.onFailure(failed);
  // Both lists share this because they fill the same table. The table is held weakly, hence the
  // test.
  const auto settled = [this] {
    if (const auto table = tableView()) QVRefreshControls::endRefreshing(*table);
  };
  depositPages_.onSettled(settled);
  withdrawPages_.onSettled(settled);
}

QVDepositRecordViewController::~QVDepositRecordViewController() = default;

// Type 0 becomes an absent value and is not sent on as a status of 0; a type of 2, for example, is
// passed on as 2.
std::optional<qint64> QVDepositRecordViewController::statusFilter() const {
  if (type_ == 0) return std::nullopt;
  return type_;
}

// The order matters: refreshRecord() picks its list by recordType_, so the kind is stored first,
// and configRefresh() dereferences the table, so configView() has to run before it. The header
// starts last, once its action is attached.
void QVDepositRecordViewController::setRecordType(qint64 recordType) {
  recordType_ = recordType;
  configView();
  configRefresh();
  if (const auto header = ui::refreshHeader(*tableView())) header->beginRefreshing();
}

void QVDepositRecordViewController::configView() {
  view()->setBackgroundColor(Qt::white);
  auto table = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  // shared_from_this() needs a controller already owned by a shared_ptr, so this method cannot be
  // called from the constructor.
  const auto self = std::static_pointer_cast<QVDepositRecordViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setRowHeight(70);
  view()->addSubview(table);
  // Only a weak reference is kept; once the local pointer is gone, the table lives through the
  // view it was added to.
  tableView_ = table;
}

void QVDepositRecordViewController::configRefresh() {
  const auto table = tableView();
  ui::setRefreshHeader(*table, QVRefreshControls::header(QVBind::block(
                                   this, &QVDepositRecordViewController::refreshRecord)));
  ui::setRefreshFooter(*table, QVRefreshControls::footer(QVBind::block(
                                   this, &QVDepositRecordViewController::loadMoreRecord)));
}

void QVDepositRecordViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("汇款记录页面"));
}

void QVDepositRecordViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  // Layout can run before setRecordType() has built a table, in which case there is nothing to
  // resize.
  if (const auto table = tableView()) table->setFrame(view()->bounds());
}

// --- Loading

void QVDepositRecordViewController::reloadRecords() {
  refreshRecord();
}

void QVDepositRecordViewController::refreshRecord() {
  // A record kind that is neither of the two sends no request.
  if (recordType_ == QVRecordType::Deposits)
    depositPages_.reload();
  else if (recordType_ == QVRecordType::Withdrawals)
    withdrawPages_.reload();
}

void QVDepositRecordViewController::loadMoreRecord() {
  bool asked = false;
  if (recordType_ == QVRecordType::Deposits)
    asked = depositPages_.loadMore();
  else if (recordType_ == QVRecordType::Withdrawals)
    asked = withdrawPages_.loadMore();
  // When the list declines to load, no request is under way whose settling would end the footer's
  // animation, so the footer is ended by hand below.
  if (asked) return;
  if (const auto table = tableView())
    if (const auto footer = ui::refreshFooter(*table)) footer->endRefreshing();
}

// A first page replaces what is kept, so a refresh drops the old rows. A later page is appended in
// place: 20 kept deposits and a page of 20 make 40 in the same object, which holders of deposits()
// also see. The page is dereferenced when appended and must not be null then.
void QVDepositRecordViewController::showDeposits(std::shared_ptr<QVDeposits> page, bool first) {
  if (first || !deposits_)
    deposits_ = std::move(page);
  else
    deposits_->deposits.insert(deposits_->deposits.end(), page->deposits.begin(),
                               page->deposits.end());
  pageArrived(depositPages_.hasMore());
}

// Follows the same rule as showDeposits(): a full first page of 5 and a full second one leave 10
// withdrawals.
void QVDepositRecordViewController::showWithdraws(std::shared_ptr<QVWithdraws> page, bool first) {
  if (first || !withdraws_)
    withdraws_ = std::move(page);
  else
    withdraws_->withdraws.insert(withdraws_->withdraws.end(), page->withdraws.begin(),
                                 page->withdraws.end());
  pageArrived(withdrawPages_.hasMore());
}

void QVDepositRecordViewController::pageArrived(bool more) {
  const auto table = tableView();
  if (!table) return;
  table->reloadData();
  // The footer is shown only when there are records and more pages to ask for. An empty list hides
  // it even if `more` is true. The count is that of the kind on screen, so the new page must
  // already be stored.
  if (const auto footer = ui::refreshFooter(*table)) footer->setHidden(!more || recordCount() == 0);
}

// Static, so that the failure callback shared by both lists can call it without a controller.
void QVDepositRecordViewController::showErrorCode(int status) {
  static constexpr QVFundsTexts::StatusText kTexts[] = {{403, u"服务器暂无响应"},
                                                        {404, u"充值记录不存在"},
                                                        {406, u"数据无法解析"},
                                                        {410, u"充值记录已被删除"},
                                                        {500, u"服务器错误"}};
  QVFundsTexts::showErrorCode(kTexts, status);
}

// --- Rows: a record row and a separator row per record

int QVDepositRecordViewController::recordCount() const {
  // The kept list is null until its first page arrives, and the count is 0 until then.
  if (recordType_ == QVRecordType::Deposits && deposits_)
    return static_cast<int>(deposits_->deposits.size());
  if (recordType_ == QVRecordType::Withdrawals && withdraws_)
    return static_cast<int>(withdraws_->withdraws.size());
  return 0;
}

int QVDepositRecordViewController::numberOfRowsInSection(ui::TableView&, int) {
  // Three records make six rows: 0, 2 and 4 are records, 1, 3 and 5 separators, so the last record
  // has a separator below it too.
  return 2 * recordCount();
}

double QVDepositRecordViewController::heightForRowAtIndexPath(ui::TableView&,
                                                              const ui::IndexPath& path) {
  // The parity rule has to agree with cellForRowAtIndexPath() and openRecordAtRow(), or heights
  // and taps would fall on the wrong rows.
  return path.row % 2 == 0 ? QVPayRecordCell::kHeight : kSeparatorHeight;
}

std::shared_ptr<ui::TableViewCell> QVDepositRecordViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.row % 2 != 0) return separatorCell(tableView);
  auto cell = QVPayRecordCell::cellWithTableView(tableView);
  // Halving the row gives the record: row 6 shows record 3. The bounds tests below keep a row
  // beyond the kept records from reading past the vector.
  const auto index = static_cast<std::size_t>(path.row / 2);
  if (recordType_ == QVRecordType::Deposits && deposits_ && index < deposits_->deposits.size())
    cell->setDeposit(deposits_->deposits[index]);
  else if (withdraws_ && index < withdraws_->withdraws.size())
    cell->setWithdraw(withdraws_->withdraws[index]);
  const int row = path.row;
  // Set on every build, so a reused cell answers for its present row. The controller is captured
  // weakly because it owns the view tree holding the cell, and a strong capture would close an
  // ownership cycle.
  cell->setClickBlock([weak = weak_from_this(), row] {
    if (const auto self = std::static_pointer_cast<QVDepositRecordViewController>(weak.lock()))
      self->openRecordAtRow(row);
  });
  return cell;
}

std::shared_ptr<ui::TableViewCell> QVDepositRecordViewController::separatorCell(
    ui::TableView& tableView) {
  // Separators carry no record data, so a reused one needs no further setup.
  if (auto built = tableView.dequeueReusableCellWithIdentifier(kSeparatorCell)) return built;
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kSeparatorCell);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(Qt::gray);
  const double width = rt::Device::current().screenSize().width();
  auto strip = ui::View::create<ui::View>(QRectF(0, 0, width, kSeparatorHeight));
  strip->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  // With a height of 10 the lines lie at y 0 and y 9, the first and last point of the strip.
  for (const double y : {0.0, kSeparatorHeight - 1}) {
    auto line = ui::View::create<ui::View>(QRectF(0, y, width, 1));
    line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dedede")));
    strip->addSubview(line);
  }
  cell->contentView()->addSubview(strip);
  return cell;
}

void QVDepositRecordViewController::openRecordAtRow(int row) {
  if (row % 2 != 0) return;
  const auto index = static_cast<std::size_t>(row / 2);
  auto detail = ui::ViewController::create<QVDepositDetailViewController>();
  if (recordType_ == QVRecordType::Deposits) {
    // The index is tested again because the list may have been replaced by a shorter one since the
    // row was built; an entry may also be null.
    if (!deposits_ || index >= deposits_->deposits.size() || !deposits_->deposits[index]) return;
    const auto& deposit = deposits_->deposits[index];
    // A missing status counts as 0, which is not among the blocked states, so such a record still
    // opens.
    const qint64 status = deposit->status.value_or(0);
    if (status == QVDepositStatus::Cancelled || status == QVDepositStatus::Closed) return;
    detail->setDeposit(deposit);
  } else {
    if (!withdraws_ || index >= withdraws_->withdraws.size() || !withdraws_->withdraws[index])
      return;
    const auto& withdraw = withdraws_->withdraws[index];
    const qint64 status = withdraw->status.value_or(0);
    // The blocked states differ by kind: status 4 stops a deposit but not a withdrawal, which is
    // stopped at 5.
    if (status == QVWithdrawStatus::Cancelled || status == QVWithdrawStatus::Refused) return;
    detail->setWithdraw(withdraw);
  }
  UIViewControllerPush::push(*this, detail, true);
}
