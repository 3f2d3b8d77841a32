// A window whose picture does not change asks for no frame: not for a value set again, not for
// a change inside a hidden layer or window (a dismissed HUD whose spinner still turns), not for a
// view kept off the window.
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/hud/progress_hud.h"
#include "platform/ui/testing/progress_hud_test_api.h"
#include "platform/ui/testing/quiet_meter.h"

namespace {

using controllerstest::Screen;

class QuietWindowTest : public ::testing::Test {
 protected:
  // The HUD's state is shared between tests, so it is reset before the window is shown and again
  // on teardown; a leftover spinner would spoil the frame counts.
  QuietWindowTest() {
    ui::ProgressHUDTestApi::reset();
    root = screen.controller("A");
    screen.show(root);
  }
  ~QuietWindowTest() override { ui::ProgressHUDTestApi::reset(); }

  // Lets one second pass on the test driver and reports the activity during it.
  ui::QuietMeter::Activity quietSecond() { return meter.measure(screen.driver, 1); }

  Screen screen;
  std::shared_ptr<controllerstest::LoggingController> root;
  ui::QuietMeter meter;
};

TEST_F(QuietWindowTest, ADismissedProgressHUDAsksForNoFrameWhileItsSpinnerTurns) {
  ui::ProgressHUD::showWithStatus(QStringLiteral("正在登录..."));
  screen.settle();
  EXPECT_GT(quietSecond().frames, 5) << "the spinner turns on screen";
  // The settle that follows lets the dismissal's own frames pass, so that the count afterwards can
  // be exactly zero.
  ui::ProgressHUD::dismiss();
  screen.settle();
  EXPECT_EQ(quietSecond().frames, 0);
}

TEST_F(QuietWindowTest, OnlyChangesThatCanShowAskForAFrame) {
  auto container = ui::View::create<ui::View>(QRectF(0, 100, 375, 100));
  auto spinner = ui::View::create<ui::ActivityIndicatorView>();
  container->addSubview(spinner);
  root->view()->addSubview(container);
  spinner->startAnimating();
  EXPECT_GT(quietSecond().frames, 5);
  container->setHidden(true);
  EXPECT_EQ(quietSecond().frames, 0) << "a spinner inside a hidden view";
  // The spinner was never stopped, so showing the container again is enough for frames to resume.
  container->setHidden(false);
  EXPECT_GT(quietSecond().frames, 5);
  // Stopped so that its frames cannot disturb the exact request counts below.
  spinner->stopAnimating();

  auto label = ui::View::create<ui::Label>(QRectF(0, 300, 200, 20));
  label->setText(QStringLiteral("1.08512"));
  root->view()->addSubview(label);
  // The result is dropped on purpose: this second absorbs the requests caused by adding the label.
  quietSecond();
  const long long before = ui::display::redrawRequestCount();
  label->setFrame(QRectF(0, 300, 200, 20));
  label->setText(QStringLiteral("1.08512"));
  label->setHidden(false);
  EXPECT_EQ(ui::display::redrawRequestCount(), before) << "values set again";
  // Only 0.001 points differ, so frames must be compared without a tolerance.
  label->setFrame(QRectF(0, 300.001, 200, 20));
  EXPECT_GT(ui::display::redrawRequestCount(), before) << "a move by a hair is a move";

  label->removeFromSuperview();
  // Read after the removal, since taking a visible label away may itself ask for a frame.
  const long long detached = ui::display::redrawRequestCount();
  label->setText(QStringLiteral("1.08600"));
  label->setFrame(QRectF(10, 10, 100, 20));
  EXPECT_EQ(ui::display::redrawRequestCount(), detached) << "a label kept off the window";
}

}  // namespace
