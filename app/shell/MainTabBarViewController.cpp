/*
 * Builds the tab stacks and then turns app notifications into tab changes, presented screens and
 * unread counts. viewDidLoad puts the stacks in place before it registers the observers and asks
 * for the first count. Two members tie the methods together: fundsStack_, set while the tabs are
 * built, is what the tap gate compares with, and showDetial_, set when a product detail opens,
 * blocks further ones until the dismissal notification clears it. The notification handlers check
 * the window, the payload and the login state before they change anything on screen.
 */
#include "app/shell/MainTabBarViewController.h"

#include "app/api/QVJPushModel.h"
#include "app/base/AppDelegate.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/MainNavigationController.h"
#include "app/base/MsgCalculate.h"
#include "app/base/QVCustomerChat.h"
#include "app/base/QVModalStacks.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVShellPages.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "app/core/QVSessionBridge.h"
#include "app/core/QVTool.h"
#include "app/session/QVLogin.h"
#include "app/shell/QVUnreadCount.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/notification_center.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/chat.h"
#include "platform/ui/controllers/tab_bar_item.h"
#include "platform/ui/system/system_sound.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/view.h"

namespace {

const QString& kFundsPage = QVScreenNames::kTransactionViewController;
constexpr int kMessageSound = 1007;

// Below system version 10 a notification handled while the app was active opens nothing.
bool opensScreensWhileActive() {
  return rt::Device::current().systemVersionNumber() >= 10;
}

// AlwaysOriginal keeps the tab bar from tinting the icons, so the normal and selected images must
// carry their own colours.
gfx::Image originalImage(const QString& name) {
  return gfx::Image::named(name).withRenderingMode(gfx::Image::RenderingMode::AlwaysOriginal);
}

}  // namespace

void MainTabBarViewController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  addAllChildViewController();
  addNotification();
  getUnRead();
  ui::Application::shared().setStatusBarHidden(false);
}

// --- Tabs

void MainTabBarViewController::addAllChildViewController() {
  std::vector<std::shared_ptr<ui::ViewController>> stacks;
  addOneChildViewController(QVScreenNames::kFindViewController, QStringLiteral("发现"),
                            QStringLiteral("home_tab_ico_find_nor"),
                            QStringLiteral("home_tab_ico_find_pre"), stacks);
  // Only the discovery page has been added so far, so front() is its stack, and the list is empty
  // when the page could not be made. The cast holds because addOneChildViewController pushes
  // nothing but navigation controllers.
  if (!stacks.empty()) {
    const auto& discovery = static_cast<ui::NavigationController&>(*stacks.front());
    if (!discovery.viewControllers().empty())
      discovery.viewControllers().front()->view()->setBackgroundColor(Qt::white);
  }
  addOneChildViewController(QVScreenNames::kMarketViewController, QStringLiteral("行情"),
                            QStringLiteral("home_tab_ico_han_nor"),
                            QStringLiteral("home_tab_ico_han_pre"), stacks);
  addOneChildViewController(kFundsPage, QStringLiteral("资金"),
                            QStringLiteral("home_tab_ico_fund_nor"),
                            QStringLiteral("home_tab_ico_fund_pre"), stacks);
  setViewControllers(std::move(stacks));
  // shared_from_this needs an owning shared_ptr, so this cannot move into a constructor.
  setDelegate(std::static_pointer_cast<MainTabBarViewController>(shared_from_this()));
}

