/*
 * Checks that member functions bound to a screen through a control, a tap recognizer, a
 * notification or a plain block run while the screen lives and do nothing once it is destroyed.
 * The first test fires the same bindings before and after the last strong reference is dropped,
 * and compares a log that test and screen share. The second posts typed payloads and reads them
 * back as untyped keyed values. The concepts at the end turn type rules into build checks: a wrong
 * payload or handler type must make the call ill-formed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/api/QVProduct.h"
#include "app/api/QVUserModel.h"
#include "app/core/QVAppNotifications.h"
#include "app/core/QVBind.h"
#include "platform/runtime/clock.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"

namespace {

using Log = std::vector<std::string>;

// The handlers differ in signature on purpose: no argument, a sender with an event, a recognizer,
// a payload struct and an int each need their own way of being called.
class BoundScreen : public ui::ViewController {
 public:
  explicit BoundScreen(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  void login() { log_->push_back("login"); }
  // event is null when the actions are sent from code rather than by a touch, so it is tested
  // before the text is chosen.
  void tapped(ui::Control& sender, const ui::Event* event) {
    log_->push_back(std::string("tapped by ") + (sender.isEnabled() ? "enabled" : "disabled") +
                    (event ? " with a touch" : " in code"));
  }
  void endEditing(ui::GestureRecognizer& recognizer) {
    // A call in another state than Ended logs "?", which breaks the log comparison instead of
    // passing unnoticed.
    log_->push_back(recognizer.state() == ui::GestureRecognizer::State::Ended ? "end editing"
                                                                              : "?");
  }
  void loginStateDidChange(const QVLoginStateChange& change) {
    // Both levels can be absent: a null userModel adds nothing to the text, and a model without a
    // name adds an empty one.
    log_->push_back(std::string(change.isLogin ? "signed in as " : "signed out") +
                    (change.userModel ? change.userModel->name.value_or("").toStdString() : ""));
  }
  void showPage(int page) { log_->push_back("page " + std::to_string(page)); }
  void unauthorized() { log_->push_back("unauthorized"); }

 private:
  std::shared_ptr<Log> log_;
};

class ScreenBindingsTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the clock scope spans the whole
  // life of the log and the screen.
  rt::ManualClockScope clock;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<BoundScreen> screen = ui::ViewController::create<BoundScreen>(log);
};

TEST_F(ScreenBindingsTest, BoundMethodsRunWhileTheScreenLivesAndNeverAfter) {
  // The tap has to travel through the window, so a background view that fills it takes the touch
  // at (200, 300). The button is not added to the window; its actions are sent directly.
  auto window = ui::Window::create(QRectF(0, 0, 375, 667));
  window->makeKeyAndVisible();
  auto background = ui::View::create<ui::View>(QRectF(0, 0, 375, 667));
  window->addSubview(background);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  background->addGestureRecognizer(tap);
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 0, 100, 40));

  // Two bindings on one event both run, in the order they were added: the log expects "login"
  // before the "tapped by" line.
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, screen.get(), &BoundScreen::login);
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, screen.get(), &BoundScreen::tapped);
  QVBind::gesture(*tap, screen.get(), &BoundScreen::endEditing);
  QVBind::notification(QVNotes::LoginStateChange, screen.get(), &BoundScreen::loginStateDidChange);
  QVBind::notification(QVNotes::LossOrSurplus, screen.get(), &BoundScreen::showPage);
  QVBind::notification(QVNotes::Unauthorized, screen.get(), &BoundScreen::unauthorized);

  const std::function<void()> loginBlock = QVBind::block(screen.get(), &BoundScreen::login);
  const std::function<void(int)> pageBlock =
      QVBind::block<int>(screen.get(), &BoundScreen::showPage);
  // A method without parameters can serve as an int block; the argument is dropped, so ignoring(3)
  // logs a plain "login".
  const std::function<void(int)> ignoring = QVBind::block<int>(screen.get(), &BoundScreen::login);

  // Does not touch screen, so the same calls can be repeated after the screen is gone, while
  // button, recognizer and blocks are still there.
  auto fire = [&] {
    loginBlock();
    pageBlock(2);
    ignoring(3);
    button->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    window->handleTouches({{1, ui::TouchPhase::Began, QPointF(200, 300)}});
    window->handleTouches({{1, ui::TouchPhase::Ended, QPointF(200, 300)}});
    auto result = std::make_shared<QVUserModel>();
    result->name = QStringLiteral("demo");
    QVNotify::post(QVNotes::LoginStateChange, nullptr, {.isLogin = true, .userModel = result});
    QVNotify::post(QVNotes::LossOrSurplus, nullptr, 1);
    QVNotify::post(QVNotes::Unauthorized);
  };
  fire();
  EXPECT_EQ(*log, (Log{"login", "page 2", "login", "login", "tapped by enabled in code",
                       "end editing", "signed in as demo", "page 1", "unauthorized"}));

  const std::weak_ptr<BoundScreen> gone = screen;
  screen.reset();
  // A binding that held a shared_ptr would keep the count above zero and fail here.
  EXPECT_TRUE(gone.expired()) << "no binding keeps the screen alive";
  log->clear();
  fire();
  EXPECT_TRUE(log->empty());
}

TEST_F(ScreenBindingsTest, TypedPayloadsKeepTheKeysPlainObserversRead) {
  rt::UserInfo seen;
  auto& center = rt::NotificationCenter::defaultCenter();
  // Registered under the raw name, as code without the typed note would do. Each post replaces the
  // whole map, so an entry left from the first post cannot hide a key missing from the second.
  const auto plain =
      center.addObserver({}, QStringLiteral("QV_LoginStateChange"), nullptr,
                         [&](const rt::Notification& note) { seen = note.userInfo; });
  auto result = std::make_shared<QVUserModel>();
  QVNotify::post(QVNotes::LoginStateChange, nullptr, {.isLogin = true, .userModel = result});
  EXPECT_EQ(rt::userInfoValue<bool>(seen, QStringLiteral("QVIsLoginKey")), true);
  EXPECT_EQ(rt::userInfoValue<std::shared_ptr<QVUserModel>>(seen, QStringLiteral("userModel")),
            result);
  QVNotify::post(QVNotes::LoginStateChange, nullptr, {.isLogin = false});
  EXPECT_EQ(rt::userInfoValue<bool>(seen, QStringLiteral("QVIsLoginKey")), false);
  EXPECT_EQ(seen.count(QStringLiteral("userModel")), 0u) << "no result on sign-out";
  // The lambda refers to the local seen, so it must leave the center before this scope ends.
  center.removeObserver(plain);

  // A plain post without the payload is not handed to typed observers.
  int heard = 0;
  const auto typed =
      QVNotify::observe(QVNotes::LoginStateChange, {}, [&](const QVLoginStateChange&) { ++heard; });
  center.post(QStringLiteral("QV_LoginStateChange"));
  EXPECT_EQ(heard, 0);
  center.removeObserver(typed);
}

// Posting or reading a payload of another type does not compile.
template <class Note, class Payload>
concept Postable = requires(const Note& note, const Payload& payload) {
  // The call is only checked for validity, never run; a payload that post does not accept makes
  // the concept false.
  QVNotify::post(note, nullptr, payload);
};
template <class Note, class Handler>
concept Observable = requires(const Note& note, Handler handler) {
  QVNotify::observe(note, std::weak_ptr<const void>(), handler);
};
using LoginStateChangeNote = std::remove_cvref_t<decltype(QVNotes::LoginStateChange)>;
using OrderReloadNote = std::remove_cvref_t<decltype(QVNotes::OrderReload)>;
using UnauthorizedNote = std::remove_cvref_t<decltype(QVNotes::Unauthorized)>;
// The positive case shows that the concept can hold at all; without it the negated checks would
// also pass if the call were ill-formed for an unrelated reason.
static_assert(Postable<LoginStateChangeNote, QVLoginStateChange>);
static_assert(!Postable<LoginStateChangeNote, bool>);
static_assert(!Postable<OrderReloadNote, std::shared_ptr<QVProduct>>);
static_assert(!Postable<UnauthorizedNote, int>);
static_assert(Observable<LoginStateChangeNote, std::function<void(const QVLoginStateChange&)>>);
static_assert(!Observable<LoginStateChangeNote, std::function<void(const QString&)>>);
static_assert(!Observable<OrderReloadNote, std::function<void(const std::shared_ptr<QVProduct>&)>>);

}  // namespace
