/*
 * Connects one product's order panel and holding panel to the server, the account snapshot and the
 * live ticks. viewDidLoad builds the views, binds the notifications and requests the product; the
 * answer lands in productLoaded, which fills the order panel, starts the ticks and decides whether
 * the holding panel shows. detail_ is the state they share: while it is null, showQuote,
 * observeTicks and judgeShowPositionView return early, and productLoaded calls them again once it
 * is set. Taps in the panels come back through the delegate methods.
 */
#include "app/trading/QVTradePanelHost.h"

#include <QUrl>

#include "app/api/QVPositions.h"
#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "app/shell/base/QVGuideTour.h"
#include "app/shell/base/QVNewGuideSteps.h"
#include "app/signin/QVLogin.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVHoldingActions.h"
#include "app/trading/QVOrderPlacement.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVRestOrderViewController.h"
#include "app/trading/QVTradingGuide.h"
#include "platform/graphics/font.h"
#include "platform/json/mapper.h"
#include "platform/runtime/device.h"
#include "platform/runtime/settings.h"
#include "platform/services/realtime_reference.h"
#include "platform/services/realtime_snapshot.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace {

constexpr double kSlideSeconds = 0.3;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

// The product's node in the realtime database: its symbol lower-cased, "/" as "-".
QString tickPath(const QString& symbol) {
  // "EUR/USD" becomes "products/eur-usd". A slash left in the symbol would read as one more level
  // of the path.
  return QStringLiteral("products/") + symbol.toLower().replace(u'/', u'-');
}

}  // namespace

QVTradePanelHost::QVTradePanelHost() : confirmation_(QVConfirmAlert::create()) {}

QVTradePanelHost::~QVTradePanelHost() {
  // The confirmation and the tick node are shared objects that may outlive this screen, so both
  // are ended explicitly and not left to their destruction.
  confirmation_->dismiss();
  stopTicks();
}

void QVTradePanelHost::viewDidLoad() {
  QVViewController::viewDidLoad();
  // The space at the top is kept by hand: the scroll view starts at y 64 and is shorter by the
  // same amount.
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  const QSizeF screen = screenSize();
  // A product opened by id alone has no name yet; productLoaded replaces the placeholder.
  navigationItem()->setTitle(product_ && product_->name ? *product_->name : QStringLiteral("--"));

  scrollView_ =
      ui::View::create<ui::ScrollView>(QRectF(0, 64, screen.width(), screen.height() - 64));
  scrollView_->setAlwaysBounceVertical(true);
  scrollView_->setDelegate(std::static_pointer_cast<QVTradePanelHost>(shared_from_this()));
  view()->addSubview(scrollView_);

  // setupTradeView
  tradeView_ = ui::View::create<QVMarketTradeView>(
      QRectF(0, scaleByScreenWidth(10), screen.width(), scaleByScreenWidth(215.5)));
  tradeView_->setDelegate(std::static_pointer_cast<QVTradePanelHost>(shared_from_this()));
  scrollView_->addSubview(tradeView_);
  quoteLabel_ = ui::View::create<ui::Label>(
      QRectF(15, tradeView_->frame().bottom() + 12, screen.width() - 30, 20));
  quoteLabel_->setFont(gfx::Font::system(13));
  quoteLabel_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  scrollView_->addSubview(quoteLabel_);
  // The content ends 20 below the quote line. At a scale of 1 the order panel ends at 225.5, the
  // label spans 237.5 to 257.5 and the content is 277.5 high.
  scrollView_->setContentSize(QSizeF(screen.width(), quoteLabel_->frame().bottom() + 20));
  canAlert_ = true;
  placement_ = QVOrderPlacement::create(*this, kit_);

  // setupPositionView
  positionView_ = ui::View::create<QVMarketPositionView>(
      QRectF(0, screen.height(), screen.width(), QVMarketPositionView::kHeight));
  positionView_->setDelegate(std::static_pointer_cast<QVTradePanelHost>(shared_from_this()));
  // Added to the root view and not to the scroll view, so it keeps its place while the order panel
  // scrolls. Its starting top, the screen's height, is what judgeShowPositionView takes as hidden.
  view()->addSubview(positionView_);

  if (QVLogin::isLoginState())
    QVBind::notification(QVNotes::ReloadView, this, &QVTradePanelHost::receivePositions);
  QVBind::notification(QVNotes::LoginStateChange, this, &QVTradePanelHost::loginStatusDidChange);
  // stopTicks zeroes the handle and observeTicks returns while one is set, so repeated
  // notifications don't add a second observer.
  QVBind::notification(QVNotes::ApplicationDidEnterBackground, this, &QVTradePanelHost::stopTicks);
  QVBind::notification(QVNotes::ApplicationWillEnterForeground, this,
                       &QVTradePanelHost::observeTicks);
  // Comes last because productLoaded uses the panels and the label without checking them for null.
  getProductDetail();
}

