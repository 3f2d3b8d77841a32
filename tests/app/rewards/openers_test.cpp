/*
 * Checks two ways of reaching the rewards screens: a banner's key handed to the router, and a
 * screen name handed to the screen table. The router tests show a fresh caller, route from it and
 * look at what now lies on top of the stack, signed out first and then signed in, as some keys
 * demand a session. The table tests create screens without showing them and check the title and
 * the values passed along.
 */
#include <gtest/gtest.h>

#include "app/api/QVBanner.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/base/QVViewController.h"
#include "app/base/UIViewControllerBannerPush.h"
#include "app/rewards/QVInvideRecordViewController.h"
#include "app/rewards/QVMatchRankingViewController.h"
#include "app/rewards/QVMatchViewController.h"
#include "app/rewards/QVShareViewController.h"
#include "app/rewards/QVTaskViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

// Without a match id the option object is still there with an empty id, so the router meets a
// banner that has options but names no competition.
std::shared_ptr<QVBanner> appBanner(const char* key, std::optional<qint64> matchID = {}) {
  auto banner = std::make_shared<QVBanner>();
  banner->type = QStringLiteral("app");
  banner->push_key = QString::fromLatin1(key);
  banner->option = std::make_shared<QVBannerOption>();
  banner->option->match_id = matchID;
  return banner;
}

class OpenersTest : public ::testing::Test {
 protected:
  // Shows a new caller each time, so an earlier route leaves nothing on top. Null means the caller
  // is still on top: nothing was pushed, though something may have been presented, as the login
  // is.
  std::shared_ptr<ui::ViewController> route(const char* key, std::optional<qint64> matchID = {}) {
    auto caller = app.show(ui::ViewController::create<QVViewController>());
    UIViewControllerBannerPush::gotoFrom(*caller, appBanner(key, matchID));
    app.settle();
    return app.navigation->topViewController() == caller ? nullptr
                                                         : app.navigation->topViewController();
  }

  rewardstest::RewardsApp app;
};

TEST_F(OpenersTest, TheRouterOpensTheRewardsScreensWithTheirTitlesAndGates) {
  // Signed out: "8" and "9" present the login and open nothing.
  for (const char* key : {"8", "9"}) {
    EXPECT_FALSE(route(key)) << key;
    // The login comes inside its own navigation controller, so the login screen is that stack's
    // first entry.
    const auto login = std::dynamic_pointer_cast<ui::NavigationController>(
        app.navigation->presentedViewController());
    ASSERT_TRUE(login) << key;
    EXPECT_TRUE(std::dynamic_pointer_cast<QVLoginViewController>(login->viewControllers().front()));
  }
  // Keys "11" and "12" need no session: they are routed while still signed out.
  const auto list = route("11");
  EXPECT_TRUE(std::dynamic_pointer_cast<QVMatchViewController>(list));
  auto ranking = std::dynamic_pointer_cast<QVMatchRankingViewController>(route("12", 4));
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->matchID(), 4);
  // Opening the ranking with an id asks for that competition once.
  EXPECT_EQ(app.received("/api/v2/trading_competitions/4").size(), 1u);
  // A key without an id still opens the ranking, with its id left empty rather than set to 0.
  ranking = std::dynamic_pointer_cast<QVMatchRankingViewController>(route("12"));
  ASSERT_TRUE(ranking);
  EXPECT_FALSE(ranking->matchID());

  // From here on "8" and "9", refused above, push their screens.
  app.signIn();
  const auto share = std::dynamic_pointer_cast<QVShareViewController>(route("8"));
  ASSERT_TRUE(share);
  EXPECT_EQ(share->title(), QStringLiteral("邀请好友"));
  // Pushed by the router, the share screen is a page of its own, not the overlay the records page
  // presents.
  EXPECT_FALSE(share->isShare());
  const auto tasks = std::dynamic_pointer_cast<QVTaskViewController>(route("9"));
  ASSERT_TRUE(tasks);
  EXPECT_EQ(tasks->title(), QStringLiteral("赠金任务"));
}

TEST_F(OpenersTest, TheScreenTableMakesEveryRewardsScreen) {
  struct Case {
    QString name;
    QString title;
  };
  // No values are given here, so these are the titles the screens have by default.
  for (const Case& c :
       {Case{QVScreenNames::kInvideRecordViewController, QStringLiteral("邀请记录")},
        Case{QVScreenNames::kTaskViewController, QStringLiteral("赠金任务")},
        Case{QVScreenNames::kShareViewController, QStringLiteral("邀请好友")}}) {
    const auto screen = QVScreens::shared().make(c.name);
    ASSERT_TRUE(screen) << c.name.toStdString();
    EXPECT_EQ(screen->title(), c.title);
  }
  // A title passed in the values takes the place of the default one.
  QVScreenValues values;
  values.title = QStringLiteral("我的邀请");
  EXPECT_EQ(QVScreens::shared().make(QVScreenNames::kInvideRecordViewController, values)->title(),
            QStringLiteral("我的邀请"));
  // The id is added to the same values, so the title set above goes along to the ranking as well.
  values.matchID = 3;
  const auto ranking = std::dynamic_pointer_cast<QVMatchRankingViewController>(
      QVScreens::shared().make(QVScreenNames::kMatchRankingViewController, values));
  ASSERT_TRUE(ranking);
  EXPECT_EQ(ranking->matchID(), 3);
  EXPECT_TRUE(std::dynamic_pointer_cast<QVMatchViewController>(
      QVScreens::shared().make(QVScreenNames::kMatchViewController)));
}

}  // namespace
