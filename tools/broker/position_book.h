#pragma once

#include <boost/describe/class.hpp>
#include <vector>

namespace broker {

struct DemoProduct;

// One net holding of a product: signed units (positive long, negative short) at an average
// opening price. A quantity is a number of units everywhere (orders, holdings, the screens'
// formulas): 1,000 EUR/USD is a thousand euros.
struct Holding {
  long long product_id = 0;
  double qty = 0;
  double avg_px = 0;
};
BOOST_DESCRIBE_STRUCT(Holding, (), (product_id, qty, avg_px))

// A user's cash balance and holdings, in dollars and units. The money follows the app's
// formulas for the same holding (margin avg_px × |qty| ÷ leverage, profit (price − avg_px) ×
// qty), turned into dollars by the product's usd_rate. Money paid in or out (a deposit
// credited, a withdrawal taken, a withdrawal cancelled and given back) moves the balance by
// credits and debits; a fill moves it and the holdings as a margin account does:
// - on the holding's side (or on no holding) it adds, at the quantity-weighted average price;
// - on the other side it reduces the holding and realises (fill price − average price) ×
//   units × usd_rate, signed by the holding's side, into the balance; a holding that reaches
//   zero goes;
// - a fill larger than the holding closes it and opens the rest the other way at the fill
//   price.
class PositionBook {
 public:
  explicit PositionBook(double balance = 0, std::vector<Holding> holdings = {});

  double balance() const { return balance_; }
  // In the order they were opened.
  const std::vector<Holding>& holdings() const { return holdings_; }
  const Holding* find(long long productId) const;

  // Moves `dollars` into or out of the balance; a debit may take it below zero (the caller
  // checks what is free). False, and nothing moves, for an amount that is negative or not
  // finite.
  bool credit(double dollars);
  bool debit(double dollars);

  // Applies a fill of `qty` units of `product` at `price`: positive bought, negative sold.
  // Returns the profit realised, in dollars (0 when the fill only adds).
  double fill(const DemoProduct& product, double qty, double price);

  // The holding's profit were it closed at `price`, in dollars.
  static double floatingProfit(const DemoProduct& product, const Holding& holding, double price);
  // The margin the holding holds: |average price × units| × usd_rate ÷ leverage (none for a
  // leverage that is not positive).
  static double margin(const DemoProduct& product, const Holding& holding);

 private:
  double balance_;
  std::vector<Holding> holdings_;
};

}  // namespace broker
