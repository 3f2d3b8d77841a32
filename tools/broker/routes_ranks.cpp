// The master rankings: the traders and the demo user, highest first.
#include <algorithm>
#include <boost/json/array.hpp>
#include <optional>
#include <vector>

#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

struct Ranked {
  long long id = 0;
  std::optional<double> figure;  // none ranks below every figure
};

// One page of everyone ranked by `by` (a rate every trader has, or one a trader without a record
// lacks, who then ranks last), highest first (ties by id); the token, when there is one, decides
// each record's `follow`.
template <class Figure>
Answer ranking(const ReceivedRequest& request, Store& store, Figure DemoTraderStats::*by) {
  std::vector<Ranked> ranked{{store.user.id, std::optional<double>(store.records.stats.*by)}};
  for (const auto& trader : store.records.traders)
    ranked.push_back({trader.id, std::optional<double>(trader.stats.*by)});
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.figure != b.figure ? a.figure > b.figure : a.id < b.id;
  });
  const auto viewer = store.viewerOf(request);
  return pagedList(request, "users", ranked.size(), [&](PageWindow window) {
    boost::json::array users;
    for (std::size_t i = window.first; i < window.end; ++i)
      users.push_back(userJsonById(store, ranked[i].id, viewer));
    return users;
  });
}

}  // namespace

Answer ranksProfit(const ReceivedRequest& request, const PathParams&, Store& store) {
  return ranking(request, store, &DemoTraderStats::month_profit_rate);
}

Answer ranksWin(const ReceivedRequest& request, const PathParams&, Store& store) {
  return ranking(request, store, &DemoTraderStats::winning_percentage);
}

}  // namespace broker::records
