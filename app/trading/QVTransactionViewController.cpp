/*
 * Runs the account tab: a header with a margin bar, a segment control and a horizontal pager whose
 * pages, but for the first, are made when first chosen. Segment taps, swipes, the LossOrSurplus
 * notification and one tour step all end in changeSelected, which records the page, makes or
 * refreshes it and aligns the pager. Figures take another path: login and reload notifications run
 * redraw, which reads the shared QVPusherManger's snapshot and passes it on. The feed connects
 * when the screen appears; disappearing disconnects it and stops the heartbeat.
 */
#include "app/trading/QVTransactionViewController.h"

#include <cmath>

#include "app/api/QVAccountTool.h"
#include "app/api/QVPositions.h"
#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVShellPages.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/FixedDecimals.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/HWWeakTimer.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVModel.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/GSCustomSegmentView.h"
#include "app/core/widgets/MQProgressView.h"
#include "app/trading/QVConnectingTitleView.h"
#include "app/trading/QVEntrustViewController.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradeViewController.h"
#include "app/trading/QVTradingGuide.h"
#include "app/trading/QVTransactionTopView.h"
#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kNavigationBottom = 64;
// The 149 points of the header plus a gap of 10.
constexpr double kHeaderToSegment = 159;
constexpr double kSegmentHeight = 44;
constexpr double kBottomGap = 44;  // the tab bar's band below the pages
constexpr double kHeartbeatSeconds = 60;

}  // namespace

QVTransactionViewController::QVTransactionViewController() = default;
// Stops the heartbeat even when the controller is destroyed without passing through
// viewWillDisappear.
QVTransactionViewController::~QVTransactionViewController() {
  if (onlineTimer_) onlineTimer_->invalidate();
}

void QVTransactionViewController::initialize() {
  QVRootViewController::initialize();
}

double QVTransactionViewController::screenWidth() const {
  return rt::Device::current().screenSize().width();
}

// --- Views made on first use

std::shared_ptr<QVTransactionTopView> QVTransactionViewController::topView() {
  if (!topView_) {
    topView_ = QVTransactionTopView::init();
    // Falls back to a view built in code when the interface file yields none, so callers can use
    // the result without a check.
    if (!topView_) topView_ = ui::View::create<QVTransactionTopView>();
    // The controller owns the header and the header owns this block; a strong pointer here would
    // close a cycle and keep both alive.
    topView_->setRechargeBlock([weak = weak_from_this()] {
      const auto tab = weak.lock();
      if (!tab) return;
      if (auto deposit = QVScreens::shared().make(QVScreenNames::kPayViewController))
        UIViewControllerPush::push(*tab, deposit, true);
    });
  }
  return topView_;
}

std::shared_ptr<MQProgressView> QVTransactionViewController::progressView() {
  if (!progressView_) {
    progressView_ = ui::View::create<MQProgressView>(QRectF(0, 0, 79, 17));
    progressView_->setBackgroundColor(Qt::black);
    progressView_->setClipsToBounds(true);
    progressView_->setText(QStringLiteral("--"));
    progressView_->setTextFont(gfx::Font::system(14));
    progressView_->setBorderWidth(0.5);
    progressView_->setNoColor(Qt::white);
    progressView_->setPrsColor(QVTool::colorWithHexString(QStringLiteral("#df301b")));
    progressView_->setProgress(0);
  }
  return progressView_;
}

std::shared_ptr<GSCustomSegmentView> QVTransactionViewController::segmentView() {
  if (!segmentView_) {
    segmentView_ =
        GSCustomSegmentView::initWithItem({QStringLiteral("持仓"), QStringLiteral("委托"),
                                           QStringLiteral("交易"), QStringLiteral("资金")});
    segmentView_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#F3F8FE")));
    // The block is weak for the same reason as the recharge block. It moves the pager itself,
    // since a tap on a segment does not scroll anything, and then lets changeSelected prepare the
    // page.
    segmentView_->setSelectBlock([weak = weak_from_this()](long index) {
      const auto tab = std::static_pointer_cast<QVTransactionViewController>(weak.lock());
      if (!tab) return;
      const auto pager = tab->baseScrollView();
      pager->setContentOffset(QPointF(index * tab->screenWidth(), pager->contentOffset().y()));
      tab->changeSelected(index);
    });
  }
  return segmentView_;
}

