/*
 * Checks a popover list's frame arithmetic, its opening and closing animations and the order of
 * its callbacks. The frame cases need no window; the screen tests show the list inside a
 * full-window button, the catcher, which takes touches outside the list. A tap on a row or on the
 * catcher runs the callbacks at once, while the list stays in the window until its closing
 * animation ends. Screen's manual clock lets the tests look at the moments in between.
 */
#include <gtest/gtest.h>

#include "app/core/widgets/PopoverView.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::Screen;

// Chinese titles measure one em a character in the 16-point font: 32 and 64 points.
const QStringList kTwoTitles{QStringLiteral("买入"), QStringLiteral("全部订单")};
const QStringList kThreeTitles{QStringLiteral("买入"), QStringLiteral("卖出"),
                               QStringLiteral("全部订单")};

std::vector<gfx::Image> images(int count) {
  QImage dot(4, 4, QImage::Format_ARGB32);
  dot.fill(Qt::red);
  return std::vector<gfx::Image>(static_cast<std::size_t>(count), gfx::Image(dot));
}

struct FrameCase {
  const char* name;
  QStringList titles;
  int images;
  QPointF point;
  QRectF frame;
};

TEST(PopoverTest, FrameFollowsTheTitlesTheImagesAndThePoint) {
  // The longest title, 64, plus 50 gives 114 wide, and 12 + 2 × 35 gives 82 high; centred on x 160
  // that starts at 103. An image for each title adds 35, making 149. With no titles, zero images
  // already match, so the width is 0 + 50 + 35 = 85.
  const FrameCase cases[] = {
      {"two titles, no images", kTwoTitles, 0, {160, 100}, {103, 100, 114, 82}},
      {"as many images as titles: 35 wider", kTwoTitles, 2, {160, 100}, {85.5, 100, 149, 82}},
      {"fewer images than titles count as none", kTwoTitles, 1, {160, 100}, {103, 100, 114, 82}},
      {"past 315 on the right: 365 - width", kTwoTitles, 0, {300, 40}, {251, 40, 114, 82}},
      {"never left of 5", kTwoTitles, 0, {20, 100}, {5, 100, 114, 82}},
      {"no titles: 12 high", {}, 0, {160, 100}, {117.5, 100, 85, 12}},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto list = PopoverView::initWithPoint(c.point, c.titles, images(c.images));
    EXPECT_EQ(list->getViewFrame(), c.frame);
    EXPECT_EQ(list->frame(), c.frame);
    EXPECT_EQ(list->tableView()->frame(), QRectF(2, 11, c.frame.width() - 4, c.frame.height() + 8));
  }
  // One selected image for two titles does not narrow the list: the width follows the ordinary
  // images and stays 149.
  const auto selected = PopoverView::initWithPoint({160, 100}, kTwoTitles, images(2), images(1));
  EXPECT_EQ(selected->imageArray().size(), 2u);
  EXPECT_EQ(selected->selectImageArray().size(), 1u);
  EXPECT_EQ(selected->frame().width(), 149);
}

class PopoverScreenTest : public ::testing::Test {
 protected:
  // Declared first, so the window and the freshly reset application exist before the list and go
  // after it.
  Screen screen;
  std::shared_ptr<PopoverView> list =
      PopoverView::initWithPoint({160, 100}, kThreeTitles, images(0));
  QStringList events;

  PopoverScreenTest() {
    list->setSelectRowAtIndex([this](long row) {
      events << QStringLiteral("select %1 (%2)").arg(row).arg(list->window() ? "on" : "off");
    });
    list->setHideBlock([this] { events << QStringLiteral("hide"); });
  }

  double presentedScale() const { return list->layer().presentation().transform.m11; }
  // Recognises a catcher by its shape, a button exactly as large as the window, so one left behind
  // by an earlier show is counted even when the list no longer points to it.
  int catchersInWindow() const {
    int count = 0;
    for (const auto& view : screen.window->subviews())
      count +=
          std::dynamic_pointer_cast<ui::Button>(view) && view->frame() == screen.window->bounds();
    return count;
  }
  // The opening point's y, 100, then 11 down to the table, 35 a row and half a row: row 2 is
  // centred at 198.5. This holds only once the list has reached full scale.
  QPointF rowCenter(int row) const {
    return QPointF(list->frame().center().x(), 100 + 11 + 35 * row + 17.5);
  }
};

