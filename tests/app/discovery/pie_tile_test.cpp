/*
 * Checks how buy, sell and order counts become a ring with a percentage, how that number counts
 * up, and how a tile joins the ring with price and change. Setting a product only works out side,
 * colour and percentage; drawing is a separate step, which the tile takes by itself after a short
 * delay. Tests move time through the driver, so they can stop between ticks. The views hang under
 * one root view, which makes them part of a shown page.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVFindHotView.h"
#include "app/discovery/QVFindPie.h"
#include "discovery_test_support.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/shape_layer.h"

namespace {

using discoverytest::DiscoveryApp;

// Takes optionals so that a case can leave a count out, which is a different input from zero.
std::shared_ptr<QVProduct> counted(std::optional<qint64> buys, std::optional<qint64> sells,
                                   std::optional<qint64> orders) {
  auto product = std::make_shared<QVProduct>();
  product->buy_count = buys;
  product->sell_count = sells;
  product->orders_count = orders;
  return product;
}

class PieTileTest : public ::testing::Test {
 protected:
  PieTileTest() {
    root = ui::ViewController::create<ui::ViewController>();
    app.show(root, false);
  }
  std::shared_ptr<QVFindPie> pie() {
    auto ring = ui::View::create<QVFindPie>(QRectF(100, 100, 55, 55));
    root->view()->addSubview(ring);
    return ring;
  }

  DiscoveryApp app;
  std::shared_ptr<ui::ViewController> root;
};

TEST_F(PieTileTest, TheRingTakesTheDominantSidesWholePercentage) {
  const QColor red = QVTool::redColor();
  const QColor green = QVTool::greenColor();
  struct Case {
    std::optional<qint64> buys, sells, orders;
    QColor color;
    const char* side;
    int percent;
    bool arc;
  };
  // The percentage is the larger count times 100 over the orders, cut to a whole number: 2 of 3
  // gives 66, not 67. A tie goes to buying. Zero or missing orders give 0 instead of a division, a
  // result too large for int stops at its maximum, and 3 over -5 gives -60, which draws no arc.
  const Case cases[] = {
      {30, 70, 100, green, "卖出", 70, true},
      {40, 40, 100, red, "买入", 40, true},
      {2, 1, 3, red, "买入", 66, true},
      {5, 9, 0, green, "卖出", 0, false},
      {5, 9, std::nullopt, green, "卖出", 0, false},
      {std::nullopt, std::nullopt, 10, red, "买入", 0, false},
      {std::numeric_limits<qint64>::max(), 0, 1, red, "买入", std::numeric_limits<int>::max(),
       true},
      {3, 0, -5, red, "买入", -60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent);
    const auto ring = pie();
    ring->setProduct(counted(c.buys, c.sells, c.orders));
    EXPECT_EQ(ring->pieColor(), c.color);
    EXPECT_EQ(ring->percentType(), QString::fromUtf8(c.side));
    EXPECT_EQ(ring->percent(), c.percent);
    EXPECT_FALSE(ring->countLayer()) << "setProduct draws nothing";

    ring->showPie();
    ASSERT_TRUE(ring->grayLayer() && ring->countLayer());
    EXPECT_EQ(ring->grayLayer()->strokeColor(), QColor(222, 222, 222));
    EXPECT_EQ(ring->countLayer()->strokeColor(), c.color);
    // The coloured layer exists even without an arc and only its path is empty, so the layer's
    // presence alone doesn't tell that something is drawn.
    EXPECT_EQ(ring->countLayer()->path().isEmpty(), !c.arc);
    EXPECT_TRUE(ring->countLayer()->animationKeys().contains(QStringLiteral("key")));
  }
}

TEST_F(PieTileTest, TheCountUpReachesThePercentageExactlyOnTickSixtyAndARedrawRestartsIt) {
  const auto ring = pie();
  ring->setProduct(counted(30, 70, 100));
  ring->showPie();
  EXPECT_EQ(ring->percentLabel()->text(), QStringLiteral("0%\n卖出"));
  app.driver.runUntilIdle();  // the tick fired at once
  EXPECT_EQ(ring->times(), 1);
  EXPECT_EQ(ring->percentLabel()->text(), QStringLiteral("1%\n卖出"));  // 70 / 60 × 1

  // Half a tick beyond twenty keeps the stop away from a tick boundary, and asking only for more
  // than 10 leaves room for timer rounding.
  app.driver.advance(20.5 / 60);
  const int midway = ring->times();
  EXPECT_GT(midway, 10);
  ring->showPie();  // again while counting
  app.driver.runUntilIdle();
  EXPECT_EQ(ring->times(), 1) << "a redraw starts again";

  // Moves one tick at a time until 60. The limit of 80 makes a stalled count fail the check below
  // instead of looping forever.
  for (int i = 0; i < 80 && ring->times() < 60; ++i)
    app.driver.advance(1.0 / 60);
  EXPECT_EQ(ring->times(), 60);
  EXPECT_EQ(ring->percentLabel()->text(), QStringLiteral("70%\n卖出"));
  app.driver.advance(0.1);
  EXPECT_FALSE(ring->isCounting()) << "stops by itself";
  EXPECT_EQ(ring->percentLabel()->text(), QStringLiteral("70%\n卖出"));

  // Once the ring has left its parent and the block has ended, only the running count could still
  // hold it. Time then moves on with the ring gone, so a tick still pending must cope with that.
  std::weak_ptr<QVFindPie> weak;
  {
    const auto counting = pie();
    counting->setProduct(counted(2, 1, 3));
    counting->showPie();
    weak = counting;
    counting->removeFromSuperview();
  }
  EXPECT_TRUE(weak.expired()) << "the count-up keeps no ring";
  app.driver.advance(1);
}

TEST_F(PieTileTest, TheTileShowsPriceAndChangeInTheColourOfTheChange) {
  const QColor red = QVTool::redColor();
  const QColor green = QVTool::greenColor();
  struct Case {
    std::optional<double> price;
    std::optional<int> precision;
    std::optional<double> change;
    const char* priceText;
    const char* changeText;
    QColor color;
  };
  // Sign and colour follow the raw change, not the rounded text: 0.001 prints as +0.00% in red,
  // while an exact 0 has no sign and is green. Precision 0 is treated like a missing one, so 1.5
  // stays 1.5 instead of being rounded to a whole number.
  const Case cases[] = {
      {1234.5678, 4, 1.234, "1234.5678", "+1.23%", red},
      {1.5, 2, 0.0, "1.50", "0.00%", green},
      {1.5, 2, 0.001, "1.50", "+0.00%", red},
      {1.5, 0, -0.25, "1.5", "-0.25%", green},
      {2031.45, std::nullopt, -1.0, "2031.45", "-1.00%", green},
      {1.5, 2, std::nullopt, "1.50", "", QColor(Qt::black)},
      {std::nullopt, 2, 1.0, "", "+1.00%", red},
  };
  // One tile serves every case, so text or colour left over from the previous product would fail
  // the next.
  auto tile = ui::View::create<QVFindHotView>();
  tile->setFrame(QRectF(0, 200, 375, QVFindHotView::kHeight));
  root->view()->addSubview(tile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priceText);
    auto product = std::make_shared<QVProduct>();
    product->name = QStringLiteral("现货黄金");
    product->symbol = QStringLiteral("XAU/USD");
    product->current_price = c.price;
    product->precision = c.precision;
    product->change_in_percent = c.change;
    tile->setProduct(product);
    EXPECT_EQ(tile->currentPriceLabel()->text(), QString::fromUtf8(c.priceText));
    EXPECT_EQ(tile->changeInPercentLabel()->text(), QString::fromUtf8(c.changeText));
    EXPECT_EQ(tile->changeInPercentLabel()->textColor(), c.color);
    EXPECT_EQ(tile->currentPriceLabel()->textColor(), c.price ? c.color : QColor(Qt::black));
    EXPECT_EQ(tile->symbolLabel()->text(), QStringLiteral("XAU/USD"));
  }
}

TEST_F(PieTileTest, TheTileDrawsItsRingATenthOfASecondLaterAndATapNeedsProductAndCallback) {
  auto tile = ui::View::create<QVFindHotView>();
  tile->setFrame(QRectF(0, 200, 375, QVFindHotView::kHeight));
  root->view()->addSubview(tile);
  app.driver.runUntilIdle();

  std::vector<std::shared_ptr<QVProduct>> opened;
  ASSERT_TRUE(app.driver.tap(*tile));  // no product, no callback
  tile->setClickOperation([&](std::shared_ptr<QVProduct> product) { opened.push_back(product); });
  ASSERT_TRUE(app.driver.tap(*tile));
  EXPECT_TRUE(opened.empty()) << "no product yet";

  const auto product = counted(30, 70, 100);
  tile->setProduct(product);
  EXPECT_FALSE(tile->pie()->countLayer());
  app.driver.advance(0.05);
  EXPECT_FALSE(tile->pie()->countLayer());
  // 0.05 and 0.06 make 0.11 s, just past the delay.
  app.driver.advance(0.06);
  ASSERT_TRUE(tile->pie()->countLayer()) << "drawn 0.1 s after the product arrived";
  EXPECT_EQ(tile->pie()->bounds().size(), QSizeF(55, 55));

  ASSERT_TRUE(app.driver.tap(*tile));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], product);
}

}  // namespace
