/*
 * Checks an endless picture carousel: its ring of pages, the timer's steps, swipes, taps, an empty
 * list and its lifetime. With n items the ring has n + 2 pages, a copy of the last item in front
 * and of the first behind, so item i sits at offset kWidth * (i + 1). Moving onto or past an end
 * makes the carousel jump to the real page, except at offset 0, where the leading copy may rest.
 * Tests set items, move by timer or offset, and compare the offset, the page control and the
 * recorded taps.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/discovery/HVPageControl.h"
#include "app/discovery/HVWheelImageItem.h"
#include "app/discovery/HVWheelImageView.h"
#include "discovery_test_support.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controls/image_view.h"

namespace {

using discoverytest::DiscoveryApp;

constexpr double kWidth = 375;
constexpr double kHeight = 139;

// A picture of one flat colour, so a page shows which item it holds.
gfx::Image colour(int index) {
  QImage image(4, 4, QImage::Format_ARGB32);
  // Steps of 67 degrees give the eight indexes that ring() tries eight different hues: 0, 67, 134,
  // 201, 268, 335, 42 and 109.
  image.fill(QColor::fromHsv((index * 67) % 360, 200, 200));
  return gfx::Image(image);
}

// Item i carries colour(i) and the title i, so a page's picture or a reported item can be traced
// back to its index.
std::vector<std::shared_ptr<HVWheelImageItem>> localItems(int count) {
  std::vector<std::shared_ptr<HVWheelImageItem>> items;
  for (int i = 0; i < count; ++i) {
    auto item = HVWheelImageItem::itemWithID(i, std::nullopt, colour(i), QString::number(i),
                                             QStringLiteral("app"), std::nullopt,
                                             QString::number(i + 1), nullptr);
    item->local = true;
    items.push_back(item);
  }
  return items;
}

class Recorder : public HVWheelImageViewDelegate {
 public:
  void wheelImageViewImageClickWithItem(HVWheelImageView&,
                                        const std::shared_ptr<HVWheelImageItem>& item,
                                        long index) override {
    taps.emplace_back(item, index);
  }
  std::vector<std::pair<std::shared_ptr<HVWheelImageItem>, long>> taps;
};

class CarouselTest : public ::testing::Test {
 protected:
  // The root has to be on screen before makeCarousel adds the carousel to its view. All carousels
  // of one test share the recorder, so taps add up across them.
  CarouselTest() {
    root = ui::ViewController::create<ui::ViewController>();
    app.show(root, false);
    makeCarousel();
  }

  // A new carousel in place of the earlier one.
  void makeCarousel() {
    if (carousel) carousel->removeFromSuperview();
    carousel = ui::View::create<HVWheelImageView>(QRectF(0, 100, kWidth, kHeight));
    root->view()->addSubview(carousel);
    carousel->setDelegate(recorder);
    app.driver.runUntilIdle();
  }

  // The item index each page of the ring shows.
  std::vector<int> ring() const {
    std::vector<int> shown;
    for (const auto& page : carousel->imageViews()) {
      int found = -1;
      // Eight candidates cover the lists used here, which have at most four items; a page that
      // matches none is reported as -1.
      for (int i = 0; i < 8; ++i)
        if (page->image().bitmap() == colour(i).bitmap()) found = i;
      shown.push_back(found);
    }
    return shown;
  }
  double offset() const { return carousel->scrollView()->contentOffset().x(); }
  int current() const {
    return carousel->pageControl() ? carousel->pageControl()->currentPage() : -1;
  }
  void tapCarousel() {
    app.driver.tap(QPointF(kWidth / 2, 100 + kHeight / 2));
    app.driver.runUntilIdle();
  }
  // Lets one timer step happen and its slide finish.
  void stepOnce() { app.driver.advance(HVWheelImageView::kDefaultTimeInterval + 0.01); }

  // Declared first and so destroyed last: the views and the recorder below go while the app still
  // exists.
  DiscoveryApp app;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<HVWheelImageView> carousel;
};

TEST_F(CarouselTest, TheRingHoldsTheItemsBetweenCopiesOfTheEnds) {
  struct Case {
    int items;
    std::vector<int> ring;
    int indicators;  // -1: no page control
    bool timer;
  };
  // A single item still gets three pages, but with no page control, timer or scrolling, as there
  // is nothing to move to. Two items give 1, 0, 1, 0: the copy of item 1, both items, then the
  // copy of item 0.
  const Case cases[] = {
      {0, {}, -1, false},
      {1, {0, 0, 0}, -1, false},
      {2, {1, 0, 1, 0}, 2, true},
      {4, {3, 0, 1, 2, 3, 0}, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    makeCarousel();
    carousel->setItems(localItems(c.items));
    EXPECT_EQ(ring(), c.ring);
    EXPECT_EQ(carousel->pageControl() ? carousel->pageControl()->numberOfPages() : -1,
              c.indicators);
    EXPECT_EQ(carousel->isTimerRunning(), c.timer);
    // An empty list makes no pages, so there is no offset or content width to compare.
    if (c.items == 0) continue;
    EXPECT_EQ(offset(), c.items > 0 ? kWidth : 0) << "item 0 shows";
    EXPECT_EQ(carousel->scrollView()->contentSize().width(), kWidth * (c.items + 2));
    EXPECT_EQ(carousel->scrollView()->isScrollEnabled(), c.items > 1);
    if (c.indicators > 0) {
      EXPECT_EQ(current(), 0);
      const auto& bars = carousel->pageControl()->pageViews();
      EXPECT_DOUBLE_EQ(bars[0]->alpha(), 1.0);
      EXPECT_DOUBLE_EQ(bars[1]->alpha(), 0.6);
      EXPECT_EQ(bars[0]->frame().size(), QSizeF(5, 3));
      EXPECT_DOUBLE_EQ(bars[1]->frame().x() - bars[0]->frame().x(), 10);
      EXPECT_DOUBLE_EQ(carousel->pageControl()->center().y(), kHeight * 0.9);
    }
  }
}

TEST_F(CarouselTest, StepsWrapFromTheLastItemToItemZeroAndSwipesWrapBothWays) {
  carousel->setItems(localItems(4));
  std::vector<int> pages;
  for (int i = 0; i < 5; ++i) {
    stepOnce();
    pages.push_back(current());
    // The fourth step slides from item 3 onto the trailing copy at 1875 and is then put back to
    // 375, which is why the pages read 1, 2, 3, 0, 1.
    EXPECT_DOUBLE_EQ(offset(), kWidth * (current() + 1)) << "on the real item, not a copy";
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 0, 1}));

  // Crossing the trailing copy jumps to item 0; going left of the leading copy to the last item.
  carousel->scrollView()->setContentOffset(QPointF(kWidth * 5, 0));
  EXPECT_DOUBLE_EQ(offset(), kWidth);
  EXPECT_EQ(current(), 0);
  carousel->scrollView()->setContentOffset(QPointF(-10, 0));
  EXPECT_DOUBLE_EQ(offset(), kWidth * 4);
  EXPECT_EQ(current(), 3);

  // The leading copy (a swipe right from item 0) stands for the last item.
  carousel->scrollView()->setContentOffset(QPointF(0, 0));
  EXPECT_EQ(current(), 3);
  tapCarousel();
  ASSERT_EQ(recorder->taps.size(), 1u);
  EXPECT_EQ(recorder->taps[0].second, 3);
  EXPECT_EQ(recorder->taps[0].first->title, QStringLiteral("3"));
  stepOnce();
  EXPECT_EQ(current(), 0) << "the next step slides item 0 in";
  EXPECT_DOUBLE_EQ(offset(), kWidth);
}

TEST_F(CarouselTest, ATapReportsTheItemUnderTheFinger) {
  carousel->setItems(localItems(2));
  tapCarousel();
  // With two items, 750 is item 1's page and 1125 below is the trailing copy of item 0.
  carousel->scrollView()->setContentOffset(QPointF(kWidth * 2, 0));
  tapCarousel();
  carousel->scrollView()->setContentOffset(QPointF(kWidth * 3, 0));  // jumps to item 0
  tapCarousel();
  ASSERT_EQ(recorder->taps.size(), 3u);
  EXPECT_EQ(recorder->taps[0].second, 0);
  EXPECT_EQ(recorder->taps[1].second, 1);
  EXPECT_EQ(recorder->taps[2].second, 0);

  carousel->setItems(localItems(1));
  tapCarousel();
  EXPECT_EQ(recorder->taps.back().second, 0);
}

TEST_F(CarouselTest, AnEmptyListKeepsThePicturesAndNothingReactsAndLayoutReturnsToItemZero) {
  tapCarousel();
  EXPECT_TRUE(recorder->taps.empty()) << "before any list";

  carousel->setItems(localItems(4));
  stepOnce();
  stepOnce();
  EXPECT_EQ(current(), 2);
  // One more point of height is enough to force a layout pass, which undoes the two steps.
  carousel->setFrame(QRectF(0, 100, kWidth, kHeight + 1));
  app.driver.runUntilIdle();
  EXPECT_EQ(current(), 0) << "a layout pass shows item 0";
  EXPECT_DOUBLE_EQ(offset(), kWidth);

  carousel->setItems(localItems(2));
  EXPECT_EQ(carousel->pageControl()->numberOfPages(), 2);

  carousel->setItems({});
  EXPECT_EQ(ring(), (std::vector<int>{1, 0, 1, 0})) << "the old pictures stay";
  const double before = offset();
  stepOnce();
  EXPECT_DOUBLE_EQ(offset(), before) << "steps do nothing";
  // Page 2 still shows item 1's old picture, but with an empty list there is no item for the page
  // control or a tap to refer to.
  carousel->scrollView()->setContentOffset(QPointF(kWidth * 2, 0));
  EXPECT_EQ(current(), 0) << "swiping leaves the page control";
  tapCarousel();
  EXPECT_TRUE(recorder->taps.empty());
}

TEST_F(CarouselTest,
       ItKeepsSteppingWhileAnotherListIsDraggedPausesUnderTheFingerAndGoesWithItsOwner) {
  carousel->setItems(localItems(3));
  auto other = ui::View::create<ui::ScrollView>(QRectF(0, 300, kWidth, 300));
  other->setContentSize(QSizeF(kWidth, 3000));
  carousel->superview()->addSubview(other);
  // The drag lasts 3.2 s, just over one timer interval, and runs from y 550 to 350, inside the
  // other list, so exactly one step falls within it.
  app.driver.drag(QPointF(100, 550), QPointF(100, 350), 40, 3.2);
  EXPECT_EQ(current(), 1) << "stepped during the other list's drag";

  // A finger on the carousel holds it; the step comes 3 s after the finger lifts.
  app.driver.drag(QPointF(300, 170), QPointF(120, 170), 40, 3.5);
  // The checks sit on both sides of the 3 s mark after the lift: no step by 2.5 s, one by 3.5 s.
  // The remainder by 3 wraps from the last item to item 0.
  app.driver.advance(0.5);
  const int settled = current();
  app.driver.advance(2.0);
  EXPECT_EQ(current(), settled);
  app.driver.advance(1.0);
  EXPECT_EQ(current(), (settled + 1) % 3);

  std::weak_ptr<HVWheelImageView> weak = carousel;
  // The superview and the fixture each hold a reference. With both dropped, a carousel still alive
  // would have to be held by something else, such as its timer.
  carousel->removeFromSuperview();
  carousel.reset();
  EXPECT_TRUE(weak.expired()) << "the timer does not keep the carousel";
  // Runs well past the next step's time, so a timer left behind would fire here on a carousel that
  // is gone.
  app.driver.advance(10);
}

}  // namespace
