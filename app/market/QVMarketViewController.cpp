/*
 * Hosts four pages side by side in a horizontal pager and keeps the segment bar, the edit button
 * and the reloads in step with it. The pager's offset is the shared state:
 * segmentControlDidSelected sets it, swipes move it, and showingViewController works out the
 * current page from it for reloadData and scrollToTop. viewDidLoad must have run before those
 * calls, as they rely on the pager and the pages being there. Edit mode is a second state, which
 * locks the other controls until finishEdit.
 */
#include "app/market/QVMarketViewController.h"

#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVHeadView.h"
#include "app/base/QVMsgPopView.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreens.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/market/QVMarketEditButton.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketOptionalViewController.h"
#include "app/market/QVMarketSearchBar.h"
#include "app/market/QVMarketStockViewController.h"
#include "app/market/QVMarketTitleView.h"
#include "app/market/QVSearchProductViewController.h"
#include "app/session/QVLogin.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/views/constraint.h"

namespace {

double screenWidth() {
  return rt::Device::current().screenSize().width();
}

}  // namespace

QVMarketViewController::QVMarketViewController() = default;
QVMarketViewController::~QVMarketViewController() = default;

void QVMarketViewController::initialize() {
  QVRootViewController::initialize();
  setTitle(QStringLiteral("行情"));
}

void QVMarketViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->setBackgroundColor(Qt::white);
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));
  firstShow_ = true;
  QVBind::notification(QVNotes::MarketShowTopButton, this, &QVMarketViewController::showTopButton);
  QVBind::notification(QVNotes::MarketHideTopButton, this, &QVMarketViewController::hidenTopButton);
  configView();
}

void QVMarketViewController::configView() {
  setupNavigationItems();
  const QSizeF screen = rt::Device::current().screenSize();
  const double w = screen.width();

  titleView_ = ui::View::create<QVMarketTitleView>();
  titleView_->setDidSelect(
      QVBind::block<int>(this, &QVMarketViewController::segmentControlDidSelected));
  view()->addSubview(titleView_);
  titleView_->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(64);
    make.height().equalTo(50);
  });

  setAutomaticallyAdjustsScrollViewInsets(false);
  // The pager starts under the bar, at 64 + 50 = 114, and takes the rest of the height: 553 on a
  // screen 667 high. addPages repeats the 114 for the page height.
  scrollView_ = ui::View::create<ui::ScrollView>(QRectF(0, 114, w, screen.height() - 114));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setDelegate(std::dynamic_pointer_cast<QVMarketViewController>(shared_from_this()));
  view()->addSubview(scrollView_);
  addPages();

  // Added after the pager, so that it is drawn above the pages.
  topButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  topButton_->setImage(gfx::Image::named(QStringLiteral("market_top")), ui::ControlState::Normal);
  QVBind::control(*topButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketViewController::scrollToTop);
  topButton_->setHidden(true);
  view()->addSubview(topButton_);
  topButton_->makeConstraints([](ui::ConstraintMaker& make) {
    make.right().equalTo(-25);
    make.bottom().equalTo(-70);
  });
}

void QVMarketViewController::setupNavigationItems() {
  searchBar_ = ui::View::create<QVMarketSearchBar>();
  searchBar_->addTarget(QVBind::block(this, &QVMarketViewController::search));
  navigationItem()->setTitleView(searchBar_);

  editButton_ = ui::View::create<QVMarketEditButton>();
  editButton_->titleLabel()->setFont(gfx::Font::system(14));
  editButton_->setImage(gfx::Image::named(QStringLiteral("mar_nav_ico_edit")),
                        ui::ControlState::Normal);
  editButton_->sizeToFit();
  QVBind::control(*editButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketViewController::editButtonTapped);
  // A first value from the sign-in state alone, as opVc_ is still null here and
  // watchlistHasProducts would return false; later segment and scroll events decide by the page
  // and its products.
  editButton_->setHidden(!QVLogin::isLoginState());
  navigationItem()->setRightBarButtonItems({
      ui::BarButtonItem::withCustomView(msgPopView()),
      ui::BarButtonItem::withCustomView(editButton_),
  });
}

void QVMarketViewController::addPages() {
  const QSizeF screen = rt::Device::current().screenSize();
  const double w = screen.width();
  const double h = screen.height() - 114;
  opVc_ = ui::ViewController::create<QVMarketOptionalViewController>();
  opVc_->setFatherViewController(
      std::dynamic_pointer_cast<QVMarketViewController>(shared_from_this()));
  stockVc_ = ui::ViewController::create<QVMarketStockViewController>();
  frnVc_ = ui::ViewController::create<QVMarketForeignViewController>();
  goodsVc_ = ui::ViewController::create<QVMarketGoodsViewController>();
  // This order must match the array in showingViewController and the titles in QVMarketTitleView,
  // since the three are joined only by index. At a width of 375 the pages start at 0, 375, 750 and
  // 1125.
  const std::shared_ptr<ui::ViewController> pages[] = {opVc_, stockVc_, frnVc_, goodsVc_};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    addChildViewController(pages[i]);
    scrollView_->addSubview(pages[i]->view());
    pages[i]->view()->setFrame(QRectF(static_cast<double>(i) * w, 0, w, h));
  }
  scrollView_->setContentSize(QSizeF(4 * w, 0));
}

void QVMarketViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("行情界面"));
  if (firstShow_)
    firstShow_ = false;
  else
    reloadData();
  showGuideIfRunning();
}

