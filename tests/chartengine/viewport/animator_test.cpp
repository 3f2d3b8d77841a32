/*
 * Drives the chart animator with a hand-moved clock and checks its phases and the order of its
 * notifications. Delegate calls and update and stop blocks all write to one log, so a test can
 * compare the exact sequence. Time passes when a test advances the clock, which runs the frames
 * due in that span. A run that ends or is stopped brings both phases to 1 before it reports the
 * stop.
 */
#include "chartengine/viewport/Animator.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

#include "chartengine/viewport/ChartAnimatorDelegate.h"
#include "platform/runtime/clock.h"

namespace chartengine {
namespace {

class Listener : public ChartAnimatorDelegate {
 public:
  void animatorUpdated(Animator& animator) override {
    // Writes both phases as they are at the time of the call, in short form, so a finished phase
    // reads "1".
    log.push_back(QStringLiteral("updated %1 %2").arg(animator.phaseX()).arg(animator.phaseY()));
  }
  void animatorStopped(Animator&) override { log.push_back("stopped"); }
  std::vector<QString> log;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    animator->setDelegate(listener);
    animator->setUpdateBlock([this] { listener->log.push_back("updateBlock"); });
    animator->setStopBlock([this] { listener->log.push_back("stopBlock"); });
  }
  // Ends a run a test left going while the listener and the clock still exist; the blocks hold a
  // plain pointer to this fixture.
  void TearDown() override { animator->stop(); }

  // Declared first so that the manual clock is in force before the animator is created and is
  // released after it.
  rt::ManualClockScope clock;
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  std::shared_ptr<Animator> animator = Animator::create();
};

TEST_F(AnimatorTest, AnXAnimationStepsEveryFrameAndEndsWithTheStop) {
  animator->setPhaseY(0.4);
  animator->animateWithXAxisDuration(1.0);
  // Starting sets the x phase to 0 at once, leaves y alone and sends no update; the first one
  // comes with a frame.
  EXPECT_EQ(animator->phaseX(), 0.0);
  EXPECT_EQ(animator->phaseY(), 0.4);
  EXPECT_TRUE(animator->isRunning());
  EXPECT_TRUE(listener->log.empty());

  clock.advance(0.5);
  EXPECT_GT(animator->phaseX(), 0.3);
  EXPECT_LT(animator->phaseX(), 0.7);
  EXPECT_EQ(animator->phaseY(), 0.4);
  const auto steps = listener->log.size();
  EXPECT_GE(steps, 2 * 29u);  // an update and its block per frame

  // 0.5 + 0.6 passes the duration of 1.0, so the run ends within this step.
  clock.advance(0.6);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(animator->phaseX(), 1.0);
  // The last frame delivers the end phase; then the phases are forced to 1 (y was 0.4), with
  // one more update, and the stop is reported.
  const std::vector<QString> tail(listener->log.end() - 6, listener->log.end());
  EXPECT_EQ(tail, (std::vector<QString>{"updated 1 0.4", "updateBlock", "updated 1 1",
                                        "updateBlock", "stopped", "stopBlock"}));
}

TEST_F(AnimatorTest, ATwoAxisCallStopsTheRunningAnimationFirst) {
  animator->animateWithXAxisDuration(1.0, 1.0, ChartEasingOption::linear);
  clock.advance(0.25);
  // Clearing here leaves just what the second call causes: the end of the old run. The new run
  // adds nothing until the clock moves.
  listener->log.clear();
  animator->animateWithXAxisDuration(2.0, 2.0);
  ASSERT_GE(listener->log.size(), 4u);
  EXPECT_EQ(std::vector<QString>(listener->log.begin(), listener->log.begin() + 4),
            (std::vector<QString>{"updated 1 1", "updateBlock", "stopped", "stopBlock"}));
  EXPECT_EQ(listener->log.size(), 4u);
  EXPECT_EQ(animator->phaseX(), 0.0);  // the new run starts at its first phase
  EXPECT_TRUE(animator->isRunning());
}

TEST_F(AnimatorTest, AYAnimationJoinsARunningXAnimationOnOneLink) {
  animator->animateWithXAxisDuration(0.5, nullptr);
  clock.advance(0.2);
  animator->animateWithYAxisDuration(1.0, ChartEasingOption::linear);
  EXPECT_EQ(animator->phaseY(), 0.0);
  // The clock is now at 0.6, past the x duration of 0.5, while y, which started at 0.2, has done
  // 0.4 of its 1.0. The link has to keep running until both axes are done.
  clock.advance(0.4);  // x has ended, y runs on
  EXPECT_TRUE(animator->isRunning());
  EXPECT_EQ(animator->phaseX(), 1.0);
  EXPECT_NEAR(animator->phaseY(), 0.4, 0.02);
  clock.advance(0.7);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(listener->log.back(), "stopBlock");
}

TEST_F(AnimatorTest, DurationsThatAreNotPositiveStartNothing) {
  for (const double duration : {0.0, -1.0, std::nan("")}) {
    // The 0.3 is neither a start nor an end value, so a run that began by mistake would show in
    // the phase.
    animator->setPhaseX(0.3);
    animator->animateWithXAxisDuration(duration);
    EXPECT_FALSE(animator->isRunning()) << duration;
    EXPECT_EQ(animator->phaseX(), 0.3) << duration;
  }
  // A two-axis call with one axis that is not a number still ends with the other.
  animator->animateWithXAxisDuration(0.2, std::nan(""), nullptr, nullptr);
  // The x axis ends at 0.2 and must end the whole run with it; a NaN duration never compares as
  // reached, so waiting for y would go on forever.
  clock.advance(0.3);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(animator->phaseX(), 1.0);
  EXPECT_FALSE(std::isnan(animator->phaseY()));
  EXPECT_EQ(listener->log.back(), "stopBlock");
}

TEST_F(AnimatorTest, StopReportsOnlyWhatHappened) {
  // With nothing running, a stop must not report anything.
  animator->stop();
  EXPECT_TRUE(listener->log.empty());

  animator->animateWithXAxisDuration(1.0, nullptr);
  clock.advance(0.1);
  // With x set to 1 by hand and y at 1 from the start, there is no phase left to force, so the
  // stop comes without an update.
  animator->setPhaseX(1);
  listener->log.clear();
  animator->stop();
  EXPECT_EQ(listener->log, (std::vector<QString>{"stopped", "stopBlock"}));
}

TEST_F(AnimatorTest, WithoutEasingThePhaseIsLinearAndEndsExactlyAtOne) {
  animator->animateWithXAxisDuration(1.0, nullptr);
  clock.advance(0.25);
  // A quarter of the duration gives a quarter of the phase; the tolerance leaves room for the time
  // falling between two frames.
  EXPECT_NEAR(animator->phaseX(), 0.25, 0.02);
  clock.advance(1.0);
  // Phase y was 1 all along: the stop adds no update of its own.
  ASSERT_GE(listener->log.size(), 4u);
  EXPECT_EQ(std::vector<QString>(listener->log.end() - 4, listener->log.end()),
            (std::vector<QString>{"updated 1 1", "updateBlock", "stopped", "stopBlock"}));
}

}  // namespace
}  // namespace chartengine
