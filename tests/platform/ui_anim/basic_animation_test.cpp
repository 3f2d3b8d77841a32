/*
 * Checks how a BasicAnimation turns elapsed time into the values a layer shows, while the layer's
 * own model values stay as they were set. A test adds an animation to a layer, calls step() to
 * advance the manual clock and update the shared driver, then reads the presentation state. Times
 * add up over the steps of a test, so each expected value depends on all the steps since the
 * animation was added.
 */
#include "platform/ui/layers/basic_animation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/shape_layer.h"
#include "tests/platform/ui_anim/anim_test_support.h"

namespace {

using animtest::step;
using ui::BasicAnimation;
using ui::FillMode;

class BasicAnimationTest : public ::testing::Test {
 protected:
  const ui::LayerState& shown() const { return layer->presentation(); }

  // Declared before the layer so that the manual clock is in place when the layer is created and
  // is still there when the layer is destroyed.
  rt::ManualClockScope time;
  std::shared_ptr<ui::Layer> layer = ui::Layer::create();
};

TEST_F(BasicAnimationTest, EndlessAutoreversingBlinkOfTheOpacity) {
  // The highlight pulse of the guide overlays.
  auto blink = BasicAnimation::create("opacity");
  // The nearest float to 0.3 differs from the double 0.3 by about 1e-8, which is why the checks
  // below allow 1e-6.
  blink->setFromValue(double(0.3f));
  blink->setToValue(0.0);
  blink->setAutoreverses(true);
  blink->setDuration(double(0.4f));
  blink->setRepeatCount(FLT_MAX);
  blink->setRemovedOnCompletion(false);
  blink->setFillMode(FillMode::Forwards);
  blink->setTimingFunction(ui::TimingFunction::easeIn());
  const QString key = layer->addAnimation({}, blink);
  EXPECT_FALSE(key.isEmpty()) << "an animation added without a key gets one";
  EXPECT_EQ(layer->opacity(), 1) << "the model stays";

  const double d = double(0.4f);
  const double easeInHalf = ui::TimingFunction::easeIn().valueAt(0.5);
  step(time, 0);
  EXPECT_NEAR(shown().opacity, 0.3, 1e-6);
  step(time, d / 2);
  EXPECT_NEAR(shown().opacity, 0.3 * (1 - easeInHalf), 1e-6);
  step(time, d / 2);
  EXPECT_NEAR(shown().opacity, 0, 1e-6);
  // The way back mirrors the curve: 1.5 d after the start the progress is again 0.5 on the same
  // ease-in, so the value equals the one on the way out, not 0.3 * easeInHalf.
  step(time, d / 2);
  EXPECT_NEAR(shown().opacity, 0.3 * (1 - easeInHalf), 1e-6) << "on the way back";
  step(time, d / 2);
  EXPECT_NEAR(shown().opacity, 0.3, 1e-6);
  // A full cycle out and back takes 2 d, and exactly one has passed. Another 100.5 d is 50 whole
  // cycles plus half a leg, the same point as in the first halfway check.
  step(time, 100 * d + d / 2);
  EXPECT_NEAR(shown().opacity, 0.3 * (1 - easeInHalf), 1e-6) << "still going";
  EXPECT_FALSE(ui::AnimationDriver::shared().isIdle());

  // With so large a repeat count the animation does not end by itself here, so removing it by its
  // key is what brings back the model value and lets the driver go idle.
  layer->removeAnimation(key);
  EXPECT_EQ(shown().opacity, 1);
  EXPECT_TRUE(ui::AnimationDriver::shared().isIdle());
}

TEST_F(BasicAnimationTest, RepeatingTranslationJumpsBackAtEachCycle) {
  // The bobbing tap arrow: to −12 in 0.95 s, over and over, without reversing.
  auto bob = BasicAnimation::create("transform.translation.y");
  bob->setToValue(-12.0);
  bob->setDuration(0.95);
  bob->setRepeatCount(std::numeric_limits<double>::infinity());
  bob->setFillMode(FillMode::Forwards);
  bob->setRemovedOnCompletion(false);
  layer->setPosition({50, 50});
  layer->addAnimation("bob", bob);
  step(time, 0.475);
  EXPECT_NEAR(shown().transform.m42, -6, 1e-9);
  EXPECT_EQ(shown().position, QPointF(50, 50));
  // In all 1.045 s have passed, which is 0.095 s into the second cycle. That is a tenth of 0.95 s,
  // so the offset is a tenth of -12.
  step(time, 0.475 + 0.095);
  EXPECT_NEAR(shown().transform.m42, -1.2, 1e-9) << "started again from the layer's value";
  EXPECT_TRUE(layer->transform().isIdentity());
}

TEST_F(BasicAnimationTest, StrokeEndDrawsTheArcAndIsRemovedWhenDone) {
  auto arc = ui::ShapeLayer::create();
  std::vector<std::string> events;
  auto draw = BasicAnimation::create("strokeEnd");
  draw->setFromValue(0.0);
  draw->setToValue(1.0);
  draw->setDuration(1);
  draw->setDidStart([&] { events.push_back("start"); });
  draw->setDidStop([&](bool finished) { events.push_back(finished ? "done" : "cut"); });
  arc->addAnimation("key", draw);
  // Read before any step: adding the animation is enough for its from value to show in place of
  // the model's 1.
  EXPECT_EQ(arc->presentation().strokeEnd, 0);
  step(time, 0.5);
  EXPECT_DOUBLE_EQ(arc->presentation().strokeEnd, 0.5);
  step(time, 0.5);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "done"}));
  EXPECT_TRUE(arc->animationKeys().isEmpty());
  EXPECT_EQ(arc->presentation().strokeEnd, 1);

  // Drawing again under the same key replaces a running animation, which stops unfinished.
  events.clear();
  // The same animation object is added a second time, and its callbacks report again.
  arc->addAnimation("key", draw);
  step(time, 0.2);
  auto again = BasicAnimation::create("strokeEnd");
  again->setFromValue(0.0);
  again->setToValue(1.0);
  // This one has no callbacks, so both events checked below come from the animation it replaces.
  arc->addAnimation("key", again);
  // No time passes here, and only 0.2 s of the 1 s have run, so "cut" comes from the replacement
  // and not from reaching the end.
  time.advance(0);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "cut"}));
  EXPECT_EQ(arc->animationKeys(), QStringList{"key"});
}

