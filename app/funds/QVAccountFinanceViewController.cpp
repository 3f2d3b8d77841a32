/*
 * Shows the account's funds in a table of two sections: a head cell with the figures, then two
 * record rows and a recharge button. The figures come from the shared feed manager: reloadData()
 * takes its current snapshot into data_ and reloads the table, and the head cell is given data_
 * each time it is asked for. It runs once on loading and again on each reload notification. The
 * feed is online only between appearing and disappearing. Taps on the record rows and the buttons
 * push further screens.
 */
#include "app/funds/QVAccountFinanceViewController.h"

#include "app/api/QVPositions.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/funds/QVAccountTopCell.h"
#include "app/funds/QVPayViewController.h"
#include "app/funds/QVRechargeRecordViewController.h"
#include "app/funds/QVRecordType.h"
#include "app/funds/QVWithdrawalViewController.h"
#include "app/trading/QVPusherManger.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

// Reuse identifiers. The record rows append their row number to the first one, giving "cell0" and
// "cell1".
const QString kRecordCell = QStringLiteral("cell");
const QString kButtonCell = QStringLiteral("rechargeCell");
constexpr double kRecordRowHeight = 44;
constexpr double kButtonRowHeight = 100;
constexpr double kSectionGap = 10;

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QLatin1String(text));
}

}  // namespace

QVAccountFinanceViewController::QVAccountFinanceViewController() = default;
QVAccountFinanceViewController::~QVAccountFinanceViewController() = default;

void QVAccountFinanceViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  auto withdraw = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 32, 36));
  withdraw->setTitle(QStringLiteral("取款"), ui::ControlState::Normal);
  withdraw->titleLabel()->setFont(gfx::Font::system(14));
  withdraw->setContentHorizontalAlignment(ui::ControlContentHorizontalAlignment::Right);
  QVBind::control(*withdraw, ui::ControlEvent::TouchUpInside, this,
                  &QVAccountFinanceViewController::gotoWithdrawa);
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(withdraw));
  view()->setBackgroundColor(hex("#f5f5f5"));
  navigationItem()->setTitle(QStringLiteral("账户资金"));

  auto table = ui::View::create<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  // shared_from_this() needs a shared_ptr that already owns this controller, so this setup can't
  // move into the constructor.
  const auto self = std::static_pointer_cast<QVAccountFinanceViewController>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  table->setTableFooterView(ui::View::create<ui::View>());
  table->setShowsVerticalScrollIndicator(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(hex("#f5f5f5"));
  view()->addSubview(table);
  // Only a weak reference is kept, as the view holds the table once it is added. tableView() can
  // therefore answer null, and its users here check for that. It has to be set before the
  // reloadData() below, which would otherwise fetch the snapshot without reloading the table.
  tableView_ = table;

  QVBind::notification(QVNotes::ReloadView, this, &QVAccountFinanceViewController::reloadData);
  // Shows what the feed already holds, without waiting for the first notification.
  reloadData();
}

void QVAccountFinanceViewController::viewDidLayoutSubviews() {
  QVViewController::viewDidLayoutSubviews();
  if (const auto table = tableView()) table->setFrame(view()->bounds());
}

void QVAccountFinanceViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("账户资金页面"));
  const auto& feed = QVPusherManger::sharedManager();
  // The manager is shared, so these calls act on the one feed: the client is linked first, then
  // put online. viewDidDisappear() undoes the connection, and the next appearance sets it up
  // again.
  feed->linkWilddogClient();
  feed->connect();
}

void QVAccountFinanceViewController::viewDidDisappear(bool animated) {
  QVViewController::viewDidDisappear(animated);
  QVPusherManger::sharedManager()->disConnect();
}

void QVAccountFinanceViewController::reloadData() {
  // The new snapshot must be in place before the table reloads, because cellForRowAtIndexPath()
  // reads data_.
  data_ = QVPusherManger::sharedManager()->position();
  if (const auto table = tableView()) table->reloadData();
}

void QVAccountFinanceViewController::gotoRecharge() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVPayViewController>(), true);
}

void QVAccountFinanceViewController::gotoWithdrawa() {
  UIViewControllerPush::push(*this, ui::ViewController::create<QVWithdrawalViewController>(), true);
}

// --- The table

int QVAccountFinanceViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 2;
}

int QVAccountFinanceViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // In section 1, rows 0 and 1 are the deposit and withdrawal records and row 2 is the recharge
  // button. The heights, the cells and the tap handling all depend on this order.
  return section == 0 ? 1 : 3;
}

double QVAccountFinanceViewController::heightForRowAtIndexPath(ui::TableView&,
                                                               const ui::IndexPath& path) {
  if (path.section == 0) return QVAccountTopCell::kHeight;
  return path.row == 2 ? kButtonRowHeight : kRecordRowHeight;
}

double QVAccountFinanceViewController::heightForHeaderInSection(ui::TableView&, int section) {
  return section == 0 ? 0 : kSectionGap;
}

