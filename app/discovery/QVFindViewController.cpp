/*
 * Loads banners, one hot product and a paged feed of orders, and shows them in one collection view
 * whose header space holds four hand-placed subviews. Requests go out through kit_; feed_ tracks
 * the paging and hands its pages to showPage(), which keeps them in result_, the source for the
 * cells and for taps on them. hotViewIsShow_ decides whether a hot answer fills, reveals or hides
 * the tile. The header height in flowLayout_ and the caption's frame must change together, since
 * nothing else ties them.
 */
#include "app/discovery/QVFindViewController.h"

#include "app/api/QVBanner.h"
#include "app/api/QVBannerTool.h"
#include "app/api/QVOrder.h"
#include "app/api/QVOrderTool.h"
#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/QVProducts.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerBannerPush.h"
#include "app/base/UIViewControllerPush.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/discovery/HVWheelImageItem.h"
#include "app/discovery/QVFindCollectionView.h"
#include "app/discovery/QVFindHotView.h"
#include "app/discovery/QVFindModuleView.h"
#include "app/discovery/QVFindTipView.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kBarHeight = 64;
constexpr double kTabBarHeight = 49;
constexpr double kBannerShare = 0.37066666666666664;  // 139 / 375

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

// The screens of the four modules, by index.
const QString* const kModuleScreens[QVFindModuleView::kModules] = {
    &QVScreenNames::kHotProductsViewController,
    &QVScreenNames::kMasterHandViewController,
    &QVScreenNames::kProductRankingViewController,
    &QVScreenNames::kMatchViewController,
};

}  // namespace

// feed_ is handed kit_, so kit_ has to stay declared before it in the class: members are
// constructed in the order of declaration.
QVFindViewController::QVFindViewController()
    : feed_(
          kit_, Load::Feed,
          [](qint64 page, qint64 perPage, qint64 offset, auto success, auto failure,
             auto completion) {
            QVOrderTool::ordersFeedsWithPage(page, perPage, offset, std::move(success),
                                             std::move(failure), std::move(completion));
          },
          kFeedPageSize) {
  feed_.onPage(
      [this](std::shared_ptr<QVOrders> page, bool first) { showPage(std::move(page), first); });
  // Stops the refresh controls when a load settles. The list is built only in viewDidLoad(), hence
  // the null check.
  feed_.onSettled([this] {
    if (collectionView_) QVRefreshControls::endRefreshing(*collectionView_);
  });
}

QVFindViewController::~QVFindViewController() = default;

double QVFindViewController::bannerHeight(double screenWidth) {
  return screenWidth * kBannerShare;
}

// Sums the heights of the stacked pieces. On a 375-point screen that is 139 + 92.5 + 124 + 49 =
// 404.5 with the tile and 280.5 without it. buildHeader() and the two tile animations repeat parts
// of this sum for their frames, so a new piece has to be added there too.
double QVFindViewController::headerHeight(bool withHotView) const {
  const double banner = bannerHeight(screenSize().width());
  return banner + kModuleHeight + (withHotView ? kHotHeight : 0) + kTipHeight;
}

void QVFindViewController::initialize() {
  QVRootViewController::initialize();
  setTitle(QStringLiteral("发现"));
}

void QVFindViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  // The requests start before the views exist; the handlers for their answers therefore check the
  // view they fill for null.
  loadData();
  buildViews();
  addRefreshControls();
  QVBind::notification(QVNotes::StatusBarTapped, this, &QVFindViewController::scrollToTop);
}

void QVFindViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("发现界面"));
}

// --- Construction.