// Runs on every appearance but does nothing unless the stored flag is set, a tour factory is
// installed and the overlay it makes is a QVNewGuideSteps.
void QVMarketViewController::showGuideIfRunning() {
  if (!rt::UserDefaults::standard().boolForKey(QStringLiteral("NewGuideState"))) return;
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  const auto overlay = makeTour ? makeTour() : nullptr;
  const auto steps = std::dynamic_pointer_cast<QVNewGuideSteps>(overlay);
  if (!steps) return;
  setGuideView(overlay);
  // The block holds only a weak reference, so it does not keep this controller alive; the locked
  // pointer then holds it until the block ends.
  steps->setHandleBlock([weak = weak_from_this(), this] {
    const auto alive = weak.lock();
    if (!alive) return;
    // Index 2 is the forex page: this moves the pager there, reloads it and hides the edit button
    // before swiping is locked.
    segmentControlDidSelected(2);
    setPagerScrollEnabled(false);
  });
}

bool QVMarketViewController::watchlistHasProducts() const {
  return opVc_ && opVc_->hasProducts();
}

// Returns a pointer the caller does not own; the page members keep the objects alive. The match is
// exact: at a width of 375 an offset of 375 gives the stocks page, while 400 gives null and leaves
// no page marked.
QVMarketPage* QVMarketViewController::showingViewController() {
  QVMarketPage* const pages[] = {opVc_.get(), stockVc_.get(), frnVc_.get(), goodsVc_.get()};
  for (QVMarketPage* page : pages)
    page->setShowing(false);
  const double x = scrollView_->contentOffset().x();
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    if (x == static_cast<double>(i) * screenWidth()) {
      pages[i]->setShowing(true);
      return pages[i];
    }
  }
  return nullptr;
}

// For the stocks page the call goes one level further, to the list its own inner pager rests on.
void QVMarketViewController::reloadData() {
  if (QVMarketPage* page = showingViewController()) page->reloadData();
}

void QVMarketViewController::scrollToTop() {
  if (QVMarketPage* page = showingViewController()) page->scrollToTop();
}

// The offset comes first because reloadData reads the page from it. The edit button is then shown
// only for index 0 with a filled watchlist.
void QVMarketViewController::segmentControlDidSelected(int index) {
  scrollView_->setContentOffset(QPointF(index * screenWidth(), 0));
  reloadData();
  if (index != 0 || !watchlistHasProducts())
    deleteEditBarButtonItem();
  else
    addEditBarbuttonItem();
}

void QVMarketViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x();
  titleView_->slidingToRatio(x / (4 * screenWidth()));
  // This only shows the button; hiding it waits for scrollViewDidEndDecelerating or a segment tap,
  // so it does not vanish while a swipe away from the watchlist is under way.
  if (x == 0 && watchlistHasProducts()) addEditBarbuttonItem();
}

void QVMarketViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  reloadData();
  // Below 0.25 means less than one page width from the left: at a width of 375, an offset of 375
  // gives exactly 0.25 and hides the button.
  if (scrollView.contentOffset().x() / (4 * screenWidth()) < 0.25 && watchlistHasProducts())
    addEditBarbuttonItem();
  else
    deleteEditBarButtonItem();
}

void QVMarketViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView&) {
  reloadData();
}

void QVMarketViewController::addEditBarbuttonItem() {
  editButton_->setHidden(false);
}

void QVMarketViewController::deleteEditBarButtonItem() {
  editButton_->setHidden(true);
}

void QVMarketViewController::editButtonTapped() {
  if (editing_)
    finishEdit();
  else
    edit();
}

void QVMarketViewController::edit() {
  // Set before the post, so a listener that asks isEditing sees the new state.
  editing_ = true;
  editButton_->setImage({}, ui::ControlState::Normal);
  editButton_->setTitle(QStringLiteral("完成"), ui::ControlState::Normal);
  QVNotify::post(EditItemDidClick, this);
  setControlsEnabled(false);
}

void QVMarketViewController::finishEdit() {
  editing_ = false;
  editButton_->setImage(gfx::Image::named(QStringLiteral("mar_nav_ico_edit")),
                        ui::ControlState::Normal);
  editButton_->setTitle(QString(), ui::ControlState::Normal);
  QVNotify::post(FinishEditItemDidClick, this);
  setControlsEnabled(true);
}

// The edit button is not among these controls, as its next tap must reach finishEdit to unlock the
// rest. The head button, the bell and the side menu may be absent and are then skipped.
void QVMarketViewController::setControlsEnabled(bool enabled) {
  setPagerScrollEnabled(enabled);
  titleView_->setUserInteractionEnabled(enabled);
  if (headButton()) headButton()->setUserInteractionEnabled(enabled);
  if (msgPopView()) msgPopView()->setUserInteractionEnabled(enabled);
  searchBar_->setEnabled(enabled);
  searchBar_->button()->setEnabled(enabled);
  const auto app = AppDelegate::getInstance();
  if (const auto menu = app ? app->leftSlideVC() : nullptr) menu->setPanEnabled(enabled);
}

void QVMarketViewController::setPagerScrollEnabled(bool enabled) {
  scrollView_->setScrollEnabled(enabled);
}

void QVMarketViewController::search() {
  auto screen = ui::ViewController::create<QVSearchProductViewController>();
  // The search gets its own navigation controller, so further screens can be pushed inside the
  // modal; the bar is hidden, without animation, before it is presented.
  auto navigation = ui::ViewController::create<MainNavigationController>(std::move(screen));
  navigation->setNavigationBarHidden(true, false);
  presentViewController(std::move(navigation), true);
}

void QVMarketViewController::showTopButton() {
  topButton_->setHidden(false);
}

void QVMarketViewController::hidenTopButton() {
  topButton_->setHidden(true);
}
