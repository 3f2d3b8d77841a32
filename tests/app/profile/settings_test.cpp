/*
 * Drives the settings page, its sign-out row and the push-settings page in a ProfileApp whose
 * server gives scripted answers. A test puts the session and the stored switches in place, shows
 * the page, taps, and then compares the screen with the requests the server logged. Several
 * answers come 0.3 seconds late, so a check made before settle() sees the page while its request
 * is still out. The push tests pass their starting state through the standard user defaults, which
 * therefore have to be written before the page is shown.
 */
#include <gtest/gtest.h>

#include <boost/json/object.hpp>
#include <vector>

#include "app/base/QVScreenNames.h"
#include "app/profile/QVAboutViewController.h"
#include "app/profile/QVPushSettingViewController.h"
#include "app/profile/QVSettingViewController.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "platform/runtime/user_defaults.h"
#include "platform/services/push.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/switch.h"
#include "tests/app/profile/profile_test_support.h"

namespace {

using profiletest::ProfileApp;

class SettingsTest : public ::testing::Test {
 protected:
  // The settings page on a stack above a plain root, as the mine page leaves it.
  std::shared_ptr<QVSettingViewController> showSettings() {
    // The plain root makes the stack two deep, which the row test relies on when it takes a count
    // of 2 to mean that nothing was pushed.
    app.show(ui::ViewController::create<ui::ViewController>());
    auto settings = ui::ViewController::create<QVSettingViewController>();
    app.navigation->pushViewController(settings, false);
    app.settle();
    return settings;
  }

