// The broker's endpoints, one line each in routeTable() at the end of this file. Add new
// endpoints there; handlers run one at a time under the server's lock.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <string>

#include "tools/broker/route.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

long long intParam(const ReceivedRequest& request, std::string_view name, long long fallback) {
  const auto text = request.queryValue(name);
  if (!text) return fallback;
  long long value = 0;
  const auto result = std::from_chars(text->data(), text->data() + text->size(), value);
  return result.ec == std::errc() && result.ptr == text->data() + text->size() ? value : fallback;
}

// One page of a list, with the paging headers the app reads.
Answer page(const ReceivedRequest& request, const char* key, const boost::json::array& items) {
  const long long perPage = std::clamp(intParam(request, "per_page", 20), 1LL, 100LL);
  const long long pageNumber = std::max(intParam(request, "page", 1), 1LL);
  const long long offset = std::max(intParam(request, "offset", 0), 0LL);
  const long long total = static_cast<long long>(items.size());
  const long long totalPages = std::max(1LL, (total + perPage - 1) / perPage);

  boost::json::array slice;
  if (pageNumber <= totalPages) {
    const long long first = offset + (pageNumber - 1) * perPage;
    for (long long i = first; i < total && i < first + perPage; ++i) {
      slice.push_back(items[static_cast<std::size_t>(i)]);
    }
  }
  return Answer::json(200, boost::json::object{{key, std::move(slice)}})
      .withHeader("x-page", std::to_string(pageNumber))
      .withHeader("x-per-page", std::to_string(perPage))
      .withHeader("x-total", std::to_string(total))
      .withHeader("x-total-pages", std::to_string(totalPages));
}

Answer checkVersions(const ReceivedRequest&, const PathParams&, Store&) {
  return Answer::json(200, boost::json::object{{"available", true},
                                               {"latest_version", "1.5.0"},
                                               {"title", "发现新版本"},
                                               {"content", "优化行情刷新，修复已知问题。"}});
}

Answer productList(const ReceivedRequest& request, const PathParams&, Store& store) {
  const long long subCategory = intParam(request, "sub_category", -1);
  boost::json::array items;
  for (const DemoProduct& product : store.products) {
    if (subCategory < 0 || product.sub_category == subCategory) {
      items.push_back(store.productJson(product));
    }
  }
  return page(request, "products", items);
}

Answer productDetail(const ReceivedRequest&, const PathParams& params, Store& store) {
  const std::string& idText = params.at("id");
  long long id = 0;
  const auto result = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  const DemoProduct* product = result.ec == std::errc() ? store.findProduct(id) : nullptr;
  if (!product) return Answer::notFound();
  return Answer::json(200, boost::json::object{{"product", store.productJson(*product)}});
}

Answer login(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto name = request.formValue("login");
  const auto password = request.formValue("password");
  if (!name || !password || name->empty() || password->empty()) {
    return Answer::error(400, "login and password are required");
  }
  const bool known =
      *name == store.user.name || *name == store.user.phone || *name == store.user.email;
  if (!known || *password != store.user.password) {
    return Answer::error(422, "invalid login or password");
  }
  return Answer::json(201, boost::json::object{{"user", store.userJson()}});
}

Answer account(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return Answer::error(401, "unauthorized");
  return Answer::json(200, store.accountJson());
}

}  // namespace

const std::vector<Route>& routeTable() {
  static const std::vector<Route> routes = {
      {"GET", "/api/v2/check_versions", checkVersions},
      {"GET", "/api/v2/products", productList},
      {"GET", "/api/v2/products/:id", productDetail},
      {"POST", "/api/v2/users/login", login},
      {"GET", "/api/v2/accounts", account},
  };
  return routes;
}

}  // namespace broker
