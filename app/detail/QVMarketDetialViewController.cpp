/*
 * Builds the product screen from stacked views, loads the product's record and hands it to them.
 * viewDidLoad creates the views in order, several of them placed by the frames of earlier ones,
 * and then starts the first load. A successful answer becomes detialModel_, which loadedProduct
 * reads for the market state, the holding panel and orders, while product_ starts as the product
 * handed in and supplies the id for each load. The market state then chooses between the
 * closed-market cover and live ticks. A failed load leaves a button that starts the same load
 * again.
 */
#include "app/detail/QVMarketDetialViewController.h"

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVHUD.h"
#include "app/core/ScreenScale.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/core/widgets/UIBarButtonItemExtension.h"
#include "app/detail/QVDetailNotifications.h"
#include "app/detail/QVMarketDetialDimView.h"
#include "app/detail/QVMarketPriceView.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "app/detail/chart/QVChartPortraitViewController.h"
#include "app/session/QVLogin.h"
#include "app/trading/QVConfirmAlert.h"
#include "app/trading/QVOrderPlacement.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVTradingGuide.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/keyboard_avoiding.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace {

const QColor kBackground =
    QColor::fromRgbF(0.9333333333333333, 0.9333333333333333, 0.9333333333333333);
const QColor kReloadBackground =
    QColor::fromRgbF(0.9411764705882353, 0.9411764705882353, 0.9411764705882353);
// The header and the closed-market cover start here, because viewDidLoad turns off the automatic
// scroll view insets and positions are set by hand.
constexpr double kNavigationBottom = 64;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

}  // namespace

// The alert is made here and not in viewDidLoad, so the destructor can dismiss it even when the
// view was never loaded.
QVMarketDetialViewController::QVMarketDetialViewController()
    : confirmation_(QVConfirmAlert::create()) {}

QVMarketDetialViewController::~QVMarketDetialViewController() {
  confirmation_->dismiss();
  stopPing();
  cancleWilddog();
}

// --- Building the screen

void QVMarketDetialViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(kBackground);
  canAlert_ = true;
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  // The order matters twice. The scroll view needs the header's frame, the chart needs the order
  // panel's and the cover needs the chart's. Views added later also lie on top: the cover, the
  // loading view, the reload button and finally the holding panel. The load comes last because it
  // uses the loading view and the reload button at once.
  setupPriceView();
  setupScrollView();
  setupTradeView();
  setupRunChartView();
  setupDimView();
  setupActivityView();
  setupReloadButton();
  setupPositionView();
  setupNote();
  getDetialProduct();
}

void QVMarketDetialViewController::setupPriceView() {
  priceView_ = ui::View::create<QVMarketPriceView>(
      QRectF(0, kNavigationBottom, screenSize().width(), scaleByScreenWidth(103)));
  view()->addSubview(priceView_);
}

void QVMarketDetialViewController::setupScrollView() {
  const QSizeF screen = screenSize();
  const double top = priceView_->frame().bottom();
  scrollView_ =
      ui::View::create<ui::ScrollView>(QRectF(0, top, screen.width(), screen.height() - top));
  scrollView_->setBackgroundColor(kBackground);
  scrollView_->setShowsVerticalScrollIndicator(true);
  // One point taller than the frame, so the content can be dragged even when everything fits;
  // dragging is also what closes the keyboard.
  scrollView_->setContentSize(QSizeF(0, scrollView_->frame().height() + 1));
  // shared_from_this needs a screen already owned by a shared_ptr, so this setup cannot move into
  // the constructor.
  scrollView_->setDelegate(
      std::static_pointer_cast<QVMarketDetialViewController>(shared_from_this()));
  view()->addSubview(scrollView_);
}

void QVMarketDetialViewController::setupTradeView() {
  tradeView_ = ui::View::create<QVMarketTradeView>(
      QRectF(0, scaleByScreenWidth(10), screenSize().width(), scaleByScreenWidth(215.5)));
  tradeView_->setDelegate(
      std::static_pointer_cast<QVMarketDetialViewController>(shared_from_this()));
  scrollView_->addSubview(tradeView_);
  placement_ = QVOrderPlacement::create(*this, kit_);
}