TEST_F(BasicAnimationTest, TransformPartsAndWholeProperties) {
  // One key path with its two ends and a check of the state at half the duration. The ends must be
  // of the kind the key path takes: a number, point, size or colour.
  struct Case {
    const char* keyPath;
    ui::LayerValue from;
    ui::LayerValue to;
    std::function<void(const ui::LayerState&)> checkHalfway;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"transform.scale", 1.0, 2.0,
       [](const ui::LayerState& s) {
         EXPECT_DOUBLE_EQ(s.transform.m11, 1.5);
         EXPECT_DOUBLE_EQ(s.transform.m22, 1.5);
       }},
      {"transform.rotation.z", 0.0, pi,
       [](const ui::LayerState& s) {
         // Halfway to pi the angle is pi / 2, so m11, the cosine, is 0 and m12, the sine, is 1.
         EXPECT_NEAR(s.transform.m11, 0, 1e-12);
         EXPECT_NEAR(s.transform.m12, 1, 1e-12);
       }},
      {"position", QPointF(0, 0), QPointF(10, 20),
       [](const ui::LayerState& s) { EXPECT_EQ(s.position, QPointF(5, 10)); }},
      {"position.x", 0.0, 10.0,
       [](const ui::LayerState& s) { EXPECT_EQ(s.position, QPointF(5, 3)); }},
      {"bounds.size", QSizeF(0, 0), QSizeF(20, 40),
       [](const ui::LayerState& s) { EXPECT_EQ(s.bounds.size(), QSizeF(10, 20)); }},
      {"backgroundColor", QColor(0, 0, 0), QColor(255, 255, 255),
       [](const ui::LayerState& s) { EXPECT_NEAR(s.backgroundColor.greenF(), 0.5, 0.01); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyPath);
    // The cases share one layer and each stops halfway, so the animation of the previous case is
    // still running and would otherwise mix into this one.
    layer->removeAllAnimations();
    // A start other than zero lets the "position.x" case show that y keeps the layer's value: it
    // expects (5, 3).
    layer->setPosition({3, 3});
    auto animation = BasicAnimation::create(c.keyPath);
    animation->setFromValue(c.from);
    animation->setToValue(c.to);
    animation->setDuration(1);
    layer->addAnimation("a", animation);
    step(time, 0.5);
    c.checkHalfway(shown());
  }
}

TEST_F(BasicAnimationTest, ByValuesAndMissingEndsUseTheLayersValue) {
  layer->setPosition({100, 100});
  auto by = BasicAnimation::create("position");
  by->setByValue(QPointF(20, 0));
  by->setDuration(1);
  // With only a by value the animation runs from the layer's value to that value plus the
  // difference, here from (100, 100) to (120, 100).
  layer->addAnimation("by", by);
  step(time, 0.5);
  EXPECT_EQ(shown().position, QPointF(110, 100));
  layer->removeAllAnimations();

  auto fromTo = BasicAnimation::create("opacity");
  // With by and to but no from value, the start is to minus by: 1.0 - 0.5 = 0.5. Halfway from
  // there to 1.0 is 0.75, and the layer's own opacity plays no part.
  fromTo->setByValue(0.5);
  fromTo->setToValue(1.0);
  fromTo->setDuration(1);
  layer->addAnimation("o", fromTo);
  step(time, 0.5);
  EXPECT_DOUBLE_EQ(shown().opacity, 0.75);
}

