/*
 * Drives the resend countdown of a code button on the test driver's clock. requestWillSend()
 * disables the button, after which either requestDidFail() frees it at once or start() counts from
 * 59 to 0 and frees it at second 60. A second start() takes the place of the first, and destroying
 * the countdown stops its timer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/signin/QVCodeCountdown.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/testing/test_driver.h"
#include "signin_test_support.h"

namespace {

// A countdown on a button, its looks recorded as "on" and "off".
struct CountdownProbe {
  // The style callbacks capture this probe, so it must not be moved or copied. The countdown is
  // declared last: the button and look exist before it and outlive it.
  CountdownProbe()
      : countdown(std::make_unique<QVCodeCountdown>(QVCodeCountdown::Style{
            [this](ui::Button&) { look = "on"; }, [this](ui::Button&) { look = "off"; }})) {
    button->setTitle(QVCodeCountdown::kIdleTitle, ui::ControlState::Normal);
    countdown->setButton(button);
  }
  QString title() const { return button->currentTitle(); }

  ui::TestDriver driver;
  std::shared_ptr<ui::Button> button = ui::View::create<ui::Button>();
  std::string look;
  std::unique_ptr<QVCodeCountdown> countdown;
};

TEST(CodeCountdownTest, CountsFrom59To0AndFreesTheButton60SecondsAfterTheSend) {
  CountdownProbe probe;
  probe.countdown->requestWillSend();
  EXPECT_FALSE(probe.button->isEnabled());
  EXPECT_EQ(probe.look, "off");

  probe.countdown->start();
  probe.driver.runUntilIdle();
  EXPECT_EQ(probe.title(), QStringLiteral("59S后重新获取"));
  EXPECT_FALSE(probe.button->isEnabled());
  probe.driver.advance(1);
  EXPECT_EQ(probe.title(), QStringLiteral("58S后重新获取"));
  // 1 + 58 = 59 seconds have passed, so the title reads 0, yet the button is held for one more
  // second.
  probe.driver.advance(58);
  EXPECT_EQ(probe.title(), QStringLiteral("0S后重新获取"));
  EXPECT_FALSE(probe.button->isEnabled());
  EXPECT_TRUE(probe.countdown->isCounting());
  probe.driver.advance(1);
  EXPECT_EQ(probe.title(), QStringLiteral("获取验证码"));
  EXPECT_TRUE(probe.button->isEnabled());
  EXPECT_EQ(probe.look, "on");
  EXPECT_FALSE(probe.countdown->isCounting());

  probe.driver.advance(5);
  EXPECT_EQ(probe.title(), QStringLiteral("获取验证码"));
}

TEST(CodeCountdownTest, AFailedSendFreesTheButtonAtOnce) {
  CountdownProbe probe;
  probe.countdown->requestWillSend();
  probe.countdown->requestDidFail();
  EXPECT_TRUE(probe.button->isEnabled());
  EXPECT_EQ(probe.look, "on");
  EXPECT_EQ(probe.title(), QStringLiteral("获取验证码"));
}

TEST(CodeCountdownTest, ANewCountdownReplacesTheRunningOne) {
  CountdownProbe probe;
  probe.countdown->start();
  probe.driver.advance(30);
  probe.countdown->start();
  probe.driver.runUntilIdle();
  EXPECT_EQ(probe.title(), QStringLiteral("59S后重新获取"));
  probe.driver.advance(1);
  EXPECT_EQ(probe.title(), QStringLiteral("58S后重新获取")) << "one tick a second, not two";
  probe.driver.advance(59);
  EXPECT_TRUE(probe.button->isEnabled());
}

TEST(CodeCountdownTest, AReleasedFormsTimerTouchesNothing) {
  CountdownProbe probe;
  probe.countdown->start();
  probe.driver.advance(3);
  const QString shown = probe.title();
  // 70 seconds exceed a full count. The title stays frozen and the button stays disabled, as
  // nothing is left to free it.
  probe.countdown.reset();
  probe.driver.advance(70);
  EXPECT_EQ(probe.title(), shown);
  EXPECT_FALSE(probe.button->isEnabled());
}

}  // namespace
