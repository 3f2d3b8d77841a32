/*
 * Places, matches, cancels and closes orders against the users' position books. A new order passes
 * its checks in placeOrder, then either fills at once or joins the store's order list as working.
 * matchOrders later goes through that list and fills, or cancels for lack of margin, the orders
 * whose price has been reached. fillPrice decides for both whether the market has reached an
 * order. Changes to an order or book are followed by publishing the order and the account, so a
 * new path that changes either must do the same.
 */
#include "tools/broker/trading.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "tools/broker/accounts.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// Only kWorking orders are matched, can be cancelled or hold back margin; the other two states are
// final here.
constexpr int kWorking = 0;
constexpr int kFilled = 2;
constexpr int kCancelled = 4;

// Leaves the order empty, which is what refused() tests.
TradeResult refusal(int status, const char* error) {
  return TradeResult{std::nullopt, status, error};
}

// Books take signed quantities: a buy of 5 is 5, a sell of 5 is -5.
double signedQty(const DemoOrder& order) {
  return order.side == 1 ? order.qty : -order.qty;
}

// Fills the whole quantity in one go and leaves publishing to the caller.
void fill(Store& store, DemoOrder& order, PositionBook& book, const DemoProduct& product,
          double price) {
  book.fill(product, signedQty(order), price);
  order.status = kFilled;
  order.filled = order.qty;
  order.avg_px = price;
  order.last_updated = store.now();
}

// The margin `order` would add to `book` were it filled at `price`: nothing when it reduces a
// holding. Only the order's own product changes, so only its holding is worked through.
double addedMargin(const PositionBook& book, const DemoProduct& product, const DemoOrder& order,
                   double price) {
  const Holding* before = book.find(product.id);
  // A scratch book with a copy of the one holding, so the trial fill leaves the real book alone.
  PositionBook alone(0, before ? std::vector<Holding>{*before} : std::vector<Holding>{});
  alone.fill(product, signedQty(order), price);
  const Holding* after = alone.find(product.id);
  const double added = (after ? PositionBook::margin(product, *after) : 0) -
                       (before ? PositionBook::margin(product, *before) : 0);
  // A margin of 50 before and 80 after gives 30; 50 before and 20 after gives 0, not -30, so a
  // reducing order frees nothing in advance.
  return std::max(0.0, added);
}

// The margin the user's working orders hold back, each at its own price as if it alone filled;
// `except` is left out.
double reservedMargin(const Store& store, long long userId, const PositionBook& book,
                      const DemoOrder* except) {
  double reserved = 0;
  for (const DemoOrder& order : store.records.orders) {
    // `except` is matched by address, so it must be the element in the list itself. placeOrder
    // passes an order not yet listed, which excludes nothing.
    if (order.user_id != userId || order.status != kWorking || &order == except) continue;
    const DemoProduct* product = store.findProduct(order.product_id);
    const std::optional<double> price = order.ord_type == 2 ? order.price : order.stop_px;
    if (product && price) reserved += addedMargin(book, *product, order, *price);
  }
  return reserved;
}

// Whether filling `order` at `price` needs more margin than the account has free, the margin
// the user's other working orders hold back counted as taken.
bool needsMoreMarginThanFree(const Store& store, const DemoAccount& account,
                             const DemoProduct& product, const DemoOrder& order, double price) {
  const double added = addedMargin(account.book, product, order, price);
  // An order that adds no margin passes even when free margin is already negative, so a holding
  // can still be reduced.
  if (added <= 0) return false;
  const AccountFigures now = accountFigures(store, account.book);
  const double reserved = reservedMargin(store, order.user_id, account.book, &order);
  // With a value of 1000, 300 used and 200 reserved, 500 is free: adding exactly 500 still fits.
  return added > now.account_value - now.used_margin - reserved;
}

bool isWholeLots(double qty, const DemoProduct& product) {
  return std::isfinite(qty) && qty >= 1 && qty <= product.max_qty && std::trunc(qty) == qty;
}

// A missing price fails too, so a pass means the value may be read. At a live price of 50 the
// range is 0.5 to 5000.
bool isWithinBand(const std::optional<double>& price, const Quote& quote) {
  return price && std::isfinite(*price) && *price > 0 && *price >= quote.price / kPriceBand &&
         *price <= quote.price * kPriceBand;
}

}  // namespace

