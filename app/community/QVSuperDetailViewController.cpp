/*
 * Loads a master and his traded products and shows them in one table whose top inset holds the
 * header picture. The id text is parsed once in viewDidLoad, and both requests are sent with the
 * resulting number. The master's answer goes into user_ and from there to the header; the
 * products' answer replaces dataArr_, which the table methods read. A finished follow or unfollow
 * returns through followDidChange and updates both user_ and the pill. Scrolling stretches the
 * picture or fades in the red view behind the clear bar.
 */
#include "app/community/QVSuperDetailViewController.h"

#include <QUrl>
#include <algorithm>
#include <utility>

#include "app/api/QVProduct.h"
#include "app/api/QVProducts.h"
#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/UIViewControllerPush.h"
#include "app/community/QVDecimalID.h"
#include "app/community/QVProTransListViewController.h"
#include "app/community/QVRankTransCell.h"
#include "app/community/QVSuperDetailHeaderView.h"
#include "app/community/QVSuperDetailTitleCell.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/QVRefreshControls.h"
#include "app/core/widgets/UIImagehelp.h"
#include "app/session/QVLogin.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/runtime/device.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/web/web_image.h"

namespace {

const QString kProductCellID = QStringLiteral("PayListCellID001");
// The bar's height under which the list's content scrolls.
constexpr double kBarBottom = 64;

QSizeF screenSize() {
  return rt::Device::current().screenSize();
}

// The header picture's height: the picture is 750 × 384.
double headerHeight() {
  // A screen 375 wide gives 192.
  return screenSize().width() * 384 / 750;
}

const QVFollowAction::Texts& followTexts() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // good after the call.
  static const QVFollowAction::Texts texts{true, QStringLiteral("关注中..."),
                                           QStringLiteral("关注成功!"),
                                           QStringLiteral("关注失败,稍后再试!")};
  return texts;
}

const QVFollowAction::Texts& unfollowTexts() {
  static const QVFollowAction::Texts texts{true, QStringLiteral("取消关注中..."),
                                           QStringLiteral("取消关注成功"),
                                           QStringLiteral("取消关注失败,稍后再试!")};
  return texts;
}

}  // namespace

QVSuperDetailViewController::QVSuperDetailViewController() = default;

QVSuperDetailViewController::~QVSuperDetailViewController() {
  // The table is made in viewDidLoad, so a page that never loaded its view has none. Others can
  // hold the table through tableView(), so it is detached here lest it call back into a destroyed
  // page.
  if (tableView_) {
    tableView_->setDataSource({});
    tableView_->setDelegate({});
  }
}

// --- Construction.

void QVSuperDetailViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  // Parsed before getData needs it. A later setUserID changes the text but not the number the
  // requests use.
  masterID_ = QVDecimalID(userID_);
  dataArr_.clear();
  // The table comes first: the header views are added into it, the footer is attached to it, and
  // getData reaches for that footer even when there is no id.
  creatTableView();
  creatTopView();
  addRefreshView();
  getData();
  setNavigationBar();
  QVBind::notification(QVNotes::LoginStateChange, this,
                       &QVSuperDetailViewController::loginStateDidChange);
  QVBind::notification(QVNotes::UserInforEdit, this, &QVSuperDetailViewController::changeImageView);
}