std::shared_ptr<ui::ScrollView> QVTransactionViewController::baseScrollView() {
  if (!baseScrollView_) {
    baseScrollView_ = ui::View::create<ui::ScrollView>();
    baseScrollView_->setPagingEnabled(true);
    baseScrollView_->setBounces(false);
    baseScrollView_->setShowsHorizontalScrollIndicator(false);
    baseScrollView_->setShowsVerticalScrollIndicator(false);
    baseScrollView_->setBackgroundColor(Qt::white);
    // shared_from_this needs a controller already owned by a shared_ptr, so this accessor must not
    // be called from the constructor.
    baseScrollView_->setDelegate(
        std::static_pointer_cast<QVTransactionViewController>(shared_from_this()));
  }
  return baseScrollView_;
}

std::shared_ptr<ui::View> QVTransactionViewController::contentView() {
  if (!contentView_) contentView_ = ui::View::create<ui::View>();
  return contentView_;
}

// --- Loading

void QVTransactionViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  // The frames below already start under the 64-point navigation area; automatic insets would push
  // the scrolled content down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  // As in UIKit, the back item belongs to the screen underneath, so it is the screens pushed from
  // this tab that show it.
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain, nullptr));
  auto connecting = ui::View::create<QVConnectingTitleView>(QRectF(0, 0, 80, 40));
  // Stays in the bar until the first redraw replaces it with the plain title.
  navigationItem()->setTitleView(connecting);
  layoutSubViews();
  addNotifications();
  setupOnlineTimer();
}

void QVTransactionViewController::layoutSubViews() {
  const double width = screenWidth();
  const double height = rt::Device::current().screenSize().height();
  ui::View& root = *view();

  const auto header = topView();
  header->setFrame(QRectF(0, kNavigationBottom, width, QVTransactionTopView::kHeight));
  root.addSubview(header);
  const auto ratio = progressView();
  // The bar's centre is at two thirds of the width plus 15, the same point on which the header
  // centres its caption: for 375 points the centre is 265 and the left edge 225.5.
  ratio->setFrame(QRectF(width / 2 * 1.3333333730697632 + 15 - 79.0 / 2, 25, 79, 17));
  header->addSubview(ratio);

  const double segmentTop = kNavigationBottom + kHeaderToSegment;
  const auto segments = segmentView();
  segments->setFrame(QRectF(0, segmentTop, width, kSegmentHeight));
  root.addSubview(segments);
  auto line = ui::View::create<ui::View>(QRectF(0, segmentTop - 0.5, width, 0.5));
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  root.addSubview(line);

  const double pagerTop = segmentTop + kSegmentHeight;
  // The segment control starts at 223 and the pager at 267. A 667-point screen leaves 667 − 44 −
  // 267 = 356 for the pages; the maximum keeps the height from going negative on a screen lower
  // than 311.
  const double pagerHeight = std::max(0.0, height - kBottomGap - pagerTop);
  const auto pager = baseScrollView();
  pager->setFrame(QRectF(0, pagerTop, width, pagerHeight));
  pager->setContentSize(QSizeF(kPageCount * width, pagerHeight));
  root.addSubview(pager);
  const auto content = contentView();
  content->setFrame(QRectF(0, 0, kPageCount * width, pagerHeight));
  pager->addSubview(content);
  // Comes last because placePage takes the page's height from the content view, which has its
  // frame only now.
  addPositionViewController();
}

// Puts a page into its slot of the content view, page 2 at x = 750 on a 375-point screen. The
// order is that of UIKit containment: add the child, insert its view, then tell it that the move
// is complete.
void QVTransactionViewController::placePage(ui::ViewController& page, int index) {
  const QRectF bounds = contentView()->bounds();
  addChildViewController(page.shared_from_this());
  page.view()->setFrame(QRectF(index * screenWidth(), 0, screenWidth(), bounds.height()));
  contentView()->addSubview(page.view());
  page.didMoveToParentViewController(this);
}

