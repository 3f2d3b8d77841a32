/*
 * Runs block-based view animations on a manual clock and compares the model value, which changes
 * at once, with the presentation value, which is what is on screen. Each test changes properties
 * inside an animation block, steps the clock and reads the layer's presentation at known moments.
 * Completions arrive through the clock as well: they receive true after a full run and false after
 * an interruption, and a zero-length advance is enough to deliver pending ones.
 */
#include "platform/ui/layers/view_animation.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/view.h"
#include "tests/platform/ui_anim/anim_test_support.h"

namespace {

using animtest::step;
using ui::AnimationOptions;

// Gives each test a fresh 100 × 100 view under a manual clock. The clock is declared before the
// view, so it is in place when the view is created and is torn down after it.
class ViewAnimationTest : public ::testing::Test {
 protected:
  double shownAlpha() const { return view->layer().presentation().opacity; }
  QPointF shownCenter() const { return view->layer().presentation().position; }

  rt::ManualClockScope time;
  std::shared_ptr<ui::View> view = ui::View::create(QRectF(0, 0, 100, 100));
};

TEST_F(ViewAnimationTest, ModelChangesAtOnceAndThePresentationFollowsTheCurve) {
  std::optional<bool> finished;
  ui::animate(
      1.0, 0, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); },
      [&](bool f) { finished = f; });
  EXPECT_EQ(view->alpha(), 0);
  EXPECT_EQ(shownAlpha(), 1);
  // The driver has work from the moment the block returns, before the first step.
  EXPECT_FALSE(ui::AnimationDriver::shared().isIdle());

  step(time, 0.25);
  EXPECT_DOUBLE_EQ(shownAlpha(), 0.75);
  step(time, 0.5);
  EXPECT_DOUBLE_EQ(shownAlpha(), 0.25);
  // Tests whether the optional is empty, meaning the completion has not run. A completion that had
  // reported false would also fail here.
  EXPECT_FALSE(finished);

  step(time, 0.25);
  EXPECT_EQ(finished, true);
  // Once the animation ends the layer drops its separate presentation state, and reading it gives
  // the model value again.
  EXPECT_FALSE(view->layer().hasPresentation());
  EXPECT_TRUE(view->layer().animationKeys().isEmpty());
  EXPECT_TRUE(ui::AnimationDriver::shared().isIdle()) << "no display link once nothing runs";
}

TEST_F(ViewAnimationTest, CurvesShapeThePresentationAtHalfTime) {
  struct Case {
    AnimationOptions curve;
    double atHalf;
  };
  const Case cases[] = {{AnimationOptions::CurveEaseInOut, 0.5},
                        {AnimationOptions::CurveEaseIn, 0.3153568},
                        {AnimationOptions::CurveEaseOut, 0.6846432},
                        {AnimationOptions::CurveLinear, 0.5}};
  for (const Case& c : cases) {
    // Clears what the previous case left, so that moving the centre back outside a block takes
    // effect without animation.
    view->layer().removeAllAnimations();
    view->setCenter({0, 0});
    ui::animate(2.0, 0, c.curve, [&] { view->setCenter({100, 0}); });
    // A zero-length step renders the first frame, which must still show the start position.
    step(time, 0);
    EXPECT_DOUBLE_EQ(shownCenter().x(), 0);
    // One second of a two-second animation is half time, where the reference values of the curves
    // apply.
    step(time, 1.0);
    EXPECT_NEAR(shownCenter().x(), 100 * c.atHalf, 1e-4);
    step(time, 1.0);
    EXPECT_EQ(shownCenter().x(), 100);
  }
  // The default curve is ease-in-ease-out: a quarter of the way in time is 12.9 % of the way.
  view->setCenter({0, 0});
  ui::animate(1.0, [&] { view->setCenter({100, 0}); });
  step(time, 0.25);
  EXPECT_NEAR(shownCenter().x(), 12.91619, 1e-4);
}

TEST_F(ViewAnimationTest, FrameAnimatesPositionAndSizeTogether) {
  ui::animate(1.0, 0, AnimationOptions::CurveLinear,
              [&] { view->setFrame(QRectF(100, 200, 50, 20)); });
  EXPECT_EQ(view->frame(), QRectF(100, 200, 50, 20));
  step(time, 0.5);
  // The centre goes from (50, 50) to (125, 210) and is at (87.5, 130) halfway, while the size is
  // 75 × 60. Subtracting half the size gives the origin (50, 100).
  EXPECT_EQ(view->layer().presentation().frame(), QRectF(50, 100, 75, 60));
}

