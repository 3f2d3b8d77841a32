// The broker's endpoints, one line each in routeTable() at the end of this file. Add new
// endpoints there; handlers run one at a time under the server's lock.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>

#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// Copies the store's version record into the answer as it stands at the time of the request.
// Nothing the request sends is read, so every caller gets the same fields, signed in or not.
Answer checkVersions(const ReceivedRequest&, const PathParams&, Store& store) {
  const DemoVersion& version = store.version;
  return Answer::json(200, boost::json::object{{"available", version.available},
                                               {"latest_version", version.latest_version},
                                               {"title", version.title},
                                               {"content", version.content}});
}

// One market's products, open markets first, as the quote lists page through them.
Answer productList(const ReceivedRequest& request, const PathParams&, Store& store) {
  // Without a readable "sub_category" the filter is off and products of all markets are listed, so
  // "abc" acts like a missing parameter and not like an error. The value goes through paramInt, so
  // "2.9" filters on 2.
  const auto subCategory = paramInt(request, "sub_category");
  // Two arrays split the products in one pass and keep the store's order inside each group. If the
  // store holds A closed, B open, C closed and D open, the list reads B, D, A, C.
  boost::json::array open;
  boost::json::array closed;
  for (const DemoProduct& product : store.products) {
    if (subCategory && product.sub_category != *subCategory) continue;
    (product.status ? open : closed).push_back(store.productJson(product));
  }
  // The closed products go behind the open ones by move, so their records are not copied again;
  // `closed` is not used after this.
  for (auto& product : closed)
    open.push_back(std::move(product));
  // Paging comes after filtering and grouping, so "x-total" counts the chosen market only and the
  // open products fill the first pages. The list is rebuilt for each request: a product whose
  // status changes between two requests moves to the other group, and a client paging through may
  // see an item twice or miss one.
  return pagedList(request, "products", open);
}

// With a valid token the product carries the user's watchlist and price-alert marks.
Answer productDetail(const ReceivedRequest& request, const PathParams& params, Store& store) {
  // A segment that is not a whole number, such as "abc", gives no id and ends in the same 404 as
  // an id the store does not know.
  const auto id = pathInt(params, "id");
  // The id is tested before it is dereferenced. Once `product` is not null, `id` holds a value
  // too, which the use of *id below relies on.
  const DemoProduct* product = id ? store.findProduct(*id) : nullptr;
  if (!product) return Answer::notFound();
  // The token only chooses the form of the record here. A request whose token is not accepted
  // still gets the product with 200, without the user's marks, so this endpoint never answers 401.
  return Answer::json(200, boost::json::object{{"product", store.acceptsToken(request)
                                                               ? listedProductJson(store, *id)
                                                               : store.productJson(*product)}});
}

Answer login(const ReceivedRequest& request, const PathParams&, Store& store) {
  // Both fields are read with formValue and not with paramText, so a login or password sent in the
  // query counts as missing and leads to the 400 below.
  const auto name = request.formValue("login");
  const auto password = request.formValue("password");
  // Presence is tested before emptiness, because the optionals may hold nothing. Empty fields are
  // turned away here, before the store is asked for the account.
  if (!name || !password || name->empty() || password->empty()) {
    return Answer::error(400, "login and password are required");
  }
  const auto signIn = store.signInWithLogin(*name);
  // An unknown login and a wrong password share one answer, so the reply does not tell which of
  // the two was wrong. The sign-in is tested first, since its user can be read only when one was
  // found.
  if (!signIn || *password != signIn->user.password) {
    return Answer::error(422, "invalid login or password");
  }
  // The token is asked for only after the password has matched. The user record and the token come
  // from the same sign-in, so they belong together.
  return Answer::json(
      201, boost::json::object{
               {"user", signedInUserJson(store, signIn->user, store.tokenForSignIn(*signIn))}});
}

}  // namespace

// A handler reads path values by the name in its pattern, so a ":name" here must agree with the
// handler. With ":id" renamed, productDetail would find no id and answer 404; with ":file"
// renamed, params.at in bannerPicture would throw.
const std::vector<Route>& routeTable() {
  // Order matters only between patterns with the same method and number of segments.
  // "/api/v2/products/hot" also fits "/api/v2/products/:id" with id "hot"; taken by that route,
  // pathInt would find no number and the answer would be 404. "/api/v2/products/:id/online" has
  // one segment more, so it cannot compete with either.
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
      {"GET", "/api/v2/ranks", records::ranksProfit},
      {"GET", "/api/v2/ranks/win", records::ranksWin},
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
      {"GET", "/api/v2/notifications", records::notificationsList},
      {"GET", "/api/v2/trading_competitions", records::tradingCompetitionsList},
      {"GET", "/api/v2/trading_competitions/:id", records::tradingCompetitionsShow},
      {"GET", "/api/v2/accounts", records::accountsShow},
      {"POST", "/api/v2/accounts/online", records::accountsOnline},
      {"DELETE", "/api/v2/holds/sell", records::holdsSell},
      {"GET", "/api/v2/banners", records::bannersList},
      {"GET", "/api/v2/accounts/transactions", records::accountsTransactions},
      {"GET", "/api/v2/deposits/new", records::depositsNew},
      {"GET", "/api/v2/deposits/dinpay_options", records::depositsDinpayOptions},
      {"GET", "/api/v2/deposits", records::depositsList},
      {"POST", "/api/v2/deposits", records::depositsCreate},
      {"DELETE", "/api/v2/deposits/:id", records::depositsDelete},
      {"GET", "/api/v2/withdraws/new", records::withdrawsNew},
      {"GET", "/api/v2/withdraws", records::withdrawsList},
      {"POST", "/api/v2/withdraws", records::withdrawsCreate},
      {"DELETE", "/api/v2/withdraws/:id", records::withdrawsDelete},
      // The payment gateway's stand-in, which the payment plug-in pays at.
      {"POST", "/gateway/pay", records::gatewayPay},
      // Pages and pictures of the web host, which the broker also is.
      {"GET", "/live_useragreement", records::pagesUserAgreement},
      {"GET", "/live_disclaimer", records::pagesDisclaimer},
      {"GET", "/live_help", records::pagesHelp},
      {"GET", "/live_about_account", records::pagesAboutAccount},
      {"GET", "/live_about_trade", records::pagesAboutTrade},
      {"GET", "/live_about_fund", records::pagesAboutFund},
      {"GET", "/live_h5_guide", records::pagesGuide},
      {"GET", "/live/products/:id/chart", records::pagesProductChart},
      {"GET", "/avatars/:file", records::avatarsShow},
      {"GET", "/competitions/:file", records::competitionPicturesShow},
      {"GET", "/banners/:file", records::bannerPicture},
  };
  // The table is built once, on the first call, and lives until the program ends, so callers may
  // keep the reference and pointers to its routes.
  return routes;
}

}  // namespace broker
