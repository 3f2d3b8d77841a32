// The broker's endpoints, one line each in routeTable() at the end of this file. Add new
// endpoints there; handlers run one at a time under the server's lock.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <charconv>
#include <string>

#include "tools/broker/record_routes.h"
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
      // Fixed product paths come before "/api/v2/products/:id", which would take them.
      {"GET", "/api/v2/products/search", records::productsSearch},
      {"GET", "/api/v2/products/hot", records::productsHot},
      {"GET", "/api/v2/products/ranging_list", records::productsRankingList},
      {"GET", "/api/v2/products/currency", records::productsCurrency},
      {"GET", "/api/v2/products/likes", records::productsLikes},
      {"GET", "/api/v2/products/search_history", records::productsSearchHistory},
      {"DELETE", "/api/v2/products/clear_search", records::productsClearSearch},
      {"GET", "/api/v2/products/head", records::productsHead},
      {"GET", "/api/v2/products/status", records::productsStatus},
      {"GET", "/api/v2/products/recommend", records::productsRecommend},
      {"GET", "/api/v2/products/chart", records::productsChart},
      {"POST", "/api/v2/products/liked_sort", records::productsLikedSort},
      {"POST", "/api/v2/products/:id/online", records::productsOnline},
      {"GET", "/api/v2/products/:id", productDetail},
      {"GET", "/api/v2/subscribe_prices", records::subscribePricesList},
      {"POST", "/api/v2/subscribe_prices/create_or_update", records::subscribePricesCreateOrUpdate},
      {"POST", "/api/v2/likes", records::likesCreate},
      {"DELETE", "/api/v2/likes", records::likesDelete},
      {"POST", "/api/v2/users/login", login},
      // Fixed user paths come before "/api/v2/users/:id".
      {"POST", "/api/v2/users/third_reg", records::usersThirdReg},
      {"DELETE", "/api/v2/users/logout", records::usersLogout},
      {"POST", "/api/v2/users/send_code", records::usersSendCode},
      {"POST", "/api/v2/users/send_password_code", records::usersSendPasswordCode},
      {"PUT", "/api/v2/users/update_password_with_code", records::usersUpdatePasswordWithCode},
      {"GET", "/api/v2/users/check", records::usersCheck},
      {"POST", "/api/v2/users", records::usersRegister},
      {"PUT", "/api/v2/users", records::usersUpdateProfile},
      {"GET", "/api/v2/users/share", records::usersShare},
      {"GET", "/api/v2/users/bonus_tasks", records::usersBonusTasks},
      {"PUT", "/api/v2/users/update_avatar", records::usersUpdateAvatar},
      {"PUT", "/api/v2/users/update_phone", records::usersUpdatePhone},
      {"POST", "/api/v2/users/verify_code", records::usersVerifyCode},
      {"POST", "/api/v2/users/send_email", records::usersSendEmail},
      {"PUT", "/api/v2/users/update_email", records::usersUpdateEmail},
      {"GET", "/api/v2/users/followee_orders", records::usersFolloweeOrders},
      {"GET", "/api/v2/users/detail", records::usersDetail},
      {"GET", "/api/v2/users/search", records::usersSearch},
      {"PUT", "/api/v2/users/update_switch", records::usersUpdateSwitch},
      {"GET", "/api/v2/users/invited_bonus", records::usersInvitedBonus},
      {"GET", "/api/v2/users/invitee", records::usersInvitee},
      {"GET", "/api/v2/users/messages", records::usersMessages},
      {"GET", "/api/v2/users/:id/followees", records::usersFollowees},
      {"GET", "/api/v2/users/:id/followers", records::usersFollowers},
      {"POST", "/api/v2/users/:id/follow", records::usersFollow},
      {"DELETE", "/api/v2/users/:id/unfollow", records::usersUnfollow},
      {"GET", "/api/v2/users/:id/trade_products", records::usersTradeProducts},
      {"GET", "/api/v2/users/:id/orders", records::usersOrders},
      {"GET", "/api/v2/users/:id", records::usersById},
      {"POST", "/api/v2/identities", records::identitiesCreate},
      {"GET", "/api/v2/orders/feeds", records::ordersFeeds},
      {"GET", "/api/v2/orders/active_orders", records::ordersActive},
      {"DELETE", "/api/v2/orders/cancel", records::ordersCancel},
      {"GET", "/api/v2/orders", records::ordersList},
      {"POST", "/api/v2/orders", records::ordersCreate},
      {"GET", "/api/v2/messages", records::messagesList},
      {"POST", "/api/v2/messages", records::messagesSend},
      {"GET", "/api/v2/messages/conversation", records::messagesConversation},
      {"DELETE", "/api/v2/messages/destroy_conversation", records::messagesDestroyConversation},
      {"GET", "/api/v2/provinces", records::provincesList},
      {"GET", "/api/v2/user_cties", records::userCtiesList},
      {"GET", "/api/v2/accounts", account},
  };
  return routes;
}

}  // namespace broker
