/*
 * Puts a scroll view of 375 by 667 points through offsets set by code, wheel turns, drags, flicks,
 * paging and nesting. The driver moves the finger and the clock, and a recording delegate keeps
 * the order of callbacks. A release either stops at once or goes on decelerating, depending on its
 * speed, on paging and on whether content was pulled past an edge. The range between minimum and
 * maximum offset, insets included, is where content may come to rest after user input.
 */
#include "platform/ui/containers/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui_containers/containers_test_support.h"

namespace {

using containerstest::RecordingScrollDelegate;
using containerstest::ScreenTest;

class ScrollViewTest : public ScreenTest {
 protected:
  ScrollViewTest() {
    // Content is as wide as the view and 2000 high, which leaves only vertical room, from offset 0
    // to 1333.
    scrollView->setContentSize(QSizeF(375, 2000));
    scrollView->setDelegate(delegate);
    window->addSubview(scrollView);
  }

  std::shared_ptr<ui::ScrollView> scrollView =
      ui::View::create<ui::ScrollView>(QRectF(0, 0, 375, 667));
  std::shared_ptr<RecordingScrollDelegate> delegate = std::make_shared<RecordingScrollDelegate>();
};

TEST_F(ScrollViewTest, CodeSetsAnyOffsetWhileTheUserAndTheWheelStayInTheRestingRange) {
  // The values run top, left, bottom, right. The top inset lowers the minimum to -54 and the
  // bottom one raises the maximum from 1333 to 1382.
  scrollView->setContentInset({54, 0, 49, 0});
  EXPECT_EQ(scrollView->minimumContentOffset(), QPointF(0, -54));
  EXPECT_EQ(scrollView->maximumContentOffset(), QPointF(0, 2000 + 49 - 667));

  scrollView->setContentOffset(QPointF(0, -54));
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, -54));
  scrollView->setContentOffset(QPointF(0, 5000));
  // Code may go past the maximum, here 1382, and the offset is neither clamped nor pulled back.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 5000));
  EXPECT_EQ(delegate->scrolls, 2);
  scrollView->setContentOffset(QPointF(0, 5000));
  EXPECT_EQ(delegate->scrolls, 2) << "an unchanged offset is no scroll";

  // The wheel never pulls parked content back, and never goes past the range otherwise.
  scrollView->setContentOffset(QPointF(0, 100));
  EXPECT_TRUE(scrollView->scrollWheel(QPointF(0, -500), QPointF()));
  // From 100 a turn of -500 would reach -400 and is cut at -54. The next turn cannot move anything
  // and so returns false.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, -54));
  EXPECT_FALSE(scrollView->scrollWheel(QPointF(0, -10), QPointF()));

  scrollView->setScrollEnabled(false);
  EXPECT_FALSE(scrollView->panGestureRecognizer()->isEnabled());
  // There is room to scroll down from -54, so the false result comes from scrolling being
  // disabled.
  EXPECT_FALSE(scrollView->scrollWheel(QPointF(0, 30), QPointF()));
}

TEST_F(ScrollViewTest, ADragScrollsAndASlowReleaseStopsWithoutDeceleration) {
  // 200 points in 8 seconds is 25 points a second, too slow to go on after the release.
  driver.drag(QPointF(200, 500), QPointF(200, 300), 20, 8.0);
  EXPECT_DOUBLE_EQ(scrollView->contentOffset().y(), 200);
  EXPECT_EQ(scrollView->contentOffset().x(), 0)
      << "content as wide as the view does not move sideways";
  EXPECT_EQ(delegate->calls, QStringList({"willBeginDragging", "scroll", "didEndDragging"}));
  EXPECT_FALSE(scrollView->isDragging());
  EXPECT_FALSE(scrollView->isDecelerating());
}

TEST_F(ScrollViewTest, AFlickDeceleratesWithinTheContentAndReportsItsEnd) {
  // The same 200 points in 0.2 seconds leave the finger at about 1000 points a second, enough to
  // decelerate.
  driver.drag(QPointF(200, 500), QPointF(200, 300), 10, 0.2);
  EXPECT_TRUE(scrollView->isDecelerating());
  const double atLift = scrollView->contentOffset().y();
  driver.advance(0.2);
  EXPECT_GT(scrollView->contentOffset().y(), atLift + 50);
  driver.advance(5);
  EXPECT_FALSE(scrollView->isDecelerating());
  EXPECT_LE(scrollView->contentOffset().y(), scrollView->maximumContentOffset().y());
  // Adjacent scroll entries collapse into one, so the second "scroll" shows movement after the
  // deceleration began.
  EXPECT_EQ(delegate->calls,
            QStringList({"willBeginDragging", "scroll", "didEndDragging decelerate",
                         "willBeginDecelerating", "scroll", "didEndDecelerating"}));
}