void QVTradePanelHost::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  const auto& feed = QVPusherManger::sharedManager();
  feed->linkWilddogClient();
  feed->connect();
  if (!QVTradingGuide::isRunning()) return;
  // The tour's third step fills in a quantity for the user.
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  const auto steps = QVTradingGuide::steps(makeTour ? makeTour() : nullptr);
  if (!steps) return;
  steps->showView3();
  // The tour's steps keep this block and may outlive the panel, so it holds a weak pointer and
  // does nothing once the panel is gone.
  steps->setHandleBlock([weak = std::weak_ptr<ui::View>(tradeView_)] {
    if (const auto panel = std::static_pointer_cast<QVMarketTradeView>(weak.lock())) {
      panel->amountField()->setText(QStringLiteral("10"));
      panel->userScanfAmount();
    }
  });
}

void QVTradePanelHost::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  ui::KeyboardAvoiding::setAvoidingView(view(), 50);
}

void QVTradePanelHost::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  // The avoiding view is shared by all screens. Comparing first keeps this screen from removing
  // one that the next screen has already registered.
  if (ui::KeyboardAvoiding::avoidingView() == view()) ui::KeyboardAvoiding::removeAvoidingView();
}

// --- Product

void QVTradePanelHost::getProductDetail() {
  if (!product_ || !product_->id) return;
  kit_.request(Load::Product)
      .send(
          QVProductTool::productsWithId, *product_->id,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProductModel> model) {
            // An answer without a product changes nothing, and the methods that wait for detail_
            // go on returning early.
            if (!model || !model->product) return;
            detail_ = model->product;
            productLoaded();
          },
          nullptr, nullptr);
}

void QVTradePanelHost::productLoaded() {
  tradeView_->setProduct(detail_);
  if (detail_->name) navigationItem()->setTitle(*detail_->name);
  // Must be set before ticks are observed, since tickArrived drops every tick while there is no
  // time to compare with.
  lastTick_ = detail_->t;
  showQuote();
  if (detail_->status) {
    if (QVLogin::isLoginState()) reloadAccountFinance();
    observeTicks();
  }
  // Runs for a closed market as well, where a holding still shows as the shorter band.
  judgeShowPositionView();
}

void QVTradePanelHost::showQuote() {
  if (!detail_) return;
  const int precision = detail_->precision.value_or(0);
  auto text = [precision](const std::optional<double>& value) {
    return value ? QVTool::getRoundFloat(*value, precision) : QStringLiteral("--");
  };
  // The multi-argument arg() fills the places in one pass, so a "%2" inside a symbol would not be
  // taken for a place.
  quoteLabel_->setText(detail_->status
                           ? QStringLiteral("%1  卖价 %2  买价 %3")
                                 .arg(detail_->symbol.value_or(QString()), text(detail_->bid_price),
                                      text(detail_->offer_price))
                           : QStringLiteral("%1  休市中").arg(detail_->symbol.value_or(QString())));
}

// --- Account

void QVTradePanelHost::reloadAccountFinance() {
  tradeView_->setFinance(QVPusherManger::sharedManager()->position());
}

void QVTradePanelHost::receivePositions() {
  reloadAccountFinance();
  judgeShowPositionView();
}

void QVTradePanelHost::loginStatusDidChange() {
  if (QVLogin::isLoginState()) reloadAccountFinance();
}

