// The product endpoints beyond the plain list and detail: search, hot, rankings, watchlist,
// alerts and likes.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "tools/broker/pinyin.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// Folds only ASCII letters, so the bytes of a Chinese name pass unchanged and must match exactly.
// An empty part is found in every text, which makes an empty search word filter nothing.
bool containsText(const std::string& text, const std::string& part) {
  if (part.empty()) return true;
  auto lower = [](std::string value) {
    // Taking the byte as unsigned keeps the bytes of multi-byte characters above 'Z' instead of
    // negative. 'Q' becomes 'Q' - 'A' + 'a' = 16 + 97 = 113, which is 'q'.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return value;
  };
  return lower(text).find(lower(part)) != std::string::npos;
}

// The search field promises code, name, full pinyin and initials ("请输入股票代码/全拼/首字母").
bool matchesSearch(const DemoProduct& product, const std::string& word) {
  // The stored fields are tried first, so the two pinyin forms are worked out only for a product
  // that none of them matched.
  return containsText(product.symbol, word) || containsText(product.name, word) ||
         containsText(product.en_name, word) || containsText(fullPinyin(product.name), word) ||
         containsText(pinyinInitials(product.name), word);
}

// Keeps the order of the ids and drops none, so callers must settle ranking and length beforehand.
// No ids give 200 with an empty array.
Answer productList(const Store& store, const std::vector<long long>& ids) {
  boost::json::array products;
  for (long long id : ids)
    products.push_back(listedProductJson(store, id));
  return Answer::json(200, boost::json::object{{"products", std::move(products)}});
}

// The change since the previous close, as a fraction: a close of 100 and a live price of 103 give
// 0.03. A close of zero or less gives 0, which avoids the division and ranks the product between
// risers and fallers.
double changeOf(const Store& store, const DemoProduct& product) {
  const double price = store.livePrice(product);
  return product.prev_close > 0 ? (price - product.prev_close) / product.prev_close : 0;
}

}  // namespace

// Only a signed-in search sees the watchlist and price-alert marks.
Answer productsSearch(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto word = paramText(request, "q[name_or_symbol_or_en_name_cont]");
  const auto market = paramInt(request, "q[sub_category_eq]");
  const bool signedIn = store.acceptsToken(request);
  boost::json::array products;
  for (const DemoProduct& product : store.products) {
    // Market and word narrow the list together, and either one that is absent lets every product
    // through.
    if (market && product.sub_category != *market) continue;
    if (word && !matchesSearch(product, *word)) continue;
    products.push_back(signedIn ? listedProductJson(store, product.id)
                                : store.productJson(product));
  }
  // Signed in, a search with a hit goes into the history.
  if (word && !word->empty() && signedIn && !products.empty()) {
    // The first hit of the whole result is taken, before paging, so the page asked for does not
    // change what is remembered. Only this one product is recorded, however many matched.
    const long long first = products[0].as_object().at("id").as_int64();
    auto& history = store.records.searchHistory;
    // Removing the id before putting it in front keeps the history free of duplicates, newest
    // first: with [7, 3, 9], a hit on 9 leaves [9, 7, 3].
    history.erase(std::remove(history.begin(), history.end(), first), history.end());
    history.insert(history.begin(), first);
  }
  return pagedList(request, "products", products);
}

Answer productsHot(const ReceivedRequest& request, const PathParams&, Store& store) {
  std::vector<const DemoProduct*> products;
  for (const DemoProduct& product : store.products)
    products.push_back(&product);
  // Ranks by buys and sells added together. The stable sort leaves products with equal totals in
  // store order.
  std::stable_sort(products.begin(), products.end(), [](const auto* a, const auto* b) {
    return a->buy_count + a->sell_count > b->buy_count + b->sell_count;
  });
  // Without a limit five products are listed. A negative limit becomes 0 and gives an empty list,
  // and one beyond the number of products gives them all.
  const long long limit = std::max(paramInt(request, "limit").value_or(5), 0LL);
  std::vector<long long> ids;
  for (const DemoProduct* product : products) {
    if (static_cast<long long>(ids.size()) >= limit) break;
    ids.push_back(product->id);
  }
  return productList(store, ids);
}

Answer productsRankingList(const ReceivedRequest& request, const PathParams&, Store& store) {
  // Only the exact text "asc" puts the largest fall first; a missing or different order puts the
  // largest rise first.
  const bool ascending = paramText(request, "order") == "asc";
  std::vector<const DemoProduct*> products;
  for (const DemoProduct& product : store.products)
    products.push_back(&product);
  // The change is worked out anew for each comparison, so the sort relies on live prices holding
  // still while it runs. Strict comparisons leave equal changes in store order.
  std::stable_sort(products.begin(), products.end(), [&](const auto* a, const auto* b) {
    return ascending ? changeOf(store, *a) < changeOf(store, *b)
                     : changeOf(store, *a) > changeOf(store, *b);
  });
  std::vector<long long> ids;
  for (const DemoProduct* product : products)
    ids.push_back(product->id);
  return productList(store, ids);
}

// Fixed units of each currency for one US dollar, so 100 dollars come to 719.75 CNY.
Answer productsCurrency(const ReceivedRequest&, const PathParams&, Store&) {
  return Answer::json(200, boost::json::object{
                               {"CNY", 7.1975},
                               {"HKD", 7.8123},
                               {"GBP", 0.7872},
                               {"JPY", 150.21},
                               {"SGD", 1.3421},
                               {"AUD", 1.5286},
                               {"EUR", 0.9216},
                               {"SEK", 10.421},
                               {"CHF", 0.8823},
                               {"HUF", 356.12},
                               {"NOK", 10.652},
                               {"MXN", 17.061},
                               {"ZAR", 18.772},
                               {"CAD", 1.3578},
                               {"USD", 1.0},
                           });
}