void MainTabBarViewController::addOneChildViewController(
    const QString& className, const QString& title, const QString& norImage,
    const QString& selImage, std::vector<std::shared_ptr<ui::ViewController>>& stacks) {
  auto page = QVScreens::shared().make(className);
  // A page the screen table cannot make is left out and the later ones move up. The constants
  // kDiscoveryTab 0 and kFundsTab 2 therefore rest on the order of the calls and on every page
  // being made.
  if (!page) return;
  auto item = ui::TabBarItem::create(title, originalImage(norImage), originalImage(selImage));
  gfx::TextAttributes normal;
  normal.foregroundColor = QVTool::colorWithHexString(QStringLiteral("858585"));
  item->setTitleTextAttributes(normal, ui::ControlState::Normal);
  gfx::TextAttributes selected;
  selected.foregroundColor = QVTool::colorWithHexString(QStringLiteral("d6262e"));
  item->setTitleTextAttributes(selected, ui::ControlState::Selected);
  page->setTabBarItem(std::move(item));
  auto stack = ui::ViewController::create<MainNavigationController>(std::move(page));
  // Held weakly, since the tab bar's list of controllers owns the stack.
  if (className == kFundsPage) fundsStack_ = stack;
  stacks.push_back(std::move(stack));
}

bool MainTabBarViewController::tabBarControllerShouldSelectViewController(
    ui::TabBarController& /*tabs*/, ui::ViewController& controller) {
  // The gate goes by the stack's identity, not its index. An expired fundsStack_ locks to null,
  // which equals no controller's address, so the tap passes.
  if (&controller != fundsStack_.lock().get() || QVLogin::isLoginState()) return true;
  // The login block may run after this tab bar has been replaced; the weak reference makes it do
  // nothing then.
  const std::weak_ptr<MainTabBarViewController> self =
      std::static_pointer_cast<MainTabBarViewController>(shared_from_this());
  QVModalStacks::presentLogin(
      [self] {
        if (const auto tabs = self.lock()) tabs->setSelectedIndex(kFundsTab);
      },
      this);
  return false;
}

void MainTabBarViewController::setSelectedViewController(
    std::shared_ptr<ui::ViewController> controller) {
  // Has to run before the base call, while selectedViewController() is still the old selection.
  // The null test keeps a null controller from counting as a repeated tap when nothing is
  // selected. With another page pushed on top of discovery there is no refresh.
  if (controller && controller == selectedViewController()) {
    if (auto* stack = dynamic_cast<ui::NavigationController*>(controller.get())) {
      if (auto* discovery = dynamic_cast<QVDiscoveryPage*>(stack->topViewController().get()))
        discovery->refresh();
    }
  }
  ui::TabBarController::setSelectedViewController(std::move(controller));
}

ui::InterfaceOrientationMask MainTabBarViewController::supportedInterfaceOrientations() const {
  return ui::InterfaceOrientationMask::Portrait;
}

// --- Observers

void MainTabBarViewController::addNotification() {
  using Self = MainTabBarViewController;
  QVBind::notification(QVNotes::PopMarktDetail, this, &Self::goMarketDetailVC);
  QVBind::notification(QVNotes::RemetoDetialViewControllerWillDismiss, this,
                       &Self::remoteDetialViewControllerWillDismiss);
  QVBind::notification(QVNotes::ReloadRankMessageVC, this, &Self::gotoMessageVC);
  QVBind::notification(QVNotes::LoginStateChange, this, &Self::changeLoginState);
  // Heard only when posted with the application object as its sender; the other bindings here name
  // no sender.
  QVBind::notification(QVNotes::Unauthorized, this, &Self::signInEnded,
                       QVSessionBridge::applicationObject());
  rt::NotificationCenter::defaultCenter().addObserver(
      weak_from_this(), svc::Chat::kNewMessageNotification, nullptr,
      [this](const rt::Notification&) { didReceiveMQMessage(); });
}

void MainTabBarViewController::getUnRead() {
  QVUnreadCount::shared().count();
}

void MainTabBarViewController::changeLoginState() {
  // QVUnreadCount starts the count's new round for every sign-in change itself.
  getUnRead();
  // The gate covers taps only, so a user who signs out while on the funds tab has to be moved away
  // here. The login flag is already written when the notification arrives, because QVLogin posts
  // last.
  if (!QVLogin::isLoginState() && selectedIndex() == kFundsTab) setSelectedIndex(kDiscoveryTab);
}

