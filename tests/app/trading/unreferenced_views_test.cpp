/*
 * Exercises three views directly, without the trading screens around them: an order pop-up with a
 * timed ring, a segment switch and a detail panel. Timers advance through the test driver, and
 * frames are read after a forced layout. The last test puts all three on one screen and saves a
 * picture of it.
 */
#include <gtest/gtest.h>

#include "app/core/QVTool.h"
#include "app/trading/QVMarketOrderView.h"
#include "app/trading/QVTransactionDetailView.h"
#include "app/trading/QVTransactionSegmentView.h"
#include "platform/runtime/device.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/shape_layer.h"
#include "trading_test_support.h"

namespace {

using tradingtest::TradingApp;

class UnreferencedViewsTest : public ::testing::Test {
 protected:
  TradingApp app;
};

TEST_F(UnreferencedViewsTest, TheRingAlternatesAndStopsAfterARedCycle) {
  auto pop = ui::View::create<QVMarketOrderView>(QRectF(0, 0, 375, 300));
  pop->runCircle();
  // Taken before the second runCircle replaces it, so that the first timer can be seen to be
  // invalidated rather than left running beside the new one.
  const auto timer = pop->timer();
  pop->runCircle();  // twice in a row: one timer
  EXPECT_FALSE(timer->isValid());
  app.driver.advance(0.01);
  EXPECT_EQ(pop->circleType(), 0u) << "a red cycle ran at once";
  EXPECT_EQ(pop->countLayer()->strokeColor(), QVTool::redColor());
  app.driver.advance(1.2);
  EXPECT_EQ(pop->circleType(), 1u) << "then a grey one";
  EXPECT_EQ(pop->countLayer()->strokeColor(), QVTool::redColor()) << "the red ring stands still";
  // Asked to stop during a grey cycle: one more red cycle, then the timer stops.
  pop->stopCircle();
  app.driver.advance(1.2);
  EXPECT_EQ(pop->circleType(), 0u);
  EXPECT_FALSE(pop->timer());
  // Long enough for at least two more cycles, had the timer survived.
  app.driver.advance(3);
  EXPECT_EQ(pop->circleType(), 0u);

  // In spite of its name this leaves the button visible and only stops it from taking touches. It
  // is checked before hidenBottom, which really hides the button.
  pop->hidenTradeButton();
  EXPECT_FALSE(pop->tradeButton()->isHidden());
  EXPECT_FALSE(pop->tradeButton()->isUserInteractionEnabled());
  pop->hidenBottom();
  EXPECT_TRUE(pop->positionButton()->isHidden() && pop->tradeButton()->isHidden() &&
              pop->tip()->isHidden());
  pop->showBottom();
  EXPECT_FALSE(pop->tip()->isHidden());
}

TEST_F(UnreferencedViewsTest, TheSegmentSwitchAppliesEachChoiceOnce) {
  const auto segment = QVTransactionSegmentView::init();
  ASSERT_TRUE(segment);
  std::vector<long> chosen;
  segment->setSelectBlock([&chosen](long type) { chosen.push_back(type); });
  // Type 0 is the position choice, so the tap that follows repeats it and reports nothing. The
  // account button reports 3, and 7 is passed on unchanged although no button stands for it.
  segment->setVcType(0);
  segment->selectPositionBtn();  // the chosen one again
  segment->selectAccountBtn();
  segment->setVcType(7);
  EXPECT_EQ(chosen, (std::vector<long>{0, 3, 7}));
  // The frames of the marker and the buttons are compared, so the layout has to be brought up to
  // date first.
  segment->layoutIfNeeded();
  EXPECT_NEAR(segment->markImageView()->frame().center().x(),
              segment->accountBtn()->frame().center().x(), 0.01)
      << "any other type marks the account";
  // Type 7 moves the marker to the account but leaves its title in this colour, whereas the tapped
  // transaction button below turns white.
  EXPECT_EQ(segment->accountBtn()->titleColorForState(ui::ControlState::Normal),
            QVTool::colorWithHexString(QStringLiteral("#ffc5c5")));
  segment->selectTransactionBtn();
  EXPECT_EQ(segment->trasactionBtn()->titleColorForState(ui::ControlState::Normal),
            QColor(Qt::white));
}

TEST_F(UnreferencedViewsTest, TheDetailPanelsBlocksFollowTheScreenScale) {
  struct Case {
    double width;
    double scale;
  };
  // Only the 414 point width scales here, by 414 / 375 = 1.104, which makes the first block 44 *
  // 1.104 = 48.576 high. The narrower 320 and the much wider 768 both keep a scale of 1.
  for (const Case& c : {Case{320, 1}, Case{375, 1}, Case{414, 1.104}, Case{768, 1}}) {
    // The size is set before the panel is created, so that the panel is built for that screen.
    rt::Device::current().setScreenSizeForTesting(QSizeF(c.width, 736));
    auto panel = ui::View::create<QVTransactionDetailView>(QRectF(0, 0, c.width, 200));
    panel->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(panel->scale(), c.scale) << c.width;
    ASSERT_EQ(panel->blocks().size(), 6u);
    EXPECT_NEAR(panel->blocks()[0]->frame().height(), 44 * c.scale, 1e-9);
    EXPECT_NEAR(panel->blocks()[1]->frame().left(), c.width / 2, 1e-9);
    EXPECT_FALSE(panel->numLabel());
  }
  // The device object is shared by the whole process, so the usual size is put back for the tests
  // that run after this one.
  rt::Device::current().setScreenSizeForTesting(QSizeF(375, 667));
}

TEST_F(UnreferencedViewsTest, Gallery) {
  const auto root = app.show(ui::ViewController::create<ui::ViewController>());
  root->view()->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
  auto pop = ui::View::create<QVMarketOrderView>(QRectF(0, 64, 375, 300));
  pop->setBackgroundColor(Qt::white);
  pop->titleLabel()->setText(QStringLiteral("委托已提交"));
  root->view()->addSubview(pop);
  pop->runCircle();
  const auto segment = QVTransactionSegmentView::init();
  segment->setFrame(QRectF(0, 380, 375, 44));
  segment->setVcType(2);
  root->view()->addSubview(segment);
  auto detail = ui::View::create<QVTransactionDetailView>(QRectF(0, 440, 375, 160));
  root->view()->addSubview(detail);
  app.driver.advance(0.8);
  // This checks only that a picture was saved; its look is not compared with anything here.
  EXPECT_FALSE(
      app.driver.saveSnapshot(QStringLiteral("trading_unreferenced_views_gallery")).isEmpty());
}

}  // namespace