void QVFindViewController::buildViews() {
  view()->setBackgroundColor(Qt::white);
  // The list's frame already starts below the 64-point bar, so an automatic inset would push the
  // content down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  navigationItem()->setBackBarButtonItem(
      ui::BarButtonItem::withTitle(QString(), ui::BarButtonItem::Style::Plain));

  const QSizeF screen = screenSize();
  flowLayout_ = std::make_shared<ui::CollectionViewFlowLayout>();
  flowLayout_->setItemSize(QSizeF(screen.width(), QVFindCell::kHeight));
  flowLayout_->setMinimumLineSpacing(0);
  flowLayout_->setMinimumInteritemSpacing(0);
  // Reserves room for the tile from the start, to agree with hotViewIsShow_, which begins as true.
  flowLayout_->setHeaderReferenceSize(QSizeF(screen.width(), headerHeight(true)));
  collectionView_ = ui::View::create<QVFindCollectionView>(
      QRectF(0, kBarHeight, screen.width(), screen.height() - kBarHeight), flowLayout_);
  collectionView_->setBackgroundColor(Qt::white);
  // The list runs to the bottom of the screen, behind the tab bar; the 49-point inset lets the
  // last row scroll clear of it.
  collectionView_->setContentInset(ui::EdgeInsets{0, 0, kTabBarHeight, 0});
  collectionView_->setShowsVerticalScrollIndicator(false);
  // Keeps the pull-down working when the feed is empty or too short to fill the screen.
  collectionView_->setAlwaysBounceVertical(true);
  // shared_from_this() needs a shared pointer that already owns the controller, so this cannot
  // move into the constructor.
  const auto self = std::static_pointer_cast<QVFindViewController>(shared_from_this());
  collectionView_->setDataSource(self);
  collectionView_->setDelegate(self);
  collectionView_->registerCellClass<QVFindCell>(QString::fromLatin1(QVFindCell::kReuseIdentifier));
  view()->addSubview(collectionView_);

  // The header pieces become subviews of collectionView_ and copy its background colour, so the
  // list must exist by now.
  buildHeader();

  topButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  const gfx::Image top = gfx::Image::named(QStringLiteral("market_top"));
  topButton_->setImage(top, ui::ControlState::Normal);
  topButton_->setHidden(true);
  view()->addSubview(topButton_);
  // Negative values move inwards from the right and bottom edges. The 70 points at the bottom
  // exceed the 49 of the tab bar, so the button stays above it.
  topButton_->makeConstraints([&top](ui::ConstraintMaker& make) {
    make.size().equalTo(top.size());
    make.right().equalTo(-25);
    make.bottom().equalTo(-70);
  });
  QVBind::control(*topButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVFindViewController::scrollToTop);
}

// Places the pieces by frame in the list's own coordinates, inside the space the flow layout
// reserves as its header, so they scroll with the rows. On a 375-point screen the tops are 0 for
// the banner, 139 for the modules, 231.5 for the tile and 355.5 for the caption, which ends at
// 404.5, where the header ends.
void QVFindViewController::buildHeader() {
  const double width = screenSize().width();
  const double banner = bannerHeight(width);

  bannerView_ = ui::View::create<HVWheelImageView>(QRectF(0, 0, width, banner));
  bannerView_->setDelegate(std::static_pointer_cast<QVFindViewController>(shared_from_this()));
  bannerView_->setBackgroundColor(collectionView_->backgroundColor());
  collectionView_->addSubview(bannerView_);

  moduleView_ = ui::View::create<QVFindModuleView>(QRectF(0, banner, width, kModuleHeight));
  moduleView_->setClickOperation(QVBind::block<int>(this, &QVFindViewController::moduleClicked));
  collectionView_->addSubview(moduleView_);

  hotView_ = ui::View::create<QVFindHotView>();
  hotView_->setFrame(QRectF(0, banner + kModuleHeight, width, kHotHeight));
  hotView_->setClickOperation(
      QVBind::block<std::shared_ptr<QVProduct>>(this, &QVFindViewController::openProduct));
  collectionView_->addSubview(hotView_);

  tipView_ = ui::View::create<QVFindTipView>(
      QRectF(0, banner + kModuleHeight + kHotHeight, width, kTipHeight));
  collectionView_->addSubview(tipView_);
}

void QVFindViewController::addRefreshControls() {
  auto header = QVRefreshControls::header(QVBind::block(this, &QVFindViewController::loadData));
  header->setBackgroundColor(Qt::white);
  ui::setRefreshHeader(*collectionView_, header);
  auto footer = QVRefreshControls::footer(QVBind::block(this, &QVFindViewController::loadMore));
  // Hidden until showPage() knows from the paging whether there is more to load.
  footer->setHidden(true);
  ui::setRefreshFooter(*collectionView_, footer);
}

// --- Data.

void QVFindViewController::loadData() {
  kit_.request(Load::Banners)
      .send(
          QVBannerTool::bannersWithSuccess,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVBanners> banners) {
            if (banners) showBanners(*banners);
          },
          nullptr, nullptr);
  // A failure is passed on as a null result, so it takes the same path in showHot() as an empty
  // list.
  kit_.request(Load::Hot).send(
      QVProductTool::productsHotWithLimit, 1,
      [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> result) {
        showHot(result);
      },
      [this](int, const net::HeaderFields*, std::shared_ptr<QVError>, const net::Error&) {
        showHot(nullptr);
      },
      nullptr);
  feed_.reload();
}