void QVTransactionViewController::addPositionViewController() {
  // changeSelected calls this each time page 0 is chosen, so an existing page has to be kept.
  if (positionVC_) return;
  positionVC_ = ui::ViewController::create<QVPositionsViewController>(this);
  placePage(*positionVC_, 0);
}

void QVTransactionViewController::addNotifications() {
  const auto self = this;
  QVBind::notification(QVNotes::ApplicationDidEnterBackground, self,
                       &QVTransactionViewController::goBackGround);
  QVBind::notification(QVNotes::ApplicationWillEnterForeground, self,
                       &QVTransactionViewController::goForeGround);
  QVBind::notification(QVNotes::LoginStateChange, self, &QVTransactionViewController::redraw);
  QVBind::notification(QVNotes::ReloadView, self, &QVTransactionViewController::redraw);
  // This notification brings the index of the page to open.
  QVBind::notification(QVNotes::LossOrSurplus, self,
                       &QVTransactionViewController::changeViewcontroller);
}

// --- Appearance

void QVTransactionViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("资金界面"));
  // viewDidLoad has started a heartbeat too, but viewWillDisappear drops it, so every return to
  // the screen needs a new one.
  setupOnlineTimer();
  // Refreshes the page that was left open. Page 1 is not refreshed here, only when changeSelected
  // picks it again.
  switch (segmentedIndex_) {
    case 0:
      refreshPage(positionVC_.get(), true);
      break;
    case 2:
      refreshPage(tradeVC_.get(), true);
      break;
    case 3:
      refreshPage(payRecordVC_.get(), false);
      break;
    default:
      break;
  }
  const auto& feed = QVPusherManger::sharedManager();
  // The client is linked before the connection is opened.
  feed->linkWilddogClient();
  feed->connect();
  // Runs after the refresh above because a tour step may switch to another page, which
  // changeSelected then loads itself.
  segmentToTransactionView();
}

void QVTransactionViewController::viewWillDisappear(bool animated) {
  QVRootViewController::viewWillDisappear(animated);
  QVPusherManger::sharedManager()->disConnect();
  if (onlineTimer_) onlineTimer_->invalidate();
  // Dropping the timer, not just invalidating it, makes goForeGround return early, so a return to
  // the app does not start a heartbeat for a hidden tab.
  onlineTimer_.reset();
  heartbeatPaused_ = false;
}

// Reloads a page through the QVTradingTabPage interface. A page not made yet arrives as null, for
// which the cast gives null as well, and a page without the interface is passed over too. With
// guideReloads set, a running tour gets reloadData in place of beginRefreshing.
void QVTransactionViewController::refreshPage(ui::ViewController* page, bool guideReloads) {
  auto* refreshable = dynamic_cast<QVTradingTabPage*>(page);
  if (!refreshable) return;
  if (guideReloads && QVTradingGuide::isRunning())
    refreshable->reloadData();
  else
    refreshable->beginRefreshing();
}

// --- Heartbeat

void QVTransactionViewController::setupOnlineTimer() {
  // Replaces any earlier timer, so at most one heartbeat runs however often this is called.
  if (onlineTimer_) onlineTimer_->invalidate();
  heartbeatPaused_ = false;
  // The weak pointer lets the controller go while the timer is still scheduled; a beat after that
  // does nothing.
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  onlineTimer_ = HWWeakTimer::scheduledTimerWithTimeInterval(
      kHeartbeatSeconds,
      [weak](const std::any&) {
        if (const auto tab = std::static_pointer_cast<QVTransactionViewController>(weak.lock()))
          tab->sendUserOnLine();
      },
      QStringLiteral("Fire"), true);
  // Sends the first beat at once; otherwise it would come only after 60 seconds.
  onlineTimer_->fire();
}

