/*
 * Feeds a standalone trade panel with products, price ticks, account snapshots and typed text, and
 * checks the estimate and the not-enough-funds state it derives from them. The expected estimates
 * are quantity times price divided by leverage, printed with the product's number of decimals. The
 * price is the latest tick for an immediate order and the typed one for a delegated order. Each
 * step starts from the state the previous one left in the panel, so the order of the statements
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/trading/QVMarketTradeView.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "trading_test_support.h"

namespace {

using tradingtest::enter;
using tradingtest::snapshot;
using tradingtest::TradingApp;

// With usd_rate 1 and leverage 100, a quantity of 100 estimates to the price itself, which keeps
// the expected figures easy to derive. Leverage is optional so that a test can build a product
// that has none.
std::shared_ptr<QVProduct> product(std::optional<qint64> leverage = 100, int precision = 5) {
  auto made = std::make_shared<QVProduct>();
  made->id = 101;
  made->symbol = QStringLiteral("EUR/USD");
  made->usd_rate = 1;
  made->leverage = leverage;
  made->precision = precision;
  made->current_price = 1.2;
  made->status = true;
  return made;
}

std::shared_ptr<QVPushProduct> tick(double price, int precision = 5) {
  auto made = std::make_shared<QVPushProduct>();
  made->price = price;
  made->precision = precision;
  return made;
}

class TradePanelTest : public ::testing::Test {
 protected:
  // Each call gives an independent panel that has seen no tick, so a test can start over with a
  // second one.
  std::shared_ptr<QVMarketTradeView> makePanel() {
    auto made = ui::View::create<QVMarketTradeView>(QRectF(0, 10, 375, 215.5));
    made->setProduct(product());
    return made;
  }
  TradingApp app;
};

TEST_F(TradePanelTest, TheEstimateFollowsQuantityAndTheLivePrice) {
  const auto panel = makePanel();
  EXPECT_EQ(panel->orderType(), QStringLiteral("1"));
  EXPECT_EQ(panel->time(), QStringLiteral("0"));
  EXPECT_FALSE(panel->side());
  panel->setPushProduct(tick(1.23456));
  struct Case {
    const char* quantity;
    const char* estimate;
  };
  // 10 * 1.23456 / 100 is 0.123456, shown as 0.12346. Zero is a valid quantity, while a sign, a
  // space, a decimal point, letters or nothing at all empties the estimate instead of leaving the
  // previous one standing.
  for (const Case& c : {Case{"10", "0.12346"}, Case{"0", "0.00000"}, Case{"+1", ""},
                        Case{"1 0", ""}, Case{"1.5", ""}, Case{"abc", ""}, Case{"", ""}}) {
    enter(*panel->amountField(), QString::fromLatin1(c.quantity));
    EXPECT_EQ(panel->estimateField()->text(), QString::fromLatin1(c.estimate)) << c.quantity;
  }
  // Ticks re-estimate in immediate mode; before the first tick the product's price counts.
  enter(*panel->amountField(), QStringLiteral("100"));
  panel->setPushProduct(tick(1.3));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("1.30000"));
  const auto fresh = makePanel();
  enter(*fresh->amountField(), QStringLiteral("100"));
  EXPECT_EQ(fresh->estimateField()->text(), QStringLiteral("1.20000"));
  // The estimate is worked out in double: seven significant digits would end it in ...6787.
  fresh->setProduct(product(1, 4));
  // The product has 4 decimals and this tick 5; the result ends after four, so the product's
  // precision decides.
  fresh->setPushProduct(tick(1.23456789));
  enter(*fresh->amountField(), QStringLiteral("10000"));
  EXPECT_EQ(fresh->estimateField()->text(), QStringLiteral("12345.6789"));
  // A huge quantity is estimated, never converted to an integer.
  enter(*fresh->amountField(), QStringLiteral("99999999999999999999999"));
  EXPECT_FALSE(fresh->estimateField()->text().isEmpty());
}

TEST_F(TradePanelTest, NotEnoughTurnsAboveTheAvailableFundsAndStaysWithoutAnEstimate) {
  const auto panel = makePanel();
  panel->setProduct(product(1, 2));
  // The available funds are the account's 200 less the 100 in use.
  panel->setFinance(snapshot({}, 200, 100));
  EXPECT_EQ(panel->usableLabel()->text(), QStringLiteral("可用资金:$100.00"));
  // 10 * 10 / 1 equals the 100 available and still counts as enough. The tick of 10.001 below
  // makes it 100.01, one cent over, and the flag turns.
  panel->setPushProduct(tick(10, 2));
  enter(*panel->amountField(), QStringLiteral("10"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("100.00"));
  EXPECT_FALSE(panel->notEnough());
  EXPECT_FALSE(panel->showsTip());
  panel->setPushProduct(tick(10.001, 2));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("100.01"));
  EXPECT_TRUE(panel->notEnough());
  EXPECT_TRUE(panel->showsTip());

  // Emptying the estimate keeps notEnough; so do snapshots without both figures, and a product
  // without leverage (whose estimate is emptied).
  enter(*panel->amountField(), QString());
  EXPECT_TRUE(panel->notEnough());
  EXPECT_FALSE(panel->showsTip());
  panel->setFinance(snapshot({}, 200, std::nullopt));
  EXPECT_EQ(panel->usableLabel()->text(), QString());
  // An estimate of 10.00 would fit the earlier 100, yet the flag stays: without the used figure
  // there is nothing to compare it with.
  enter(*panel->amountField(), QStringLiteral("1"));
  EXPECT_TRUE(panel->notEnough());
  // A leverage of 0 is treated like a missing one. The snapshot is complete again here, so it is
  // the empty estimate that keeps the flag.
  for (const std::optional<qint64> leverage : {std::optional<qint64>(0), std::optional<qint64>()}) {
    panel->setProduct(product(leverage, 2));
    panel->setFinance(snapshot({}, 200, 100));
    enter(*panel->amountField(), QStringLiteral("1"));
    EXPECT_EQ(panel->estimateField()->text(), QString());
    EXPECT_TRUE(panel->notEnough()) << "left as it was";
  }
}

TEST_F(TradePanelTest, DelegatedOrdersEstimateWithTheTypedPrice) {
  const auto panel = makePanel();
  panel->setPushProduct(tick(1.23456));
  enter(*panel->amountField(), QStringLiteral("10"));
  ASSERT_EQ(panel->estimateField()->text(), QStringLiteral("0.12346"));
  // The switch fills the typed price from the latest tick, which is why the old estimate still
  // holds without being worked out again.
  panel->delegationButtonDidClick();
  EXPECT_EQ(panel->orderType(), QStringLiteral("2"));
  EXPECT_EQ(panel->delegate_price(), QStringLiteral("1.23456"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.12346")) << "no recompute";
  EXPECT_FALSE(panel->priceField()->isHidden());
  EXPECT_TRUE(panel->usableLabel()->isHidden());
  EXPECT_NEAR(panel->marker()->frame().center().x(), 375 * 0.75, 0.01);

  enter(*panel->priceField(), QStringLiteral("2"));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.20000"));
  panel->setPushProduct(tick(5));
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.20000")) << "ticks change nothing";
  // A price that ends in its decimal point is not accepted as a number, so the estimate is emptied
  // until more is typed.
  enter(*panel->priceField(), QStringLiteral("1."));
  EXPECT_EQ(panel->estimateField()->text(), QString());

  panel->immediateButtonDidClick();
  EXPECT_EQ(panel->orderType(), QStringLiteral("1"));
  EXPECT_EQ(panel->delegate_price(), QString());
  // 10 * 5 / 100: the tick of 5 was remembered although it left the delegated estimate alone, and
  // the switch back, unlike the switch to delegated, works the estimate out again.
  EXPECT_EQ(panel->estimateField()->text(), QStringLiteral("0.50000"));
  EXPECT_NEAR(panel->marker()->frame().center().x(), 375 * 0.25, 0.01);
}

}  // namespace