// When feed_ declines to load, no request is there to settle later, so the footer's spinner has to
// be stopped here.
void QVFindViewController::loadMore() {
  if (feed_.loadMore()) return;
  if (const auto footer = collectionView_ ? ui::refreshFooter(*collectionView_) : nullptr)
    footer->endRefreshing();
}

// Starts the pull-down header instead of calling loadData() directly: the header shows its spinner
// and its block runs loadData(). Before the views are built this does nothing.
void QVFindViewController::refresh() {
  if (const auto header = collectionView_ ? ui::refreshHeader(*collectionView_) : nullptr)
    header->beginRefreshing();
}

void QVFindViewController::showBanners(const QVBanners& banners) {
  std::vector<std::shared_ptr<HVWheelImageItem>> items;
  const gfx::Image placeholder = gfx::Image::named(QStringLiteral("banner_placeholder"));
  for (const auto& banner : banners.banners) {
    // Null entries are skipped, so the carousel can hold fewer items than the answer. The new
    // items replace the old set as a whole.
    if (!banner) continue;
    items.push_back(HVWheelImageItem::itemWithID(banner->id, banner->url, placeholder,
                                                 banner->title, banner->type, banner->link,
                                                 banner->push_key, banner->option));
  }
  if (bannerView_) bannerView_->setItems(std::move(items));
}

// Shows the first product or none. A product fills a visible tile in place, without animation, and
// reveals a hidden one; no product hides a visible tile and leaves a hidden one alone. As the flag
// starts as true, the first product to arrive is set directly.
void QVFindViewController::showHot(const std::shared_ptr<QVProducts>& result) {
  std::shared_ptr<QVProduct> first;
  if (result && !result->products.empty()) first = result->products.front();
  if (!hotView_) return;
  if (first) {
    if (hotViewIsShow_)
      hotView_->setProduct(first);
    else
      showHotView(first);
    // The flag changes as soon as the animation is started, not when it ends, so it tells which
    // state the tile is heading for.
    hotViewIsShow_ = true;
  } else {
    if (hotViewIsShow_) hidenHotView();
    hotViewIsShow_ = false;
  }
}

// The first page replaces the stored orders and later pages are appended: 20 orders plus a page of
// 20 gives 40. Appending changes the object that result() hands out, so a holder of that pointer
// sees the list grow.
void QVFindViewController::showPage(std::shared_ptr<QVOrders> page, bool first) {
  if (first || !result_) {
    result_ = std::move(page);
  } else {
    result_->orders.insert(result_->orders.end(), page->orders.begin(), page->orders.end());
  }
  // The page is stored before this check, so one that arrives ahead of the views is still there
  // when the list asks for its rows.
  if (!collectionView_) return;
  collectionView_->reloadData();
  const QVPaging& paging = feed_.paging();
  if (const auto footer = ui::refreshFooter(*collectionView_))
    footer->setHidden(paging.loadedPage() == paging.totalPages());
}

// --- The hot tile's two sequences.

void QVFindViewController::hidenHotView() {
  // Hides in two steps: the tile fades out over 0.3 s, and only then does the space close, so the
  // caption never slides over a visible tile. On a 375-point screen the header shrinks from 404.5
  // to 280.5 points in 1 s while the caption moves from 355.5 to 231.5 in 0.15 s.
  const double banner = bannerHeight(screenSize().width());
  ui::animate(
      0.3, [this] { hotView_->setAlpha(0); },
      [weak = weak_from_this(), this, banner](bool) {
        // The completion runs later and holds only a raw pointer to the controller; the weak
        // pointer tells whether it still exists before any member is touched.
        if (!weak.lock()) return;
        const double width = screenSize().width();
        ui::animate(1.0, [this, width] {
          // headerHeight() takes the state as an argument and does not read hotViewIsShow_, so the
          // order in which flag and layout change does not matter.
          flowLayout_->setHeaderReferenceSize(QSizeF(width, headerHeight(false)));
          collectionView_->layoutIfNeeded();
        });
        ui::animate(0.15, [this, banner] {
          QRectF frame = tipView_->frame();
          frame.moveTop(banner + kModuleHeight);
          tipView_->setFrame(frame);
        });
      });
}