void QVTransactionViewController::sendUserOnLine() {
  kit_.request().send(QVAccountTool::accountsOnlineWithSuccess, nullptr, nullptr, nullptr);
}

void QVTransactionViewController::goBackGround() {
  if (!onlineTimer_ || heartbeatPaused_) return;
  onlineTimer_->invalidate();
  // The invalidated timer is kept on purpose: together with this flag it tells goForeGround that a
  // running heartbeat was interrupted.
  heartbeatPaused_ = true;
}

void QVTransactionViewController::goForeGround() {
  if (!onlineTimer_ || !heartbeatPaused_) return;
  setupOnlineTimer();
}

// --- Redraw

void QVTransactionViewController::redraw() {
  navigationItem()->setTitleView(nullptr);
  navigationItem()->setTitle(QStringLiteral("我的交易"));
  position_ = QVPusherManger::sharedManager()->position();
  // Tests the members and not the accessors, which would create the missing views. Without a
  // snapshot or holdings the page gets an empty list, which clears what it showed before.
  if (positionVC_)
    positionVC_->setPositionsArr(position_ && position_->holds
                                     ? *position_->holds
                                     : std::vector<std::shared_ptr<QVHolds>>());
  if (topView_) topView_->setPositions(position_);
  if (progressView_) drawMarginRatio();
}

void QVTransactionViewController::drawMarginRatio() {
  // The ratio is taken in single precision, as the colours' limits have always been compared:
  // 40 of 100 is yellow, 80 of 100 red. The text is the same figure in percent.
  const float account = position_ ? static_cast<float>(position_->account_value.value_or(0)) : 0;
  const float used = position_ ? static_cast<float>(position_->used_margin.value_or(0)) : 0;
  // In single precision 40 / 100 widens to about 0.400000006, just above the double 0.4, and so
  // falls into the yellow range; 80 / 100 passes 0.8 in the same way. A zero account gives 0
  // instead of a division by zero.
  const double ratio = account == 0 ? 0.0 : static_cast<double>(used / account);
  MQProgressView& bar = *progressView_;
  bar.setProgress(ratio);
  // The three ranges below cover every number, so this colour remains only when the ratio is not a
  // number.
  QColor color = QVTool::colorWithHexString(QStringLiteral("#df301b"));
  if (ratio <= 0.4)
    color = QVTool::colorWithHexString(QStringLiteral("#009f5c"));
  else if (ratio > 0.4 && ratio <= 0.8)
    color = QVTool::colorWithHexString(QStringLiteral("#ffe100"));
  else if (ratio > 0.8)
    color = QVTool::colorWithHexString(QStringLiteral("#ff2729"));
  bar.layer().setBorderColor(color);
  bar.setPrsColor(color);
  const bool hasUsed = position_ && position_->used_margin;
  // 250 used of 1000 gives "25.00%". A used margin with a zero or missing account value reads
  // "0.00%", while a missing used margin reads "--" whatever the bar shows.
  bar.setText(hasUsed ? formatFixed(ratio * 100, 2) + u'%' : QStringLiteral("--"));
}

// --- Pages

void QVTransactionViewController::changeSelected(long long index) {
  // Recorded first, since viewWillAppear later uses it to decide which page to refresh.
  segmentedIndex_ = index;
  const bool guide = QVTradingGuide::isRunning();
  switch (index) {
    case 0:
      addPositionViewController();
      break;
    case 1:
      // A new page is only placed; beginRefreshing is called from the second visit on.
      if (entrustVC_) {
        entrustVC_->beginRefreshing();
      } else {
        entrustVC_ = ui::ViewController::create<QVEntrustViewController>();
        placePage(*entrustVC_, 1);
      }
      break;
    case 2:
      // Unlike page 1, this page is loaded on its first visit too, right after it has been placed.
      if (!tradeVC_) {
        tradeVC_ = ui::ViewController::create<QVTradeViewController>();
        placePage(*tradeVC_, 2);
      }
      if (guide)
        tradeVC_->reloadData();
      else
        tradeVC_->beginRefreshing();
      break;
    case 3:
      if (payRecordVC_) {
        // The page comes from the screen registry. If that returns none, the pointer stays null
        // and the next visit tries again.
        refreshPage(payRecordVC_.get(), false);
      } else if ((payRecordVC_ =
                      QVScreens::shared().make(QVScreenNames::kPayRecordViewController))) {
        placePage(*payRecordVC_, 3);
      }
      break;
    default:
      break;
  }
  const auto pager = baseScrollView();
  // Lines the pager up for callers that have not moved it; for the others this sets the same
  // offset again.
  pager->setContentOffset(QPointF(index * screenWidth(), pager->contentOffset().y()));
}