void QVMarketDetialViewController::setupRunChartView() {
  const QSizeF screen = screenSize();
  const double top = tradeView_->frame().bottom() + scaleByScreenWidth(10);
  const bool smallScreen = screen.height() == 480;
  // Normally the chart takes what is left of the scroll view. On a 667-point screen with a scale
  // of 1, the scroll view is 667 - 167 = 500 high and the order panel ends at 225.5, so the chart
  // starts at 235.5 and is 264.5 high. A 480-point screen would leave too little, so there the
  // chart gets a set height and the content grows to hold it.
  const double height = smallScreen ? scaleByScreenWidth(215)
                                    : scrollView_->frame().height() - tradeView_->frame().bottom() -
                                          scaleByScreenWidth(10);
  auto portrait = ui::ViewController::create<QVChartPortraitViewController>();
  // Set before view() is called below, so that the chart has its product when its view loads.
  portrait->setProduct(product_);
  addChildViewController(portrait);
  runChartView_ = portrait->view();
  runChartView_->setFrame(QRectF(0, top, screen.width(), height));
  scrollView_->addSubview(runChartView_);
  portrait->didMoveToParentViewController(this);
  // The member is weak; the child list of this screen keeps the chart alive.
  chartPortraitViewController_ = portrait;
  if (smallScreen) scrollView_->setContentSize(QSizeF(0, runChartView_->frame().bottom() + 1));

  // The chart's lower part opens the landscape chart; its period bar stays tappable.
  const QRectF chart = runChartView_->frame();
  // Leaves the top 12% of the chart uncovered: for a height of 264.5 that is 31.74 points. It has
  // to be added after the chart's view to lie above it and receive the taps.
  chartTapArea_ =
      ui::View::create<ui::View>(QRectF(0, chart.top() + 0.12 * chart.height(), chart.width(),
                                        chart.height() - 0.12 * chart.height()));
  chartTapArea_->setBackgroundColor(Qt::transparent);
  const auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVMarketDetialViewController::enterToLandscapeChartViewController);
  chartTapArea_->addGestureRecognizer(tap);
  scrollView_->addSubview(chartTapArea_);
}

void QVMarketDetialViewController::setupDimView() {
  // The chart's top is measured inside the scroll view, so the height must also make up for the
  // header above it. With a scale of 1 that is 235.5 + 107 = 342.5: the header's 103 points, the
  // content down to the chart, and 4 points more.
  dimView_ = ui::View::create<QVMarketDetialDimView>(
      QRectF(0, kNavigationBottom, screenSize().width(),
             runChartView_->frame().top() + scaleByScreenWidth(107)));
  dimView_->setHidden(true);
  view()->addSubview(dimView_);
}

void QVMarketDetialViewController::setupActivityView() {
  activityView_ = ui::View::create<QVMarketDetialActivityView>(QRectF(QPointF(0, 0), screenSize()));
  view()->addSubview(activityView_);
}

void QVMarketDetialViewController::setupReloadButton() {
  reloadButton_ =
      ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(QPointF(0, 0), screenSize()));
  reloadButton_->setBackgroundColor(kReloadBackground);
  const gfx::Image picture = gfx::Image::named(QStringLiteral("detial_reload"));
  reloadButton_->setImage(picture, ui::ControlState::Normal);
  reloadButton_->setImage(picture, ui::ControlState::Highlighted);
  reloadButton_->setHidden(true);
  QVBind::control(*reloadButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketDetialViewController::getDetialProduct);
  view()->addSubview(reloadButton_);
}

void QVMarketDetialViewController::setupPositionView() {
  const QSizeF screen = screenSize();
  // Starts exactly one screen height down, the value that judgeShowPositionView takes to mean
  // hidden.
  positionView_ = ui::View::create<QVMarketPositionView>(
      QRectF(0, screen.height(), screen.width(), QVMarketPositionView::kHeight));
  positionView_->setDelegate(
      std::static_pointer_cast<QVMarketDetialViewController>(shared_from_this()));
  view()->addSubview(positionView_);
}

void QVMarketDetialViewController::setupNote() {
  QVBind::notification(QVNotes::ApplicationDidEnterBackground, this,
                       &QVMarketDetialViewController::applicationDidEnterBackground);
  QVBind::notification(QVNotes::ApplicationWillEnterForeground, this,
                       &QVMarketDetialViewController::applicationWillEnterForeground);
  QVBind::notification(QVNotes::LoginStateChange, this,
                       &QVMarketDetialViewController::loginStatusDidChange);
  if (QVLogin::isLoginState())
    QVBind::notification(QVNotes::ReloadView, this,
                         &QVMarketDetialViewController::receivePositions);
}

// --- Life cycle

void QVMarketDetialViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("品种详情界面"));
  const auto& feed = QVPusherManger::sharedManager();
  feed->linkWilddogClient();
  feed->connect();
  if (!QVTradingGuide::isRunning()) return;
  // The tour's third step fills in a quantity for the user.
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  // The tour maker may be empty, in which case steps receives null.
  const auto steps = QVTradingGuide::steps(makeTour ? makeTour() : nullptr);
  if (!steps) return;
  steps->showView3();
  // Holds the panel weakly, so the block does nothing once the panel is gone. The cast back is
  // valid because the pointer was made from tradeView_. userScanfAmount is called by hand after
  // the text is set, so the panel handles the filled-in quantity.
  steps->setHandleBlock([weak = std::weak_ptr<ui::View>(tradeView_)] {
    if (const auto panel = std::static_pointer_cast<QVMarketTradeView>(weak.lock())) {
      panel->amountField()->setText(QStringLiteral("10"));
      panel->userScanfAmount();
    }
  });
}

void QVMarketDetialViewController::viewDidAppear(bool animated) {
  QVViewController::viewDidAppear(animated);
  ui::KeyboardAvoiding::setAvoidingView(view(), 50);
}

void QVMarketDetialViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  // Another screen may have registered its own view by now, and that registration must stay.
  if (ui::KeyboardAvoiding::avoidingView() == view()) ui::KeyboardAvoiding::removeAvoidingView();
  QVHUD::dismiss();
  QVNotify::post(QVDetailNotes::DetialViewControllerViewWillDisappear, this);
  QVNotify::post(QVNotes::RemetoDetialViewControllerWillDismiss, this);
}

void QVMarketDetialViewController::showFromRetomeNoteWithProduct(
    std::shared_ptr<QVProduct> product) {
  fromRemoteNote_ = true;
  setProduct(std::move(product));
  // Forces the view to load now. The product has to be set first, because viewDidLoad gives it to
  // the chart and requests its record. The lines below must follow, since they use activityView_
  // and replace the background set during loading.
  view();
  view()->setBackgroundColor(Qt::white);
  activityView_->showActivity();
  navigationItem()->setLeftBarButtonItem(UIBarButtonItemExtension::barButtonItemWithImageName(
      QStringLiteral("chanel"), QString(), this, &QVMarketDetialViewController::back));
}

void QVMarketDetialViewController::back() {
  dismissViewControllerAnimated(true);
}

// --- Loading the product

std::shared_ptr<QVProduct> QVMarketDetialViewController::loadedProduct() const {
  return detialModel_ ? detialModel_->product : nullptr;
}

void QVMarketDetialViewController::showLoadingNavi() {
  // A custom title view would take the place of the plain title, so it is removed first.
  navigationItem()->setTitleView(nullptr);
  navigationItem()->setTitle(QStringLiteral("加载中"));
  auto spinner = ui::View::create<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
  spinner->startAnimating();
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(spinner));
}

void QVMarketDetialViewController::getDetialProduct() {
  activityView_->showActivity();
  reloadButton_->setHidden(true);
  showLoadingNavi();
  // Without an id no request is sent and its closing callback never runs, so the loading view is
  // hidden here by hand.
  if (!product_ || !product_->id) {
    activityView_->hidenActivity();
    productLoadFailed();
    return;
  }
  kit_.request(Load::Product)
      .send(
          QVProductTool::productsWithId, *product_->id,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProductModel> model) {
            // An answer can arrive without a product. It is treated as a failure, so productLoaded
            // can use model->product unchecked.
            if (model && model->product)
              productLoaded(model);
            else
              productLoadFailed();
          },
          [this](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
            productLoadFailed();
          },
          [this] { activityView_->hidenActivity(); });
}

void QVMarketDetialViewController::productLoadFailed() {
  reloadButton_->setHidden(false);
  navigationItem()->setTitleView(nullptr);
  navigationItem()->setTitle(QStringLiteral("加载失败"));
  navigationItem()->setRightBarButtonItem(nullptr);
}

// The model is stored first because the market state and the holding panel read it through
// loadedProduct. t_ is set before ticks are connected, so they are compared with this record's
// time and not with that of an earlier load.
void QVMarketDetialViewController::productLoaded(const std::shared_ptr<QVProductModel>& model) {
  detialModel_ = model;
  const auto& record = model->product;
  t_ = record->t;
  priceView_->setProduct(record);
  tradeView_->setProduct(record);
  setupNavi();
  judgeTheStockOpeningOrClosed();
  timingPostProductOnline();
  judgeShowPositionView();
  // A product that came with a symbol was already enough for the charts. One opened by id alone is
  // replaced by the record, and the charts start again with it. After that product_ has the
  // record's symbol, so a later reload, such as on return to the foreground, stops here and leaves
  // the charts as they are.
  if (product_ && product_->symbol) return;
  product_ = record;
  const std::shared_ptr<QVChartViewController> charts[] = {chartPortraitViewController(),
                                                           chartLandscapeViewController()};
  for (const auto& chart : charts) {
    // Both charts are held weakly, and the landscape one is null unless it is presented.
    if (!chart) continue;
    chart->setProduct(record);
    chart->loadMinute();
  }
}

// Runs after every successful load, so a market that opened or closed in the meantime switches the
// cover and the ticks together. The account figures are refreshed only for an open market with
// someone signed in.
void QVMarketDetialViewController::judgeTheStockOpeningOrClosed() {
  const auto record = loadedProduct();
  if (!record) return;
  if (!record->status) {
    dimView_->setHidden(false);
    cancleWilddog();
    return;
  }
  dimView_->setHidden(true);
  connectWilddog();
  if (QVLogin::isLoginState()) reloadAccountFinance();
}

// --- The landscape chart

std::shared_ptr<QVChartLandscapeViewController>
QVMarketDetialViewController::chartLandscapeViewController() const {
  return chartLandscapeViewController_.lock();
}

void QVMarketDetialViewController::enterToLandscapeChartViewController() {
  auto landscape = ui::ViewController::create<QVChartLandscapeViewController>();
  landscape->setProduct(product_);
  // Stored before the move below empties the local pointer. The member is weak, so the
  // presentation owns the chart and chartLandscapeViewController returns null after it is
  // released.
  chartLandscapeViewController_ = landscape;
  presentViewController(std::move(landscape), true);
}