std::shared_ptr<ui::View> QVAccountFinanceViewController::viewForHeaderInSection(ui::TableView&,
                                                                                 int section) {
  // Section 0 has a header height of 0, so it needs no view.
  if (section == 0) return nullptr;
  const double width = rt::Device::current().screenSize().width();
  auto gap = ui::View::create<ui::View>(QRectF(0, 0, width, kSectionGap));
  gap->setBackgroundColor(hex("#f5f5f5"));
  // The hairline sits on the lower edge of the gap: 9.5 + 0.5 = 10, the header's height.
  auto line = ui::View::create<ui::View>(QRectF(0, 9.5, width, 0.5));
  line->setBackgroundColor(hex("#dddddd"));
  gap->addSubview(line);
  return gap;
}

std::shared_ptr<ui::TableViewCell> QVAccountFinanceViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.section == 0) {
    auto head = QVAccountTopCell::cellWithTableView(tableView);
    // Set on new and reused cells alike, so each reload brings the head up to date.
    head->setPosition(data_);
    return head;
  }
  return path.row == 2 ? buttonCell(tableView) : recordCell(tableView, path.row);
}

std::shared_ptr<ui::TableViewCell> QVAccountFinanceViewController::recordCell(
    ui::TableView& tableView, int row) {
  // Icon, title and line depend on the row alone, so a cell found under the row's own identifier
  // is returned as it is. With one identifier for both rows, a reused cell could show the other
  // row's title.
  if (auto built = tableView.dequeueReusableCellWithIdentifier(kRecordCell + QString::number(row)))
    return built;
  const double width = rt::Device::current().screenSize().width();
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default,
                                                  kRecordCell + QString::number(row));
  cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  const auto content = cell->contentView();
  auto icon = ui::View::create<ui::ImageView>(gfx::Image::named(
      row == 0 ? QStringLiteral("acc_bill_ico_rec") : QStringLiteral("acc_bill_ico_dra")));
  // Centres the icon in the row: (44 - 28) / 2 = 8 points above and below. The title's 32 points
  // leave 6 in the same way.
  icon->setFrame(QRectF(20, (kRecordRowHeight - 28) / 2, 28, 28));
  content->addSubview(icon);
  auto title = ui::View::create<ui::Label>(QRectF(65, (kRecordRowHeight - 32) / 2, 120, 32));
  title->setText(row == 0 ? QStringLiteral("充值记录") : QStringLiteral("取款记录"));
  title->setFont(gfx::Font::system(14));
  title->setTextColor(hex("#333333"));
  content->addSubview(title);
  // The line between the two records is inset by 15 points on each side, while the one under the
  // last record spans the full width. Both end at the row's lower edge, 43.5 + 0.5 = 44.
  auto line = ui::View::create<ui::View>(row == 0 ? QRectF(15, 43.5, width - 30, 0.5)
                                                  : QRectF(0, 43.5, width, 0.5));
  line->setBackgroundColor(hex("#dddddd"));
  cell->addSubview(line);
  return cell;
}

std::shared_ptr<ui::TableViewCell> QVAccountFinanceViewController::buttonCell(
    ui::TableView& tableView) {
  // The button cell shows no data, so a reused one needs no update and keeps the action bound when
  // it was built.
  if (auto built = tableView.dequeueReusableCellWithIdentifier(kButtonCell)) return built;
  const double width = rt::Device::current().screenSize().width();
  auto cell = ui::View::create<ui::TableViewCell>(ui::TableViewCellStyle::Default, kButtonCell);
  // Only the button reacts in this row; didSelectRowAtIndexPath() ignores taps beside it.
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->setBackgroundColor(hex("#f5f5f5"));
  cell->contentView()->setBackgroundColor(hex("#f5f5f5"));
  // Placed from the bottom up: 100 - 25 - 44 puts the top at 31 and leaves 25 points below the
  // button.
  auto recharge = ui::View::create<ui::Button>(
      ui::ButtonType::Custom, QRectF(15, kButtonRowHeight - 25 - 44, width - 30, 44));
  recharge->setTitle(QStringLiteral("充值"), ui::ControlState::Normal);
  recharge->setTitleColor(Qt::white, ui::ControlState::Normal);
  recharge->setBackgroundColor(QVTool::redColor());
  recharge->layer().setCornerRadius(5);
  QVBind::control(*recharge, ui::ControlEvent::TouchUpInside, this,
                  &QVAccountFinanceViewController::gotoRecharge);
  cell->contentView()->addSubview(recharge);
  return cell;
}

void QVAccountFinanceViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& path) {
  // Lets only the two record rows through; the head cell and the button row lead nowhere from
  // here.
  if (path.section != 1 || path.row > 1) return;
  // Clears the highlight, so the row isn't still marked when the user comes back.
  tableView.deselectRowAtIndexPath(path, true);
  auto records = ui::ViewController::create<QVRechargeRecordViewController>();
  // One screen class serves both lists, so the type must be chosen before the push: row 0 asks for
  // deposits, row 1 for withdrawals.
  records->setRecordType(path.row == 0 ? QVRecordType::Deposits : QVRecordType::Withdrawals);
  UIViewControllerPush::push(*this, records, true);
}