void QVTradePanelHost::judgeShowPositionView() {
  const auto position = QVPusherManger::sharedManager()->position();
  // Without a snapshot or a product nothing can be decided, and the panel stays where it is, shown
  // or hidden.
  if (!position || !detail_) return;
  std::shared_ptr<QVHolds> found;
  if (position->holds)
    for (const auto& hold : *position->holds)
      if (hold && hold->symbol && hold->symbol == detail_->symbol) {
        // The symbol was checked for a value first, because two empty optionals compare equal and
        // a nameless holding would match a nameless product. The first match is taken.
        found = hold;
        break;
      }
  const double bottom = screenSize().height();
  const QRectF frame = positionView_->frame();
  if (found) {
    positionView_->setHolds(found);
    // A panel already up gets the new holding but no second slide. The exact comparison works
    // because viewDidLoad and the slide-out below both set the hidden top from this same screen
    // height.
    if (frame.top() != bottom) return;
    // Only the top moves; the size stays. On a screen 667 high the top goes to 554 for an open
    // market and to 598 for a closed one, where the lower part of the panel remains below the
    // edge.
    const double shown =
        detail_->status ? QVMarketPositionView::kHeight : QVMarketPositionView::kBandHeight;
    ui::animate(kSlideSeconds, 0, ui::AnimationOptions::CurveEaseOut, [this, frame, bottom, shown] {
      positionView_->setFrame(QRectF(QPointF(frame.left(), bottom - shown), frame.size()));
    });
  } else if (frame.top() != bottom) {
    ui::animate(kSlideSeconds, 0, ui::AnimationOptions::CurveEaseOut, [this, frame, bottom] {
      positionView_->setFrame(QRectF(QPointF(frame.left(), bottom), frame.size()));
    });
  }
}

// --- Ticks

void QVTradePanelHost::observeTicks() {
  if (tickHandle_ || !detail_ || !detail_->status || !detail_->symbol) return;
  tickNode_ = svc::RealtimeReference::withUrl(rt::settings().realtimeUrl)
                  ->child(tickPath(*detail_->symbol));
  // The observer holds the screen weakly, so it neither keeps it alive nor touches it after its
  // end.
  const std::weak_ptr<ui::ViewController> weak = weak_from_this();
  tickHandle_ = tickNode_->observeValue([weak](const svc::RealtimeSnapshot& snapshot) {
    const auto host = std::static_pointer_cast<QVTradePanelHost>(weak.lock());
    if (!host) return;
    host->tickArrived(jsonmap::mapObject<QVPushProduct>(snapshot.valueInExportFormat().get()));
  });
}

void QVTradePanelHost::stopTicks() {
  if (tickNode_ && tickHandle_) tickNode_->removeObserverWithHandle(tickHandle_);
  // The node is kept but the handle goes back to 0, which is what lets observeTicks start again.
  tickHandle_ = 0;
}

void QVTradePanelHost::tickArrived(const std::shared_ptr<QVPushProduct>& tick) {
  // With a last time of 100, a tick at 100 is dropped and one at 101 accepted, so a late or
  // repeated tick can't bring back an older quote. lastTick_ is set only after detail_, which is
  // why detail_ is used below without a check.
  if (!tick || !tick->t || !lastTick_ || !(*lastTick_ < *tick->t)) return;
  lastTick_ = tick->t;
  detail_->bid_price = tick->bid_price;
  detail_->offer_price = tick->offer_price;
  showQuote();
  tradeView_->setPushProduct(tick);
}

// --- Panels

void QVTradePanelHost::tradeButtonDidClick() {
  placement_->postOrder(*tradeView_, detail_, canAlert_);
}

void QVTradePanelHost::closeOutButtonDidClick() {
  // While a close is under way a further tap doesn't even raise the question.
  if (isClosing()) return;
  confirmation_->ask(QVHoldingActions::kCloseQuestion,
                     QVBind::block(this, &QVTradePanelHost::unwind));
}

void QVTradePanelHost::unwind() {
  // The holding is read on confirmation, not when the question was raised, so a snapshot that
  // arrives in between decides what is closed. It is null until judgeShowPositionView has found
  // one.
  const auto& hold = positionView_->holds();
  if (!hold) return;
  QVHoldingActions::closeAtMarket(kit_, hold->symbol, std::nullopt,
                                  [] { QVHUD::showSuccessWithStatus(QStringLiteral("平仓成功")); });
}

void QVTradePanelHost::stopButtonDidClick() {
  const auto& hold = positionView_->holds();
  if (!hold) return;
  const QString productID = hold->product_id ? QString::number(*hold->product_id) : QString();
  // The callback gets a weak pointer, so the stop-order screen held in stopOrders_ doesn't in turn
  // keep this one alive.
  stopOrders_ = QVHoldingActions::openStopOrders(
      *this, hold, productID, QVHoldingActions::showPendingOrdersAndPop(weak_from_this()));
}

void QVTradePanelHost::scrollViewWillBeginDragging(ui::ScrollView&) {
  tradeView_->endEditing(true);
}