void QVSuperDetailViewController::creatTableView() {
  const QSizeF screen = screenSize();
  // The list fills the screen under the clear bar; its top inset is the header picture.
  setAutomaticallyAdjustsScrollViewInsets(false);
  tableView_ =
      ui::View::create<ui::TableView>(QRectF(QPointF(0, 0), screen), ui::TableViewStyle::Plain);
  // shared_from_this needs a shared_ptr that already owns the page, so this belongs here and
  // cannot move to the constructor.
  const auto self = std::dynamic_pointer_cast<QVSuperDetailViewController>(shared_from_this());
  tableView_->setDataSource(self);
  tableView_->setDelegate(self);
  tableView_->setBackgroundColor(Qt::white);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setTableFooterView(ui::View::create<ui::View>());
  tableView_->registerCellClass<QVSuperDetailTitleCell>(QVSuperDetailTitleCell::kReuseIdentifier);
  const double s = sizeScale();
  // The separator is added when a cell is made, not when it is filled, so reused cells don't
  // collect more of them. It starts 10·s in, runs to the right edge and lies on the last half
  // point of the 54·s row. The scale is captured by value because the factory runs later.
  tableView_->registerCellFactory(kProductCellID, [s](const QString& identifier) {
    auto cell = ui::View::create<QVRankTransCell>(ui::TableViewCellStyle::Default, identifier);
    const double width = screenSize().width();
    auto line = ui::View::create<ui::View>(QRectF(10 * s, 54 * s - 0.5, width - 10 * s, 0.5));
    line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
    cell->contentView()->addSubview(line);
    return cell;
  });
  // The inset opens room above the first row and the offset scrolls up to it, so on a screen 375
  // wide the list starts at -192 with the whole picture in view. Automatic insets are off above so
  // that nothing is added to this.
  tableView_->setContentInset(ui::EdgeInsets{headerHeight(), 0, 0, 0});
  tableView_->setContentOffset(QPointF(0, -headerHeight()));
  view()->addSubview(tableView_);
}

void QVSuperDetailViewController::creatTopView() {
  // The negative top places the picture in the inset, ending where the first row begins at 0, so
  // it scrolls with the rows.
  const QRectF frame(0, -headerHeight(), screenSize().width(), headerHeight());
  topImageView_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_per_bg_pto")));
  topImageView_->setFrame(frame);
  topImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  topImageView_->setClipsToBounds(true);
  topImageView_->setBackgroundColor(Qt::transparent);
  topImageView_->setUserInteractionEnabled(true);
  tableView_->addSubview(topImageView_);

  // A sibling of the picture rather than its child, with the same starting frame: when the picture
  // is stretched on a pull, the avatar and the figures keep their size and place.
  headerView_ = ui::View::create<QVSuperDetailHeaderView>(frame, sizeScale());
  tableView_->addSubview(headerView_);
  const auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVSuperDetailViewController::concern);
  headerView_->concernLabel()->addGestureRecognizer(tap);
}

void QVSuperDetailViewController::addRefreshView() {
  ui::setRefreshFooter(*tableView_, QVRefreshControls::footer(QVBind::block(
                                        this, &QVSuperDetailViewController::loadMoreData)));
}

void QVSuperDetailViewController::setNavigationBar() {
  view()->setBackgroundColor(Qt::white);
  // A second call would otherwise lay another red view over the first.
  if (alphaView_) return;
  // Lies above the list and starts invisible; scrollViewDidScroll sets its alpha. Added to this
  // page's view, it shows through the navigation bar while that is clear.
  alphaView_ = ui::View::create<ui::View>(QRectF(0, 0, screenSize().width(), kBarBottom));
  alphaView_->setBackgroundColor(QVTool::redColor());
  alphaView_->setAlpha(0);
  view()->addSubview(alphaView_);
}

// --- Appearing: the bar is clear over the picture, red again for the next screen.

void QVSuperDetailViewController::viewWillAppear(bool animated) {
  QVViewController::viewWillAppear(animated);
  setBarImageColor(Qt::transparent);
}

void QVSuperDetailViewController::viewWillDisappear(bool animated) {
  QVViewController::viewWillDisappear(animated);
  setBarImageColor(QVTool::redColor());
}

void QVSuperDetailViewController::setBarImageColor(const QColor& color) {
  // Outside a navigation controller there is no bar to colour, and the call does nothing.
  if (auto* navigation = navigationController())
    navigation->navigationBar()->setBackgroundImage(
        UIImagehelp::imageFromColor(color, QSizeF(screenSize().width(), kBarBottom)));
}

// --- Data.