// Opens a page from outside the segment control, so the control's titles have to be brought in
// line here as well.
void QVTransactionViewController::changeViewcontroller(int index) {
  const auto pager = baseScrollView();
  const QPointF offset(index * screenWidth(), pager->contentOffset().y());
  pager->setContentOffset(offset);
  segmentView()->changeTitleLabelColorWithContentOffset(offset);
  changeSelected(index);
}

void QVTransactionViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Only the pager moves the titles; a scroll event from another view is ignored.
  if (&scrollView != baseScrollView_.get()) return;
  segmentView()->changeTitleLabelWithContentOffset(scrollView.contentOffset());
}

void QVTransactionViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  if (&scrollView != baseScrollView_.get()) return;
  const QPointF offset = scrollView.contentOffset();
  segmentView()->changeTitleLabelColorWithContentOffset(offset);
  // A pager at rest gives a whole number, 750 / 375 = 2, and an offset between pages is cut down:
  // 700 / 375 gives 1. The finite check covers a zero width, where converting the quotient to an
  // integer would be undefined.
  const double page = offset.x() / screenWidth();
  if (std::isfinite(page)) changeSelected(static_cast<long long>(std::trunc(page)));
}

// --- Guided tour

void QVTransactionViewController::segmentToTransactionView() {
  if (!QVTradingGuide::isRunning()) return;
  // Shown before the lookup, because the steps are fetched from the guide view.
  showGuideView();
  const auto steps = QVTradingGuide::steps(guideView());
  if (!steps) return;
  // Only steps 0, 3 and 5 belong to this tab; at another step the guide view appears with nothing
  // added here.
  switch (steps->stepNum()) {
    case 3:
      guideViewLinkWilddog();
      steps->showView4();
      // An empty block replaces whatever an earlier step has set, so handling this step does
      // nothing more.
      steps->setHandleBlock([] {});
      break;
    case 0:
      steps->showView1();
      steps->setHandleBlock([] {
        const auto app = AppDelegate::getInstance();
        if (app && app->mainTabBarVC()) app->mainTabBarVC()->setSelectedIndex(1);
      });
      break;
    case 5: {
      steps->showView6();
      const QPointF offset(2 * screenWidth(), baseScrollView()->contentOffset().y());
      // The pager, the titles and the page are moved together, as in changeViewcontroller. As the
      // tour is running, changeSelected loads the page with reloadData.
      baseScrollView()->setContentOffset(offset);
      segmentView()->changeTitleLabelColorWithContentOffset(offset);
      changeSelected(2);
      steps->setHandleBlock([] {
        const auto app = AppDelegate::getInstance();
        // The app delegate or its side menu may be absent, in which case the step ends without
        // opening anything.
        const auto menu = app ? app->leftSlideVC() : nullptr;
        if (!menu) return;
        menu->openLeftView();
        if (auto* mine = dynamic_cast<QVMinePage*>(menu->leftVC().get())) mine->openGuideView();
      });
      break;
    }
    default:
      break;
  }
}

void QVTransactionViewController::guideViewLinkWilddog() {
  // Connects again 1.5 seconds after step 3 is shown. The block captures nothing and reaches the
  // feed through the shared manager, so it does not depend on this controller still existing.
  rt::dispatch::after(1.5, [] { QVPusherManger::sharedManager()->connect(); });
}
