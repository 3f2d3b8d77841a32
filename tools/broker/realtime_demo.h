#pragma once

#include <string>

namespace broker {

class Server;
struct DemoProduct;

// The realtime node of a product's ticks: "products/" and the symbol lower-cased with "/"
// replaced by "-" ("EUR/USD" → "products/eur-usd").
std::string productNodePath(const DemoProduct& product);

// Writes the demo data into the realtime database as it stands now: a tick per product, the
// demo user's account snapshot (figures and holdings valued at the live prices) and, unless
// one is there, the demo user's latest order. The demo program calls it every second.
void publishDemoRealtime(Server& server);

}  // namespace broker