TEST_F(PopoverScreenTest, OpensOutOfThePointAndSettlesAtItsSize) {
  list->show();
  ASSERT_NE(list->handerView(), nullptr);
  EXPECT_EQ(list->handerView()->frame(), QRectF(0, 0, 375, 667));
  EXPECT_EQ(list->superview(), list->handerView().get());
  // Grows around the opening point: the anchor is there, and the list has its computed size.
  const QRectF computed = list->getViewFrame();
  // With the frame starting at 103 and 114 wide, the anchor is (160 - 103) / 114 = 0.5 across and
  // 0 down. A layer's position is where its anchor lies, so center() gives the opening point on
  // the top edge, not the middle of the list.
  EXPECT_EQ(list->layer().anchorPoint(), QPointF((160 - computed.x()) / computed.width(), 0));
  EXPECT_EQ(list->center(), QPointF(160, 100));
  EXPECT_EQ(list->bounds().size(), computed.size());

  screen.advance(0.1);
  EXPECT_GT(presentedScale(), 0.1);
  EXPECT_LT(presentedScale(), 1.05);
  // The scale overshoots to 1.05 at 0.2 s, then falls back to 1 in the next 0.08 s.
  screen.advance(0.1);
  EXPECT_NEAR(presentedScale(), 1.05, 1e-9);
  EXPECT_NEAR(list->layer().presentation().opacity, 1, 1e-9);
  screen.advance(0.08);  // 0.28 s after show
  EXPECT_NEAR(presentedScale(), 1, 1e-9);
  EXPECT_TRUE(screen.driver.find(QStringLiteral("全部订单")));
}

TEST_F(PopoverScreenTest, ARowReportsItselfThenHidesThenCloses) {
  list->show();
  screen.advance(0.5);
  screen.driver.tap(rowCenter(2));
  // The clock has not been advanced since the tap: both callbacks have run, the row's first, and
  // the closing has yet to finish.
  EXPECT_EQ(events, QStringList({"select 2 (on)", "hide"}));
  EXPECT_NE(list->window(), nullptr);  // shrinking
  screen.advance(0.15);
  EXPECT_LT(list->layer().presentation().opacity, 1);
  screen.advance(0.2);
  EXPECT_EQ(list->window(), nullptr);
  EXPECT_EQ(list->handerView(), nullptr);
}

TEST_F(PopoverScreenTest, ATapOutsideOnlyHidesAndCloses) {
  // Covers the point (30, 500) tapped below, which is outside the list. One tap point thus shows
  // that the catcher blocks it and, once the list is gone, that it gets through.
  const auto behindTaps = screentest::addTapCounter(*screen.window, QRectF(0, 400, 375, 200));
  list->show();
  screen.advance(0.5);
  screen.driver.tap(QPointF(30, 500));
  EXPECT_EQ(events, QStringList({"hide"}));
  EXPECT_EQ(*behindTaps, 0);
  screen.advance(0.35);
  EXPECT_EQ(list->window(), nullptr);
  screen.driver.tap(QPointF(30, 500));
  EXPECT_EQ(*behindTaps, 1);
}

// A second show used to leave the first catcher in the window, taking every touch for ever.
TEST_F(PopoverScreenTest, ShowWhileUpDoesNothingAndTheWindowIsFreeAfterwards) {
  const auto behindTaps = screentest::addTapCounter(*screen.window, QRectF(0, 400, 375, 200));
  list->show();
  // Still opening, so the second show lands in the middle of the animation; the scale must settle
  // at 1 all the same.
  screen.advance(0.1);
  const auto firstCatcher = list->handerView();
  list->show();
  EXPECT_EQ(list->handerView(), firstCatcher);
  EXPECT_EQ(catchersInWindow(), 1);
  screen.advance(0.5);
  EXPECT_NEAR(presentedScale(), 1, 1e-9);

  screen.driver.tap(QPointF(30, 500));  // closes the list
  screen.advance(0.1);
  screen.driver.tap(QPointF(30, 500));  // lands on the catcher while it closes: no second hide
  screen.advance(0.5);
  EXPECT_EQ(events, QStringList({"hide"}));
  screen.driver.tap(QPointF(30, 500));
  EXPECT_EQ(*behindTaps, 1);

  list->show();  // shown again once gone
  screen.advance(0.5);
  EXPECT_NE(list->window(), nullptr);
}

TEST_F(PopoverScreenTest, DismissWithoutAnimationRemovesItAtOnce) {
  list->show();
  screen.advance(0.5);
  // The clock is not moved after this call, so the hide callback and the removal must both happen
  // inside it.
  list->dismiss(false);
  EXPECT_EQ(events, QStringList({"hide"}));
  EXPECT_EQ(list->window(), nullptr);
}

TEST(PopoverPlacementTest, OpensAtTheLeftTheCentreAndTheRight) {
  // The list is 114 wide, so its left edge comes to 5 (the least allowed), 130 and 251 (365 - 114)
  // for the three points.
  const struct {
    const char* name;
    QPointF point;
  } places[] = {{"left", {20, 80}}, {"centre", {187, 80}}, {"right", {330, 80}}};
  for (const auto& place : places) {
    Screen screen;
    screen.window->setBackgroundColor(QColor(0xe4, 0xe4, 0xe4));  // the rows are white
    const auto list = PopoverView::initWithPoint(place.point, kThreeTitles, images(0));
    list->show();
    screen.advance(0.1);
    screentest::saveSample(screentest::screenPicture(),
                           QStringLiteral("popover-opening-%1").arg(place.name));
    screen.advance(0.5);
    screentest::saveSample(screentest::screenPicture(),
                           QStringLiteral("popover-open-%1").arg(place.name));
    EXPECT_TRUE(screen.driver.find(QStringLiteral("卖出")));
  }
}

}  // namespace
