/*
 * Shows the bonus tasks screen against the broker and checks its table, its loading and where each
 * task leads. A test scripts kTasks through taskAnswer, or keeps the broker's default answer,
 * before open() signs in and shows the page; cell() then reads the table. Section 0 holds the
 * unfinished tasks and section 1 the finished ones, told apart by a true status. Tasks lead to
 * screens pushed on the stack or presented over it, so a test goes back to the task page after
 * each before it starts the next.
 */
#include <gtest/gtest.h>

#include "app/api/QVUserBonusTasks.h"
#include "app/base/QVScreenNames.h"
#include "app/core/widgets/QVMarketDetialActivityView.h"
#include "app/rewards/QVShareViewController.h"
#include "app/rewards/QVTaskCell.h"
#include "app/rewards/QVTaskData.h"
#include "app/rewards/QVTaskViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVRegisterViewController.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "tests/app/rewards/rewards_test_support.h"

namespace {

using rewardstest::kTasks;

// An empty list still makes a successful answer, which the page treats differently from a failure.
broker::Answer taskAnswer(const boost::json::array& tasks) {
  return broker::Answer::json(200, boost::json::object{{"tasks", tasks}});
}

class TaskScreenTest : public ::testing::Test {
 protected:
  std::shared_ptr<QVTaskViewController> open() {
    app.signIn();
    page = app.show(ui::ViewController::create<QVTaskViewController>());
    return page;
  }
  // Usable only after open() has set page. A cell of another class comes back as null.
  std::shared_ptr<QVTaskCell> cell(int section, int row) {
    return std::dynamic_pointer_cast<QVTaskCell>(
        page->tableView()->cellForRowAtIndexPath(ui::IndexPath{section, row}));
  }