TEST_F(ScrollViewTest, ATouchStopsMovingContentWhereItIs) {
  driver.drag(QPointF(200, 500), QPointF(200, 300), 10, 0.2);
  driver.advance(0.1);
  ASSERT_TRUE(scrollView->isDecelerating());
  // Touching down is enough to stop the content; the finger does not move. The offset read right
  // after it must still hold a second later.
  window->handleTouches({{7, ui::TouchPhase::Began, QPointF(100, 100)}});
  const double stopped = scrollView->contentOffset().y();
  driver.advance(1);
  EXPECT_EQ(scrollView->contentOffset().y(), stopped);
  // A deceleration cut short by a finger is not reported as ended.
  EXPECT_FALSE(delegate->calls.contains("didEndDecelerating"));
  window->handleTouches({{7, ui::TouchPhase::Ended, QPointF(100, 100)}});
}

TEST_F(ScrollViewTest, PullingPastTheTopRubberBandsAndBouncesBack) {
  driver.drag(QPointF(200, 100), QPointF(200, 400), 30, 3.0);
  const double pulled = -scrollView->contentOffset().y();
  EXPECT_GT(pulled, 50);
  EXPECT_LT(pulled, 300) << "past the edge the content follows the finger less and less";
  // The pull was slow, but content beyond the edge must travel back, and that return counts as
  // deceleration.
  EXPECT_TRUE(delegate->calls.contains("didEndDragging decelerate"));
  driver.advance(1);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(delegate->calls.back(), "didEndDecelerating");

  scrollView->setBounces(false);
  driver.drag(QPointF(200, 100), QPointF(200, 400), 30, 3.0);
  // Without bouncing the offset is held at the edge during the drag, so no return is needed and no
  // time has to pass.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));
}

// Four pages of 375 points put the last one at offset 1125. A slow release goes to the nearest
// page, with the middle at 187.5 points, while a flick turns one page in its direction.
TEST_F(ScrollViewTest, PagingComesToRestOnPageBoundaries) {
  scrollView->setContentSize(QSizeF(375 * 4, 667));
  scrollView->setPagingEnabled(true);
  struct Case {
    const char* name;
    double distance;  // leftward finger travel
    // In seconds; together with the distance it sets the release speed. 60 points in 0.1 s is a
    // flick at 600 points a second, while 120 points in 2 s is a slow drag at 60.
    double duration;
    double startPage;
    double endPage;
  };
  const Case cases[] = {
      {"a short slow drag falls back", 120, 2.0, 0, 0},
      {"past the middle turns the page", 220, 3.0, 0, 1},
      {"a short flick turns the page", 60, 0.1, 1, 2},
      {"a flick back turns back", -60, 0.1, 2, 1},
      {"a long drag turns one page only", 340, 0.15, 1, 2},
      {"the last page stays", 200, 0.1, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scrollView->setContentOffset(QPointF(375 * c.startPage, 0));
    // Setting the start page may itself record a scroll, which must not mix with the callbacks of
    // the drag.
    delegate->calls.clear();
    // Starting near the opposite edge keeps the whole path on the window: the longest drag runs
    // from x 360 to 20.
    const QPointF from(c.distance > 0 ? 360 : 15, 300);
    driver.drag(from, from - QPointF(c.distance, 0), 12, c.duration);
    driver.advance(1);
    EXPECT_EQ(scrollView->contentOffset(), QPointF(375 * c.endPage, 0));
    // One end is expected even where the page falls back to where it began.
    EXPECT_EQ(delegate->calls.count("didEndDecelerating"), 1);
  }
}

TEST_F(ScrollViewTest, AnimatedOffsetsScrollFrameByFrameAndReportTheirEnd) {
  scrollView->setContentOffset(QPointF(0, 600), true);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0)) << "nothing moves before the first frame";
  driver.advance(0.1);
  const double midway = scrollView->contentOffset().y();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 600);
  driver.advance(0.5);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 600));
  EXPECT_GT(delegate->scrolls, 3);
  // The frames collapse into a single entry, so the separate counter above shows that there were
  // several steps.
  EXPECT_EQ(delegate->calls, QStringList({"scroll", "didEndScrollingAnimation"}));

  delegate->calls.clear();
  // The target equals the current offset, so neither a scroll nor an end of animation is reported.
  scrollView->setContentOffset(QPointF(0, 600), true);
  driver.advance(0.5);
  EXPECT_TRUE(delegate->calls.isEmpty()) << "no animation to where it already is";

  // Rectangles come into view by the smallest move, within the resting range.
  scrollView->scrollRectToVisible(QRectF(0, 1400, 375, 100), false);
  // The rectangle lies below the visible part, so its bottom edge at 1500 is brought to the view's
  // bottom, giving 833.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 1500 - 667));
  scrollView->scrollRectToVisible(QRectF(0, 100, 375, 50), false);
  // Now the rectangle lies above, and its top edge decides.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 100));
  scrollView->scrollRectToVisible(QRectF(0, 1990, 375, 100), false);
  // This rectangle ends at 2090, past the content, so the offset stops at the maximum of 1333.
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 2000 - 667));
}

