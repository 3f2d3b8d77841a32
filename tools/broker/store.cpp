/*
 * Looks up products and accounts, ties access tokens to accounts and works out prices. The main
 * user and the members are searched as one set, and a SignIn refers to the store's own fields, so
 * signing in or out through it changes the store. Prices are computed from the clock at each call
 * unless pinned. Nothing here locks; the server calls in under its own lock.
 */
#include "tools/broker/store.h"

#include <algorithm>
#include <boost/json/object.hpp>
#include <chrono>
#include <cmath>

#include "tools/broker/random_token.h"
#include "tools/broker/received_request.h"
#include "tools/broker/records_json.h"

namespace broker {

double roundTo(double value, int decimals) {
  // Values that cannot be rounded sensibly, and decimals outside 0 through 10, return unchanged.
  // Otherwise 1.2346 with 3 decimals becomes 1234.6, then 1235, then 1.235.
  if (!std::isfinite(value) || decimals < 0 || decimals > 10) return value;
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

// The pointer leads into products, so it must not be kept across a change to that list.
const DemoProduct* Store::findProduct(long long id) const {
  for (const DemoProduct& product : products) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

const DemoProduct* Store::findProductBySymbol(std::string_view symbol) const {
  for (const DemoProduct& product : products) {
    if (product.symbol == symbol) return &product;
  }
  return nullptr;
}

std::vector<SignIn> Store::signIns() {
  std::vector<SignIn> all;
  // The main account comes first, so it wins in the searches below if a member shares its token or
  // login. Use the entries before members changes, as they refer into it.
  all.push_back(SignIn{user, account, token});
  for (DemoMember& member : members)
    all.push_back(SignIn{member.user, member.account, member.token});
  return all;
}

std::optional<SignIn> Store::signInOf(const ReceivedRequest& request) {
  const auto given = request.header("X-Access-Token");
  // An empty token must be refused here, because signOut leaves the account's token empty and an
  // empty header would otherwise match it.
  if (!given || given->empty()) return std::nullopt;
  for (const SignIn& each : signIns()) {
    if (each.token == *given) return each;
  }
  return std::nullopt;
}

std::optional<SignIn> Store::signInOfUser(long long userId) {
  for (const SignIn& each : signIns()) {
    if (each.user.id == userId) return each;
  }
  return std::nullopt;
}

std::optional<SignIn> Store::signInWithLogin(std::string_view login) {
  // Without this check an empty login would match any account whose phone or email is blank.
  if (login.empty()) return std::nullopt;
  for (const SignIn& each : signIns()) {
    if (login == each.user.name || login == each.user.phone || login == each.user.email)
      return each;
  }
  return std::nullopt;
}

const DemoUser* Store::findUser(long long id) const {
  if (user.id == id) return &user;
  for (const DemoMember& member : members) {
    if (member.user.id == id) return &member.user;
  }
  return nullptr;
}

// Applies the same rules as signInOf, but works on a const store, where signIns() cannot be
// called.
bool Store::acceptsToken(const ReceivedRequest& request) const {
  const auto given = request.header("X-Access-Token");
  if (!given || given->empty()) return false;
  if (*given == token) return true;
  return std::any_of(members.begin(), members.end(),
                     [&](const DemoMember& member) { return member.token == *given; });
}

std::optional<long long> Store::viewerOf(const ReceivedRequest& request) const {
  const auto given = request.header("X-Access-Token");
  if (!given || given->empty()) return std::nullopt;
  if (*given == token) return user.id;
  for (const DemoMember& member : members) {
    if (member.token == *given) return member.user.id;
  }
  return std::nullopt;
}

const std::string& Store::tokenForSignIn(const SignIn& signIn) {
  // An existing token is kept, so a second sign-in shares it and does not end the first.
  if (signIn.token.empty()) signIn.token = randomHex(32);
  return signIn.token;
}

void Store::signOut(const SignIn& signIn) {
  // As sign-ins share one token, clearing it signs the account out everywhere.
  signIn.token.clear();
  const std::string uid = std::to_string(signIn.user.id);
  // The realtime token is replaced too. The hub renews it when the server has set the callback; a
  // store used alone takes a random one.
  signIn.account.wilddog_token =
      renewRealtimeToken ? renewRealtimeToken(uid) : randomRealtimeToken();
}

double Store::now() const {
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Store::livePrice(const DemoProduct& product) const {
  // A pin comes before the status check, so it also holds for a closed market and is returned
  // without rounding.
  if (const auto pinned = pinnedPrices.find(product.id); pinned != pinnedPrices.end())
    return pinned->second;
  if (!product.status) return product.prev_close;
  const double t = now();
  // Shifts the curves so that products do not move in step; only ids a multiple of 97 apart share
  // a phase, such as 3 and 100.
  const double phase = double(product.id % 97);
  // The two waves add up to at most 0.55% either way, so a previous close of 100 moves between
  // 99.45 and 100.55. The same time gives the same price, with nothing stored.
  const double drift = 0.004 * std::sin(t / 37.0 + phase) + 0.0015 * std::sin(t / 5.3 + 2 * phase);
  return roundTo(product.prev_close * (1 + drift), product.precision);
}

Quote Store::quote(const DemoProduct& product) const {
  const double price = livePrice(product);
  // With a price of 100, a spread of 0.5 and a precision of 2, the bid is 99.75 and the offer
  // 100.25.
  return Quote{price, roundTo(price - product.spread / 2, product.precision),
               roundTo(price + product.spread / 2, product.precision)};
}

boost::json::object Store::productJson(const DemoProduct& product) const {
  const Quote live = quote(product);
  // A previous close of 0 gives a change of 0 rather than a division by zero; from 100 to 110 it
  // is 10.
  const double change =
      product.prev_close > 0 ? (live.price - product.prev_close) / product.prev_close * 100 : 0;
  // The time of the product's latest tick, which a newer tick must pass.
  const auto ticked = lastTicks.find(product.id);
  const double t = ticked != lastTicks.end() ? ticked->second : std::floor(now());
  // JSON has no NaN or infinity, so a time that is not finite goes out as 0.
  return boost::json::object{
      {"id", product.id},
      {"name", product.name},
      {"en_name", product.en_name},
      {"symbol", product.symbol},
      {"category", product.category},
      {"sub_category", product.sub_category},
      {"status", product.status},
      {"published", product.published},
      {"precision", product.precision},
      {"usd_rate", product.usd_rate},
      {"leverage", product.leverage},
      {"current_price", live.price},
      {"prev_close", product.prev_close},
      {"change_in_percent", roundTo(change, 4)},
      {"bid_price", live.bid},
      {"offer_price", live.offer},
      {"t", std::isfinite(t) ? t : 0.0},
      {"like", false},
      {"subscribe", 0},
      {"buy_count", product.buy_count},
      {"sell_count", product.sell_count},
      {"orders_count", product.buy_count + product.sell_count},
  };
}

std::string Store::absoluteUrl(const std::string& pathOrUrl) const {
  // Only a path starting with '/' gets the base URL put before it; an empty text or a full URL
  // returns as it is.
  if (pathOrUrl.empty() || pathOrUrl.front() != '/') return pathOrUrl;
  return baseUrl + pathOrUrl;
}

}  // namespace broker