  rewardstest::RewardsApp app;
  std::shared_ptr<QVTaskViewController> page;
};

TEST_F(TaskScreenTest, TheDemoTasksShowInTwoGroupsAndReloadOnEveryAppearance) {
  open();
  ASSERT_EQ(app.received(kTasks).size(), 1u);
  EXPECT_EQ(app.received(kTasks).front().header("X-Access-Token"), app.token());
  const auto table = page->tableView();
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_TRUE(app.driver.find(QStringLiteral("未完成")));
  EXPECT_TRUE(app.driver.find(QStringLiteral("已完成")));
  EXPECT_TRUE(page->activityView()->isHidden());
  EXPECT_TRUE(page->reloadButton()->isHidden());
  EXPECT_EQ(page->bannerView()->frame().top(), 64);
  // Tied to the banner's lower edge and not to a number, so the banner's height can change without
  // touching this check.
  EXPECT_EQ(table->frame().top(), page->bannerView()->frame().bottom());

  const auto first = cell(0, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->textLabel()->text(), QStringLiteral("完善个人资料"));
  EXPECT_EQ(first->amountLabel()->text(), QStringLiteral("$ 10"));
  EXPECT_EQ(first->amountLabel()->attributedText().attributesAt(0).kern, 2);
  EXPECT_EQ(first->amountLabel()->frame().right(), first->bounds().width() - 32);
  // The arrow goes with the group: an unfinished task has it, a finished one does not.
  EXPECT_EQ(first->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
  EXPECT_EQ(cell(1, 0)->accessoryType(), ui::TableViewCellAccessoryType::None);
  app.driver.saveSnapshot(QStringLiteral("rewards_tasks"));

  // Away and back: asked again.
  app.navigation->pushViewController(ui::ViewController::create(), false);
  app.settle();
  app.navigation->popViewControllerAnimated(false);
  app.settle();
  EXPECT_EQ(app.received(kTasks).size(), 2u);
}

TEST_F(TaskScreenTest, AFailureShowsTheReloadButtonWhoseTapLoadsAgain) {
  // Scripted before open(), because showing the page starts the load that is to fail.
  app.server.script("GET", kTasks, broker::Answer::error(500, "down"));
  open();
  ASSERT_FALSE(page->reloadButton()->isHidden());
  EXPECT_TRUE(page->activityView()->isHidden());
  EXPECT_EQ(page->tableView()->numberOfSections(), 0);
  app.driver.saveSnapshot(QStringLiteral("rewards_tasks_reload"));

  app.server.clearScripts();
  ASSERT_TRUE(app.driver.tap(*page->reloadButton()));
  app.settle();
  // The failed load and the one from the tap.
  EXPECT_EQ(app.received(kTasks).size(), 2u);
  EXPECT_TRUE(page->reloadButton()->isHidden());
  EXPECT_EQ(page->tableView()->numberOfSections(), 2);

  // An empty list hides the button and keeps what was shown.
  app.server.script("GET", kTasks, taskAnswer({}));
  // Called directly, as the reload button is hidden by now and cannot be tapped.
  page->loadData();
  app.settle();
  EXPECT_EQ(page->tableView()->numberOfSections(), 2);
}

TEST_F(TaskScreenTest, OnlyTheLatestLoadApplies) {
  // The delay keeps this old answer on its way while the newer load is started and answered.
  app.server.script("GET", kTasks,
                    taskAnswer({{{"symbol", "reg"}, {"name", "旧的"}, {"amount", 1}}}).after(0.4));
  open();
  // Showing the page has loaded once already. With the log empty, the count below speaks of the
  // next load alone.
  app.server.clearLog();
  page->loadData();
  // The old request must have reached the server before the script changes. Otherwise it could be
  // answered from the new script, and no late answer would be left to ignore.
  ASSERT_TRUE(app.waitFor([&] { return app.received(kTasks).size() == 1; }));
  app.server.script("GET", kTasks,
                    taskAnswer({{{"symbol", "reg"}, {"name", "新的"}, {"amount", 2}},
                                {{"symbol", "info"}, {"name", "又一个"}}}));
  page->loadData();
  app.settle();
  ASSERT_TRUE(app.waitFor([&] { return app.server.receivedCount() >= 2; }));
  app.settle();
  ASSERT_TRUE(page->tasksData());
  // Two items with the new name in front show that the late answer, which has one item, was not
  // applied over them. Without a status they count as unfinished, hence group 0.
  ASSERT_EQ(page->tasksData()->groups[0]->items.size(), 2u);
  EXPECT_EQ(page->tasksData()->groups[0]->items[0]->name, QStringLiteral("新的"));
}

TEST_F(TaskScreenTest, EachUnfinishedTaskOpensWhereItIsDone) {
  // Section 0 gets share, info, trade and lottery as rows 0 to 3, and reg, the only one with a
  // true status, becomes row 0 of section 1.
  app.server.script("GET", kTasks,
                    taskAnswer({{{"symbol", "share"}, {"name", "分享"}},
                                {{"symbol", "info"}, {"name", "资料"}},
                                {{"symbol", "trade"}, {"name", "交易"}},
                                {{"symbol", "lottery"}, {"name", "抽奖"}},
                                {{"symbol", "reg"}, {"name", "注册"}, {"status", true}}}));
  open();

  // Not registered yet: nothing opens, one line says so.
  for (int row : {1, 2}) {
    // A fresh capture for each row, so the one line belongs to this tap.
    rt::LogCapture log;
    ASSERT_TRUE(app.driver.tap(*cell(0, row)));
    app.settle();
    EXPECT_EQ(app.navigation->viewControllers().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u) << row;
  }
  ASSERT_TRUE(app.driver.tap(*cell(0, 3)));
  app.settle();
  EXPECT_EQ(app.navigation->viewControllers().size(), 1u) << "an unknown kind opens nothing";
  ASSERT_TRUE(app.driver.tap(*cell(1, 0)));
  app.settle();
  EXPECT_FALSE(page->presentedViewController()) << "a finished task opens nothing";

  // Recorded only now, because the taps on rows 1 and 2 above need both names to be unknown. From
  // here on openedAs can return what was opened.
  app.record(QVScreenNames::kEditViewController);
  app.record(QVScreenNames::kHotProductsViewController);
  ASSERT_TRUE(app.driver.tap(*cell(0, 1)));
  app.settle();
  ASSERT_EQ(app.openedAs(QVScreenNames::kEditViewController).size(), 1u);
  EXPECT_EQ(app.openedAs(QVScreenNames::kEditViewController)[0]->values.title,
            QStringLiteral("编辑资料"));
  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();
  // Passes the symbol straight to the page, without a tap on its row.
  page->doTaskForSymbol(QStringLiteral("trade"));
  app.settle();
  EXPECT_EQ(app.openedAs(QVScreenNames::kHotProductsViewController)[0]->values.title,
            QStringLiteral("当前热门"));
  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();

  ASSERT_TRUE(app.driver.tap(*cell(0, 0)));
  app.settle();
  const auto share =
      std::dynamic_pointer_cast<QVShareViewController>(app.navigation->topViewController());
  // On failure this prints whether the task page is still on top and how deep the stack is.
  ASSERT_TRUE(share) << (app.navigation->topViewController() == page) << " "
                     << app.navigation->viewControllers().size();
  EXPECT_EQ(share->title(), QStringLiteral("邀请好友"));
  // Pushed in page mode, unlike the overlay the invitation records present.
  EXPECT_FALSE(share->isShare());
  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();

  // The registration, presented in a stack of its own; the modal login.
  page->doTaskForSymbol(QStringLiteral("reg"));
  // The row of reg is finished and opens nothing, so its symbol was passed directly.
  app.settle();
  auto presented = std::dynamic_pointer_cast<ui::NavigationController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<QVRegisterViewController>(presented->viewControllers().front()));
  // The registration has to be gone before the login is asked for, so that the stack found below
  // is the new one.
  app.navigation->dismissViewControllerAnimated(false);
  app.settle();
  page->doTaskForSymbol(QStringLiteral("login_app"));
  app.settle();
  presented = std::dynamic_pointer_cast<ui::NavigationController>(
      app.navigation->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<QVLoginViewController>(presented->viewControllers().front()));
}

}  // namespace