TEST_F(ScrollViewTest, AStatusBarTapScrollsTheOnlyScrollsToTopViewUp) {
  scrollView->setContentOffset(QPointF(0, 800));
  // The call finds its view without being given one and scrolls with animation, so the result is
  // read after half a second.
  EXPECT_TRUE(ui::ScrollView::scrollToTopForStatusBarTap());
  driver.advance(0.5);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(delegate->calls.back(), "didScrollToTop");

  // Two candidates: neither scrolls.
  const auto other = ui::View::create<ui::ScrollView>(QRectF(0, 0, 100, 100));
  window->addSubview(other);
  scrollView->setContentOffset(QPointF(0, 800));
  EXPECT_FALSE(ui::ScrollView::scrollToTopForStatusBarTap());
  // Opting the second view out leaves one candidate again, and the tap works as before.
  other->setScrollsToTop(false);
  EXPECT_TRUE(ui::ScrollView::scrollToTopForStatusBarTap());
}

TEST_F(ScrollViewTest, DirectionalLockKeepsADragOnItsFirstAxis) {
  scrollView->setContentSize(QSizeF(2000, 2000));
  scrollView->setDirectionalLockEnabled(true);
  // The finger goes 20 points left and 200 up, so the vertical axis wins the lock and the sideways
  // part is dropped.
  driver.drag(QPointF(300, 500), QPointF(280, 300), 20, 2.0);
  EXPECT_EQ(scrollView->contentOffset().x(), 0);
  EXPECT_GT(scrollView->contentOffset().y(), 150);

  scrollView->setDirectionalLockEnabled(false);
  scrollView->setContentOffset(QPointF(100, 100));
  driver.drag(QPointF(300, 500), QPointF(280, 300), 20, 2.0);
  // Without the lock the 20 points to the left count too: 100 becomes 120.
  EXPECT_NEAR(scrollView->contentOffset().x(), 120, 1e-6);
}

TEST_F(ScrollViewTest, AnInnerScrollViewLeavesSidewaysDragsToItsPager) {
  scrollView->setContentSize(QSizeF(375 * 2, 667));
  scrollView->setPagingEnabled(true);
  const auto inner = ui::View::create<ui::ScrollView>(QRectF(0, 0, 375, 667));
  inner->setContentSize(QSizeF(375, 3000));
  // The inner view fills the first page and its content is no wider than itself, so it can only
  // scroll vertically. The pager's content is exactly one view high, so it can only move sideways.
  scrollView->addSubview(inner);

  driver.drag(QPointF(200, 500), QPointF(200, 300), 20, 2.0);
  EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 200);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(0, 0));

  // 200 points left and 10 down make the drag mostly horizontal. It passes the page middle at
  // 187.5, so the pager settles on its second page, while the inner view ignores the 10 points and
  // stays at 200.
  driver.drag(QPointF(300, 300), QPointF(100, 310), 20, 2.0);
  driver.advance(1);
  EXPECT_DOUBLE_EQ(inner->contentOffset().y(), 200);
  EXPECT_EQ(scrollView->contentOffset(), QPointF(375, 0));
}

}  // namespace
