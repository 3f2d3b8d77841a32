#pragma once

#include <string>

namespace broker {

class Server;
class Store;
struct DemoProduct;

// The realtime node of a product's ticks: "products/" and the symbol lower-cased with "/"
// replaced by "-" ("EUR/USD" → "products/eur-usd").
std::string productNodePath(const DemoProduct& product);

// One price step, under the server's lock: paid deposits whose credit came due are credited
// (funds.h), working orders are matched at the live quotes (trading.h), then every product's tick
// and every account's snapshot at live prices are written through Store::publish. Each tick's "t"
// is the clock's time, and always later than the product's previous tick.
void publishMarket(Store& store);

// A price step as the demo program runs it every second: publishMarket, then each account's
// latest order on its "orders/<user id>" node unless one is there.
void publishDemoRealtime(Server& server);

}  // namespace broker
