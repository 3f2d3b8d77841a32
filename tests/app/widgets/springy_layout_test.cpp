#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/core/widgets/QVSpringyFlowLayout.h"
#include "platform/ui/containers/attachment_behavior.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/containers/dynamic_animator.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

using screentest::HeldFinger;
using screentest::kProfiles;
using screentest::Screen;

// Cards with their number on them.
class Cards : public ui::CollectionViewDataSource {
 public:
  explicit Cards(int count) : count_(count) {}
  int numberOfItemsInSection(ui::CollectionView&, int) override { return count_; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      ui::CollectionView& view, const ui::IndexPath& path) override {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(QStringLiteral("card"), path);
    cell->setBackgroundColor(QColor::fromHsv((path.row * 47) % 360, 70, 235));
    auto label = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(7));
    if (!label) {
      label = ui::View::create<ui::Label>();
      label->setTag(7);
      label->setTextAlignment(gfx::TextAlignment::Center);
      cell->contentView()->addSubview(label);
      label->makeConstraints(
          [&cell](ui::ConstraintMaker& make) { make.edges().equalTo(*cell->contentView()); });
    }
    label->setText(QStringLiteral("卡片 %1").arg(path.row));
    return cell;
  }

 private:
  int count_;
};

struct SpringyList {
  std::shared_ptr<QVSpringyFlowLayout> layout = std::make_shared<QVSpringyFlowLayout>();
  std::shared_ptr<Cards> cards;
  std::shared_ptr<ui::CollectionView> view;

  SpringyList(Screen& screen, QRectF frame, int count = 60)
      : cards(std::make_shared<Cards>(count)) {
    view = ui::View::create<ui::CollectionView>(frame, layout);
    view->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    view->registerCellClass<ui::CollectionViewCell>(QStringLiteral("card"));
    view->setDataSource(cards);
    screen.window->addSubview(view);
    screen.driver.runUntilIdle();
  }

  ui::AttachmentBehavior* spring(int row) const {
    for (const auto& behavior : layout->animator()->behaviors()) {
      if (behavior->item()->indexPath().row == row) return behavior.get();
    }
    return nullptr;
  }
  double displacement(int row) const {
    const auto* found = spring(row);
    return found ? found->item()->center().y() - found->anchorPoint().y() : std::nan("");
  }
  std::map<int, const ui::AttachmentBehavior*> springsByRow() const {
    std::map<int, const ui::AttachmentBehavior*> byRow;
    for (const auto& behavior : layout->animator()->behaviors())
      byRow[behavior->item()->indexPath().row] = behavior.get();
    return byRow;
  }
};

class SpringyProfileTest : public ::testing::TestWithParam<QSizeF> {};

TEST_P(SpringyProfileTest, CardsAreScreenWideAndHangOnSpringsAroundTheVisibleArea) {
  Screen screen(GetParam());
  const double sw = screen.width();
  SpringyList list(screen, QRectF(0, 20, sw, screen.height() - 20));
  EXPECT_EQ(list.layout->itemSize(), QSizeF(sw, 152.5));
  EXPECT_DOUBLE_EQ(list.layout->minimumLineSpacing(), 16.5);

  // From 100 above to 200 below the visible area: cards whose frames meet (−100, h + 200).
  const double bottom = screen.height() - 20 + 200;
  int expected = 0;
  while (expected * 169 < bottom)
    ++expected;
  EXPECT_EQ(static_cast<int>(list.layout->visibleIndexPaths().size()), expected);
  for (const auto& [row, spring] : list.springsByRow()) {
    EXPECT_EQ(spring->anchorPoint(), QPointF(sw / 2, row * 169 + 76.25));
    EXPECT_DOUBLE_EQ(spring->frequency(), 1.5);
    EXPECT_DOUBLE_EQ(spring->damping(), 0.6);
  }
  EXPECT_FALSE(list.layout->animator()->isRunning());
  screentest::saveSample(screentest::screenPicture(),
                         "springy-rest-" + screentest::profileName(GetParam()));

  HeldFinger finger(screen, QPointF(sw / 2, 200));
  finger.moveTo(QPointF(sw / 2, 80), 6, 0.1);
  screentest::saveSample(screentest::screenPicture(),
                         "springy-mid-drag-" + screentest::profileName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Profiles, SpringyProfileTest, ::testing::ValuesIn(kProfiles));

// Cards 100 high without spacing, the list scrolled to 200: card k's anchor is at 50 + 100 k.
// The finger goes down on card 2, drags 11 points to begin the drag, waits for the cards to
// rest, then makes one 10-point step, after which it stands (in the old offset's coordinates)
// on card 2's anchor; cards 5 and 11 are 300 and 900 points away.
class SpringyStepTest : public ::testing::TestWithParam<double> {};

TEST_P(SpringyStepTest, AStepShiftsCardsByTheirDistanceFromTheFinger) {
  const double direction = GetParam();
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 800));
  list.layout->setItemSize(QSizeF(375, 100));
  list.layout->setMinimumLineSpacing(0);
  list.view->setContentOffset(QPointF(0, 200));
  screen.advance(3);
  ASSERT_NE(list.spring(11), nullptr);

  // The finger's place after the step, read in the old offset's coordinates, is
  // touchDown − 21 d + (200 + 11 d) = 250.
  const double touchDown = 50 + 10 * direction;
  HeldFinger finger(screen, QPointF(187, touchDown));
  finger.moveTo(QPointF(187, touchDown - direction * 11), 1, 0.05);
  screen.advance(3);
  ASSERT_DOUBLE_EQ(list.view->contentOffset().y(), 200 + direction * 11);
  ASSERT_FALSE(list.layout->animator()->isRunning());
  ASSERT_DOUBLE_EQ(list.displacement(5), 0);

  finger.moveTo(QPointF(187, touchDown - direction * 21), 1, 0);
  EXPECT_DOUBLE_EQ(list.layout->lastScrollDelta(), direction * 10);
  EXPECT_DOUBLE_EQ(list.layout->lastTouchLocation().y(), 250);
  EXPECT_NEAR(list.displacement(2), 0, 1e-9);
  EXPECT_NEAR(list.displacement(5), direction * 5, 1e-9);
  EXPECT_NEAR(list.displacement(11), direction * 10, 1e-9);
  EXPECT_TRUE(list.layout->animator()->isRunning());
}

