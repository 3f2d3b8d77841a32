// The account endpoints: the account record, the trading tab's heartbeat and closing a
// holding.
#include <boost/json/object.hpp>

#include "tools/broker/accounts.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"
#include "tools/broker/trading.h"

namespace broker::records {

// The account comes from the caller's own sign-in and not from a parameter, so a request cannot
// name another one.
Answer accountsShow(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  return Answer::json(200, accountRecord(store, signIn->account));
}

// The heartbeat only checks the token and answers with an empty object; it stores nothing itself.
Answer accountsOnline(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  return Answer::json(201, boost::json::object{});
}

Answer holdsSell(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto symbol = paramText(request, "symbol");
  // A missing symbol and an unknown one both leave `product` null and get the same 404, before it
  // is dereferenced below.
  const DemoProduct* product = symbol ? store.findProductBySymbol(*symbol) : nullptr;
  if (!product) return Answer::error(404, "没有该产品的持仓");
  const TradeResult closed = closeHolding(store, signIn->user.id, *product);
  // A refused close passes on the status and text that closeHolding chose.
  if (closed.refused()) return Answer::error(closed.status, closed.error);
  return message(200, "平仓成功");
}

}  // namespace broker::records