// Runs the hiding steps in reverse: the header grows and the caption moves down first, then the
// tile fades in where the space has opened.
void QVFindViewController::showHotView(std::shared_ptr<QVProduct> product) {
  const double width = screenSize().width();
  const double banner = bannerHeight(width);
  ui::animate(1.0, [this, width] {
    flowLayout_->setHeaderReferenceSize(QSizeF(width, headerHeight(true)));
    collectionView_->layoutIfNeeded();
  });
  ui::animate(
      0.3,
      [this, banner] {
        QRectF frame = tipView_->frame();
        frame.moveTop(banner + kModuleHeight + kHotHeight);
        tipView_->setFrame(frame);
      },
      [weak = weak_from_this(), this, product = std::move(product)](bool) {
        if (!weak.lock()) return;
        // The tile is still transparent here, so the change from the old product to the new one is
        // not seen.
        hotView_->setProduct(product);
        ui::animate(0.3, [this] { hotView_->setAlpha(1); });
      });
}

// --- The feed.

int QVFindViewController::numberOfItemsInSection(ui::CollectionView&, int) {
  // Zero rows until the first page has arrived.
  return result_ ? static_cast<int>(result_->orders.size()) : 0;
}

std::shared_ptr<ui::CollectionViewCell> QVFindViewController::cellForItemAtIndexPath(
    ui::CollectionView& view, const ui::IndexPath& path) {
  auto cell = QVFindCell::cellWithCollectionView(
      view, path, QString::fromLatin1(QVFindCell::kReuseIdentifier),
      std::static_pointer_cast<QVFindViewController>(shared_from_this()));
  if (cell && result_ && !result_->orders.empty()) cell->setOrder(orderAt(path));
  return cell;
}

// Turns a path into an order, with null for a path outside the list: with 20 orders, items 0 to 19
// are valid. Taps go through here as well, so a path left over from a longer list finds nothing
// instead of reading past the end.
std::shared_ptr<QVOrder> QVFindViewController::orderAt(const ui::IndexPath& path) const {
  if (!result_ || path.item() < 0 || path.item() >= static_cast<int>(result_->orders.size()))
    return nullptr;
  return result_->orders[static_cast<std::size_t>(path.item())];
}

void QVFindViewController::findCellDidClickHeadButton(const ui::IndexPath& path) {
  const auto order = orderAt(path);
  // The user and its id can both be absent; without an id there is no detail screen to open.
  if (!order || !order->user || !order->user->id) return;
  QVScreenValues values;
  values.fromFindList = true;
  values.userID = QString::number(*order->user->id);
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kSuperDetailViewController, values), true);
}

void QVFindViewController::findCellDidClickTransferButton(const ui::IndexPath& path) {
  const auto order = orderAt(path);
  if (order && order->product) openProduct(order->product);
}

// --- Actions.

void QVFindViewController::openProduct(std::shared_ptr<QVProduct> product) {
  // Taps on the hot tile and on a feed row's transfer button both end here.
  if (!product) return;
  QVScreenValues values;
  values.product = std::move(product);
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kMarketDetialViewController, values), true);
}

void QVFindViewController::moduleClicked(int index) {
  // The index subscripts kModuleScreens, which has kModules entries, so this bound and the table's
  // length must stay the same.
  if (index < 0 || index >= QVFindModuleView::kModules) return;
  UIViewControllerPush::push(*this, QVScreens::shared().make(*kModuleScreens[index]), true);
}

void QVFindViewController::wheelImageViewImageClickWithItem(
    HVWheelImageView&, const std::shared_ptr<HVWheelImageItem>& item, long) {
  if (!item) return;
  // Rebuilds a banner from the carousel item, the reverse of the copy in showBanners(). A field
  // the router needs has to be carried through both places.
  auto banner = std::make_shared<QVBanner>();
  banner->title = item->title;
  banner->type = item->type;
  banner->id = item->itemId;
  banner->url = item->itemUrl;
  banner->link = item->link;
  banner->push_key = item->push_key;
  banner->option = item->option;
  UIViewControllerBannerPush::gotoFrom(*this, banner);
}

void QVFindViewController::pushIntoShareVc() {
  if (!QVLogin::isLoginState()) {
    // Only the login is opened; this method does not go on to the invite screen afterwards.
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  QVScreenValues values;
  values.title = QStringLiteral("邀请好友");
  auto share = QVScreens::shared().make(QVScreenNames::kShareViewController, values);
  if (share) share->setTitle(QStringLiteral("邀请好友"));
  UIViewControllerPush::push(*this, std::move(share), true);
}

void QVFindViewController::scrollToTop() {
  if (collectionView_) collectionView_->setContentOffset(QPointF(0, 0), true);
}

void QVFindViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // The list gets its delegate before the button is created in buildViews(), so a scroll event can
  // come while the button is still null.
  if (!topButton_) return;
  // On a 667-point screen the limit is 563: the button is hidden at an offset of 562 and visible
  // from 563.
  topButton_->setHidden(scrollView.contentOffset().y() < screenSize().height() - 104);
}