TEST_F(ViewAnimationTest, ANewAnimationOfTheSamePropertyInterruptsTheOld) {
  struct Case {
    AnimationOptions options;
    double shownAfterReplacing;  // from the old model value, or from what is on screen
  };
  // After 0.3 s the model alpha is already 0 while the screen shows 0.7. Without the option the
  // new animation starts from the former, with it from the latter.
  for (const Case c :
       {Case{AnimationOptions::CurveLinear, 0.0},
        Case{AnimationOptions::CurveLinear | AnimationOptions::BeginFromCurrentState, 0.7}}) {
    view->setAlpha(1);
    std::vector<std::pair<int, bool>> completions;
    ui::animate(
        1.0, 0, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); },
        [&](bool f) { completions.emplace_back(1, f); });
    step(time, 0.3);
    ui::animate(
        1.0, 0, c.options, [&] { view->setAlpha(0.5); },
        [&](bool f) { completions.emplace_back(2, f); });
    EXPECT_NEAR(shownAlpha(), c.shownAfterReplacing, 1e-9);
    step(time, 0.5);
    // Halfway to 0.5 the shown alpha is 0.25 in the first case and 0.6 in the second.
    EXPECT_NEAR(shownAlpha(), c.shownAfterReplacing + (0.5 - c.shownAfterReplacing) * 0.5, 1e-9);
    step(time, 0.5);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0], std::make_pair(1, false)) << "the replaced one was interrupted";
    EXPECT_EQ(completions[1], std::make_pair(2, true));
    EXPECT_EQ(shownAlpha(), 0.5);
  }
}

TEST_F(ViewAnimationTest, OnlyTheReplacedPropertyIsInterrupted) {
  std::optional<bool> first;
  // Two properties change in one block and share one completion, so its result depends on both
  // animations.
  ui::animate(
      1.0,
      [&] {
        view->setAlpha(0);
        view->setCenter({300, 300});
      },
      [&](bool f) { first = f; });
  step(time, 0.5);
  ui::animate(0.2, [&] { view->setAlpha(1); });
  // The centre animation of the first block and the new alpha animation remain; the old alpha
  // animation is gone.
  EXPECT_EQ(view->layer().animationKeys().size(), 2);
  // Takes the time to 1.1 s, past the end of the first block's centre animation, which runs to its
  // target undisturbed.
  step(time, 0.6);
  EXPECT_EQ(first, false) << "one of its animations was replaced";
  EXPECT_EQ(shownCenter(), QPointF(300, 300));
}

