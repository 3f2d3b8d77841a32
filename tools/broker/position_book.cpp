/*
 * Keeps one user's cash and net holdings, at most one per product as fills maintain them. Fills
 * change both together, while credits and debits touch only the cash; profit and margin are worked
 * out from a holding on request and stored nowhere.
 */
#include "tools/broker/position_book.h"

#include <algorithm>
#include <cmath>

#include "tools/broker/store.h"

namespace broker {

PositionBook::PositionBook(double balance, std::vector<Holding> holdings)
    : balance_(balance), holdings_(std::move(holdings)) {}

// The pointer leads into the vector, so a later fill that opens or closes a holding can invalidate
// it.
const Holding* PositionBook::find(long long productId) const {
  for (const Holding& holding : holdings_) {
    if (holding.product_id == productId) return &holding;
  }
  return nullptr;
}

bool PositionBook::credit(double dollars) {
  if (!std::isfinite(dollars) || dollars < 0) return false;
  balance_ += dollars;
  return true;
}

bool PositionBook::debit(double dollars) {
  if (!std::isfinite(dollars) || dollars < 0) return false;
  balance_ -= dollars;
  return true;
}

double PositionBook::fill(const DemoProduct& product, double qty, double price) {
  if (!std::isfinite(qty) || !std::isfinite(price) || qty == 0) return 0;
  auto found = std::find_if(holdings_.begin(), holdings_.end(),
                            [&](const Holding& each) { return each.product_id == product.id; });
  if (found == holdings_.end()) {
    holdings_.push_back(Holding{product.id, qty, price});
    return 0;
  }
  Holding& holding = *found;
  if ((holding.qty > 0) == (qty > 0)) {
    const double total = holding.qty + qty;
    // The signs cancel for shorts too. 1,000 at 1.10 plus 3,000 at 1.20 gives 4,700 / 4,000 =
    // 1.175.
    holding.avg_px = (holding.avg_px * holding.qty + price * qty) / total;
    holding.qty = total;
    return 0;
  }
  // Only the overlap is realised: selling 1,500 at 1.20 against 1,000 long at 1.10 closes 1,000
  // for a profit of 100 at usd_rate 1, and the 500 left become a short at 1.20.
  const double closed = std::min(std::fabs(qty), std::fabs(holding.qty));
  const double side = holding.qty > 0 ? 1 : -1;
  const double realised = (price - holding.avg_px) * side * closed * product.usd_rate;
  balance_ += realised;
  const double rest = holding.qty + qty;
  // The tolerance drops the tiny remainder that floating-point subtraction can leave.
  if (rest == 0 || std::fabs(rest) < 1e-9) {
    holdings_.erase(found);
  } else if ((rest > 0) == (holding.qty > 0)) {
    holding.qty = rest;
  } else {
    holding.qty = rest;
    holding.avg_px = price;
  }
  return realised;
}

double PositionBook::floatingProfit(const DemoProduct& product, const Holding& holding,
                                    double price) {
  return (price - holding.avg_px) * holding.qty * product.usd_rate;
}

double PositionBook::margin(const DemoProduct& product, const Holding& holding) {
  if (product.leverage <= 0) return 0;
  return std::fabs(holding.avg_px * holding.qty) * product.usd_rate / product.leverage;
}

}  // namespace broker
