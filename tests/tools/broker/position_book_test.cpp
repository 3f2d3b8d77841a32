/*
 * Checks the arithmetic of a position book and the rule that decides when an order fills, by
 * calling both directly without a server. The book tests apply signed fills, credits and debits to
 * a fresh book, then read back its balance and holdings; a positive quantity buys and a negative
 * one sells. Profit and margin are worked out from a product and a holding alone, so those checks
 * need no book. The matching test offers one order a path of quotes and stops at the first that
 * fills it. No state passes from one case to the next.
 */
#include "tools/broker/position_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "tools/broker/store.h"
#include "tools/broker/trading.h"

namespace {

using broker::DemoOrder;
using broker::DemoProduct;
using broker::Holding;
using broker::PositionBook;
using broker::Quote;

// The rate scales price differences into dollars and the leverage of 100 divides the margin, so
// expected values below can be worked out by hand.
DemoProduct pairProduct(double usdRate = 1) {
  DemoProduct product;
  product.id = 101;
  product.usd_rate = usdRate;
  product.leverage = 100;
  return product;
}

// Each case starts a new book at 1000 and runs its fills in order. Adding to a side averages by
// quantity: (2000 × 1.10 + 1000 × 1.13) ÷ 3000 = 1.11, with nothing realised. Reducing leaves the
// average alone. Crossing zero does both: selling 5000 against 2000 held at 1.10 realises 2000 ×
// (1.05 − 1.10) = −100, and the other 3000 become a short at 1.05.
TEST(PositionBookTest, FillsAddAtTheAverageReduceWithProfitAndFlipAtTheFillPrice) {
  struct Fill {
    double qty;
    double price;
  };
  struct Case {
    const char* name;
    double usdRate;
    std::vector<Fill> fills;
    std::optional<Holding> expected;  // nothing: the holding is gone
    // In dollars, after the product's rate: 2000 × (1.12 − 1.10) × 0.5 = 20 in the last case.
    double realisedByLastFill;
    double balance;
  };
  const Case cases[] = {
      {"the same side adds at the weighted average",
       1,
       {{2000, 1.10}, {1000, 1.13}},
       Holding{101, 3000, 1.11},
       0,
       1000},
      {"a short adds at the weighted average",
       1,
       {{-1000, 1.20}, {-3000, 1.16}},
       Holding{101, -4000, 1.17},
       0,
       1000},
      {"a partial sell realises its part",
       1,
       {{3000, 1.11}, {-1000, 1.12}},
       Holding{101, 2000, 1.11},
       10,
       1010},
      {"a partial buy of a short realises its part",
       1,
       {{-2000, 1.20}, {1000, 1.15}},
       Holding{101, -1000, 1.20},
       50,
       1050},
      {"a loss comes off the balance",
       1,
       {{2000, 1.10}, {-1000, 1.07}},
       Holding{101, 1000, 1.10},
       -30,
       970},
      {"closing exactly removes the holding",
       1,
       {{2000, 1.10}, {-2000, 1.12}},
       std::nullopt,
       40,
       1040},
      {"crossing zero closes and opens the rest at the fill price",
       1,
       {{2000, 1.10}, {-5000, 1.05}},
       Holding{101, -3000, 1.05},
       -100,
       900},
      {"profit is converted to dollars",
       0.5,
       {{2000, 1.10}, {-2000, 1.12}},
       std::nullopt,
       20,
       1020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DemoProduct product = pairProduct(c.usdRate);
    PositionBook book(1000);
    // Overwritten by each fill, so only the last one's profit is compared; the balance shows what
    // all the fills added up to.
    double realised = 0;
    for (const Fill& fill : c.fills)
      realised = book.fill(product, fill.qty, fill.price);
    EXPECT_NEAR(realised, c.realisedByLastFill, 1e-9);
    EXPECT_NEAR(book.balance(), c.balance, 1e-9);
    const Holding* holding = book.find(product.id);
    // A mismatch ends the test here, so past the null check below both the holding and the
    // expected value exist.
    ASSERT_EQ(holding != nullptr, c.expected.has_value());
    if (!holding) {
      EXPECT_TRUE(book.holdings().empty());
      continue;
    }
    EXPECT_DOUBLE_EQ(holding->qty, c.expected->qty);
    EXPECT_NEAR(holding->avg_px, c.expected->avg_px, 1e-12);
  }
}

// Starts with a holding so that the test can show cash movements leave its quantity and average
// alone. The balance goes 100 + 50.25 − 200 = −49.75: a debit may take it below zero, and a credit
// of zero is accepted.
TEST(PositionBookTest, CreditsAndDebitsMoveOnlyTheBalance) {
  PositionBook book(100, {{101, 2, 1.10}});
  EXPECT_TRUE(book.credit(50.25));
  EXPECT_TRUE(book.debit(200));
  EXPECT_DOUBLE_EQ(book.balance(), -49.75) << "what is free is the caller's to check";
  EXPECT_TRUE(book.credit(0));
  // A negative, a NaN and an infinite amount are each refused by return value, and the balance is
  // compared again afterwards because one NaN or infinity added to it would spoil every later sum.
  for (double refused : {-1.0, std::nan(""), HUGE_VAL}) {
    EXPECT_FALSE(book.credit(refused)) << refused;
    EXPECT_FALSE(book.debit(refused)) << refused;
  }
  EXPECT_DOUBLE_EQ(book.balance(), -49.75);
  ASSERT_EQ(book.holdings().size(), 1u);
  EXPECT_DOUBLE_EQ(book.holdings()[0].qty, 2);
  EXPECT_DOUBLE_EQ(book.holdings()[0].avg_px, 1.10);
}

// The sign of the quantity gives a short its profit when the price falls: −3000 × (1.00 − 1.10) ×
// 0.5 = 150. Margin takes the size without the sign: 3000 × 1.10 × 0.5 ÷ 100 = 16.5.
TEST(PositionBookTest, FloatingProfitAndMarginFollowTheSideUnitsRateAndLeverage) {
  const DemoProduct product = pairProduct(0.5);
  const Holding shortHolding{101, -3000, 1.10};
  EXPECT_NEAR(PositionBook::floatingProfit(product, shortHolding, 1.00), 150, 1e-9);
  EXPECT_NEAR(PositionBook::floatingProfit(product, shortHolding, 1.20), -150, 1e-9);
  EXPECT_NEAR(PositionBook::margin(product, shortHolding), 16.5, 1e-9);

  DemoProduct noLeverage = product;
  noLeverage.leverage = 0;
  EXPECT_EQ(PositionBook::margin(noLeverage, shortHolding), 0) << "never a division by zero";
}

// The last fill adds to the holding the book started with, which must keep its first place rather
// than move behind the one opened after it.
TEST(PositionBookTest, HoldingsKeepTheOrderTheyWereOpenedIn) {
  DemoProduct gold = pairProduct();
  gold.id = 201;
  PositionBook book(0, {{101, 1, 1.1}});
  book.fill(gold, -1, 2000);
  book.fill(pairProduct(), 1, 1.2);
  ASSERT_EQ(book.holdings().size(), 2u);
  EXPECT_EQ(book.holdings()[0].product_id, 101);
  EXPECT_EQ(book.holdings()[1].product_id, 201);
}

// One working order against a path of quotes: the step at which it fills and the price.
TEST(OrderMatchingTest, OrdersFillWhenTheQuoteReachesThemAtTheirRulesPrice) {
  struct Case {
    const char* name;
    int side;
    int type;
    std::optional<double> price;  // the limit price or the stop price
    std::vector<Quote> path;
    int fillsAtStep;  // -1: it keeps working
    double fillPrice;
  };
  auto q = [](double bid, double offer) { return Quote{(bid + offer) / 2, bid, offer}; };
  // Buys are judged by the offer and sells by the bid, for the trigger and the fill price alike. A
  // limit fills at its price or better, a stop at whatever the quote has reached: a buy stop at
  // 1.1050 passes over an offer of 1.1049 and fills at 1.1052.
  const Case cases[] = {
      {"market buy takes the offer", 1, 1, std::nullopt, {q(1.0999, 1.1001)}, 0, 1.1001},
      {"market sell takes the bid", 2, 1, std::nullopt, {q(1.0999, 1.1001)}, 0, 1.0999},
      {"buy limit fills when the offer falls to it",
       1,
       2,
       1.0950,
       {q(1.0999, 1.1001), q(1.0958, 1.0960), q(1.0948, 1.0950)},
       2,
       1.0950},
      {"buy limit fills at the offer when the offer gaps below it",
       1,
       2,
       1.0950,
       {q(1.0999, 1.1001), q(1.0938, 1.0940)},
       1,
       1.0940},
      {"sell limit fills at the bid when the bid gaps above it",
       2,
       2,
       1.1050,
       {q(1.0999, 1.1001), q(1.1080, 1.1082)},
       1,
       1.1080},
      {"buy limit waits while only the bid reaches it",
       1,
       2,
       1.0950,
       {q(1.0950, 1.0952), q(1.0949, 1.0951)},
       -1,
       0},
      {"sell limit fills when the bid rises to it",
       2,
       2,
       1.1050,
       {q(1.0999, 1.1001), q(1.1049, 1.1051), q(1.1050, 1.1052)},
       2,
       1.1050},
      {"sell limit waits while only the offer reaches it",
       2,
       2,
       1.1050,
       {q(1.1049, 1.1051)},
       -1,
       0},
      {"buy stop fills at the offer once the offer rises to it",
       1,
       3,
       1.1050,
       {q(1.0999, 1.1001), q(1.1047, 1.1049), q(1.1050, 1.1052)},
       2,
       1.1052},
      {"buy stop is triggered by the offer, not the bid",
       1,
       3,
       1.1050,
       {q(1.1049, 1.1051)},
       0,
       1.1051},
      {"sell stop fills at the bid once the bid falls to it",
       2,
       3,
       1.0950,
       {q(1.0999, 1.1001), q(1.0951, 1.0953), q(1.0948, 1.0950)},
       2,
       1.0948},
      {"a limit order without a price never fills", 1, 2, std::nullopt, {q(0.5, 0.6)}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoOrder order;
    order.side = c.side;
    // Sets only the field that the order type uses; the other keeps its default.
    order.ord_type = c.type;
    (c.type == 3 ? order.stop_px : order.price) = c.price;
    // These starting values are also what a case that never fills expects: step −1 and price 0.
    int step = -1;
    double price = 0;
    for (std::size_t i = 0; i < c.path.size() && step < 0; ++i) {
      if (const auto filled = broker::fillPrice(order, c.path[i])) {
        step = int(i);
        price = *filled;
      }
    }
    EXPECT_EQ(step, c.fillsAtStep);
    EXPECT_DOUBLE_EQ(price, c.fillPrice);
  }
}

}  // namespace