TEST_F(ViewAnimationTest, RepeatAndAutoreverse) {
  std::optional<bool> finished;
  ui::animate(
      1.0, 0,
      AnimationOptions::CurveLinear | AnimationOptions::Repeat | AnimationOptions::Autoreverse,
      [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
  // Pairs of time to advance and alpha expected afterwards. There and back takes 2 s, so the long
  // jump to 102.25 s falls 0.25 s into a cycle and shows 0.75, just as 2.25 s does.
  const std::pair<double, double> expected[] = {{0.5, 0.5}, {0.5, 0.0},   {0.5, 0.5},
                                                {0.5, 1.0}, {0.25, 0.75}, {100, 0.75}};
  for (const auto& [advance, alpha] : expected) {
    step(time, advance);
    EXPECT_NEAR(shownAlpha(), alpha, 1e-9);
  }
  EXPECT_FALSE(finished) << "a repeating animation never finishes by itself";
  view->layer().removeAllAnimations();
  // Lets the completion of the removed animation arrive; no time needs to pass for it.
  time.advance(0);
  EXPECT_EQ(finished, false);
  EXPECT_EQ(shownAlpha(), 0);
  EXPECT_TRUE(ui::AnimationDriver::shared().isIdle());

  // Autoreverse alone goes there and back once, then shows the model value.
  finished.reset();
  view->setAlpha(1);
  ui::animate(
      1.0, 0, AnimationOptions::CurveLinear | AnimationOptions::Autoreverse,
      [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
  // Halfway through the return leg, alpha has been down to 0 and is back up to 0.5.
  step(time, 1.5);
  EXPECT_NEAR(shownAlpha(), 0.5, 1e-9);
  step(time, 0.5);
  EXPECT_EQ(finished, true);
  EXPECT_EQ(shownAlpha(), 0);
}

TEST_F(ViewAnimationTest, DelayShowsTheOldValueUntilTheAnimationStarts) {
  std::optional<bool> finished;
  ui::animate(
      1.0, 0.5, AnimationOptions::CurveLinear, [&] { view->setAlpha(0); },
      [&](bool f) { finished = f; });
  EXPECT_EQ(view->alpha(), 0);
  step(time, 0.25);
  EXPECT_EQ(shownAlpha(), 1);
  // One second in, the delay has used 0.5 s and the animation has run for the other 0.5 s.
  step(time, 0.75);
  EXPECT_DOUBLE_EQ(shownAlpha(), 0.5);
  step(time, 0.5);
  EXPECT_EQ(finished, true);
}

TEST_F(ViewAnimationTest, NestedBlocksInheritDurationAndCurveUnlessTheyOverride) {
  struct Case {
    AnimationOptions innerOptions;
    double centerAtOneSecond;
  };
  // After one second the outer block is done. An inner block that overrides its duration is only
  // halfway through its 2 s, at 50 with the inherited linear curve or 31.5 with its own ease-in.
  const Case cases[] = {
      {AnimationOptions::None, 100},  // inherits the outer second, linear
      {AnimationOptions::OverrideInheritedDuration, 100 * 0.5},  // own 2 s, outer curve
      {AnimationOptions::OverrideInheritedDuration | AnimationOptions::OverrideInheritedCurve |
           AnimationOptions::CurveEaseIn,
       100 * 0.3153568},  // own 2 s and own curve
  };
  for (const Case& c : cases) {
    view->layer().removeAllAnimations();
    view->setAlpha(1);
    view->setCenter({0, 0});
    std::vector<int> order;
    ui::animate(
        1.0, 0, AnimationOptions::CurveLinear,
        [&] {
          view->setAlpha(0);
          ui::animate(
              2.0, 0, c.innerOptions,
              [&] {
                view->setCenter({100, 0});
              },
              [&](bool) { order.push_back(2); });
        },
        [&](bool) { order.push_back(1); });
    step(time, 0.5);
    EXPECT_DOUBLE_EQ(shownAlpha(), 0.5) << "the outer block's own change";
    step(time, 0.5);
    EXPECT_NEAR(shownCenter().x(), c.centerAtOneSecond, 1e-4);
    // Reaches 2 s, when the longest inner block has ended as well.
    step(time, 1.0);
    EXPECT_EQ(order.size(), 2u) << "each block has its own completion";
  }
}

TEST_F(ViewAnimationTest, NothingToAnimateStillCompletesButNeverSynchronously) {
  struct Case {
    const char* name;
    std::function<void(ui::AnimationCompletion)> run;
  };
  // The cases run in order on one view. Alpha starts at 1, so setting 1 changes nothing; the last
  // two cases do change the model, leaving 0.25 at the end.
  const Case cases[] = {
      {"no change",
       [&](auto done) {
         ui::animate(
             1.0, [] {}, done);
       }},
      {"same value",
       [&](auto done) {
         ui::animate(
             1.0, [&] { view->setAlpha(1); }, done);
       }},
      {"zero duration",
       [&](auto done) {
         ui::animate(
             0, [&] { view->setAlpha(0.5); }, done);
       }},
      {"NaN duration",
       [&](auto done) {
         ui::animate(
             std::nan(""), [&] { view->setAlpha(0.25); }, done);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<bool> finished;
    c.run([&](bool f) { finished = f; });
    // An empty optional shows that the completion did not run inside the call, so callers can rely
    // on their code after it running first.
    EXPECT_FALSE(finished);
    EXPECT_FALSE(view->layer().hasPresentation());
    // Delivers the completion while the local it writes to is still in scope.
    time.advance(0);
    EXPECT_EQ(finished, true);
  }
  EXPECT_EQ(view->alpha(), 0.25);
}

TEST_F(ViewAnimationTest, WithoutAnimationChangesAreImmediate) {
  ui::animate(1.0, [&] {
    // Suppresses the surrounding animation and also the one started inside it, so neither alpha
    // nor centre gets a presentation of its own.
    ui::performWithoutAnimation([&] {
      view->setAlpha(0.5);
      ui::animate(1.0, [&] { view->setCenter({10, 10}); });
    });
  });
  EXPECT_FALSE(view->layer().hasPresentation());
  EXPECT_EQ(shownCenter(), QPointF(10, 10));

  ui::setAnimationsEnabled(false);
  ui::animate(1.0, [&] { view->setAlpha(0); });
  // The switch applies beyond this view, so it is turned back on before the check; otherwise later
  // tests in the same process would see no animations.
  ui::setAnimationsEnabled(true);
  EXPECT_EQ(shownAlpha(), 0);
}

TEST_F(ViewAnimationTest, SpringOvershootsAndSettlesOnTheTarget) {
  std::optional<bool> finished;
  ui::animateSpring(
      1.0, 0, 0.4, 0, AnimationOptions::None,
      [&] {
        view->setCenter({100, 0});
      },
      [&](bool f) { finished = f; });
  double peak = 0;
  // Stops one frame short of the end, at about 0.983 s, to see the spring nearly at rest before it
  // is set to its target.
  for (int i = 0; i < 59; ++i) {
    step(time, 1.0 / 60);
    peak = std::max(peak, shownCenter().x());
  }
  EXPECT_GT(peak, 105);
  EXPECT_NEAR(shownCenter().x(), 100, 1);
  // The extra microsecond makes up for rounding in the sum of sixty frame steps, which could
  // otherwise fall just short of 1 s.
  step(time, 1.0 / 60 + 1e-6);
  EXPECT_EQ(finished, true);
  EXPECT_EQ(shownCenter().x(), 100);
}

TEST_F(ViewAnimationTest, TransformsTurnAndColoursMix) {
  view->setBackgroundColor(QColor(255, 0, 0));
  ui::animate(1.0, 0, AnimationOptions::CurveLinear, [&] {
    view->setTransform(ui::AffineTransform::makeRotation(std::numbers::pi / 2).scaled(3, 3));
    view->setBackgroundColor(QColor(0, 0, 255));
  });
  step(time, 0.5);
  const ui::LayerState& shown = view->layer().presentation();
  const ui::AffineTransform halfway = shown.transform.toAffine();
  // Angle and scale are interpolated separately, giving 45° and a scale of 2. Mixing the matrix
  // entries would give a = 0.5 instead of 2 · cos 45° ≈ 1.414.
  const ui::AffineTransform expected =
      ui::AffineTransform::makeRotation(std::numbers::pi / 4).scaled(2, 2);
  EXPECT_NEAR(halfway.a, expected.a, 1e-9);
  EXPECT_NEAR(halfway.b, expected.b, 1e-9);
  EXPECT_NEAR(halfway.c, expected.c, 1e-9);
  EXPECT_NEAR(halfway.d, expected.d, 1e-9);
  EXPECT_NEAR(shown.backgroundColor.redF(), 0.5, 0.01);
  EXPECT_NEAR(shown.backgroundColor.blueF(), 0.5, 0.01);
}

TEST_F(ViewAnimationTest, ScrollOffsetAnimatesThroughTheBoundsOrigin) {
  ui::animate(1.0, 0, AnimationOptions::CurveLinear,
              [&] { view->setBounds(QRectF(0, 400, 100, 100)); });
  step(time, 0.5);
  // Only the origin differs between the old and new bounds, so the size stays put while the offset
  // passes 200 on its way to 400.
  EXPECT_EQ(view->layer().presentation().bounds, QRectF(0, 200, 100, 100));
}

TEST_F(ViewAnimationTest, AViewGoingAwayEndsItsAnimationsUnfinished) {
  std::optional<bool> finished;
  ui::animate(
      1.0, [&] { view->setAlpha(0); }, [&](bool f) { finished = f; });
  step(time, 0.2);
  // The block captures by reference and does not own the view, so this releases the test's own
  // hold on it in mid-animation.
  view.reset();
  time.advance(0);
  EXPECT_EQ(finished, false);
  EXPECT_TRUE(ui::AnimationDriver::shared().isIdle());
}

TEST_F(ViewAnimationTest, ModelChangesOfAnimatingLayersShowAtOnce) {
  ui::animate(1.0, [&] { view->setAlpha(0); });
  step(time, 0.5);
  view->setCenter({7, 8});
  // The running animation covers alpha alone; other properties of the presentation keep following
  // the model.
  EXPECT_EQ(shownCenter(), QPointF(7, 8));
}

}  // namespace