  ProfileApp app;
};

// Two sections mean signed out and three mean signed in. The count is expected to catch up when
// the page appears, so a change of session has to be followed by an appearance before it is
// checked.
TEST_F(SettingsTest, TheSignOutSectionFollowsTheSignInAtEveryAppearance) {
  const auto settings = showSettings();
  EXPECT_EQ(settings->tableView()->numberOfSections(), 2);
  EXPECT_FALSE(app.driver.find(QStringLiteral("退出当前账号")));

  // Signed in elsewhere, the page finds out when it comes back.
  ASSERT_TRUE(app.signIn());
  // Covering the page and uncovering it again gives it a new appearance without building a new
  // page.
  app.navigation->pushViewController(ui::ViewController::create<ui::ViewController>(), false);
  app.settle();
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_EQ(settings->tableView()->numberOfSections(), 3);
  EXPECT_TRUE(app.driver.find(QStringLiteral("退出当前账号")));

  // The page is already on top here, so no appearance follows the sign-out by itself and
  // viewWillAppear is called by hand.
  QVLogin::loginOut();
  settings->viewWillAppear(false);
  app.settle();
  EXPECT_EQ(settings->tableView()->numberOfSections(), 2);
}

// The same push-settings row is tapped twice, first signed out and then signed in, to show that
// the session decides between the login screen and the page.
TEST_F(SettingsTest, RowsOpenTheirPagesAndPushSettingsAskForTheSignIn) {
  const auto settings = showSettings();
  ASSERT_TRUE(app.tapCell(*settings->tableView(), 0, 0));
  // The login screen is presented over the stack rather than pushed on it, so the stack still
  // holds the root and the settings page.
  EXPECT_EQ(app.openedAs(QVScreenNames::kLoginViewController).size(), 1u);
  EXPECT_EQ(app.navigation->viewControllers().size(), 2u) << "nothing pushed";
  // The login screen has to be gone before the loop below, whose taps are meant for the settings
  // table.
  app.navigation->presentedViewController()->dismissViewControllerAnimated(false);
  app.settle();

  struct Case {
    int section;
    int row;
    QString title;
  };
  ASSERT_TRUE(app.signIn());
  for (const Case& c :
       {Case{0, 0, QStringLiteral("推送设置")}, Case{0, 1, QStringLiteral("实盘说明")},
        Case{1, 0, QStringLiteral("关于阔维")}}) {
    SCOPED_TRACE(c.title.toStdString());
    ASSERT_TRUE(app.tapCell(*settings->tableView(), c.section, c.row));
    const auto top = app.navigation->topViewController();
    EXPECT_EQ(top->navigationItem()->title(), c.title);
    // The class is checked for two of the three pages. The row at section 0, row 1 is covered by
    // its title here and by the count of kExplainViewController after the loop.
    if (c.section == 1) EXPECT_TRUE(std::dynamic_pointer_cast<QVAboutViewController>(top));
    if (c.row == 0 && c.section == 0)
      EXPECT_TRUE(std::dynamic_pointer_cast<QVPushSettingViewController>(top));
    // Back to the settings page, so that the next case taps the same table and the stack does not
    // grow from case to case.
    app.navigation->popToViewController(settings.get(), false);
    app.settle();
  }
  EXPECT_EQ(app.openedAs(QVScreenNames::kExplainViewController).size(), 1u);
}

// Fault: the service used to have to agree before the user could leave.
TEST(SignOutTest, SignOutEndsTheSessionWhateverTheServiceAnswers) {
  // With no `answer` nothing is scripted, and that case also runs disconnected. `confirmed` tells
  // whether the success message is due, which holds for the 200 answer alone; the session must end
  // in all four cases.
  struct Case {
    const char* name;
    std::optional<broker::Answer> answer;
    bool connected;
    bool confirmed;
  };
  // The answers come a moment late, so that the burst of taps meets the logout on its way.
  const Case cases[] = {
      {"success", broker::Answer::json(200, boost::json::object{{"msg", "退出成功"}}).after(0.3),
       true, true},
      {"500", broker::Answer::error(500, "服务器开小差").after(0.3), true, false},
      {"401", broker::Answer::error(401, "unauthorized").after(0.3), true, false},
      {"no answer", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    apptest::HarnessOptions options;
    options.connected = c.connected;
    // Each case needs its own app, because the one before ended signed out with its settings page
    // popped.
    ProfileApp app(options);
    if (c.answer) app.server.script("DELETE", "/api/v2/users/logout", *c.answer);
    ASSERT_TRUE(app.signIn());
    app.show(ui::ViewController::create<ui::ViewController>());
    auto settings = ui::ViewController::create<QVSettingViewController>();
    app.navigation->pushViewController(settings, false);
    app.settle();

    // A burst of taps sends one logout.
    const auto row = app.cell(*settings->tableView(), 2, 0);
    // Section 2 exists only while signed in, so the sign-in above has to come before the page is
    // shown.
    ASSERT_TRUE(row);
    ASSERT_TRUE(app.driver.tap(*row));
    // The results of the second and third tap are left unchecked, as what counts is the number of
    // logouts that reach the server.
    app.driver.tap(*row);
    app.driver.tap(*row);
    app.settle();
    // The return to the root has to be over before the stack is counted.
    app.letTransitionsEnd();
    // Without a connection the server's log has nothing to tell, so that case is judged by the
    // session and the screen alone.
    if (c.connected) {
      const auto logouts = app.received("/api/v2/users/logout", "DELETE");
      ASSERT_EQ(logouts.size(), 1u);
      // The session is over by now, yet the request must carry the token, so the header has to be
      // filled before the token is dropped.
      EXPECT_EQ(logouts.front().header("X-Access-Token"), app.token()) << "built before sign-out";
    }
    EXPECT_FALSE(QVLogin::isLoginState());
    EXPECT_EQ(app.navigation->viewControllers().size(), 1u) << "back at the root";
    // For the three unconfirmed cases the expected text is empty: the user is signed out, but no
    // success is claimed.
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Success),
              c.confirmed ? QStringLiteral("退出成功") : QString());
    EXPECT_TRUE(app.noProgressLeft());
  }
}

