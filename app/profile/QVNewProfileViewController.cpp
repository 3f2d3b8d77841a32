/*
 * Builds the mine page and turns its taps into screens pushed elsewhere. viewDidLoad creates the
 * views first, then asks for the user record and listens for sign-in and profile changes, both of
 * which run getUserDetail again. An answer reaches userDetailDidArrive, which keeps it in
 * userAccount_, the record that the header, ownUserID and ownUserName read. Taps close the side
 * menu, pass gotoLoginVC where a user is needed, and end in pushOnSelectedTab. The table, header
 * and footer are held weakly because the view tree owns them, so their accessors can return null.
 */
#include "app/profile/QVNewProfileViewController.h"

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/api/QVUserTool.h"
#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/core/GoogleAnalyticsManager.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVMineCell.h"
#include "app/profile/QVMineTableFooterView.h"
#include "app/profile/QVMineTableHeaderView.h"
#include "app/profile/QVSettingViewController.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "app/signin/UIViewControllerGoLogin.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/constraint.h"

namespace {

// openGuideView shows nothing unless this stored flag is true; the tour's button sets it to false,
// which keeps the step from coming back.
const QString kGuideState = QStringLiteral("NewGuideState");

// What a row opens: a screen of the table, and the title the row gives it (none: the screen's
// own). Row 5 opens the user's own master page instead.
struct Row {
  QString title;
  QString icon;
  QString screen;
  // True hands the title to the screen table and also sets it on the navigation item; false does
  // neither.
  bool titlesScreen;
};

// The order is the row order on screen: the constructor copies titles and icons by position and
// openRow indexes the same array, so an entry that moves takes its row along.
const Row kRows[] = {
    {QStringLiteral("账户资金"), QStringLiteral("per_ico_acc"),
     QVScreenNames::kAccountFinanceViewController, false},
    {QStringLiteral("赠金任务"), QStringLiteral("per_ico_task"), QVScreenNames::kTaskViewController,
     true},
    {QStringLiteral("邀请好友"), QStringLiteral("per_ico_add"), QVScreenNames::kShareViewController,
     true},
    {QStringLiteral("邀请记录"), QStringLiteral("per_ico_inv"),
     QVScreenNames::kInvideRecordViewController, true},
    {QStringLiteral("我的圈子"), QStringLiteral("per_ico_circle"),
     QVScreenNames::kFriendsViewController, false},
    {QStringLiteral("交易分析"), QStringLiteral("per_ico_ana"),
     QVScreenNames::kSuperDetailViewController, false},
};
// Must equal the number of entries in kRows, since row numbers are checked against this constant
// before they index the array.
constexpr int kRowCount = 6;
constexpr int kOwnPageRow = 5;

// Does nothing when there is no app delegate or no side menu, so actions can call it
// unconditionally.
void closeSideMenu() {
  if (const auto app = AppDelegate::getInstance()) {
    if (const auto& menu = app->leftSlideVC()) menu->closeLeftView();
  }
}

// Pushes `screen`, animated, on the navigation stack of the root tab bar's selected tab.
void pushOnSelectedTab(const std::shared_ptr<ui::ViewController>& screen) {
  // Callers pass on what the screen table made without checking it; a null screen ends here.
  if (!screen) return;
  const auto app = AppDelegate::getInstance();
  const auto tabs = app ? app->mainTabBarVC() : nullptr;
  // The cast gives null both when there is no tab bar and when the selected tab is not a
  // navigation stack; in either case nothing is pushed.
  const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(
      tabs ? tabs->selectedViewController() : nullptr);
  if (stack) stack->pushViewController(screen, true);
}

// Lets null through, so it can wrap a make call directly and leave the check to pushOnSelectedTab.
std::shared_ptr<ui::ViewController> titled(std::shared_ptr<ui::ViewController> screen,
                                           const QString& title) {
  if (screen) screen->navigationItem()->setTitle(title);
  return screen;
}

}  // namespace

// The arrays are filled here and not in viewDidLoad, so titleArr and iconArr answer before the
// view exists.
QVNewProfileViewController::QVNewProfileViewController() {
  for (const Row& row : kRows) {
    titleArr_.append(row.title);
    iconArr_.append(row.icon);
  }
}