void QVSuperDetailViewController::getData() {
  // With no usable id nothing is sent, but a pulled footer is already refreshing and would go on
  // doing so if it were not ended here.
  if (!masterID_) {
    if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
    return;
  }
  // The two requests don't wait for each other, so the figures may appear before or after the
  // rows. An answer without content leaves what is on screen as it is.
  kit_.request(Load::Detail)
      .send(
          QVUserTool::userWithUserID, *masterID_,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> answer) {
            if (answer && answer->user) showMaster(answer->user);
          },
          nullptr, nullptr);
  kit_.request(Load::Products)
      .send(
          QVUserTool::userTradeProductsWithUserID, *masterID_,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVProducts> answer) {
            if (answer) showProducts(answer->products);
          },
          nullptr,
          [this] {
            // Ends the footer from the products request alone, since the footer belongs to the
            // list; the master's answer has no part in it.
            if (const auto footer = ui::refreshFooter(*tableView_)) footer->endRefreshing();
          });
}

void QVSuperDetailViewController::showMaster(std::shared_ptr<QVUser> master) {
  // Has to be stored first, because reloadYieldView reads user_ without a null check; getData
  // passes on only a non-null master.
  user_ = std::move(master);
  reloadYieldView();
}

void QVSuperDetailViewController::showProducts(std::vector<std::shared_ptr<QVProduct>> products) {
  // Counted before the vector is moved into dataArr_ below.
  const std::size_t count = products.size();
  if (const auto footer = ui::refreshFooter(*tableView_)) {
    if (count <= 9) footer->setHidden(true);
    if (count == 10) footer->setHidden(false);
  }
  // The new products take the place of the old ones and are not appended, so a repeated load
  // brings no duplicates. The reload follows at once to keep the table's rows in step with
  // dataArr_.
  dataArr_ = std::move(products);
  tableView_->reloadData();
}

void QVSuperDetailViewController::reloadYieldView() {
  setTitle(user_->name.value_or(QString()));
  if (!QVLogin::isSelfYESOrNO(userID_.value_or(QString()))) {
    // This runs again on each answer for the master; the flag keeps the bar item from being made
    // anew each time.
    if (!messageItemShown_) {
      navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withTitle(
          QStringLiteral("私信"), ui::BarButtonItem::Style::Plain,
          QVBind::block<ui::BarButtonItem&>(this, &QVSuperDetailViewController::sendMessage)));
      messageItemShown_ = true;
    }
    headerView_->concernLabel()->setHidden(false);
  }
  headerView_->setFollowed(user_->follow);
  // The image now on display is passed as the placeholder, so a reload doesn't blank the avatar
  // while the picture is fetched. An absent address becomes an empty URL.
  ui::setImageWithURL(*headerView_->headimageView(), QUrl(user_->avatar_url.value_or(QString())),
                      headerView_->headimageView()->image());
  headerView_->showFigures(*user_);
}

void QVSuperDetailViewController::loadMoreData() {
  // There is no next page to ask for: the pull repeats both requests and the answer replaces the
  // list.
  getData();
}

void QVSuperDetailViewController::loginStateDidChange() {
  getData();
}

void QVSuperDetailViewController::changeImageView() {
  // The notification can arrive before the first answer, when there is no address to load yet. The
  // avatar is set again from the record in hand, without asking for a new one.
  if (!user_) return;
  ui::setImageWithURL(*headerView_->headimageView(), QUrl(user_->avatar_url.value_or(QString())),
                      headerView_->headimageView()->image());
}

// --- Actions.

void QVSuperDetailViewController::concern() {
  // Checked before user_, so a signed-out tap opens the login even while the master is still
  // loading. The tap is not resumed after signing in; the user has to tap again.
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  if (!user_) return;
  const auto done = [this](QVUser& user) { followDidChange(user); };
  // The direction is decided by the record at the moment of the tap, and the record goes along
  // with the request.
  if (user_->follow)
    follows_.unfollow(user_, unfollowTexts(), done);
  else
    follows_.follow(user_, followTexts(), done);
}

void QVSuperDetailViewController::followDidChange(QVUser& user) {
  // A reload may have brought a new record of the same master meanwhile.
  if (!user_ || user_->id != user.id) return;
  // The finished action may hold the older record, so its result is copied into the one now shown;
  // otherwise the next tap would decide from an outdated value.
  user_->follow = user.follow;
  headerView_->setFollowed(user.follow);
}