// Works on two views of the same state: the three stored copies and the four switches on the page,
// where the extra one is the master in first place.
class PushSettingsTest : public ::testing::Test {
 protected:
  // Writes the three keys on each call, so nothing is left over from the case before. A nullopt
  // hands setObject no value, which stands for a switch that was never stored.
  void store(std::optional<bool> message, std::optional<bool> order, std::optional<bool> product) {
    auto& defaults = rt::UserDefaults::standard();
    defaults.setObject(QVLoginKeys::kMessageSwitch,
                       message ? std::optional<QVariant>(*message) : std::nullopt);
    defaults.setObject(QVLoginKeys::kOrderSwitch,
                       order ? std::optional<QVariant>(*order) : std::nullopt);
    defaults.setObject(QVLoginKeys::kProductSwitch,
                       product ? std::optional<QVariant>(*product) : std::nullopt);
  }
  // Builds a new page on each call, because the switches take their starting positions from the
  // stored copies. Call store() first.
  std::shared_ptr<QVPushSettingViewController> showPage() {
    page = app.show(ui::ViewController::create<QVPushSettingViewController>());
    return page;
  }
  // The order is master, message, order, product. With only the order switch stored as on, the
  // result is {true, false, true, false}.
  std::vector<bool> positions() const {
    std::vector<bool> on;
    for (int i = 0; i < 4; ++i)
      on.push_back(page->switchAt(i)->isOn());
    return on;
  }
  // The master has no stored copy, so entry i here belongs to entry i + 1 of positions().
  static std::vector<bool> stored() {
    const auto& defaults = rt::UserDefaults::standard();
    return {defaults.boolForKey(QVLoginKeys::kMessageSwitch),
            defaults.boolForKey(QVLoginKeys::kOrderSwitch),
            defaults.boolForKey(QVLoginKeys::kProductSwitch)};
  }
  // The service's answer with its three switches, a moment late.
  static broker::Answer switchesAnswer(bool message, bool order, bool product) {
    // The switches have to sit under "user": a 200 with an empty object is treated as a failed
    // update in a later test.
    return broker::Answer::json(200, boost::json::object{{"user",
                                                          boost::json::object{
                                                              {"message_switch", message},
                                                              {"order_switch", order},
                                                              {"product_switch", product},
                                                          }}})
        .after(0.3);
  }
  // Reads the server's log, so the count runs from the last clearLog().
  std::vector<broker::ReceivedRequest> updates() const {
    return app.received("/api/v2/users/update_switch", "PUT");
  }

  ProfileApp app;
  std::shared_ptr<QVPushSettingViewController> page;
};

// The master is derived and not stored: one switch that is on turns it on. In the third case
// message is off, order is on and product was never stored, which gives {true, false, true,
// false}.
TEST_F(PushSettingsTest, SwitchesStartFromTheStoredCopiesAndTheMasterFromAnyOfThem) {
  struct Case {
    std::optional<bool> message, order, product;
    std::vector<bool> positions;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, {false, false, false, false}},
      {false, false, false, {false, false, false, false}},
      {false, true, std::nullopt, {true, false, true, false}},
      {true, true, true, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    store(c.message, c.order, c.product);
    showPage();
    EXPECT_EQ(positions(), c.positions);
  }
}

