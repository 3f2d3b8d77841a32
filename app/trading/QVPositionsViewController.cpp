/*
 * Shows the holdings list handed over by the tab as two table sections and carries out what the
 * user picks for a row. setPositionsArr sorts and splits the list into roseArray_ and fallArray_,
 * which the table callbacks read back through holdAt. A row's icon leads to openShade, whose
 * choice reaches handleAction; that stores the holding in selectHold_ before the close or
 * stop-order steps read it. A close then runs through closeOut, the confirmation, unwind and
 * closeSucceeded.
 */
#include "app/trading/QVPositionsViewController.h"

#include <algorithm>
#include <limits>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/base/AppDelegate.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingActions.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingGuide.h"
#include "app/trading/QVTradingSmallViews.h"
#include "app/trading/QVTransactionCell.h"
#include "app/trading/QVTransactionShadeView.h"
#include "app/trading/QVTransactionViewController.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/views/constraint.h"
#include "platform/ui/views/window.h"

namespace {

double sortKey(const QVHolds& hold) {
  // A holding without a profit figure counts as minus infinity, so it lands below even the largest
  // loss instead of passing for a result of 0.
  return hold.converted_profit_and_loss.value_or(-std::numeric_limits<double>::infinity());
}

}  // namespace

QVPositionsViewController::QVPositionsViewController(QVTransactionViewController* parent)
    : QVTradingListPage(
          {QStringLiteral("品种/数量"), QStringLiteral("成本/现价"), QStringLiteral("盈亏")}),
      parent_(parent),
      confirmation_(QVConfirmAlert::create()) {}

QVPositionsViewController::~QVPositionsViewController() {
  // The confirmation's answer calls unwind on this page, so a question still open goes away
  // together with the page.
  confirmation_->dismiss();
}

void QVPositionsViewController::viewDidLoad() {
  QVTradingListPage::viewDidLoad();
}

void QVPositionsViewController::refreshView() {
  // connect() hands back no list; new holdings arrive later through setPositionsArr. The timer
  // therefore ends the pull-down after a second even when nothing arrives, and its weak pointer
  // lets the page go away in the meantime.
  QVPusherManger::sharedManager()->connect();
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  rt::dispatch::after(1, [weak] {
    if (const auto page = std::static_pointer_cast<QVPositionsViewController>(weak.lock()))
      page->endRefreshing();
  });
}

void QVPositionsViewController::setPositionsArr(
    const std::vector<std::shared_ptr<QVHolds>>& holds) {
  endRefreshing();
  std::vector<std::shared_ptr<QVHolds>> sorted;
  sorted.reserve(holds.size());
  // Null entries are dropped here, so the sort and the split below can dereference each holding.
  for (const auto& hold : holds)
    if (hold) sorted.push_back(hold);
  // Profits of 5, none, -3 and 8 come out as 8, 5, -3, none; equal profits keep the order in which
  // the tab delivered them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return sortKey(*a) > sortKey(*b); });
  roseArray_.clear();
  fallArray_.clear();
  // Splitting after the sort lets both lists inherit its order. A whole quantity of -2 goes to
  // fallArray_, while 0 goes to roseArray_.
  for (auto& hold : sorted)
    (QVHoldingFigures::wholeQty(*hold) < 0 ? fallArray_ : roseArray_).push_back(std::move(hold));
  endRefreshing();
  tableView()->reloadData();
}

int QVPositionsViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 2;
}

int QVPositionsViewController::numberOfRowsInSection(ui::TableView&, int section) {
  // Must count the same list that holdAt picks for the section, or rows would come up without a
  // holding.
  return static_cast<int>(section == 0 ? roseArray_.size() : fallArray_.size());
}

double QVPositionsViewController::heightForHeaderInSection(ui::TableView&, int) {
  return 0;
}

const std::shared_ptr<QVHolds>& QVPositionsViewController::holdAt(const ui::IndexPath& path) const {
  // The result is a reference, either to this static null or into one of the lists, which
  // setPositionsArr clears. Callers copy the pointer before they do anything else with it.
  static const std::shared_ptr<QVHolds> kNone;
  const auto& list = path.section == 0 ? roseArray_ : fallArray_;
  return path.row >= 0 && path.row < static_cast<int>(list.size()) ? list[path.row] : kNone;
}

std::shared_ptr<ui::TableViewCell> QVPositionsViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVTransactionCell::cellWithTableView(tableView);
  const std::shared_ptr<QVHolds> hold = holdAt(path);
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  // The block keeps the holding itself and not its index path: a new list can reorder the rows,
  // and the action must still apply to the holding this cell was filled with.
  cell->setMoreBlock([weak, hold](QRectF iconRect) {
    if (const auto page = std::static_pointer_cast<QVPositionsViewController>(weak.lock()))
      page->openShade(iconRect, hold);
  });
  cell->fillCellWithQvHolds(hold);
  return cell;
}