void QVSuperDetailViewController::sendMessage() {
  if (!QVLogin::isLoginState()) {
    UIViewControllerGoLogin::gotoLogin(*this);
    return;
  }
  if (!user_) return;
  QVScreenValues values;
  // The chat gets a fresh record with just these three fields, so it doesn't share the page's own
  // record.
  values.user = std::make_shared<QVUser>();
  values.user->id = user_->id;
  values.user->name = user_->name;
  values.user->avatar_url = user_->avatar_url;
  UIViewControllerPush::push(
      *this, QVScreens::shared().make(QVScreenNames::kChatViewController, values), true);
}

void QVSuperDetailViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                          const ui::IndexPath& path) {
  // Section 0 is the title row, which opens nothing.
  if (path.section != 1) return;
  // Done before the range check, so the highlight goes away even if the row no longer has a
  // product.
  tableView.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(dataArr_.size())) return;
  openOrders(dataArr_[static_cast<std::size_t>(path.row)]);
}

void QVSuperDetailViewController::openOrders(const std::shared_ptr<QVProduct>& product) {
  // The list may hold null products, and a row can be drawn for one; tapping it does nothing.
  if (!product || !masterID_) return;
  auto orders = ui::ViewController::create<QVProTransListViewController>();
  orders->setLiveID(QString::number(*masterID_));
  // A product without an id still opens its page, just with no product id set.
  if (product->id) orders->setProID(QString::number(*product->id));
  orders->setTrans(product);
  UIViewControllerPush::push(*this, orders, true);
}

// --- The scroll effect: the picture stretches when pulled down; the bar reddens going up.

void QVSuperDetailViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  // Setting the offset in creatTableView can already report a scroll, before either of these views
  // exists.
  if (!alphaView_ || !topImageView_) return;
  const double y = scrollView.contentOffset().y();
  const double rest = -headerHeight();
  // Pulled down past rest, the picture grows to fill the gap: with a rest of -192 and a pull to
  // -242 its top goes to -242 and its height to 242, so its bottom stays at 0 against the first
  // row. Aspect fill then enlarges the picture instead of distorting it.
  if (y < rest) {
    alphaView_->setAlpha(0);
    QRectF frame = topImageView_->frame();
    frame.setTop(y);
    frame.setHeight(-y);
    topImageView_->setFrame(frame);
  } else if (y > rest) {
    // The red starts at an offset of -164 and is full at -64, just when the first row reaches the
    // bottom of the 64-point bar; at -114 it is half. Screens up to 500 high get 0.5 more, so
    // there it is full at -114. The clamp holds values outside 0 to 1.
    double alpha = (y + 164) * 0.01;
    if (screenSize().height() <= 500) alpha += 0.5;
    alphaView_->setAlpha(std::clamp(alpha, 0.0, 1.0));
  }
}

// --- The list: the title row, then one row per product.

int QVSuperDetailViewController::numberOfSectionsInTableView(ui::TableView&) {
  return 2;
}

int QVSuperDetailViewController::numberOfRowsInSection(ui::TableView&, int section) {
  return section == 0 ? 1 : static_cast<int>(dataArr_.size());
}

std::shared_ptr<ui::TableViewCell> QVSuperDetailViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  if (path.section == 0)
    return tableView.dequeueReusableCellWithIdentifier(QVSuperDetailTitleCell::kReuseIdentifier,
                                                       path);
  // The cast relies on the factory registered for this identifier, which makes cells of this type.
  auto cell = std::static_pointer_cast<QVRankTransCell>(
      tableView.dequeueReusableCellWithIdentifier(kProductCellID, path));
  // A row beyond the list gives null, and the cell is still passed through the fill instead of
  // being returned as it was dequeued.
  const QVProduct* product = path.row >= 0 && path.row < static_cast<int>(dataArr_.size())
                                 ? dataArr_[static_cast<std::size_t>(path.row)].get()
                                 : nullptr;
  cell->fillCellWithQVTrans(product);
  return cell;
}

double QVSuperDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                            const ui::IndexPath& path) {
  // The 85 is the sum of the title cell's two blocks, and the 54 matches the separator drawn by
  // the cell factory, so they have to change together.
  return (path.section == 0 ? 85 : 54) * sizeScale();
}

double QVSuperDetailViewController::heightForHeaderInSection(ui::TableView&, int) {
  return 0;
}