// One tap sends the whole set of three switches, and the page moves only when the answer is in.
// Turning on the order switch from {0, 0, 0} sends 0, 1, 0 and brings the master on with it;
// turning off the last one that is on takes the master down too.
TEST_F(PushSettingsTest, AChangeShowsOnlyOnceTheServiceMadeIt) {
  ASSERT_TRUE(app.signIn());
  struct Case {
    const char* name;
    std::vector<bool> before;  // message, order, product
    int tapped;
    // Used three times: as the scripted answer, as the form fields the request must carry and as
    // the copies stored afterwards.
    bool expectedSent[3];
    std::vector<bool> after;  // the four switches
  };
  const Case cases[] = {
      {"master off",
       {true, true, false},
       QVPushSettingViewController::kTotal,
       {false, false, false},
       {false, false, false, false}},
      {"master on",
       {false, false, false},
       QVPushSettingViewController::kTotal,
       {true, true, true},
       {true, true, true, true}},
      {"the last one on, off",
       {false, false, true},
       QVPushSettingViewController::kProduct,
       {false, false, false},
       {false, false, false, false}},
      {"one on",
       {false, false, false},
       QVPushSettingViewController::kOrder,
       {false, true, false},
       {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store(c.before[0], c.before[1], c.before[2]);
    // The log is emptied for each case, as exactly one update is expected below.
    app.server.clearLog();
    app.server.clearScripts();
    showPage();
    const auto before = positions();
    // The answer comes late enough to see the switch wait for it.
    app.server.script("PUT", "/api/v2/users/update_switch",
                      switchesAnswer(c.expectedSent[0], c.expectedSent[1], c.expectedSent[2]));
    ASSERT_TRUE(app.driver.tap(*page->switchAt(c.tapped)));
    // The answer is still 0.3 seconds away, so a switch that moved on the tap itself would show
    // here.
    EXPECT_EQ(positions(), before) << "pending: the old position";
    app.settle();
    const auto sent = updates();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().header("X-Access-Token"), app.token());
    const char* keys[] = {"message_switch", "order_switch", "product_switch"};
    // The two switches that were not tapped must be in the form as well, written as "1" or "0".
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(sent.front().formValue(keys[i]), c.expectedSent[i] ? "1" : "0") << keys[i];
    EXPECT_EQ(positions(), c.after);
    EXPECT_EQ(stored(), std::vector<bool>(c.expectedSent, c.expectedSent + 3)) << "from the answer";
  }
}

// The steps share one page and build on each other: as long as nothing may change, `initial` stays
// the expected result, and the one update that succeeds replaces it.
TEST_F(PushSettingsTest, NothingChangesWithoutPermissionOnFailureOrWhileAnUpdateIsOut) {
  ASSERT_TRUE(app.signIn());
  store(true, true, false);
  showPage();
  // The stored copies true, true, false with the master in front, which is on because two of them
  // are.
  const std::vector<bool> initial = {true, true, true, false};

  svc::Push::shared().setNotificationsAllowed(false);
  ASSERT_TRUE(app.driver.tap(*page->switchAt(QVPushSettingViewController::kOrder)));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Info),
            QStringLiteral("请去 系统设置-通知-阔维实盘 开启\"允许通知\"。"));
  EXPECT_EQ(positions(), initial);
  EXPECT_TRUE(updates().empty());
  // The push service is shared, so the permission has to be given back or the taps below would end
  // at the same hint.
  svc::Push::shared().setNotificationsAllowed(true);

  // A 200 without a "user" stands between the two error answers, as a good status alone must not
  // move a switch.
  for (const broker::Answer& failure :
       {broker::Answer::error(500, "down"), broker::Answer::json(200, boost::json::object{}),
        broker::Answer::error(422, "bad")}) {
    app.server.script("PUT", "/api/v2/users/update_switch", failure);
    ASSERT_TRUE(app.driver.tap(*page->switchAt(QVPushSettingViewController::kProduct)));
    app.settle();
    EXPECT_EQ(positions(), initial);
    // The stored copies are checked too, since the next page would start from them.
    EXPECT_EQ(stored(), (std::vector<bool>{true, true, false}));
  }
  // A tap while an update is out goes back and sends nothing.
  app.server.clearLog();
  app.server.script("PUT", "/api/v2/users/update_switch", switchesAnswer(true, true, true));
  ASSERT_TRUE(app.driver.tap(*page->switchAt(QVPushSettingViewController::kProduct)));
  // The product update is still out, so this tap on another switch must be dropped and not queued.
  ASSERT_TRUE(app.driver.tap(*page->switchAt(QVPushSettingViewController::kMessage)));
  EXPECT_EQ(positions(), initial);
  app.settle();
  EXPECT_EQ(updates().size(), 1u);
  // Product is on through the answer, and message is still on because its tap was dropped.
  EXPECT_EQ(positions(), (std::vector<bool>{true, true, true, true}));

  // A 401 ends the sign-in and leaves the switch back.
  app.server.script("PUT", "/api/v2/users/update_switch", broker::Answer::error(401, "expired"));
  ASSERT_TRUE(app.driver.tap(*page->switchAt(QVPushSettingViewController::kOrder)));
  app.settle();
  // The tap would have turned the order switch off, so an unchanged row of four shows that the
  // refused update was not applied.
  EXPECT_EQ(positions(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(QVLogin::isLoginState());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("登录失效"));
}

}  // namespace
