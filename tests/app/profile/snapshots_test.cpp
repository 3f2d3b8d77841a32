/*
 * Brings each profile screen into a chosen state and saves a picture of it. The checks guard the
 * setup, not the look of the result. A helper signs in where the screen needs it, prepares the
 * data, pushes the screen under its title, lets loading and transitions finish and takes the
 * snapshot. The helpers get the app from outside, so the same code serves both screen sizes, and
 * suffix() keeps the names of the two pictures apart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/api/QVUser.h"
#include "app/api/QVUserModel.h"
#include "app/base/LeftSlideViewController.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVEditCell.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVMineTableHeaderView.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingViewController.h"
#include "app/profile/QVSignViewController.h"
#include "app/profile/QVUserCtiesViewController.h"
#include "app/session/QVLoginKeys.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "tests/app/profile/profile_test_support.h"
#include "tools/broker/store.h"

// Pictures of the profile's screens for a person to look at, under
// <build>/test-output/snapshots/profile-*.png: 375 × 667 unless the name ends in "-320".

namespace {

using profiletest::ProfileApp;

// At a width of 320 "about" becomes "about-320"; at other widths the name stays as it is. Without
// this both sizes would use one name.
QString suffix(const ProfileApp& app) {
  return app.window->bounds().width() == 320 ? QStringLiteral("-320") : QString();
}

// Pushes `screen` titled `title` above a plain root and settles.
template <class Screen>
std::shared_ptr<Screen> pushTitled(ProfileApp& app, std::shared_ptr<Screen> screen,
                                   const QString& title) {
  app.show(ui::ViewController::create<ui::ViewController>());
  screen->navigationItem()->setTitle(title);
  app.navigation->pushViewController(screen, false);
  app.settle();
  // Waits out the transitions, so that a picture taken next does not show a screen on its way in.
  app.letTransitionsEnd();
  return screen;
}

void mine(ProfileApp& app, bool signedIn) {
  // A failed ASSERT leaves only this helper, and the loop in BothScreenSizes goes on with the next
  // picture.
  if (signedIn) ASSERT_TRUE(app.signIn());
  app.showSideMenu();
  app.menu->openLeftView();
  app.settle();
  app.letTransitionsEnd();
  if (signedIn) {
    EXPECT_TRUE(app.waitFor([&] {
      return app.mine->headerView()->headImageView()->image().name() !=
             QStringLiteral("qv_head_round.png");
    })) << "the demo user's avatar";
  }
  app.snapshot(QStringLiteral("mine-") +
               (signedIn ? QStringLiteral("signed-in") : QStringLiteral("signed-out")) +
               suffix(app));
}

// The edit screen once its avatar row shows the picture.
std::shared_ptr<QVEditViewController> showEdit(ProfileApp& app) {
  auto edit = pushTitled(app, ui::ViewController::create<QVEditViewController>(),
                         QStringLiteral("编辑资料"));
  const auto avatar = std::dynamic_pointer_cast<QVEditCell>(app.cell(*edit->tableView(), 0, 0));
  // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that returns
  // a value. A cell of another type leaves `avatar` null, and the test for it turns that into a
  // failed wait instead of a crash.
  EXPECT_TRUE(app.waitFor([&] { return avatar && !avatar->headerView()->image().isNull(); }));
  return edit;
}

void areaPicker(ProfileApp& app, bool withCity) {
  ASSERT_TRUE(app.signIn());
  // The city has to go before showEdit builds the screen, so that the screen loads a profile
  // without one.
  if (!withCity)
    app.server.withStore([](broker::Store& store) { store.records.profile.city_id.reset(); });
  auto edit = showEdit(app);
  edit->loadProvinces();
  app.settle();
  app.letTransitionsEnd();
  app.snapshot(QStringLiteral("area-") +
               (withCity ? QStringLiteral("city") : QStringLiteral("choose")) + suffix(app));
}

void varieties(ProfileApp& app) {
  ASSERT_TRUE(app.signIn());
  auto record = std::make_shared<QVUserModel>();
  record->user = std::make_shared<QVUser>();
  // std::pair deduces a pointer from each literal, so both elements have the one type that a
  // braced list in a range-for needs.
  for (const auto& [id, name] : {std::pair{1, u"外汇"}, std::pair{3, u"原油"}}) {
    auto cty = std::make_shared<QVUserCty>();
    cty->id = id;
    cty->name = QString::fromUtf16(name);
    record->user->user_cties.push_back(cty);
  }
  auto editor = ui::ViewController::create<QVUserCtiesViewController>();
  // The record must be in place before pushTitled shows and settles the page.
  editor->setUserModel(record);
  pushTitled(app, editor, QStringLiteral("投资品种"));
  app.snapshot(QStringLiteral("varieties") + suffix(app));
}

void editScreen(ProfileApp& app) {
  ASSERT_TRUE(app.signIn());
  // Only the wait for the avatar matters here; the navigation stack keeps the screen.
  showEdit(app);
  app.snapshot(QStringLiteral("edit") + suffix(app));
}

void about(ProfileApp& app) {
  pushTitled(app, ui::ViewController::create<QVAboutViewController>(), QStringLiteral("关于阔维"));
  app.snapshot(QStringLiteral("about") + suffix(app));
}

// Each picture on a fresh app, at both sizes where the lengths follow the screen.
TEST(ProfileSnapshotsTest, BothScreenSizes) {
  // std::function lets the plain functions stand beside the lambdas, which fix the second argument
  // of mine and areaPicker. Seven shots at two sizes make 14 pictures.
  const std::function<void(ProfileApp&)> shots[] = {
      [](ProfileApp& app) { mine(app, false); },
      [](ProfileApp& app) { mine(app, true); },
      [](ProfileApp& app) { areaPicker(app, true); },
      [](ProfileApp& app) { areaPicker(app, false); },
      varieties,
      editScreen,
      about,
  };
  for (const QSizeF screen : {apptest::kPhoneScreen, apptest::kSmallScreen}) {
    for (const auto& shot : shots) {
      // A new app for each shot, since the shots change the session and the server's data;
      // areaPicker, for one, may remove the city from the profile.
      ProfileApp app(screen);
      app.showHudOnScreen();
      shot(app);
    }
  }
}

TEST(ProfileSnapshotsTest, SettingsAndPushSettings) {
  for (const bool signedIn : {false, true}) {
    ProfileApp app;
    if (signedIn) ASSERT_TRUE(app.signIn());
    pushTitled(app, ui::ViewController::create<QVSettingViewController>(), QStringLiteral("设置"));
    app.snapshot(QStringLiteral("settings-") +
                 (signedIn ? QStringLiteral("signed-in") : QStringLiteral("signed-out")));
  }
  ProfileApp app;
  ASSERT_TRUE(app.signIn());
  auto& defaults = rt::UserDefaults::standard();
  // Stored before the push, because the page reads its starting positions from here. Two on and
  // one off show both positions in one picture, with the master on.
  defaults.setBool(QVLoginKeys::kMessageSwitch, true);
  defaults.setBool(QVLoginKeys::kOrderSwitch, true);
  defaults.setBool(QVLoginKeys::kProductSwitch, false);
  pushTitled(app, ui::ViewController::create<QVPushSettingViewController>(),
             QStringLiteral("推送设置"));
  app.snapshot(QStringLiteral("push-settings"));
}

TEST(ProfileSnapshotsTest, TheEditScreenSparseWithItsSheetsAndAFailedSave) {
  ProfileApp app;
  app.showHudOnScreen();
  ASSERT_TRUE(app.signIn());
  // Emptied after the sign-in but before the edit screen exists, so the screen loads the bare
  // profile.
  app.server.withStore([](broker::Store& store) {
    store.records.profile = broker::DemoProfile{};
    store.user.summary.clear();
    store.user.avatar_url.clear();
  });
  // showEdit would not do here: it waits for an avatar picture, and this user's address for it was
  // just cleared.
  auto edit = pushTitled(app, ui::ViewController::create<QVEditViewController>(),
                         QStringLiteral("编辑资料"));
  app.snapshot(QStringLiteral("edit-sparse"));

  edit->chooseGender();
  app.letTransitionsEnd();
  app.snapshot(QStringLiteral("sheet-gender"));
  // The first sheet has to be closed before the next one is opened.
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));
  edit->chooseExperience();
  app.letTransitionsEnd();
  app.snapshot(QStringLiteral("sheet-experience"));
  ASSERT_TRUE(app.pressAlertButton(QStringLiteral("取消")));

  app.server.script("PUT", "/api/v2/users", broker::Answer::error(500, "服务暂时不可用"));
  auto city = std::make_shared<QVCity>();
  city->id = 1102;
  edit->updateAreaWithCith(city);
  // The clock is then moved by hand, as the picture must be taken while the error message is up.
  app.drain();
  app.driver.advance(0.3);  // the error fades in
  app.snapshot(QStringLiteral("edit-failed-save"));
}

TEST(ProfileSnapshotsTest, TheSignatureEditor) {
  ProfileApp app;
  ASSERT_TRUE(app.signIn());
  auto record = std::make_shared<QVUserModel>();
  record->user = std::make_shared<QVUser>();
  // The text comes from the record handed to the editor, so the picture does not depend on the
  // demo user's own signature.
  record->user->summary = QStringLiteral("稳健交易，长期持有。");
  auto sign = ui::ViewController::create<QVSignViewController>();
  sign->setUserModel(record);
  pushTitled(app, sign, QStringLiteral("个人签名"));
  app.snapshot(QStringLiteral("signature"));
}

}  // namespace
