/*
 * Checks the message bell against the count kept by MsgCalculate: which badge picture and text it
 * shows, where it sits and how it takes taps. A bell reads the count when it is created and again
 * when an update is posted, so the tests change the count through MsgCalculate and then look at
 * the bell's views. The shell comes first in each test, because the bell's frame depends on the
 * screen width.
 */
#include <gtest/gtest.h>

#include "app/base/MsgCalculate.h"
#include "app/base/QVMsgPopView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "shell_test_support.h"

namespace {

// Taps the bell records.
class Tapper : public ui::ViewController {
 public:
  int taps = 0;
  void tapped() { ++taps; }
};

// updateMessageCount adds to the stored count, so it is cleared first: going from 9 to 10 without
// that would give 19. The clearing posts nothing, so a bell redraws once, with the final count.
void setCount(qint64 count) {
  MsgCalculate::cleanMessageCount();
  MsgCalculate::updateMessageCount(count);
}

TEST(MessageBellTest, TheBadgeFollowsTheCount) {
  shelltest::Shell shell;
  const auto bell = ui::View::create<QVMsgPopView>();
  struct Case {
    qint64 count;
    const char* image;  // empty: no badge
    QString text;
  };
  // One bell goes through the cases in order. The picture changes between 9 and 10, the text turns
  // to dots between 99 and 100, and the last 0 shows that a badge once up goes away again.
  const Case cases[] = {
      {0, "", {}},
      {1, "home_pto_di", QStringLiteral("1")},
      {9, "home_pto_di", QStringLiteral("9")},
      {10, "home_ico_new_03", QStringLiteral("10")},
      {99, "home_ico_new_03", QStringLiteral("99")},
      {100, "home_ico_new_03", QStringLiteral("···")},
      {std::numeric_limits<qint64>::max(), "home_ico_new_03", QStringLiteral("···")},
      {0, "", {}},
  };
  for (const Case& c : cases) {
    setCount(c.count);
    SCOPED_TRACE(c.count);
    const bool shown = *c.image != '\0';
    EXPECT_EQ(bell->popView()->isHidden(), !shown);
    EXPECT_EQ(bell->unReadLabel()->isHidden(), !shown);
    EXPECT_EQ(bell->unReadLabel()->text(), c.text);
    EXPECT_EQ(bell->popView()->image().name(), QString::fromLatin1(c.image));
    EXPECT_EQ(bell->popView()->image().isNull(), !shown);
  }
}

TEST(MessageBellTest, ABellShowsTheCountAtCreationAndKeepsItAfterAReset) {
  shelltest::Shell shell;
  setCount(7);
  const auto bell = ui::View::create<QVMsgPopView>();
  EXPECT_EQ(bell->unReadLabel()->text(), QStringLiteral("7"));

  MsgCalculate::cleanMessageCount();
  EXPECT_EQ(bell->unReadLabel()->text(), QStringLiteral("7")) << "a reset posts nothing";
  // Adding 0 leaves the count as it is but still posts, and that post makes the bell read the zero
  // stored by the reset.
  MsgCalculate::updateMessageCount(0);
  EXPECT_TRUE(bell->popView()->isHidden()) << "a change of 0 redraws";
}

TEST(MessageBellTest, KeepsItsFrameWhateverItIsGiven) {
  struct Case {
    double width;
    QRectF frame;
  };
  // The left edge lies 37 points in from the right side of the screen: 320 - 37 = 283, 375 - 37 =
  // 338 and 414 - 37 = 377.
  for (const Case& c : {Case{320, QRectF(283, 1, 30, 31.5)}, Case{375, QRectF(338, 1, 30, 31.5)},
                        Case{414, QRectF(377, 1, 30, 31.5)}}) {
    shelltest::Shell shell(QSizeF(c.width, 667));
    const auto bell = ui::View::create<QVMsgPopView>();
    EXPECT_EQ(bell->frame(), c.frame);
    bell->setFrame(QRectF(0, 0, 100, 100));
    EXPECT_EQ(bell->frame(), c.frame);
  }
}

TEST(MessageBellTest, TheBadgeStraddlesTheBellsTopRightCorner) {
  shelltest::Shell shell;
  // Any count above 0 would do; with 0 the badge would have no picture to place.
  setCount(42);
  const auto bell = ui::View::create<QVMsgPopView>();
  bell->layoutIfNeeded();
  const QRectF icon = bell->msgView()->frame();
  EXPECT_EQ(icon.left(), 0);
  EXPECT_EQ(icon.bottom(), 31.5);
  EXPECT_EQ(icon.size(), bell->msgView()->image().size());
  const QRectF badge = bell->popView()->frame();
  EXPECT_EQ(badge.center(), icon.topRight());
  EXPECT_EQ(bell->unReadLabel()->frame().center(), badge.center());
  EXPECT_EQ(bell->button()->frame(), bell->bounds());
}

TEST(MessageBellTest, ATapAnywhereOnItRunsTheActionOnce) {
  shelltest::Shell shell;
  auto page = ui::ViewController::create<Tapper>();
  auto navigation = ui::ViewController::create<MainNavigationController>(page);
  const auto bell = ui::View::create<QVMsgPopView>();
  bell->addTarget(page.get(), &Tapper::tapped);
  page->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::withCustomView(bell));
  shell.show(navigation);

  EXPECT_EQ(bell->frame(), QRectF(338, 1, 30, 31.5)) << "also in the navigation bar";
  // The bell now sits inside the navigation bar, so its bounds are converted to the coordinates
  // the driver taps in.
  const QRectF onScreen = bell->convertRectTo(bell->bounds(), nullptr);
  // The taps land one point inside two opposite corners, so the whole area has to react, and a
  // total of 2 rules out an action that runs twice for one tap.
  shell.driver.tap(onScreen.topLeft() + QPointF(1, 1));
  shell.driver.tap(onScreen.bottomRight() - QPointF(1, 1));
  EXPECT_EQ(page->taps, 2);
}

}  // namespace
