// The user endpoints: sign-in helpers, codes, profile, follows, search, rewards, identity.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cmath>
#include <optional>
#include <vector>

#include "tools/broker/accounts.h"
#include "tools/broker/messages.h"
#include "tools/broker/random_token.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/social_sign.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// The length is tested first, so text[0] is read only when it exists. A country prefix, a space or
// a dash makes the number fail.
bool isPhone(const std::string& text) {
  return text.size() == 11 && text[0] == '1' &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool contains(const std::vector<long long>& ids, long long id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// How far the "time" of a social registration check may lie from the broker's clock.
constexpr double kSignedTimeTolerance = 10 * 60;

// A new account's bonus, in dollars (the welcome card's "10美元已到账"), and its balance: enough
// for the guided tour's first order (10 lots of EUR/USD hold about 108.5 dollars of margin).
constexpr double kWelcomeBonus = 10;
constexpr double kNewAccountBalance = 1000;

// Puts the token beside the user's fields. Routes that change the signed-in account answer through
// it too, so the client gets the updated user in the same form as at sign-in.
Answer signedInUser(int status, const Store& store, const SignIn& signIn) {
  return Answer::json(
      status, boost::json::object{{"user", signedInUserJson(store, signIn.user, signIn.token)}});
}

// The demo user, signed in: the account registrations and social sign-ins take over.
Answer demoUser(int status, Store& store) {
  // Relies on signIns() listing the demo user first and never being empty, since front() needs an
  // element.
  const SignIn demo = store.signIns().front();
  store.tokenForSignIn(demo);
  return signedInUser(status, store, demo);
}

bool isRegisteredSocialAccount(const Store& store, const std::string& provider,
                               const std::string& uid) {
  // The uid "demo" counts as registered with every provider. Any other uid needs its exact pair of
  // provider and uid, which usersRegister adds.
  if (uid == "demo") return true;
  const auto& accounts = store.socialAccounts;
  return std::find(accounts.begin(), accounts.end(), std::pair(provider, uid)) != accounts.end();
}

boost::json::array usersOf(const Store& store, const std::vector<long long>& ids,
                           std::optional<long long> viewer) {
  boost::json::array users;
  for (long long id : ids)
    users.push_back(userJsonById(store, id, viewer));
  return users;
}

// Every code the demo sends is its one fixed code; a store without one accepts none.
bool codeMatches(const ReceivedRequest& request, const char* name, const Store& store) {
  // The stored code is tested before it is read. A request without the parameter equals no code
  // and fails.
  const auto& fixed = store.records.verificationCode;
  return fixed && paramText(request, name) == *fixed;
}

// The account a password recovery names by its phone or e-mail address (each when given).
std::optional<SignIn> accountOf(Store& store, const std::optional<std::string>& phone,
                                const std::optional<std::string>& email) {
  // With neither given, both conditions in the loop would hold for anyone and the first account
  // would be returned, so this case has to leave early.
  if (!phone && !email) return std::nullopt;
  for (const SignIn& each : store.signIns()) {
    // When both are given, both must belong to the same account: one account's phone with
    // another's e-mail finds nobody. An empty text never matches, because an account may have an
    // empty field of its own, such as the e-mail address that usersRegister does not set.
    if ((!phone || (!phone->empty() && *phone == each.user.phone)) &&
        (!email || (!email->empty() && *email == each.user.email)))
      return each;
  }
  return std::nullopt;
}

}  // namespace

// A signed check of a social account: 201 with the account it is registered to, else 404.
Answer usersThirdReg(const ReceivedRequest& request, const PathParams&, Store& store) {
  // The answer names the first missing parameter in this order. The loop also guarantees that the
  // values dereferenced below are present.
  for (const char* key : {"provider", "uid", "time", "sign"}) {
    if (!paramText(request, key)) return Answer::error(400, std::string("missing ") + key);
  }
  const std::string provider = *paramText(request, "provider");
  const std::string uid = *paramText(request, "uid");
  const std::string time = *paramText(request, "time");
  // The signature is worked out again from the texts exactly as received and the store's sign
  // word. It is compared before the time is parsed, so a changed provider, uid or time already
  // ends here.
  if (paramText(request, "sign") != socialSignature(provider, uid, time, store.socialSignWord))
    return Answer::error(422, "invalid sign");
  const auto signedAt = parseLocalTime(time);
  // A time that does not parse is refused before it is dereferenced. The absolute difference
  // treats early and late alike: 600 either way still passes, 601 does not.
  if (!signedAt || std::fabs(*signedAt - store.now()) > kSignedTimeTolerance)
    return Answer::error(422, "time out of range");
  // A check that is validly signed but names an unknown account gets 404, which the caller can
  // tell from the 400 and 422 of a faulty request.
  if (!isRegisteredSocialAccount(store, provider, uid))
    return Answer::error(404, "account not registered");
  return demoUser(201, store);
}

Answer usersLogout(const ReceivedRequest& request, const PathParams&, Store& store) {
  // The sign-in itself is needed here, not just a yes or no on the token, because signOut has to
  // know which one to end.
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  store.signOut(*signIn);
  return message(200, "退出成功");
}

Answer usersSendCode(const ReceivedRequest& request, const PathParams&, Store&) {
  const auto phone = paramText(request, "phone");
  // Only the form of the number is checked; it need not belong to an account, so a new user can
  // ask for a code before registering.
  if (!phone || !isPhone(*phone)) return Answer::error(422, "invalid phone");
  return message(201, "验证码已发送");
}

Answer usersSendPasswordCode(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto phone = paramText(request, "phone");
  const auto email = paramText(request, "email");
  if (!phone && !email) return Answer::error(400, "phone or email required");
  // Unlike usersSendCode, this needs an existing account. A phone and an e-mail address sent
  // together must both be that account's, as accountOf demands.
  if (!accountOf(store, phone, email)) return Answer::error(404, "user not found");
  return message(201, "验证码已发送");
}

// Sets the password of the account with the phone or e-mail address; signs nobody in, so the
// user comes back without a token.
Answer usersUpdatePasswordWithCode(const ReceivedRequest& request, const PathParams&,
                                   Store& store) {
  const auto password = paramText(request, "password");
  if (!codeMatches(request, "code", store)) return Answer::error(422, "invalid code");
  // The password is known to be present once the last test runs, so a missing confirmation differs
  // from it and is refused as well. The minimum of 6 counts bytes, not characters.
  if (!password || password->size() < 6 || paramText(request, "password_confirmation") != password)
    return Answer::error(422, "invalid password");
  // The lookup comes after the code and password checks, so a wrong code answers 422 whether or
  // not the account exists.
  const auto signIn = accountOf(store, paramText(request, "phone"), paramText(request, "email"));
  if (!signIn) return Answer::error(404, "user not found");
  // The SignIn's user refers to the stored account, which is why assigning through a const SignIn
  // compiles and why the new password outlasts this call. The other routes that write to
  // signIn->user work the same way.
  signIn->user.password = *password;
  return Answer::json(
      200, boost::json::object{{"user", userJsonById(store, signIn->user.id, std::nullopt)}});
}

Answer usersCheck(const ReceivedRequest& request, const PathParams&, Store& store) {
  const DemoUser& user = store.user;
  // One matching field is enough: a taken phone with an unused name still answers true. A
  // parameter that was not sent equals no text, so it cannot match even an empty field.
  bool exist = paramText(request, "name") == user.name ||
               paramText(request, "phone") == user.phone ||
               paramText(request, "email") == user.email;
  for (const auto& trader : store.records.traders)
    exist = exist || paramText(request, "name") == trader.name;
  return Answer::json(200, boost::json::object{{"exist", exist}});
}

// A registration opens a fresh account, a member of its own beside the demo user: a new id,
// token and realtime uid, an empty position book holding kNewAccountBalance and the welcome
// bonus. It signs in again later in the same run by its name or phone.
Answer usersRegister(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto name = paramText(request, "name");
  const auto phone = paramText(request, "phone");
  const auto password = paramText(request, "password");
  // All checks come before the first newId() and before anything is stored, so a refused
  // registration uses up no id and leaves no trace.
  if (!name || name->empty() || !phone || !isPhone(*phone)) return Answer::error(422, "invalid");
  if (!password || password->size() < 6 || paramText(request, "password_confirmation") != password)
    return Answer::error(422, "invalid password");
  if (!codeMatches(request, "phone_code", store)) return Answer::error(422, "invalid code");
  DemoMember member;
  member.user.id = store.records.newId();
  member.user.name = *name;
  member.user.phone = *phone;
  member.user.password = *password;
  if (const auto avatar = paramText(request, "avatar")) member.user.avatar_url = *avatar;
  member.token = randomHex(32);
  // The same id text names the account and asks for its realtime token: id 42 gives the account
  // "DEMO-42".
  const std::string id = std::to_string(member.user.id);
  member.account.account = "DEMO-" + id;
  // The renewal hook may be unset, so it is tested before it is called; without it the token is a
  // random one.
  member.account.wilddog_token =
      store.renewRealtimeToken ? store.renewRealtimeToken(id) : randomRealtimeToken();
  member.account.converted_value = kWelcomeBonus;
  member.account.book = PositionBook(kNewAccountBalance);
  // A registration that completes a social sign-up registers that social account too.
  const auto provider = paramText(request, "provider");
  const auto uid = paramText(request, "uid");
  // Provider and uid count only as a pair with neither part empty. Testing for registration first
  // keeps the list free of duplicates, and also keeps out the uid "demo", which always counts as
  // registered.
  if (provider && uid && !provider->empty() && !uid->empty() &&
      !isRegisteredSocialAccount(store, *provider, *uid))
    store.socialAccounts.emplace_back(*provider, *uid);
  // The member is moved into the store and must not be read after this line, so the values for the
  // answer come from the store's own entry.
  store.members.push_back(std::move(member));
  // Relies on signIns() listing the newest member last. It has to follow the push_back, or back()
  // would give another account.
  const SignIn registered = store.signIns().back();
  publishAccount(store, registered.user.id);
  return signedInUser(201, store, registered);
}

// Every field is checked before any is stored: a city or a variety that names nothing answers
// 422 and leaves the profile as it was.
Answer usersUpdateProfile(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const DemoRecords& records = store.records;
  std::optional<long long> cityId;
  const auto cityText = paramText(request, "city_id");
  // The city has three cases: not sent leaves it alone, sent empty clears it because cityId stays
  // unset, and a number must name a known city.
  if (cityText && !cityText->empty()) {
    cityId = paramInt(request, "city_id");
    if (!cityId || !records.findCity(*cityId)) return Answer::error(422, "未知的地区");
  }
  std::vector<long long> varieties;
  // The key repeats once for each variety, as in user_cty_ids[]=1 and user_cty_ids[]=3, so the
  // whole form is walked. The ids keep the order in which they were sent.
  for (const auto& [key, value] : request.form) {
    if (key != "user_cty_ids[]") continue;
    const auto id = wholeNumber(value);
    if (!id || !records.findVariety(*id)) return Answer::error(422, "未知的投资品种");
    varieties.push_back(*id);
  }

  // Nothing below refuses the request any more, so writing starts here. Summary and gender change
  // only when they can be read from the request; gender is stored as 1 for true and 0 for false.
  DemoProfile& profile = store.records.profile;
  if (const auto summary = paramText(request, "summary")) signIn->user.summary = *summary;
  if (const auto gender = paramBool(request, "gender")) signIn->user.gender = *gender ? 1 : 0;
  if (cityText) profile.city_id = cityId;
  // The list is replaced as a whole, not merged, so a request without any variety leaves it empty.
  profile.user_cty_ids = varieties;
  // The parameter's presence decides whether exp is written, its number what is written: a text
  // that gives no number clears it.
  if (paramText(request, "exp")) profile.exp = paramInt(request, "exp");
  return signedInUser(200, store, *signIn);
}

Answer usersShare(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  return Answer::json(
      200, boost::json::object{
               {"msg", "我在用阔维交易，注册即送10美元赠金，一起来吧！"},
               {"url", "https://example.invalid/invite?code=" + std::to_string(store.user.id)}});
}

Answer usersBonusTasks(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  boost::json::array tasks;
  for (const DemoTask& task : store.records.tasks) {
    tasks.push_back({{"symbol", task.symbol},
                     {"name", task.name},
                     {"amount", task.amount},
                     {"status", task.status}});
  }
  return Answer::json(200, boost::json::object{{"tasks", std::move(tasks)}});
}

Answer usersFollowees(const ReceivedRequest& request, const PathParams& params, Store& store) {
  // The path's id decides whose list is shown. The token is optional and only supplies the viewer
  // for whom each record is written.
  const auto id = pathInt(params, "id");
  if (!id) return Answer::notFound();
  return pagedList(request, "users",
                   usersOf(store, store.records.follows.followeesOf(*id), store.viewerOf(request)));
}

Answer usersFollowers(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  if (!id) return Answer::notFound();
  return pagedList(request, "users",
                   usersOf(store, store.records.follows.followersOf(*id), store.viewerOf(request)));
}

// The token's account follows the trader.
Answer usersFollow(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto id = pathInt(params, "id");
  // Only traders can be followed, so the id of an ordinary account answers 404 like an unknown
  // one.
  if (!id || !store.records.findTrader(*id)) return Answer::notFound();
  if (!store.records.follows.follow(signIn->user.id, *id))
    return Answer::error(422, "already followed");
  return message(201, "关注成功");
}

Answer usersUnfollow(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto id = pathInt(params, "id");
  // No trader lookup is needed: unfollow reports whether there was anything to end, and a false
  // becomes the 404.
  if (!id || !store.records.follows.unfollow(signIn->user.id, *id)) return Answer::notFound();
  return message(200, "取消关注成功");
}

Answer usersUpdateAvatar(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  // The picture arrives as a multipart part, not a form field. The first part named "avatar"
  // counts, and an empty one is refused like a missing one.
  const auto part = std::find_if(request.parts.begin(), request.parts.end(),
                                 [](const ReceivedPart& each) { return each.name == "avatar"; });
  if (part == request.parts.end() || part->bytes.empty())
    return Answer::error(422, "avatar required");
  // Served from now on under a new name, so no cached copy of the old picture stands in.
  const std::string file =
      std::to_string(signIn->user.id) + "-" + std::to_string(store.records.newId()) + ".jpg";
  // The bytes are stored before the profile points to them. For user 7 and a new id of 105, the
  // key is "7-105.jpg" and the address "/avatars/7-105.jpg"; key and last path segment must stay
  // the same.
  store.uploadedAvatars[file] = part->bytes;
  signIn->user.avatar_url = "/avatars/" + file;
  return signedInUser(200, store, *signIn);
}

Answer usersUpdatePhone(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto phone = paramText(request, "phone");
  if (!phone || !isPhone(*phone)) return Answer::error(422, "invalid phone");
  if (!codeMatches(request, "code", store)) return Answer::error(422, "invalid code");
  // From here on accountOf finds the account by the new number, so password recovery no longer
  // works with the old one.
  signIn->user.phone = *phone;
  return message(200, "绑定成功");
}

Answer usersVerifyCode(const ReceivedRequest& request, const PathParams&, Store& store) {
  // Checking does not use the code up, so the step that follows, such as
  // usersUpdatePasswordWithCode, can send the same one again.
  if (!codeMatches(request, "code", store)) return Answer::error(422, "invalid code");
  return message(201, "验证成功");
}

Answer usersSendEmail(const ReceivedRequest& request, const PathParams&, Store&) {
  const auto email = paramText(request, "email");
  // Only the presence of an '@' is tested. The address is not kept here; usersUpdateEmail stores
  // it once the code is confirmed.
  if (!email || email->find('@') == std::string::npos) return Answer::error(422, "invalid email");
  return message(201, "邮件已发送");
}

Answer usersUpdateEmail(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto email = paramText(request, "email");
  if (!email || email->find('@') == std::string::npos) return Answer::error(422, "invalid email");
  if (!codeMatches(request, "code", store)) return Answer::error(422, "invalid code");
  signIn->user.email = *email;
  return signedInUser(200, store, *signIn);
}

Answer usersTradeProducts(const ReceivedRequest&, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  if (!id) return Answer::notFound();
  boost::json::array products;
  std::vector<long long> seen;
  for (const DemoOrder& order : store.records.orders) {
    // The outer loop opens one record for each product, at the user's first order in it; seen
    // skips the later ones. The products therefore come in the order in which they first appear
    // among the orders.
    if (order.user_id != *id || contains(seen, order.product_id)) continue;
    seen.push_back(order.product_id);
    long long count = 0;
    long long wins = 0;
    double rates = 0;
    // Goes through all orders again to total this product. The order that opened the record
    // matches too, so count is at least 1 and the divisions below never meet a zero.
    for (const DemoOrder& other : store.records.orders) {
      if (other.user_id != *id || other.product_id != order.product_id) continue;
      ++count;
      // An order that broke even counts as a trade but not as a win.
      wins += other.profit_rate > 0 ? 1 : 0;
      rates += other.profit_rate;
    }
    boost::json::object product = listedProductJson(store, order.product_id);
    product["ptrade_count"] = count;
    // The win rate is a percentage, while the average stays in the unit of profit_rate. Rates of
    // 5, -2 and 0 give a count of 3, a win rate of 33.3 and an average of 1.
    product["win_rate"] = 100.0 * double(wins) / double(count);
    product["avg_rate"] = rates / double(count);
    products.push_back(std::move(product));
  }
  return Answer::json(200, boost::json::object{{"products", std::move(products)}});
}

// A user's own orders, all of them; another account's only as its master page shows them: the
// orders it filled, never what it still has working or withdrew.
Answer usersOrders(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  if (!id) return Answer::notFound();
  const auto productId = paramInt(request, "product_id");
  const auto caller = store.signInOf(request);
  // A missing or unknown token is not refused; the caller is then simply a stranger and sees the
  // filled orders.
  const bool own = caller && caller->user.id == *id;
  std::vector<const DemoOrder*> orders;
  for (const DemoOrder& order : store.records.orders) {
    // The status test is skipped only for the owner. The product filter applies to both and passes
    // everything when no product_id is given.
    if (order.user_id == *id && (!productId || order.product_id == *productId) &&
        (own || order.status == 2))
      orders.push_back(&order);
  }
  return orderPage(request, store, orders, StampForm::ServiceStamp);
}

// The latest orders of the users the token's account follows.
Answer usersFolloweeOrders(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const std::vector<long long> followees = store.records.follows.followeesOf(signIn->user.id);
  std::vector<const DemoOrder*> orders;
  // Walking backwards puts the latest first without a sort, which holds as long as new orders are
  // appended at the end.
  for (auto it = store.records.orders.rbegin(); it != store.records.orders.rend(); ++it) {
    if (contains(followees, it->user_id)) orders.push_back(&*it);
  }
  // Listed: they are read now.
  markFolloweeOrdersRead(store, signIn->user.id);
  return orderPage(request, store, orders, StampForm::ServiceStamp);
}

Answer usersDetail(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  return signedInUser(200, store, *signIn);
}

// Every account and trader whose name is exactly the text, for anyone who asks.
Answer usersSearch(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto name = paramText(request, "q[name_eq]");
  // Twenty records unless the request says otherwise, and at most 100. The clamp has to come
  // before the cast, since a negative number would turn into a huge unsigned limit.
  const std::size_t limit =
      static_cast<std::size_t>(std::clamp(paramInt(request, "limit").value_or(20), 0LL, 100LL));
  const auto viewer = store.viewerOf(request);
  boost::json::array users;
  // Without a name the search matches nobody and answers 200 with an empty list, not an error.
  if (!name) return Answer::json(200, boost::json::object{{"users", std::move(users)}});
  // Accounts are listed before traders and both share one limit, so traders get only the places
  // that accounts leave free.
  for (const SignIn& account : store.signIns()) {
    if (users.size() < limit && *name == account.user.name)
      users.push_back(userJsonById(store, account.user.id, viewer));
  }
  for (const auto& trader : store.records.traders) {
    if (users.size() < limit && *name == trader.name)
      users.push_back(traderJson(store, trader, viewer));
  }
  return Answer::json(200, boost::json::object{{"users", std::move(users)}});
}

// A master's page, for anyone who asks.
Answer usersById(const ReceivedRequest& request, const PathParams& params, Store& store) {
  const auto id = pathInt(params, "id");
  if (!id || (!store.findUser(*id) && !store.records.findTrader(*id))) return Answer::notFound();
  // Null here means that the id belongs to an account rather than a trader; the profit rate then
  // comes from the store's own stats.
  const auto* trader = store.records.findTrader(*id);
  return Answer::json(
      200, boost::json::object{{"user", userJsonById(store, *id, store.viewerOf(request))},
                               {"profit_rate", trader ? trader->stats.total_profit_rate
                                                      : store.records.stats.total_profit_rate}});
}

Answer usersUpdateSwitch(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  DemoProfile& profile = store.records.profile;
  // The condition tests whether the switch was sent, not its value, so a false gets in and turns
  // it off. A switch that was not sent keeps its setting.
  if (const auto on = paramBool(request, "message_switch")) profile.message_switch = *on;
  if (const auto on = paramBool(request, "order_switch")) profile.order_switch = *on;
  if (const auto on = paramBool(request, "product_switch")) profile.product_switch = *on;
  return signedInUser(200, store, *signIn);
}

Answer usersInvitedBonus(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  return signedInUser(200, store, *signIn);
}

Answer usersInvitee(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  boost::json::array users;
  for (const DemoInvitee& invitee : store.records.invitees) {
    boost::json::object user{{"id", invitee.id},
                             {"name", invitee.name},
                             {"avatar_url", store.absoluteUrl(invitee.avatar_url)},
                             {"real", 1},
                             {"status", invitee.status},
                             {"created_at", invitee.created_at}};
    // The amount is the sum of both rewards, so 10 for registering and 20 for a deposit give 30.
    // Until the reward is reported the key is left out, which differs from an amount of 0.
    if (invitee.rewardReported)
      user["invited_amount"] = invitee.registration_reward + invitee.deposit_reward;
    users.push_back(std::move(user));
  }
  return pagedList(request, "users", users);
}

// The message-centre categories with their latest text and unread count.
Answer usersMessages(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  return Answer::json(200,
                      boost::json::object{{"messages", messageCategories(store, signIn->user.id)}});
}

// The token's account passes verification under the name given.
Answer identitiesCreate(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto signIn = store.signInOf(request);
  if (!signIn) return unauthorized();
  const auto name = paramText(request, "name");
  const auto number = paramText(request, "id_num");
  // Only the length of the number is checked, 15 or 18 bytes; its characters are not looked at.
  if (!name || name->empty() || !number || (number->size() != 15 && number->size() != 18))
    return Answer::error(422, "invalid identity");
  // Verification takes effect at once and replaces any earlier identity. Only name and number are
  // kept; the id and creation time in the answer are made for the answer alone.
  signIn->account.identity = DemoIdentity{*name, *number};
  return Answer::json(201, boost::json::object{{"identity", boost::json::object{
                                                                {"id", store.records.newId()},
                                                                {"name", *name},
                                                                {"id_num", *number},
                                                                {"created_at", stampText(store)},
                                                            }}});
}

}  // namespace broker::records