QVNewProfileViewController::~QVNewProfileViewController() = default;

std::shared_ptr<ui::View> QVNewProfileViewController::zoomView() {
  // Called for its side effect: zoomView_ is set in setupViews, which runs from viewDidLoad, so
  // the view has to be loaded before the member is returned.
  view();
  return zoomView_;
}

void QVNewProfileViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setupViews();
  // Has to follow setupViews: while signed out, getUserDetail fills the header at once, and
  // without a header that step would be skipped.
  getUserDetail();
  QVBind::notification(QVNotes::LoginStateChange, this,
                       &QVNewProfileViewController::changeLoginState);
  QVBind::notification(QVNotes::UserInforEdit, this, &QVNewProfileViewController::changeImageView);
}

void QVNewProfileViewController::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  GoogleAnalyticsManager::creatGoogleAnalyticsScreenWith(QStringLiteral("我的界面"));
}

void QVNewProfileViewController::setupViews() {
  using Self = QVNewProfileViewController;
  const QSizeF screen = rt::Device::current().screenSize();
  const auto root = view();

  auto background = ui::View::create<ui::ImageView>();
  background->setImage(gfx::Image::named(QStringLiteral("per_bg_pto")));
  background->setContentMode(ui::ContentMode::ScaleToFill);
  // The zoom view and all its controls sit inside this image view, so it must let touches through
  // to them.
  background->setUserInteractionEnabled(true);
  root->addSubview(background);
  background->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });

  // The side menu moves and scales the zoom view by its frame: no constraint holds it.
  zoomView_ = ui::View::create<ui::View>(QRectF(QPointF(0, 0), screen));
  zoomView_->setBackgroundColor(Qt::transparent);
  background->addSubview(zoomView_);

  auto table = ui::View::create<ui::TableView>(QRectF(), ui::TableViewStyle::Plain);
  QColor dark = QVTool::colorWithHexString(QStringLiteral("#272727"));
  dark.setAlphaF(0.85);
  table->setBackgroundColor(dark);
  table->setBounces(false);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setRowHeight(kRowHeight);
  // shared_from_this needs an object already owned by a shared_ptr, so this setup cannot move into
  // the constructor.
  const auto self = std::dynamic_pointer_cast<Self>(shared_from_this());
  table->setDataSource(self);
  table->setDelegate(self);
  zoomView_->addSubview(table);
  // The table takes what header and footer leave: on a screen 667 high that is 667 - 181 - 54 =
  // 432 points, enough for six rows of 54 (324).
  table->makeConstraints([](ui::ConstraintMaker& make) {
    make.left().right().equalTo(0);
    make.top().equalTo(kHeaderHeight);
    make.bottom().equalTo(-kFooterHeight);
  });
  tableView_ = table;

  // A null footer leaves the page without one and the rest still works; the header below is
  // treated the same way.
  if (auto footer = QVMineTableFooterView::initWithFrame(
          QRectF(0, screen.height() - kFooterHeight, screen.width(), kFooterHeight))) {
    footer->setClickBlock(QVBind::block<int>(this, &Self::footerDidClick));
    zoomView_->addSubview(footer);
    footer->makeConstraints([screen](ui::ConstraintMaker& make) {
      make.left().bottom().equalTo(0);
      make.size().equalTo(QSizeF(screen.width(), kFooterHeight));
    });
    footerView_ = footer;
  }

  // The multiplication comes first so that the arithmetic stays in double; 7 / 9 on its own would
  // be integer zero. A screen 375 wide gives about 291.7.
  const double headerWidth = screen.width() * 7 / 9;
  if (auto header =
          QVMineTableHeaderView::initWithFrame(QRectF(0, 0, headerWidth, kHeaderHeight))) {
    header->setClickBlock(QVBind::block<int>(this, &Self::headerDidClick));
    zoomView_->addSubview(header);
    header->makeConstraints([headerWidth](ui::ConstraintMaker& make) {
      make.left().top().equalTo(0);
      make.size().equalTo(QSizeF(headerWidth, kHeaderHeight));
    });
    headerView_ = header;
  }
}

// --- The user record.