TEST_F(BasicAnimationTest, KeptAfterTheEndItHoldsItsValueWithoutRunning) {
  auto fade = BasicAnimation::create("opacity");
  fade->setToValue(0.0);
  fade->setDuration(1);
  fade->setFillMode(FillMode::Forwards);
  fade->setRemovedOnCompletion(false);
  // Starts empty, so a callback that never ran can be told from one that reported false.
  std::optional<bool> finished;
  fade->setDidStop([&](bool f) { finished = f; });
  layer->addAnimation("fade", fade);
  step(time, 1);
  EXPECT_EQ(finished, true);
  EXPECT_EQ(layer->animationKeys(), QStringList{"fade"});
  EXPECT_EQ(shown().opacity, 0);
  EXPECT_TRUE(ui::AnimationDriver::shared().isIdle()) << "a finished animation needs no frames";
  // The held animation covers the opacity alone, so the position shown still comes from the model.
  layer->setPosition({4, 5});
  EXPECT_EQ(shown().position, QPointF(4, 5)) << "other model changes still show";
  EXPECT_EQ(shown().opacity, 0);
}

TEST_F(BasicAnimationTest, BeginTimeAndFillModes) {
  struct Case {
    FillMode fill;
    double before;  // opacity shown before the begin time
    double after;   // and after the end
  };
  const Case cases[] = {{FillMode::Removed, 1, 1},
                        {FillMode::Backwards, 0.2, 1},
                        {FillMode::Forwards, 1, 0.6},
                        {FillMode::Both, 0.2, 0.6}};
  for (const Case& c : cases) {
    layer->removeAllAnimations();
    auto animation = BasicAnimation::create("opacity");
    animation->setFromValue(0.2);
    animation->setToValue(0.6);
    animation->setDuration(1);
    // The begin time is a point on the media clock, not a delay. The clock runs on from case to
    // case, so it is worked out anew each time. The three steps then fall 0.5 s before the begin,
    // halfway through, and 0.5 s after the end.
    animation->setBeginTime(rt::mediaTime() + 1);
    animation->setFillMode(c.fill);
    // Keeps the animation on the layer after its end, so that the fill mode alone decides what is
    // shown then.
    animation->setRemovedOnCompletion(false);
    layer->addAnimation("o", animation);
    step(time, 0.5);
    EXPECT_DOUBLE_EQ(shown().opacity, c.before);
    step(time, 1);
    EXPECT_DOUBLE_EQ(shown().opacity, 0.4);
    step(time, 1);
    EXPECT_DOUBLE_EQ(shown().opacity, c.after);
  }
}

TEST_F(BasicAnimationTest, FractionalRepeatCountStopsPartWay) {
  auto animation = BasicAnimation::create("opacity");
  animation->setFromValue(0.0);
  animation->setToValue(1.0);
  animation->setDuration(1);
  animation->setRepeatCount(1.5);
  animation->setFillMode(FillMode::Forwards);
  animation->setRemovedOnCompletion(false);
  layer->addAnimation("o", animation);
  // 1.25 s is a quarter of the way into the second cycle, which started again from 0.
  step(time, 1.25);
  EXPECT_DOUBLE_EQ(shown().opacity, 0.25);
  // The repeats end at 1.5 s, in the middle of the second cycle, so the value held is 0.5 and not
  // the to value.
  step(time, 10);
  EXPECT_DOUBLE_EQ(shown().opacity, 0.5);
}

TEST_F(BasicAnimationTest, UnknownKeyPathsAndMismatchedValuesChangeNothing) {
  for (const auto& [path, value] : std::vector<std::pair<QString, ui::LayerValue>>{
           {"nonsense", 1.0}, {"opacity.x", 1.0}, {"opacity", QPointF(1, 1)}}) {
    auto animation = BasicAnimation::create(path);
    animation->setToValue(value);
    animation->setDuration(1);
    std::optional<bool> finished;
    // An animation that cannot be applied still runs for its full duration and reports a normal
    // finish, so code waiting for the callback is not left hanging.
    animation->setDidStop([&](bool f) { finished = f; });
    layer->addAnimation("x", animation);
    step(time, 0.5);
    EXPECT_EQ(shown().opacity, 1);
    step(time, 0.5);
    EXPECT_EQ(finished, true);
  }
}

}  // namespace