void QVPositionsViewController::openShade(QRectF iconRect, std::shared_ptr<QVHolds> hold) {
  const auto app = AppDelegate::getInstance();
  // The application's window comes first so that the shade covers the tab and its bars as well;
  // the page's own window is the fallback, and with neither the tap has no effect.
  ui::Window* window = app && app->window() ? app->window().get() : view()->window();
  if (!window) return;
  auto shade = ui::View::create<QVTransactionShadeView>(iconRect);
  window->addSubview(shade);
  shade->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // The frame gives the shade its size at once, while the edge constraints tie it to the window.
  shade->setFrame(window->bounds());
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  shade->setSelectBlock([weak, hold](int index) {
    if (const auto page = std::static_pointer_cast<QVPositionsViewController>(weak.lock()))
      page->handleAction(index, hold);
  });
}

void QVPositionsViewController::handleAction(int index, const std::shared_ptr<QVHolds>& hold) {
  // Has to come before the switch, because closeOut, unwind and reverseCloseOut take no holding
  // and read selectHold_. A null hold replaces the earlier choice too, and the steps that need one
  // then return early.
  selectHold_ = hold;
  switch (index) {
    case QVTransactionShadeView::kClose:
      closeOut();
      break;
    case QVTransactionShadeView::kAdd:
      if (hold) pushProductDetail(*hold, false);
      break;
    case QVTransactionShadeView::kStopOrders:
      reverseCloseOut();
      break;
    default:
      break;
  }
}

void QVPositionsViewController::closeOut() {
  // A close already on its way is not asked for again.
  if (isClosing()) return;
  // Nothing is sent yet: unwind runs on the answer and reads selectHold_ at that moment, not a
  // copy taken here.
  confirmation_->ask(QVHoldingActions::kCloseQuestion,
                     QVBind::block(this, &QVPositionsViewController::unwind), 1000);
}

void QVPositionsViewController::unwind() {
  if (!selectHold_) return;
  QVHoldingActions::closeAtMarket(
      kit_, selectHold_->symbol, std::nullopt, [this] { closeSucceeded(); },
      QVTradingGuide::stepActionFailed);
}

void QVPositionsViewController::closeSucceeded() {
  if (QVTradingGuide::isRunning() && parent_) {
    if (const auto steps = QVTradingGuide::steps(parent_->guideView())) steps->showView5();
    parent_->segmentToTransactionView();
  }
  // The notice goes on the tab's view when there is one, because during the tour the tab has just
  // moved from this page to its trades.
  ui::ViewController* host = parent_ ? static_cast<ui::ViewController*>(parent_) : this;
  const double width = rt::Device::current().screenSize().width();
  auto notice = QVPositionCloseWarningView::init();
  if (!notice) return;
  // Half of the width 284 is 142, which centres the notice: on a screen 375 wide it runs from 45.5
  // to 329.5.
  notice->setFrame(QRectF(width * 0.5 - 142, 269, 284, 34));
  host->view()->addSubview(notice);
}

void QVPositionsViewController::reverseCloseOut() {
  if (!selectHold_) return;
  // A holding without a product id passes an empty string on, not "0".
  const QString productID =
      selectHold_->product_id ? QString::number(*selectHold_->product_id) : QString();
  // The tab is handed over weakly, since the stop-order screen may finish after the tab is gone;
  // without a parent the pointer is simply empty.
  const std::weak_ptr<ui::ViewController> tab =
      parent_ ? parent_->weak_from_this() : std::weak_ptr<ui::ViewController>();
  stopOrders_ = QVHoldingActions::openStopOrders(*this, selectHold_, productID,
                                                 QVHoldingActions::showPendingOrdersAndPop(tab));
}

void QVPositionsViewController::pushProductDetail(const QVHolds& hold, bool withPrecision) {
  // The detail screen gets a product built from the few fields a holding carries. Only a row tap
  // adds the precision and hides the bottom bar; the shade's add action leaves both as they are.
  auto product = std::make_shared<QVProduct>();
  product->symbol = hold.symbol;
  product->id = hold.product_id;
  product->name = hold.name;
  if (withPrecision) product->precision = hold.precision;
  QVScreenValues values;
  values.product = product;
  auto detail = QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values);
  if (!detail) return;
  if (withPrecision) detail->setHidesBottomBarWhenPushed(true);
  ui::ViewController& pusher = parent_ ? static_cast<ui::ViewController&>(*parent_) : *this;
  UIViewControllerPush::push(pusher, detail, true);
}

void QVPositionsViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                        const ui::IndexPath& path) {
  tableView.deselectRowAtIndexPath(path, true);
  const auto hold = holdAt(path);
  if (!hold) return;
  if (QVTradingGuide::isRunning()) {
    // The cast also covers a row that has no cell at the moment: it yields null and the tap ends
    // here without a push.
    if (auto cell =
            std::dynamic_pointer_cast<QVTransactionCell>(tableView.cellForRowAtIndexPath(path)))
      cell->selectCell();
    return;
  }
  pushProductDetail(*hold, true);
}