Answer productsLikes(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  boost::json::array products;
  // The order of likes is the user's own: likesCreate appends and productsLikedSort moves entries.
  for (long long id : store.records.likes)
    products.push_back(listedProductJson(store, id));
  return pagedList(request, "products", products);
}

Answer productsSearchHistory(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  return productList(store, store.records.searchHistory);
}

Answer productsClearSearch(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  store.records.searchHistory.clear();
  return message(200, "清除成功");
}

// Only checks that the product exists; nothing is stored, and success is an empty object.
Answer productsOnline(const ReceivedRequest&, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  if (!id || !store.findProduct(*id)) return Answer::notFound();
  return Answer::json(201, boost::json::object{});
}

// The stocks page's three leading indices.
Answer productsHead(const ReceivedRequest&, const PathParams&, Store& store) {
  std::vector<long long> ids;
  for (const DemoProduct& product : store.products) {
    if (product.sub_category == 3 && ids.size() < 3) ids.push_back(product.id);
  }
  return productList(store, ids);
}

Answer productsStatus(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto symbol = paramText(request, "symbol");
  for (const DemoProduct& product : store.products) {
    // The symbol must match whole and in the same case, unlike in the search. A missing symbol
    // equals none and so ends in the 404.
    if (symbol == product.symbol)
      return Answer::json(200,
                          boost::json::object{{"product", listedProductJson(store, product.id)}});
  }
  return Answer::notFound();
}

Answer productsRecommend(const ReceivedRequest&, const PathParams&, Store& store) {
  std::vector<long long> ids;
  for (const DemoProduct& product : store.products) {
    if (product.status && ids.size() < 6) ids.push_back(product.id);
  }
  return productList(store, ids);
}

Answer productsLikedSort(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto id = paramInt(request, "id");
  const auto position = paramInt(request, "position");
  auto& likes = store.records.likes;
  const auto found = id ? std::find(likes.begin(), likes.end(), *id) : likes.end();
  // Every check comes before the erase, so a refused request leaves the list as it was.
  if (found == likes.end() || !position || *position < 0) return Answer::error(422, "invalid");
  likes.erase(found);
  // The position counts from 0 in the list without the moved id: moving 4 to position 2 in [4, 7,
  // 9] first leaves [7, 9], then gives [7, 9, 4]. A larger position, say 50, is cut to the list's
  // length and means the end.
  const auto at = static_cast<std::size_t>(std::min<long long>(*position, likes.size()));
  likes.insert(likes.begin() + static_cast<std::ptrdiff_t>(at), *id);
  return message(201, "排序成功");
}

Answer subscribePricesList(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto productId = paramInt(request, "product_id");
  boost::json::array alerts;
  for (const DemoAlert& alert : store.records.alerts) {
    if (productId && alert.product_id != *productId) continue;
    boost::json::object json{
        {"id", alert.id}, {"user_id", store.user.id}, {"product_id", alert.product_id}};
    // A bound that is not set is left out of the record rather than sent as null.
    if (alert.greater_than_price) json["greater_than_price"] = *alert.greater_than_price;
    if (alert.less_than_price) json["less_than_price"] = *alert.less_than_price;
    alerts.push_back(std::move(json));
  }
  return Answer::json(200, boost::json::object{{"subscribe_prices", std::move(alerts)}});
}

Answer subscribePricesCreateOrUpdate(const ReceivedRequest& request, const PathParams&,
                                     Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto productId = paramInt(request, "product_id");
  if (!productId || !store.findProduct(*productId)) return Answer::error(422, "invalid product");
  auto& alerts = store.records.alerts;
  auto found = std::find_if(alerts.begin(), alerts.end(),
                            [&](const DemoAlert& alert) { return alert.product_id == *productId; });
  if (found == alerts.end()) {
    alerts.push_back(DemoAlert{store.records.newId(), *productId, std::nullopt, std::nullopt});
    // The push_back may have moved the alerts in memory, so the iterator has to be taken again.
    found = alerts.end() - 1;
  }
  // Both bounds are replaced each time. An alert with 120 above and 90 below that is sent only
  // greater_than_price=130 keeps no lower bound.
  found->greater_than_price = paramDouble(request, "greater_than_price");
  found->less_than_price = paramDouble(request, "less_than_price");
  // Sending neither bound is how an alert is deleted. For a product without one, the entry just
  // added is taken out again and the answer is still 201.
  if (!found->greater_than_price && !found->less_than_price) alerts.erase(found);
  return message(201, "设置成功");
}

Answer likesCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto id = paramInt(request, "obj_id");
  if (paramText(request, "obj_type") != "product" || !id || !store.findProduct(*id))
    return Answer::error(422, "invalid object");
  auto& likes = store.records.likes;
  // Refusing a second like keeps each id in the list once, which likesDelete and productsLikedSort
  // rely on when they erase a single entry.
  if (std::find(likes.begin(), likes.end(), *id) != likes.end())
    return Answer::error(422, "already liked");
  likes.push_back(*id);
  return message(201, "添加成功");
}

Answer likesDelete(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto id = paramInt(request, "obj_id");
  auto& likes = store.records.likes;
  const auto found = id ? std::find(likes.begin(), likes.end(), *id) : likes.end();
  if (paramText(request, "obj_type") != "product" || found == likes.end())
    return Answer::notFound();
  likes.erase(found);
  return message(200, "删除成功");
}

}  // namespace broker::records
