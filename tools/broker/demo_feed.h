#pragma once

namespace broker {

class Store;

// Adds the traders' filled orders of the demo feed to the store's orders: three pages and more,
// both sides, open and closed markets, stamped back from the store's clock as it is now (from
// seconds to weeks ago), so the feed shows every kind of relative time. Feed orders the store
// holds already (read back from the demo's data file) are replaced by ones stamped anew.
void addFeedOrders(Store& store);

}  // namespace broker