void QVNewProfileViewController::getUserDetail() {
  if (!QVLogin::isLoginState()) {
    // Nothing asked for while signed out, and no earlier answer fills the header any more.
    kit_.request(Load::User).send([] {});
    if (const auto header = headerView()) header->setUserModel(userAccount_);
    return;
  }
  // A missing or non-numeric stored id becomes 0 here, and the request is still sent.
  const qint64 userID =
      rt::UserDefaults::standard().string(QVLoginKeys::kUserID).value_or(QString()).toLongLong();
  // Shares its key with the empty request of the signed-out branch, which is how either one
  // displaces an answer still on its way.
  kit_.request(Load::User)
      .send(
          QVUserTool::userWithUserID, userID,
          [this](int, const net::HeaderFields&, std::shared_ptr<QVUserModel> result) {
            userDetailDidArrive(std::move(result));
          },
          nullptr, nullptr);
}

void QVNewProfileViewController::userDetailDidArrive(std::shared_ptr<QVUserModel> result) {
  // An answer without a user is dropped and the earlier record stays. It also means that a
  // non-null userAccount_ has a user, which the avatar line below relies on.
  if (!result || !result->user) return;
  // result is empty after the move, so the lines below read userAccount_.
  userAccount_ = std::move(result);
  if (const auto header = headerView()) header->setUserModel(userAccount_);
  auto& defaults = rt::UserDefaults::standard();
  defaults.setString(QVLoginKeys::kUserHeadURL, userAccount_->user->avatar_url);
  defaults.synchronize();
}

void QVNewProfileViewController::changeLoginState(const QVLoginStateChange&) {
  // The reset comes before getUserDetail, whose signed-out branch hands userAccount_ to the
  // header; in the other order the header would keep showing the old user.
  if (!QVLogin::isLoginState()) userAccount_.reset();
  getUserDetail();
}

void QVNewProfileViewController::changeImageView() {
  getUserDetail();
}

QString QVNewProfileViewController::ownUserID() const {
  // The id is optional within the record, so a record without one also falls back to the stored
  // string, and that is empty when nothing is stored. A record id of 42 gives "42".
  if (userAccount_ && userAccount_->user && userAccount_->user->id)
    return QString::number(*userAccount_->user->id);
  return rt::UserDefaults::standard().string(QVLoginKeys::kUserID).value_or(QString());
}

QString QVNewProfileViewController::ownUserName() const {
  // A name that is present but empty counts as a name and is returned; the stored one is used only
  // when the record has none.
  if (userAccount_ && userAccount_->user && userAccount_->user->name)
    return *userAccount_->user->name;
  return QVLogin::getUserName().value_or(QString());
}

// --- Actions.

bool QVNewProfileViewController::gotoLoginVC() {
  if (QVLogin::isLoginState()) return false;
  UIViewControllerGoLogin::gotoLogin(*this);
  return true;
}

void QVNewProfileViewController::headerDidClick(int type) {
  // The new screen goes on the selected tab's stack and not on this page, so the menu has to give
  // way to it.
  closeSideMenu();
  // Only these two types are stopped here. The avatar's type is left out because its own case
  // calls gotoLoginVC, and settings and FAQ need no user.
  if ((type == QVMineTableHeaderView::kEdit || type == QVMineTableHeaderView::kProfile) &&
      gotoLoginVC())
    return;
  switch (type) {
    case QVMineTableHeaderView::kSetting:
      rt::logInfo(QStringLiteral("---设置界面"));
      pushOnSelectedTab(
          titled(ui::ViewController::create<QVSettingViewController>(), QStringLiteral("设置")));
      break;
    case QVMineTableHeaderView::kFAQ:
      rt::logInfo(QStringLiteral("----FAQ界面"));
      pushOnSelectedTab(titled(QVScreens::shared().make(QVScreenNames::kFAQViewController),
                               QStringLiteral("常见问题")));
      break;
    case QVMineTableHeaderView::kEdit:
      pushOnSelectedTab(
          titled(ui::ViewController::create<QVEditViewController>(), QStringLiteral("编辑资料")));
      break;
    case QVMineTableHeaderView::kProfile:
      rt::logInfo(QStringLiteral("----个人主页"));
      gotoProfileViewController();
      break;
    case QVMineTableHeaderView::kLogin:
      gotoLoginVC();
      break;
    default:
      break;
  }
}

