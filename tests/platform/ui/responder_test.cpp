/*
 * Exercises how touches and the first responder role move through the UI. Touches are delivered by
 * a window or by the shared application, climb from the hit view towards the application delegate,
 * and leave their trail in a list of names shared by the helper classes. The later tests follow
 * the keyboard, root controller swaps, application states and the status bar through
 * notifications, logs or direct queries. The application is a shared object, so the fixture resets
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/runtime/event_loop.h"
#include "platform/runtime/notification_center.h"
#include "platform/ui/testing/application_test_api.h"
#include "platform/ui/testing/keyboard_test_api.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/text_input.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "ui_test_support.h"

namespace {

using ui::View;

// Filled in delivery order, so comparing the whole vector checks both who saw a touch and in what
// sequence. A test that sends a second gesture clears it in between.
std::vector<std::string> chain;

// Records only the began phase, so a full tap adds at most one entry per view.
struct ChainView : View {
  ChainView(std::string name, const QRectF& frame, bool handles = false)
      : View(frame), name(std::move(name)), handles(handles) {}
  void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
    chain.push_back(name);
    // The base implementation is what hands the touch to the next responder. With handles set the
    // call is skipped and the climb ends here.
    if (!handles) View::touchesBegan(t, e);
  }
  std::string name;
  bool handles;
};

struct ChainController : ui::ViewController {
  void loadView() override { setView(View::create<ChainView>("root", QRectF(0, 0, 375, 667))); }
  void touchesBegan(const ui::TouchSet& t, const ui::Event& e) override {
    chain.push_back("controller");
    // Forwarding after recording keeps the controller a link in the chain; without it the delegate
    // would never see the touch.
    ViewController::touchesBegan(t, e);
  }
};

struct ChainDelegate : ui::ApplicationDelegate {
  // Does not forward, as the delegate is the last stop.
  void touchesBegan(const ui::TouchSet&, const ui::Event&) override { chain.push_back("delegate"); }
};

class ResponderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is a namespace-level variable and outlives each test, so names from an earlier test
    // would otherwise show up in the next.
    chain.clear();
    ui::ApplicationTestApi::reset();
    ui::KeyboardTestApi::reset();
  }
  void TearDown() override { ui::ApplicationTestApi::reset(); }
};

TEST_F(ResponderTest, UnhandledTouchesTravelUpTheChainToTheApplicationDelegate) {
  ui::Application::shared().setDelegate(std::make_shared<ChainDelegate>());
  auto window = uitest::visibleWindow();
  auto controller = ui::ViewController::create<ChainController>();
  window->setRootViewController(controller);
  auto leaf = View::create<ChainView>("leaf", QRectF(10, 30, 50, 50));
  controller->view()->addSubview(leaf);

  // The leaf covers x 10 to 60 and y 30 to 80, so (20, 40) hits it although the root view lies
  // under the same point.
  uitest::tapAt(*window, {20, 40});
  EXPECT_EQ(chain, (std::vector<std::string>{"leaf", "root", "controller", "delegate"}));

  chain.clear();
  // The same tap now stops at the first view, which shows that forwarding depends on the view's
  // choice and not on the hit test.
  leaf->handles = true;
  uitest::tapAt(*window, {20, 40});
  EXPECT_EQ(chain, std::vector<std::string>{"leaf"});
}

TEST_F(ResponderTest, TouchesOnTheStatusBarGoToTheDelegate) {
  ui::Application::shared().setDelegate(std::make_shared<ChainDelegate>());
  auto window = uitest::visibleWindow();
  window->addSubview(View::create<ChainView>("top", QRectF(0, 0, 375, 64)));
  // Sent through the application, not the window, because the status bar is considered there. The
  // point (100, 10) lies inside both the 20 point bar and the 64 point view, and the bar wins.
  ui::Application::shared().sendTouches({{1, ui::TouchPhase::Began, {100, 10}}});
  ui::Application::shared().sendTouches({{1, ui::TouchPhase::Ended, {100, 10}}});
  EXPECT_EQ(chain, std::vector<std::string>{"delegate"});
  chain.clear();
  // With the bar hidden the same point belongs to the view, which records the touch and passes it
  // on, so the delegate still comes last.
  ui::Application::shared().setStatusBarHidden(true);
  ui::Application::shared().sendTouches({{2, ui::TouchPhase::Began, {100, 10}}});
  ui::Application::shared().sendTouches({{2, ui::TouchPhase::Ended, {100, 10}}});
  EXPECT_EQ(chain, (std::vector<std::string>{"top", "delegate"}));
}

TEST_F(ResponderTest, TouchesGoToTheTopmostWindowThatTakesThem) {
  auto main = uitest::visibleWindow();
  main->addSubview(View::create<ChainView>("main", QRectF(0, 0, 375, 667), true));
  auto overlay = ui::Window::create();
  overlay->setWindowLevel(ui::WindowLevel::Alert);
  // Shows the overlay without making it the key window; its level alone has to put it ahead of the
  // main window.
  overlay->setHidden(false);
  auto hud = View::create<ChainView>("hud", QRectF(100, 300, 100, 100), true);
  overlay->addSubview(hud);
  auto& app = ui::Application::shared();
  // The point (150, 350) is inside the hud, which spans 100 to 200 by 300 to 400, and also inside
  // the full-size main view. Only the higher window may receive it.
  app.sendTouches({{1, ui::TouchPhase::Began, {150, 350}}});
  app.sendTouches({{1, ui::TouchPhase::Ended, {150, 350}}});
  EXPECT_EQ(chain, std::vector<std::string>{"hud"});
  chain.clear();
  // A hidden window is passed over even at a higher level, so the touch falls through to the main
  // view.
  overlay->setHidden(true);
  app.sendTouches({{2, ui::TouchPhase::Began, {150, 350}}});
  app.sendTouches({{2, ui::TouchPhase::Ended, {150, 350}}});
  EXPECT_EQ(chain, std::vector<std::string>{"main"});
}

// A minimal text field: accepting the first responder role and implementing the text input
// interface is enough to bring up the keyboard.
struct Field : View, ui::TextInput {
  using View::View;
  bool canBecomeFirstResponder() const override { return true; }
  bool hasText() const override { return !text.isEmpty(); }
  void insertText(const QString& t) override { text += t; }
  void deleteBackward() override { text.chop(1); }
  QString text;
};

// Accepts the role but refuses to give it up, so it can lose it only by force. The counter
// separates a forced loss from a refused request.
struct Stubborn : View {
  using View::View;
  bool canBecomeFirstResponder() const override { return true; }
  bool canResignFirstResponder() const override { return false; }
  void firstResponderWasForgotten() override { ++forgotten; }
  int forgotten = 0;
};

// Observes the four keyboard notifications for as long as it lives. The callbacks capture this, so
// the object must stay at one address and must unregister before it goes away.
struct KeyboardLog {
  KeyboardLog() {
    for (const QString& name :
         {ui::KeyboardNotification::WillShow, ui::KeyboardNotification::DidShow,
          ui::KeyboardNotification::WillHide, ui::KeyboardNotification::DidHide}) {
      ids.push_back(rt::NotificationCenter::defaultCenter().addObserver(
          {}, name, nullptr, [this](const rt::Notification& n) {
            names.push_back(n.name);
            if (auto end =
                    rt::userInfoValue<QRectF>(n.userInfo, ui::KeyboardNotification::FrameEndKey)) {
              // Stored only when the notification carries an end frame, so an index here need not
              // match the same index in names.
              ends.push_back(*end);
            }
          }));
    }
  }
  ~KeyboardLog() {
    // Without this the centre would keep callbacks that point to a destroyed log.
    for (auto id : ids)
      rt::NotificationCenter::defaultCenter().removeObserver(id);
  }
  std::vector<rt::ObserverId> ids;
  std::vector<QString> names;
  std::vector<QRectF> ends;
};

TEST_F(ResponderTest, FirstResponderChangesShowAndHideTheKeyboard) {
  // Created before any focus change, so that the first WillShow is caught.
  KeyboardLog log;
  auto window = uitest::visibleWindow();
  auto a = View::create<Field>(QRectF(0, 100, 200, 30));
  auto b = View::create<Field>(QRectF(0, 140, 200, 30));
  auto plain = View::create<View>();
  window->addSubview(a);
  window->addSubview(b);
  window->addSubview(plain);

  EXPECT_FALSE(plain->becomeFirstResponder()) << "plain views do not take the role";
  ASSERT_TRUE(a->becomeFirstResponder());
  EXPECT_TRUE(a->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  // WillShow is posted inside becomeFirstResponder, while DidShow arrives only once the event loop
  // has run.
  EXPECT_EQ(log.names, std::vector<QString>{ui::KeyboardNotification::WillShow});
  rt::runUntilIdle();
  ASSERT_EQ(log.names.size(), 2u);
  EXPECT_EQ(log.names[1], ui::KeyboardNotification::DidShow);
  // The keyboard is 258 points high and sits at the bottom of the 667 point screen, so its top is
  // at 409.
  EXPECT_EQ(log.ends[0], QRectF(0, 667 - 258, 375, 258));

  // Switching fields shows the keyboard again; it never hides in between.
  log.names.clear();
  ASSERT_TRUE(b->becomeFirstResponder());
  EXPECT_FALSE(a->isFirstResponder());
  rt::runUntilIdle();
  EXPECT_EQ(log.names, (std::vector<QString>{ui::KeyboardNotification::WillShow,
                                             ui::KeyboardNotification::DidShow}));

  log.names.clear();
  EXPECT_TRUE(window->endEditing(false));
  EXPECT_EQ(window->firstResponder(), nullptr);
  // Visibility drops at once, before the event loop delivers DidHide.
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  rt::runUntilIdle();
  EXPECT_EQ(log.names, (std::vector<QString>{ui::KeyboardNotification::WillHide,
                                             ui::KeyboardNotification::DidHide}));
}

TEST_F(ResponderTest, RemovingTheFirstResponderOrForcingEndEditingClearsIt) {
  auto window = uitest::visibleWindow();
  auto container = View::create<View>(QRectF(0, 0, 375, 300));
  auto field = View::create<Field>(QRectF(0, 100, 200, 30));
  auto stubborn = View::create<Stubborn>(QRectF(0, 200, 200, 30));
  window->addSubview(container);
  container->addSubview(field);
  container->addSubview(stubborn);

  ASSERT_TRUE(field->becomeFirstResponder());
  // The field is not removed itself; its ancestor is. Losing the window through any ancestor must
  // clear the role as well.
  container->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());

  // The container goes back first, as the next steps need both views inside a window.
  window->addSubview(container);
  ASSERT_TRUE(stubborn->becomeFirstResponder());
  EXPECT_FALSE(field->becomeFirstResponder()) << "the current one refuses to resign";
  // Passing false respects the refusal and changes nothing, whereas true takes the role away
  // regardless. The count of exactly 1 below shows that the two refused attempts did not notify
  // the view.
  EXPECT_FALSE(window->endEditing(false));
  EXPECT_TRUE(window->endEditing(true));
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_EQ(stubborn->forgotten, 1) << "told that it lost the role without consent";
}

TEST_F(ResponderTest, SwappingTheRootControllerRunsAppearanceCallbacks) {
  struct Tracking : ui::ViewController {
    void viewDidLoad() override { log.push_back("load"); }
    void viewWillAppear(bool) override { log.push_back("willAppear"); }
    void viewDidAppear(bool) override { log.push_back("didAppear"); }
    void viewWillDisappear(bool) override { log.push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log.push_back("didDisappear"); }
    std::vector<std::string> log;
  };
  auto window = ui::Window::create();
  auto first = ui::ViewController::create<Tracking>();
  auto second = ui::ViewController::create<Tracking>();
  // Setting the root loads its view straight away, but the appearance callbacks wait until the
  // window is shown.
  window->setRootViewController(first);
  EXPECT_EQ(first->log, std::vector<std::string>{"load"}) << "the window is not visible yet";
  window->makeKeyAndVisible();
  EXPECT_EQ(first->log, (std::vector<std::string>{"load", "willAppear", "didAppear"}));
  // In a visible window the swap completes within this call, with no event loop run. Each
  // controller keeps its own log, so the order between the two controllers is not checked.
  window->setRootViewController(second);
  EXPECT_EQ(first->log, (std::vector<std::string>{"load", "willAppear", "didAppear",
                                                  "willDisappear", "didDisappear"}));
  EXPECT_EQ(second->log, (std::vector<std::string>{"load", "willAppear", "didAppear"}));
  EXPECT_EQ(second->view()->superview(), window.get());
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(second->view()->frame(), window->bounds());
  // The chain runs from the view to its controller and from there to the window, not straight to
  // the superview.
  EXPECT_EQ(second->view()->nextResponder(), second.get());
  EXPECT_EQ(second->nextResponder(), window.get());
}

TEST_F(ResponderTest, LifeCycleStepsPostInOrderAndSkipImpossibleSteps) {
  std::vector<QString> posted;
  std::vector<rt::ObserverId> ids;
  for (const QString& name :
       {ui::ApplicationNotification::DidBecomeActive, ui::ApplicationNotification::WillResignActive,
        ui::ApplicationNotification::DidEnterBackground,
        ui::ApplicationNotification::WillEnterForeground}) {
    // The callbacks refer to a local vector, so they are removed at the end of the test.
    ids.push_back(rt::NotificationCenter::defaultCenter().addObserver(
        {}, name, nullptr, [&](const rt::Notification& n) { posted.push_back(n.name); }));
  }
  auto& app = ui::Application::shared();
  app.finishLaunching();
  EXPECT_EQ(app.applicationState(), ui::ApplicationState::Active);
  app.enterForeground();  // not in the background: nothing
  app.enterBackground();  // resigns first
  EXPECT_EQ(app.applicationState(), ui::ApplicationState::Background);
  // Returning from the background only posts WillEnterForeground; becoming active is a separate
  // step.
  app.enterForeground();
  app.becomeActive();
  // Compares the raw number, so the test also fails if the active state stops being numbered 0.
  EXPECT_EQ(static_cast<int>(app.applicationState()), 0);
  EXPECT_EQ(posted, (std::vector<QString>{ui::ApplicationNotification::DidBecomeActive,
                                          ui::ApplicationNotification::WillResignActive,
                                          ui::ApplicationNotification::DidEnterBackground,
                                          ui::ApplicationNotification::WillEnterForeground,
                                          ui::ApplicationNotification::DidBecomeActive}));
  for (auto id : ids)
    rt::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST_F(ResponderTest, StatusBarHidesAtOnceAndFadesOnTheClock) {
  // Time moves only through advance, which makes the fade exact and independent of the machine's
  // speed.
  rt::ManualClockScope clock;
  auto& app = ui::Application::shared();
  auto window = uitest::visibleWindow();
  EXPECT_EQ(app.statusBarFrame(), QRectF(0, 0, 375, 20));
  // The second argument asks for an animation. Layout sees an empty frame immediately, while the
  // opacity still starts from 1.
  app.setStatusBarHidden(true, true);
  EXPECT_TRUE(app.statusBarFrame().isEmpty());
  EXPECT_DOUBLE_EQ(app.statusBarOpacity(), 1);
  clock.advance(0.125);
  EXPECT_NEAR(app.statusBarOpacity(), 0.5, 1e-9);
  // The total is now 0.325 s, past the end of the fade, and the opacity rests at exactly 0 instead
  // of going below it.
  clock.advance(0.2);
  EXPECT_DOUBLE_EQ(app.statusBarOpacity(), 0);
  // Without the animation argument the opacity jumps back to 1 with no clock step.
  app.setStatusBarHidden(false);
  EXPECT_DOUBLE_EQ(app.statusBarOpacity(), 1);
}

// Opening addresses through the desktop's handlers is tested with the system services.
TEST_F(ResponderTest, TheBadgeIsNeverNegativeAndAnAddressWithoutSchemeIsNotOpened) {
  auto& app = ui::Application::shared();
  app.setApplicationIconBadgeNumber(-3);
  EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
  // A refused address must also leave no trace in the list of opened ones.
  EXPECT_FALSE(app.openURL(QUrl("no scheme")));
  EXPECT_TRUE(app.openedURLs().empty());
}

}  // namespace