INSTANTIATE_TEST_SUITE_P(UpAndDown, SpringyStepTest, ::testing::Values(1.0, -1.0));

TEST(SpringyLayoutTest, CardsFartherFromTheFingerLagMore) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667));
  HeldFinger finger(screen, QPointF(187, 76));  // on card 0
  finger.moveTo(QPointF(187, 36), 4, 0.06);
  // Up to 600 points from the finger the lag grows; beyond, every card lags the whole step.
  double previous = 0;
  for (int row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    const double lag = list.displacement(row);
    const double distance =
        std::abs(list.spring(row)->anchorPoint().y() - list.layout->lastTouchLocation().y());
    if (distance < 600) {
      EXPECT_GT(lag, previous);
    } else {
      EXPECT_GE(lag, previous);
    }
    previous = lag;
  }
  // The cells on screen are where the springs hold them.
  const auto cell = list.view->cellForItemAtIndexPath({0, 3});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->frame(), list.spring(3)->item()->frame());
}

TEST(SpringyLayoutTest, SpringsStayForFortyPointsAndAreRebuiltAfterSixty) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667));
  list.view->setContentOffset(QPointF(0, 130));
  screen.advance(3);
  ASSERT_DOUBLE_EQ(list.layout->lastContentOffset().y(), 130);
  const auto before = list.springsByRow();
  ASSERT_FALSE(before.count(6));  // card 6 begins at 1014, below the area's 997

  HeldFinger finger(screen, QPointF(187, 500));
  finger.moveTo(QPointF(187, 460), 4, 0.1);  // offset 170
  ASSERT_DOUBLE_EQ(list.view->contentOffset().y(), 170);
  EXPECT_EQ(list.springsByRow(), before);
  EXPECT_DOUBLE_EQ(list.layout->lastContentOffset().y(), 130);

  finger.moveTo(QPointF(187, 440), 1, 0);  // offset 190
  screen.advance(1.0 / 60);                // the next step lays out
  EXPECT_DOUBLE_EQ(list.layout->lastContentOffset().y(), 190);
  const auto after = list.springsByRow();
  ASSERT_TRUE(after.count(6));
  // The cards that stay keep their springs; card 6 entered displaced like its neighbours: this
  // step moved the content by 20, and a card r × 600 points from the finger lags by r × 20 (at
  // most 20).
  for (const auto& [row, spring] : before)
    EXPECT_EQ(after.at(row), spring) << row;
  const double distance =
      std::abs(list.layout->lastTouchLocation().y() - after.at(6)->anchorPoint().y());
  EXPECT_NEAR(list.displacement(6), std::min(20.0, distance / 600 * 20), 1e-9);
  EXPECT_GT(list.displacement(6), 0);
}

TEST(SpringyLayoutTest, ABoundsChangeNeverInvalidatesTheLayout) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667));
  for (const QRectF& bounds :
       {QRectF(0, 30, 375, 667), QRectF(0, -10, 375, 667), QRectF(0, 0, 300, 500)}) {
    EXPECT_FALSE(list.layout->shouldInvalidateLayoutForBoundsChange(bounds));
  }
  list.view->setContentOffset(QPointF(0, 30));
  EXPECT_FALSE(list.layout->isInvalid());
  EXPECT_TRUE(list.layout->animator()->isRunning());  // the springs move the cards instead
}

TEST(SpringyLayoutTest, TwoSecondsAfterTheScrollingStopsEveryCardRestsOnItsAnchor) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667), 200);
  screen.driver.drag(QPointF(187, 600), QPointF(187, 200), 6, 0.1);  // a flick
  int frames = 0;
  while (list.view->isDecelerating() && frames++ < 600)
    screen.advance(1.0 / 60);
  ASSERT_FALSE(list.view->isDecelerating());
  EXPECT_GT(list.view->contentOffset().y(), 500);
  screen.advance(2);
  for (const auto& [row, spring] : list.springsByRow())
    EXPECT_LT(std::abs(list.displacement(row)), 0.1) << row;
  EXPECT_FALSE(list.layout->animator()->isRunning());
}

TEST(SpringyLayoutTest, ResetDropsTheSpringsAndTheNextLayoutBuildsThem) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667));
  ASSERT_FALSE(list.layout->animator()->behaviors().empty());
  list.layout->resetLayout();
  EXPECT_TRUE(list.layout->animator()->behaviors().empty());
  EXPECT_TRUE(list.layout->visibleIndexPaths().empty());
  list.layout->invalidateLayout();
  screen.driver.runUntilIdle();
  EXPECT_FALSE(list.layout->visibleIndexPaths().empty());
}

// Springs of the old data would hand the collection view items that may no longer exist.
TEST(SpringyLayoutTest, NewDataGetsNewSprings) {
  Screen screen;
  SpringyList list(screen, QRectF(0, 0, 375, 667));
  ASSERT_TRUE(list.spring(4));
  list.cards = std::make_shared<Cards>(2);
  list.view->setDataSource(list.cards);
  screen.driver.runUntilIdle();
  EXPECT_EQ(list.springsByRow().size(), 2u);
  EXPECT_EQ(list.view->visibleCells().size(), 2u);
}

}  // namespace