std::optional<double> fillPrice(const DemoOrder& order, const Quote& quote) {
  const bool buy = order.side == 1;
  switch (order.ord_type) {
    case 1:
      return buy ? quote.offer : quote.bid;
    case 2:
      if (!order.price) return std::nullopt;
      // A buy limit at 100 with the offer at 99.5 fills at 99.5, the better market price.
      if (buy ? quote.offer <= *order.price : quote.bid >= *order.price)
        return buy ? quote.offer : quote.bid;
      return std::nullopt;
    case 3:
      if (!order.stop_px) return std::nullopt;
      // The comparisons run opposite to the limit's. A buy stop at 100 with the offer at 101 fills
      // at 101, so a jump past the stop is paid in full.
      if (buy ? quote.offer >= *order.stop_px : quote.bid <= *order.stop_px)
        return buy ? quote.offer : quote.bid;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

TradeResult placeOrder(Store& store, long long userId, const OrderTicket& ticket) {
  const auto signIn = store.signInOfUser(userId);
  const DemoProduct* product = store.findProduct(ticket.product_id);
  if (!signIn || !product) return refusal(422, "该产品不存在");
  if (!product->status) return refusal(422, "该产品已休市，暂停交易");

  if (!isWholeLots(ticket.qty, *product)) return refusal(422, "请输入正确的委托数量");
  DemoOrder order{.user_id = userId,
                  .product_id = product->id,
                  .side = ticket.side,
                  .ord_type = ticket.ord_type,
                  .time_in_force = ticket.time_in_force,
                  .qty = ticket.qty,
                  .price = ticket.price,
                  .stop_px = ticket.stop_px,
                  .status = kWorking,
                  .last_updated = store.now()};
  const Quote quote = store.quote(*product);
  if (order.ord_type == 2 && !isWithinBand(order.price, quote))
    return refusal(422, "请输入正确的委托价格");
  if (order.ord_type == 3 && !isWithinBand(order.stop_px, quote))
    return refusal(422, "请输入正确的止损价格");

  const std::optional<double> now = fillPrice(order, quote);
  // A limit or stop order that has to wait is checked at its own price, which the band checks
  // above have shown to be present.
  const double marginPrice = now ? *now : order.ord_type == 2 ? *order.price : *order.stop_px;
  if (needsMoreMarginThanFree(store, signIn->account, *product, order, marginPrice))
    return refusal(422, "可用资金不足，请减少数量或充值");

  // Taken after the last refusal, so refused orders use up no id.
  order.id = store.records.newId();
  // Filled before it is copied into the list, so the stored and published orders carry the final
  // status.
  if (now) fill(store, order, signIn->account.book, *product, *now);
  store.records.orders.push_back(order);
  publishOrder(store, order);
  publishAccount(store, userId);
  return TradeResult{order, 201, {}};
}

TradeResult cancelOrder(Store& store, long long userId, long long orderId) {
  for (DemoOrder& order : store.records.orders) {
    // Another user's order is skipped like an unknown id, and both end in the same 404.
    if (order.id != orderId || order.user_id != userId) continue;
    if (order.status != kWorking) return refusal(422, "该委托已成交或已撤销，无法撤单");
    order.status = kCancelled;
    order.last_updated = store.now();
    publishOrder(store, order);
    publishAccount(store, userId);
    return TradeResult{order, 200, {}};
  }
  return refusal(404, "委托不存在");
}

TradeResult closeHolding(Store& store, long long userId, const DemoProduct& product) {
  const auto signIn = store.signInOfUser(userId);
  const Holding* holding = signIn ? signIn->account.book.find(product.id) : nullptr;
  if (!holding) return refusal(404, "没有该产品的持仓");
  if (!product.status) return refusal(422, "该产品已休市，暂停交易");

  // The opposite side with the size made positive: a holding of -5 becomes a buy of 5. Everything
  // needed from `holding` is read here, before the fill changes the book it points into.
  DemoOrder order{.id = store.records.newId(),
                  .user_id = userId,
                  .product_id = product.id,
                  .side = holding->qty > 0 ? 2 : 1,
                  .ord_type = 1,
                  .qty = std::fabs(holding->qty),
                  .price = 0.0};
  // A market order has a price at any quote, so the result can be read unchecked. No margin check
  // is made, as the order only closes what is held.
  fill(store, order, signIn->account.book, product, *fillPrice(order, store.quote(product)));
  store.records.orders.push_back(order);
  publishOrder(store, order);
  publishAccount(store, userId);
  return TradeResult{order, 200, {}};
}

void matchOrders(Store& store) {
  std::set<long long> changedAccounts;
  // Orders are taken in list order and each fill changes the book at once, so earlier orders get
  // the free margin first.
  for (DemoOrder& order : store.records.orders) {
    if (order.status != kWorking) continue;
    const DemoProduct* product = store.findProduct(order.product_id);
    const auto signIn = store.signInOfUser(order.user_id);
    if (!product || !product->status || !signIn) continue;
    const std::optional<double> price = fillPrice(order, store.quote(*product));
    if (!price) continue;
    // Margin may have shrunk since the order was placed, so it is checked again at the actual fill
    // price.
    if (needsMoreMarginThanFree(store, signIn->account, *product, order, *price)) {
      order.status = kCancelled;
      order.last_updated = store.now();
    } else {
      fill(store, order, signIn->account.book, *product, *price);
    }
    publishOrder(store, order);
    changedAccounts.insert(order.user_id);
  }
  // Accounts are published after the loop, once per user however many orders changed, and so show
  // the final book.
  for (long long userId : changedAccounts)
    publishAccount(store, userId);
}

}  // namespace broker
