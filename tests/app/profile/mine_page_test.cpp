/*
 * Checks the mine page in the side menu: where its rows, header and footer controls lead, how its
 * header follows sign-in, sign-out and profile changes, its step of the guided tour, and its
 * layout. The tests rely on showSideMenu() to create the menu, page and tabs, and sign in before
 * or after it depending on the case. act() then opens the menu, runs one action and waits until
 * requests and animations are over. Screens of other subsystems are recorded, so a test reads
 * which one was opened and with what values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/api/QVUserModel.h"
#include "app/base/LeftSlideViewController.h"
#include "app/base/QVGuideTour.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/base/QVScreenNames.h"
#include "app/core/QVAppNotifications.h"
#include "app/profile/QVEditViewController.h"
#include "app/profile/QVMineCell.h"
#include "app/profile/QVMineTableFooterView.h"
#include "app/profile/QVMineTableHeaderView.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/profile/QVSettingViewController.h"
#include "app/session/QVLogin.h"
#include "app/session/QVLoginKeys.h"
#include "platform/graphics/image.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/profile/profile_test_support.h"
#include "tools/broker/store.h"

namespace {

using profiletest::ProfileApp;

// The members are public because the lambdas in the tests reach them through a MinePageTest&, and
// a derived test class has no protected access through a reference to its base.
class MinePageTest : public ::testing::Test {
 public:
  // Opens the side menu, acts on the mine page, and lets the menu close.
  void act(const std::function<void()>& action) {
    // Needs showSideMenu() to have run. The opening animation is finished first, so the action
    // meets a page that is fully in place.
    app.menu->openLeftView();
    app.letTransitionsEnd();
    // A failed assertion returns from act() alone; the calling test goes on with its next line.
    ASSERT_FALSE(app.menu->closed());
    action();
    // Settling comes first because the action's work may start the closing animation, which the
    // next line then runs to its end.
    app.settle();
    app.letTransitionsEnd();
  }
  std::shared_ptr<QVMineTableHeaderView> header() const { return app.mine->headerView(); }
  std::shared_ptr<QVMineTableFooterView> footer() const { return app.mine->footerView(); }
  std::string userPath() { return "/api/v2/users/" + std::to_string(app.userId()); }

  ProfileApp app;
};

// Every way out of the mine page, signed in and out: the side menu closes, then either the
// login is presented or the screen is pushed on the selected tab with its title.
TEST_F(MinePageTest, EveryActionClosesTheMenuAndOpensItsScreenOrTheLogin) {
  // One way out of the page: the control to tap, whether it needs a signed-in user, and how to
  // recognise the screen it opens.
  struct Case {
    const char* name;
    // A function and not a view, since the table of cases is built while app.mine is still null,
    // and each pass makes a new page. It is called inside act(), with the menu open.
    std::function<std::shared_ptr<ui::View>(MinePageTest&)> control;
    // When true, a tap while signed out must present the login and push nothing.
    bool gated;
    QString screen;  // a recorded screen; empty: checked by `pushed`
    QString title;   // empty: the screen's own
    std::function<bool(ui::ViewController&)> pushed;
  };
  const auto row = [](int index) {
    return [index](MinePageTest& test) -> std::shared_ptr<ui::View> {
      return test.app.cell(*test.app.mine->tableView(), 0, index);
    };
  };
  const auto headerControl = [](int type) {
    return [type](MinePageTest& test) -> std::shared_ptr<ui::View> {
      return test.header()->controlForClickType(type);
    };
  };
  const Case cases[] = {
      {"row 0", row(0), true, QVScreenNames::kAccountFinanceViewController, QString(), {}},
      {"row 1", row(1), true, QVScreenNames::kTaskViewController, QStringLiteral("赠金任务"), {}},
      {"row 2", row(2), true, QVScreenNames::kShareViewController, QStringLiteral("邀请好友"), {}},
      {"row 3",
       row(3),
       true,
       QVScreenNames::kInvideRecordViewController,
       QStringLiteral("邀请记录"),
       {}},
      {"row 4", row(4), true, QVScreenNames::kFriendsViewController, QString(), {}},
      {"row 5",
       row(5),
       true,
       QVScreenNames::kSuperDetailViewController,
       QStringLiteral("demo"),
       {}},
      {"deposit",
       [](MinePageTest& t) { return std::shared_ptr<ui::View>(t.footer()->rechargeButton()); },
       true,
       QVScreenNames::kPayViewController,
       QString(),
       {}},
      {"withdrawal",
       [](MinePageTest& t) { return std::shared_ptr<ui::View>(t.footer()->withdrawalButton()); },
       true,
       QVScreenNames::kWithdrawalViewController,
       QStringLiteral("demo"),
       {}},
      {"settings", headerControl(QVMineTableHeaderView::kSetting), false, QString(),
       QStringLiteral("设置"),
       [](ui::ViewController& top) {
         return dynamic_cast<QVSettingViewController*>(&top) != nullptr;
       }},
      {"FAQ",
       headerControl(QVMineTableHeaderView::kFAQ),
       false,
       QVScreenNames::kFAQViewController,
       QStringLiteral("常见问题"),
       {}},
      {"edit", headerControl(QVMineTableHeaderView::kEdit), true, QString(),
       QStringLiteral("编辑资料"),
       [](ui::ViewController& top) {
         return dynamic_cast<QVEditViewController*>(&top) != nullptr;
       }},
      {"own page",
       headerControl(QVMineTableHeaderView::kProfile),
       true,
       QVScreenNames::kSuperDetailViewController,
       QStringLiteral("demo"),
       {}},
  };
  // The signed-out pass has to come first, because nothing signs the user out again between the
  // two.
  for (const bool signedIn : {false, true}) {
    if (signedIn) ASSERT_TRUE(app.signIn());
    // Builds a fresh menu, page and stacks for each pass, so the second shows nothing left over
    // from the first.
    app.showSideMenu();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (signedIn ? ", signed in" : ", signed out"));
      // Records and stack go back to the start for each case; with the last screen still there the
      // stack would hold three controllers and not two.
      app.opened.clear();
      app.selectedStack().popToRootViewControllerAnimated(false);
      app.settle();
      act([&] { ASSERT_TRUE(app.driver.tap(*c.control(*this))); });
      EXPECT_TRUE(app.menu->closed());
      const auto logins = app.openedAs(QVScreenNames::kLoginViewController);
      const auto& stack = app.selectedStack().viewControllers();
      if (c.gated && !signedIn) {
        EXPECT_EQ(logins.size(), 1u);
        EXPECT_EQ(stack.size(), 1u) << "nothing is pushed";
        // The login was presented over the menu and has to go before the next case can open and
        // tap the page.
        if (const auto presented = app.menu->presentedViewController())
          presented->dismissViewControllerAnimated(false);
        app.settle();
        continue;
      }
      EXPECT_TRUE(logins.empty());
      // The plain root and the one new screen.
      ASSERT_EQ(stack.size(), 2u);
      auto& top = *stack.back();
      if (!c.screen.isEmpty()) {
        const auto opened = app.openedAs(c.screen);
        ASSERT_EQ(opened.size(), 1u);
        // Compares the objects themselves, so the recorded screen must be the very one on the
        // stack and not another of the same name.
        EXPECT_EQ(opened.front().get(), &top);
      } else {
        // `pushed` is set only in the cases without a recorded name; calling the empty function of
        // another case would throw.
        EXPECT_TRUE(c.pushed(top));
      }
      // For an empty `title` this requires that the page set none on the recorded screen.
      EXPECT_EQ(top.navigationItem()->title(), c.title);
    }
  }
}

TEST_F(MinePageTest, TheOwnPageAndTheWithdrawalCarryTheUserEvenBeforeItsRecordArrived) {
  ASSERT_TRUE(app.signIn());
  // The record's request fails, so userAccount() stays null and the id and name passed on cannot
  // come from it.
  app.server.script("GET", userPath(), broker::Answer::error(500, "down"));
  app.showSideMenu();
  ASSERT_FALSE(app.mine->userAccount());

  // Row 5 leads to the user's own page, just as the header's profile control does.
  act([&] { ASSERT_TRUE(app.driver.tap(*app.cell(*app.mine->tableView(), 0, 5))); });
  auto own = app.openedAs(QVScreenNames::kSuperDetailViewController);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own.front()->values.userID, QString::number(app.userId()));
  EXPECT_EQ(own.front()->values.title, QStringLiteral("demo"));
  EXPECT_TRUE(own.front()->values.isSelf);

  act([&] { ASSERT_TRUE(app.driver.tap(*footer()->withdrawalButton())); });
  auto withdrawal = app.openedAs(QVScreenNames::kWithdrawalViewController);
  ASSERT_EQ(withdrawal.size(), 1u);
  EXPECT_EQ(withdrawal.front()->values.name, QStringLiteral("demo"));
}

// Follows one page through its states in order, since the request counts add up: none while signed
// out, one after sign-in, still one after appearing again, two after a profile change.
TEST_F(MinePageTest, TheHeaderFollowsSignInSignOutAndProfileChanges) {
  app.showSideMenu();
  EXPECT_EQ(header()->nameLabel()->text(), QStringLiteral("登录/注册"));
  EXPECT_EQ(header()->headImageView()->image().name(), QStringLiteral("qv_head_round.png"));
  EXPECT_TRUE(app.received(userPath()).empty()) << "nothing is asked while signed out";

  ASSERT_TRUE(app.signIn());
  app.settle();
  ASSERT_EQ(app.received(userPath()).size(), 1u);
  EXPECT_EQ(app.received(userPath()).front().header("X-Access-Token"), app.token());
  EXPECT_EQ(header()->nameLabel()->text(), QStringLiteral("demo"));
  // The picture comes through the image loader, which the harness does not wait for.
  EXPECT_TRUE(app.waitFor([&] {
    return header()->headImageView()->image().name() != QStringLiteral("qv_head_round.png");
  })) << "the served avatar";
  EXPECT_FALSE(header()->headImageView()->image().isNull());

  // Appearing again asks for nothing.
  app.mine->viewDidAppear(false);
  app.settle();
  EXPECT_EQ(app.received(userPath()).size(), 1u);

  // A profile change elsewhere: the record is asked for again and its avatar stored.
  app.server.withStore([](broker::Store& store) { store.user.avatar_url = "/avatars/10002.png"; });
  // The posted model is empty, so the new avatar can only come from asking the server again, and
  // the store was changed before the post for that reason. The served path is relative and is
  // stored with the server's base URL in front.
  QVNotify::post(QVNotes::UserInforEdit, this, std::make_shared<QVUserModel>());
  app.settle();
  EXPECT_EQ(app.received(userPath()).size(), 2u);
  EXPECT_EQ(rt::UserDefaults::standard().string(QVLoginKeys::kUserHeadURL),
            QString::fromStdString(app.server.baseUrl()) + QStringLiteral("/avatars/10002.png"));

  QVLogin::loginOut();
  // Nothing settles between signing out and these checks, so the header has to change within
  // loginOut().
  EXPECT_EQ(header()->nameLabel()->text(), QStringLiteral("登录/注册")) << "at once";
  EXPECT_EQ(header()->headImageView()->image().name(), QStringLiteral("qv_head_round.png"));
  EXPECT_FALSE(app.mine->userAccount());
}

// Signs out between a request and its answer. The answer is valid and names the user "late", so
// header, account or stored avatar would show it if it were used.
TEST_F(MinePageTest, ARecordAskedForBeforeTheLatestSignInChangeIsDropped) {
  // The delay of half a second leaves time to sign out while the answer is still on its way.
  app.server.script(
      "GET", userPath(),
      broker::Answer::raw(200, R"({"user":{"id":10001,"name":"late"}})", "application/json")
          .after(0.5));
  app.showSideMenu();
  ASSERT_TRUE(app.signIn());
  app.driver.runUntilIdle();
  // The request must have reached the server before the sign-out; otherwise there might be no late
  // answer to drop and the test would prove nothing.
  ASSERT_TRUE(app.waitFor([&] { return !app.received(userPath()).empty(); }));
  QVLogin::loginOut();
  app.settle();
  EXPECT_EQ(header()->nameLabel()->text(), QStringLiteral("登录/注册"));
  EXPECT_FALSE(app.mine->userAccount());
  EXPECT_FALSE(rt::UserDefaults::standard().contains(QVLoginKeys::kUserHeadURL));
}

// The tour's overlay as the mine page sees it: records the steps it was asked for.
class RecordingGuide : public ui::View, public QVNewGuideSteps {
 public:
  // Keeps the page's block, so that the test can call it in place of pressing the overlay's
  // button.
  void setHandleBlock(std::function<void()> block) override { handle = std::move(block); }
  void showView3() override {}
  void showView5() override {}
  void showView7() override { ++sevens; }
  std::function<void()> handle;
  int sevens = 0;
};

TEST_F(MinePageTest, GuideStepSevenShowsOnlyWhileTheTourRunsAndItsButtonEndsTheTour) {
  auto guide = ui::View::create<RecordingGuide>();
  int removed = 0;
  // Both of the tour's entry points are replaced: the page gets the recording overlay, and its
  // removal is merely counted.
  QVGuideTour::shared().sharedInstance = [guide] { return guide; };
  QVGuideTour::shared().removeSelf = [&removed] { ++removed; };
  app.showSideMenu();

  app.mine->openGuideView();
  EXPECT_EQ(guide->sevens, 0) << "the flag is clear";

  auto& defaults = rt::UserDefaults::standard();
  defaults.setBool(QStringLiteral("NewGuideState"), true);
  // Another tab and an open menu are set up on purpose, so that going back to tab 0 and closing
  // the menu show as changes.
  app.tabs->setSelectedIndex(2);
  app.menu->openLeftView();
  app.letTransitionsEnd();
  app.mine->openGuideView();
  EXPECT_EQ(guide->sevens, 1);
  // Calling an empty function would throw, so the test stops here if the page gave the overlay no
  // block.
  ASSERT_TRUE(guide->handle);
  // Stands for the overlay's button: it must remove the guide, clear the flag, select the first
  // tab and close the menu.
  guide->handle();
  app.letTransitionsEnd();
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(defaults.boolForKey(QStringLiteral("NewGuideState")));
  EXPECT_EQ(app.tabs->selectedIndex(), 0);
  EXPECT_TRUE(app.menu->closed());
}

TEST_F(MinePageTest, TheRowsLookAsTheyAre) {
  app.showSideMenu();
  const auto table = app.mine->tableView();
  // Goes through cell(), which scrolls when needed, so a row below the visible part is checked as
  // well.
  for (int row = 0; row < 6; ++row) {
    const auto cell = std::dynamic_pointer_cast<QVMineCell>(app.cell(*table, 0, row));
    ASSERT_TRUE(cell) << row;
    EXPECT_EQ(cell->title(), app.mine->titleArr().at(row));
    EXPECT_FALSE(cell->iconImageView()->image().isNull()) << row;
    EXPECT_EQ(cell->frame().height(), 54);
  }
  EXPECT_EQ(app.cell(*table, 0, 0)->backgroundColor(), QColor(0xec, 0x36, 0x27));
  // On the 375 by 667 screen the table lies between the header, 181 high, and the footer, 54 high,
  // which leaves it 432. Table and footer keep the full width, while the header takes 7/9 of it,
  // about 291.7.
  EXPECT_EQ(table->frame(), QRectF(0, 181, 375, 667 - 181 - 54));
  EXPECT_EQ(header()->frame(), QRectF(0, 0, 375.0 * 7 / 9, 181));
  // The five header controls can be seen and touched within the header, the menu open.
  app.menu->openLeftView();
  app.letTransitionsEnd();
  // The values 0 to 4 are the click types that controlForClickType() takes; a type without a
  // control stops the test.
  for (int type = 0; type < 5; ++type) {
    const auto control = header()->controlForClickType(type);
    ASSERT_TRUE(control) << type;
    EXPECT_TRUE(header()->bounds().contains(control->frame())) << type;
    EXPECT_GE(control->frame().width(), 44) << type;
    EXPECT_TRUE(ui::TestDriver::isVisible(*control)) << type;
  }
  EXPECT_EQ(footer()->frame(), QRectF(0, 667 - 54, 375, 54));
}

}  // namespace