void MainTabBarViewController::signInEnded() {
  // Someone may be signed in by the time this runs; then there is nothing to ask for.
  if (QVLogin::isLoginState() || !isInWindow()) return;
  const auto app = AppDelegate::getInstance();
  const auto window = app ? app->window() : nullptr;
  const auto root = window ? window->rootViewController() : nullptr;
  if (root && root->presentedViewController()) return;
  // No login block is passed, so the selected tab stays as it is after the sign-in.
  QVModalStacks::presentLogin(nullptr, this);
}

void MainTabBarViewController::didReceiveMQMessage() {
  if (!isInWindow()) return;
  if (rt::UserDefaults::standard().boolForKey(QVCustomerChat::kEnterMQ)) return;
  MsgCalculate::updateMessageCount(1);
}

void MainTabBarViewController::remoteDetialViewControllerWillDismiss() {
  // Without this reset goMarketDetailVC would ignore each later product payload.
  showDetial_ = false;
}

void MainTabBarViewController::goMarketDetailVC(const std::shared_ptr<QVJPushModel>& payload) {
  if (showDetial_ || !isInWindow()) return;
  std::shared_ptr<QVProduct> product;
  // Both casts give null for a null payload too, so past this chain payload can be used without a
  // test.
  if (const auto follow = std::dynamic_pointer_cast<QVJPushProduct>(payload))
    product = follow->product;
  else if (const auto remind = std::dynamic_pointer_cast<QVJPushRemind>(payload))
    product = remind->product;
  else
    return;
  // Comes before the product test, so on an older system with the app active the sounds play even
  // for a payload without a product.
  if (payload->applicationState == 0 && !opensScreensWhileActive()) {
    ui::SystemSound::play(ui::SystemSound::kVibrate);
    ui::SystemSound::play(kMessageSound);
    return;
  }
  if (!product) {
    rt::logWarning(QStringLiteral("A product notification without its product opens nothing"));
    return;
  }
  auto detail = QVScreens::shared().make(QVScreenNames::kMarketDetialViewController);
  if (!detail) return;
  // Set only once the page exists: set earlier, a failed make would leave it true with no screen
  // whose dismissal could clear it.
  showDetial_ = true;
  closeSideMenu();
  auto stack = ui::ViewController::create<MainNavigationController>(detail);
  // detail was copied into the stack, not moved, because it is still needed here. The product is
  // handed over before the stack is presented.
  if (auto* remote = dynamic_cast<QVRemoteDetailPage*>(detail.get()))
    remote->showFromRetomeNoteWithProduct(product);
  QVModalStacks::presentStack(std::move(stack), this);
}

void MainTabBarViewController::gotoMessageVC(const std::shared_ptr<QVJPushModel>& payload) {
  const auto message = std::dynamic_pointer_cast<QVJPushMessage>(payload);
  if (!message || !isInWindow()) return;
  // Unlike a product payload, a message that arrives in this state makes no sound.
  if (message->applicationState == 0 && !opensScreensWhileActive()) return;
  const auto sender = message->message ? message->message->sender : nullptr;
  if (!sender) {
    rt::logWarning(QStringLiteral("A message notification without its sender opens nothing"));
    return;
  }
  closeSideMenu();
  // The chat gets its sender through the values at creation, where the product detail gets its
  // product by a call afterwards.
  QVScreenValues values;
  values.user = sender;
  values.isPresent = true;
  QVModalStacks::presentFromRoot(
      QVScreens::shared().make(QVScreenNames::kChatViewController, values), this);
}

// --- Helpers

bool MainTabBarViewController::isInWindow() const {
  // viewIfLoaded keeps the question from loading the view, which would run viewDidLoad; before
  // loading the answer is false.
  const auto& view = viewIfLoaded();
  return view && view->window();
}

// Called only after a payload has passed its checks, so one that opens nothing leaves the menu as
// it was.
void MainTabBarViewController::closeSideMenu() const {
  const auto app = AppDelegate::getInstance();
  if (const auto menu = app ? app->leftSlideVC() : nullptr) menu->closeLeftView();
}
