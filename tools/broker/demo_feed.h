#pragma once

#include <vector>

namespace broker {

class Store;
struct DemoOrder;

// The public feed of traders' orders on the discovery tab.

// Adds the traders' filled orders of the demo feed to the store's orders: three pages and more,
// both sides, open and closed markets, stamped back from the store's clock as it is now (from
// seconds to weeks ago), so the feed shows every kind of relative time.
void addFeedOrders(Store& store);

// The orders the feed lists: the traders' filled orders (the demo's own accounts are not in
// it), latest change first.
std::vector<const DemoOrder*> feedOrders(const Store& store);

}  // namespace broker
