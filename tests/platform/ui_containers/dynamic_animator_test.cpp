/*
 * Checks spring behaviors alone and under an animator that drives a flow layout. A behavior pulls
 * its item towards an anchor by closed-form steps. The animator steps its behaviors as the
 * driver's clock advances and tells the layout after a step that only positions changed. A
 * counting layout keeps those invalidations apart from full ones, so the tests can see when the
 * engine runs and when it rests. The last test calls the layout directly and compares attribute
 * objects to see whether measured lines survive.
 */
#include "platform/ui/containers/dynamic_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/runtime/clock.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "tests/platform/ui_containers/containers_test_support.h"

namespace {

using containerstest::ScreenTest;

// A layout that only counts how it is invalidated.
class CountingLayout : public ui::CollectionViewFlowLayout {
 public:
  // The parentheses make the conditional pick the counter itself, so one expression increments
  // either field. The call must still reach the flow layout, because the test of kept lines
  // depends on its real invalidation.
  void invalidateLayoutWithContext(
      const ui::CollectionViewLayoutInvalidationContext& context) override {
    (context.invalidateEverything ? everything : movesOnly) += 1;
    ui::CollectionViewFlowLayout::invalidateLayoutWithContext(context);
  }
  int everything = 0;
  int movesOnly = 0;
};

// The frame comes first to give the size of 100 by 40, then the centre moves it. A centre of (50,
// 120) therefore yields a frame from y 100 to 140.
ui::LayoutAttributes itemAt(QPointF center, int row = 0) {
  auto item = ui::CollectionViewLayoutAttributes::forCell({0, row});
  item->setFrame(QRectF(0, 0, 100, 40));
  item->setCenter(center);
  return item;
}

// The behavior works on the caller's own item, so a test can move the item or read it back through
// the handle it passed in.
std::shared_ptr<ui::AttachmentBehavior> spring(const ui::LayoutAttributes& item, QPointF anchor,
                                               double hertz = 1.5, double damping = 0.6) {
  auto made = std::make_shared<ui::AttachmentBehavior>(item, anchor);
  made->setFrequency(hertz);
  made->setDamping(damping);
  return made;
}

// Thirty steps of 1/60 s must land where one step of 0.5 s does, to within 1e-9. An integrator
// that accumulates error per frame would fail here. The three ratios cover the underdamped,
// critically damped and overdamped solutions, which need different formulas.
TEST(AttachmentBehaviorTest, FollowsTheDampedSpringExactlyHoweverTimeIsCut) {
  const struct { double damping; } cases[] = {{0.6}, {1.0}, {1.8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damping);
    const auto once = spring(itemAt({50, 110}), {50, 100}, 1.5, c.damping);
    const auto inFrames = spring(itemAt({50, 110}), {50, 100}, 1.5, c.damping);
    once->step(0.5);
    for (int i = 0; i < 30; ++i)
      inFrames->step(1.0 / 60);
    EXPECT_NEAR(once->item()->center().y(), inFrames->item()->center().y(), 1e-9);
    EXPECT_NEAR(once->velocity().y(), inFrames->velocity().y(), 1e-9);
    EXPECT_DOUBLE_EQ(once->item()->center().x(), 50);
  }
  // Underdamped from 10 points at rest: x(t) = 10 e^(−ζωt) (cos ω_d t + ζω/ω_d sin ω_d t).
  const auto underdamped = spring(itemAt({0, 10}), {0, 0});
  underdamped->step(0.2);
  const double omega = 2 * std::numbers::pi * 1.5;
  // The 0.36 is the default damping of 0.6 squared, so omegaD is 0.8 of omega, about 7.54 rad/s.
  // After 0.2 s the expected distance is about 2.6 of the original 10 points.
  const double omegaD = omega * std::sqrt(1 - 0.36);
  const double expected = 10 * std::exp(-0.6 * omega * 0.2) *
                          (std::cos(omegaD * 0.2) + 0.6 * omega / omegaD * std::sin(omegaD * 0.2));
  EXPECT_NEAR(underdamped->item()->center().y(), expected, 1e-9);
}

// Zero or NaN as frequency and a negative damping leave the earlier values of 2 and 0.4 in place.
TEST(AttachmentBehaviorTest, IgnoresSettingsThatAreNotUsable) {
  const auto made = spring(itemAt({0, 0}), {0, 0}, 2, 0.4);
  made->setFrequency(0);
  made->setFrequency(std::nan(""));
  made->setDamping(-1);
  EXPECT_DOUBLE_EQ(made->frequency(), 2);
  EXPECT_DOUBLE_EQ(made->damping(), 0.4);
}

class DynamicAnimatorTest : public ScreenTest {
 protected:
  std::shared_ptr<CountingLayout> layout = std::make_shared<CountingLayout>();
  // Declared after the layout because its initializer dereferences it; members are also destroyed
  // in reverse, so the animator goes first.
  std::shared_ptr<ui::DynamicAnimator> animator = ui::DynamicAnimator::create(*layout);
};

TEST_F(DynamicAnimatorTest, StepsOnlyWhileSomethingMovesAndRestsOnTheAnchor) {
  // An item that already sits on its anchor gives the animator nothing to do, so adding it must
  // not start the clock work.
  const auto resting = spring(itemAt({50, 100}), {50, 100});
  animator->addBehavior(resting);
  EXPECT_FALSE(animator->isRunning());

  const auto item = itemAt({50, 300}, 1);
  animator->addBehavior(spring(item, {50, 300}));
  item->setCenter({50, 320});
  // Moving the item by hand does not go through the animator, so this call makes it take the new
  // position, 20 points off the anchor, and start running.
  animator->updateItemUsingCurrentState(item);
  EXPECT_TRUE(animator->isRunning());
  driver.advance(0.1);
  EXPECT_LT(item->center().y(), 320);
  EXPECT_GT(layout->movesOnly, 3);
  EXPECT_EQ(layout->everything, 0);

  driver.advance(3);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(item->center(), QPointF(50, 300));
  const int steps = layout->movesOnly;
  // Another second at rest must add no invalidation, which shows that the stepping has stopped and
  // not merely become invisible.
  driver.advance(1);
  EXPECT_EQ(layout->movesOnly, steps);
}

TEST_F(DynamicAnimatorTest, FindsItemsByRectangleAndIndexPath) {
  const auto a = itemAt({50, 20}, 0);
  const auto b = itemAt({50, 120}, 1);
  animator->addBehavior(spring(a, a->center()));
  animator->addBehavior(spring(b, b->center()));
  animator->addBehavior(animator->behaviors().front());  // once only
  EXPECT_EQ(animator->behaviors().size(), 2u);
  // The frames span y 0 to 40 and 100 to 140, so a rectangle 50 high meets only the first. The
  // taller one returns both in the order they were added.
  EXPECT_EQ(animator->itemsInRect(QRectF(0, 0, 100, 50)), std::vector<ui::LayoutAttributes>{a});
  EXPECT_EQ(animator->itemsInRect(QRectF(0, 0, 100, 500)),
            (std::vector<ui::LayoutAttributes>{a, b}));
  EXPECT_EQ(animator->layoutAttributesForCellAtIndexPath({0, 1}), b);
  EXPECT_EQ(animator->layoutAttributesForCellAtIndexPath({0, 2}), nullptr);
  animator->removeBehavior(animator->behaviors().front().get());
  EXPECT_EQ(animator->layoutAttributesForCellAtIndexPath({0, 0}), nullptr);
  animator->removeAllBehaviors();
  EXPECT_TRUE(animator->behaviors().empty());
}

// Items 40 high without gaps: a step of the engine must not measure the items again.
class FlowRows : public ui::CollectionViewDataSource {
 public:
  int numberOfItemsInSection(ui::CollectionView&, int) override { return 1000; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      ui::CollectionView& view, const ui::IndexPath& path) override {
    return view.dequeueReusableCellWithReuseIdentifier(QStringLiteral("row"), path);
  }
};

TEST_F(DynamicAnimatorTest, AFlowLayoutKeepsItsLinesThroughAnInvalidationOfMovesOnly) {
  layout->setItemSize(QSizeF(375, 40));
  auto rows = std::make_shared<FlowRows>();
  auto view = ui::View::create<ui::CollectionView>(QRectF(0, 0, 375, 667), layout);
  view->registerCellClass<ui::CollectionViewCell>(QStringLiteral("row"));
  view->setDataSource(rows);
  window->addSubview(view);
  driver.runUntilIdle();
  // Row 500 lies far below the 667 visible points, so its attributes come from the layout's own
  // measurements and not from a cell on screen.
  const auto before = layout->layoutAttributesForItemAtIndexPath({0, 500});

  layout->invalidateLayoutWithContext({.invalidateEverything = false});
  driver.runUntilIdle();
  // Equality here means the same attributes object, hence nothing was measured again. A full
  // invalidation below must produce a new object with an equal frame.
  EXPECT_EQ(layout->layoutAttributesForItemAtIndexPath({0, 500}), before);

  layout->invalidateLayout();
  driver.runUntilIdle();
  const auto after = layout->layoutAttributesForItemAtIndexPath({0, 500});
  EXPECT_NE(after, before);
  EXPECT_EQ(after->frame(), before->frame());
}

}  // namespace
