/*
 * Presses the buttons of alerts and action sheets on a test screen and checks where the buttons
 * sit, how they are numbered and who hears of a press. Two kinds are covered: AlertController,
 * presented by a view controller and answered through a handler per button, and the delegate-based
 * AlertView and ActionSheet, which are shown by themselves and answered with a button index.
 * Presses and dismissals may be animated, so the tests call settle() before they read the final
 * result.
 */
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/ui/controllers/alert_controller.h"
#include "platform/ui/controllers/alert_view.h"

namespace {

using controllerstest::onScreen;
using controllerstest::Screen;
using ui::ActionSheet;
using ui::AlertAction;
using ui::AlertController;
using ui::AlertView;
using ui::ViewController;

TEST(AlertTest, AHandlerRunsOnlyAfterAPressOfItsButton) {
  Screen screen;
  auto root = ViewController::create();
  screen.show(root);
  QStringList ran;
  // Both handlers write their title into ran, so the list shows which button ran, how often and in
  // what order. Each call builds a new alert.
  auto makeAlert = [&] {
    auto alert = AlertController::create(QStringLiteral("您确定删除此订单吗?"), QString(),
                                         AlertController::Style::Alert);
    alert->addAction(AlertAction::create(QStringLiteral("确定"), AlertAction::Style::Default,
                                         [&](AlertAction& a) { ran << a.title(); }));
    alert->addAction(AlertAction::create(QStringLiteral("取消"), AlertAction::Style::Cancel,
                                         [&](AlertAction& a) { ran << a.title(); }));
    return alert;
  };

  root->presentViewController(makeAlert(), true);
  screen.settle();
  ASSERT_TRUE(screen.driver.tap(*screen.driver.find(QStringLiteral("确定"))));
  EXPECT_TRUE(ran.isEmpty()) << "the handler waits for the dismissal";
  screen.driver.tap(QPointF(187, 333));  // a second press while it goes changes nothing
  screen.settle();
  EXPECT_EQ(ran, QStringList({"确定"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(screen.driver.find(QStringLiteral("确定")), nullptr);

  root->presentViewController(makeAlert(), false);
  screen.settle();
  root->dismissViewControllerAnimated(true);
  screen.settle();
  EXPECT_EQ(ran, QStringList({"确定"})) << "a dismissal by code runs no handler";
}

TEST(AlertTest, ButtonsSitSideBySideWithCancelLeftOrStackWithCancelLast) {
  Screen screen;
  auto root = ViewController::create();
  screen.show(root);
  auto two = AlertController::create(QStringLiteral("Title"), QStringLiteral("Message"),
                                     AlertController::Style::Alert);
  two->addAction(AlertAction::create(QStringLiteral("OK"), AlertAction::Style::Default));
  two->addAction(AlertAction::create(QStringLiteral("Cancel"), AlertAction::Style::Cancel));
  EXPECT_FALSE(
      two->addAction(AlertAction::create(QStringLiteral("Again"), AlertAction::Style::Cancel)));
  root->presentViewController(two, false);
  screen.settle();
  const QRectF ok = onScreen(*screen.driver.find(QStringLiteral("OK")));
  const QRectF cancel = onScreen(*screen.driver.find(QStringLiteral("Cancel")));
  // Two buttons share the alert's 270 points. Cancel takes the left half, from 52.5 to 187.5,
  // although it was added after OK.
  EXPECT_DOUBLE_EQ(cancel.width(), 135);
  EXPECT_DOUBLE_EQ(cancel.left(), (375 - 270) / 2.0);
  EXPECT_DOUBLE_EQ(ok.left(), cancel.right());
  EXPECT_DOUBLE_EQ(ok.top(), cancel.top());
  // Both alerts have a button named Cancel, and find goes by text, so the first must be gone
  // before the second is searched.
  root->dismissViewControllerAnimated(false);
  screen.settle();

  auto three =
      AlertController::create(QStringLiteral("Title"), QString(), AlertController::Style::Alert);
  // Cancel is added first here to show that it moves to the bottom; the others keep their order,
  // One above Delete.
  three->addAction(AlertAction::create(QStringLiteral("Cancel"), AlertAction::Style::Cancel));
  three->addAction(AlertAction::create(QStringLiteral("One"), AlertAction::Style::Default));
  three->addAction(AlertAction::create(QStringLiteral("Delete"), AlertAction::Style::Destructive));
  root->presentViewController(three, false);
  screen.settle();
  const QRectF one = onScreen(*screen.driver.find(QStringLiteral("One")));
  const QRectF del = onScreen(*screen.driver.find(QStringLiteral("Delete")));
  const QRectF last = onScreen(*screen.driver.find(QStringLiteral("Cancel")));
  EXPECT_DOUBLE_EQ(one.width(), 270);
  EXPECT_DOUBLE_EQ(del.top(), one.bottom());
  EXPECT_DOUBLE_EQ(last.top(), del.bottom());
}

// Writes presses from alerts and sheets into one list as kind, tag and index, for example "alert
// 1000: 1", so a test can tell which view reported and which button was meant.
class PressLog : public ui::AlertViewDelegate, public ui::ActionSheetDelegate {
 public:
  void alertViewClickedButtonAtIndex(AlertView& alert, int index) override {
    entries << QStringLiteral("alert %1: %2").arg(alert.tag()).arg(index);
  }
  void actionSheetClickedButtonAtIndex(ActionSheet& sheet, int index) override {
    entries << QStringLiteral("sheet %1: %2").arg(sheet.tag()).arg(index);
  }
  QStringList entries;
};

TEST(AlertTest, TheOlderAlertTellsItsDelegateTheButtonIndexOfAPressOnly) {
  Screen screen;
  screen.show(ViewController::create());
  auto delegate = std::make_shared<PressLog>();
  {
    // The cancel title is passed before the other titles and takes index 0, so 拨打 becomes index 1.
    // The block drops the only pointer the test holds.
    auto alert = AlertView::create(QStringLiteral("客服热线"), QStringLiteral("400-000-0000"),
                                   delegate, QStringLiteral("取消"), {QStringLiteral("拨打")});
    alert->setTag(1000);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    alert->show();
  }  // the alert keeps itself alive while it is shown
  screen.settle();
  // The alert brings its own window, which becomes the key window; after the press that window is
  // gone and the screen's own window is key again.
  EXPECT_EQ(ui::Application::shared().windows().size(), 2u);
  EXPECT_NE(ui::Application::shared().keyWindow(), screen.window);
  screen.driver.tap(*screen.driver.find(QStringLiteral("拨打")));
  screen.settle();
  EXPECT_EQ(delegate->entries, QStringList({"alert 1000: 1"}));
  EXPECT_EQ(ui::Application::shared().keyWindow(), screen.window);
  EXPECT_EQ(ui::Application::shared().windows().size(), 1u);

  auto second = AlertView::create(QStringLiteral("您确定平仓吗?"), QString(), delegate,
                                  QStringLiteral("确定"), {QStringLiteral("取消")});
  second->show();
  screen.settle();
  EXPECT_TRUE(second->isVisible());
  // Without animation the alert is hidden as soon as the call returns, before settle(). The index
  // passed here is not reported to the delegate.
  second->dismissWithClickedButtonIndex(0, false);
  EXPECT_FALSE(second->isVisible());
  screen.settle();
  EXPECT_EQ(delegate->entries.size(), 1) << "a dismissal by code tells no one";
  EXPECT_EQ(screen.driver.find(QStringLiteral("确定")), nullptr);
}

TEST(AlertTest, TheOlderActionSheetCountsDestructiveFirstAndCancelLast) {
  Screen screen;
  screen.show(ViewController::create());
  auto delegate = std::make_shared<PressLog>();
  auto sheet =
      ActionSheet::create(QStringLiteral("选择图片"), delegate, QStringLiteral("Cancel"), QString(),
                          {QStringLiteral("Camera"), QStringLiteral("PhotosAlbum")});
  // The sheet has no destructive button, so that index is −1 and the others start at 0: Camera 0,
  // PhotosAlbum 1, Cancel 2.
  EXPECT_EQ(sheet->cancelButtonIndex(), 2);
  EXPECT_EQ(sheet->destructiveButtonIndex(), -1);
  EXPECT_EQ(sheet->firstOtherButtonIndex(), 0);
  sheet->setTag(7);
  sheet->show();
  screen.settle();
  screen.driver.saveSnapshot(QStringLiteral("alert-action-sheet"));
  const QRectF cancel = onScreen(*screen.driver.find(QStringLiteral("Cancel")));
  EXPECT_DOUBLE_EQ(cancel.bottom(), 667 - 8);
  EXPECT_LT(onScreen(*screen.driver.find(QStringLiteral("PhotosAlbum"))).bottom(), cancel.top());

  screen.driver.tap(QPointF(187, 100));  // the dimmed screen above the sheet
  screen.settle();
  // A tap outside the sheet counts as a press of Cancel, so the delegate gets the cancel index, 2.
  EXPECT_EQ(delegate->entries, QStringList({"sheet 7: 2"}));
  EXPECT_FALSE(sheet->isVisible());

  // A destructive button takes index 0 and moves the other titles up to start at 1, with cancel
  // after them. The numbers are fixed at creation; this sheet is not shown at all.
  auto destructive = ActionSheet::create(QStringLiteral("Title"), delegate, QStringLiteral("取消"),
                                         QStringLiteral("删除"), {QStringLiteral("保存到相册")});
  EXPECT_EQ(destructive->destructiveButtonIndex(), 0);
  EXPECT_EQ(destructive->buttonTitleAtIndex(1), QStringLiteral("保存到相册"));
  EXPECT_EQ(destructive->cancelButtonIndex(), 2);
}

}  // namespace