void QVNewProfileViewController::footerDidClick(int type) {
  closeSideMenu();
  // The check comes before the type is looked at, so even a type that matches neither branch
  // presents the login while signed out.
  if (gotoLoginVC()) return;
  if (type == QVMineTableFooterView::kRecharge) {
    pushOnSelectedTab(QVScreens::shared().make(QVScreenNames::kPayViewController));
  } else if (type == QVMineTableFooterView::kWithdrawal) {
    QVScreenValues values;
    values.name = ownUserName();
    auto withdrawal = QVScreens::shared().make(QVScreenNames::kWithdrawalViewController, values);
    // The form is titled with the user's name. The name was assigned just above, possibly as an
    // empty string, so the optional holds a value.
    pushOnSelectedTab(titled(std::move(withdrawal), *values.name));
  }
}

// Does not check for a signed-in user itself; headerDidClick and didSelectRowAtIndexPath do so
// before they get here, and a new caller must too.
void QVNewProfileViewController::gotoProfileViewController() {
  QVScreenValues values;
  values.userID = ownUserID();
  values.title = ownUserName();
  values.isSelf = true;
  pushOnSelectedTab(titled(
      QVScreens::shared().make(QVScreenNames::kSuperDetailViewController, values), *values.title));
}

// Expects a row from 0 to kRowCount - 1 and a signed-in user; didSelectRowAtIndexPath ensures
// both.
void QVNewProfileViewController::openRow(int row) {
  if (row == kOwnPageRow) {
    gotoProfileViewController();
    return;
  }
  const Row& target = kRows[row];
  QVScreenValues values;
  // Row 1 passes "赠金任务" to the screen and puts it in the navigation item; row 0 passes no title
  // and leaves the screen's own.
  if (target.titlesScreen) values.title = target.title;
  auto screen = QVScreens::shared().make(target.screen, values);
  pushOnSelectedTab(target.titlesScreen ? titled(std::move(screen), target.title) : screen);
}

void QVNewProfileViewController::openGuideView() {
  if (!rt::UserDefaults::standard().boolForKey(kGuideState)) return;
  // The factory may be unset and may return something other than QVNewGuideSteps; both end as a
  // null steps and no tour is shown.
  const auto& makeTour = QVGuideTour::shared().sharedInstance;
  const auto steps = std::dynamic_pointer_cast<QVNewGuideSteps>(makeTour ? makeTour() : nullptr);
  if (!steps) return;
  steps->showView7();
  // The block captures nothing and works through shared objects alone, so it does not depend on
  // this page still existing when the button is tapped.
  steps->setHandleBlock([] {
    if (const auto& removeSelf = QVGuideTour::shared().removeSelf) removeSelf();
    auto& defaults = rt::UserDefaults::standard();
    defaults.setBool(kGuideState, false);
    defaults.synchronize();
    if (const auto app = AppDelegate::getInstance()) {
      if (const auto& tabs = app->mainTabBarVC()) tabs->setSelectedIndex(0);
    }
    closeSideMenu();
  });
}

// --- The rows.

int QVNewProfileViewController::numberOfRowsInSection(ui::TableView&, int) {
  return kRowCount;
}

std::shared_ptr<ui::TableViewCell> QVNewProfileViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& path) {
  auto cell = QVMineCell::cellWithTableView(tableView);
  // Keeps the lookups in range: -1 becomes 0 and 9 becomes 5.
  const int row = std::clamp(path.row, 0, kRowCount - 1);
  // The transparent colour is set explicitly, so a cell used earlier for row 0 would not keep its
  // red.
  cell->setBackgroundColor(row == 0 ? QVTool::redColor() : QColor(Qt::transparent));
  cell->setTitle(titleArr_.value(row));
  cell->setImageUrl(iconArr_.value(row));
  return cell;
}

void QVNewProfileViewController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                         const ui::IndexPath& path) {
  // Comes before the early return, so the row does not stay highlighted behind the login.
  tableView.deselectRowAtIndexPath(path, true);
  closeSideMenu();
  if (gotoLoginVC()) return;
  // openRow indexes kRows unchecked, so a row outside the table is ignored here.
  if (path.row >= 0 && path.row < kRowCount) openRow(path.row);
}
