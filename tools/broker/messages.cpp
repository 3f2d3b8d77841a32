/*
 * Sends messages between accounts and traders, counts what is unread, and builds the push and
 * category JSON from the store's records. sendMessage() stores a message, pushes it to a receiving
 * account and, when an account writes to a trader, queues an answer due after kAnswerDelay.
 * answerDueMessages() or answerAllMessages() later takes entries off that queue and sends them
 * through sendMessage() as well.
 */
#include "tools/broker/messages.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iterator>

#include "tools/broker/records_json.h"
#include "tools/broker/store.h"

namespace broker {
namespace {

// What a trader says back, in turn.
constexpr const char* kAnswers[] = {
    "收到，谢谢关注！",
    "好的，我看一下盘面再回复你。",
    "最近波动比较大，注意控制仓位。",
    "可以的，有问题随时私信我。",
};

// The switch is looked up only for the account in store.user; any other id counts as taking
// pushes.
bool takesMessagePushes(const Store& store, long long userId) {
  return userId != store.user.id || store.records.profile.message_switch;
}

bool isAccount(Store& store, long long userId) {
  return store.signInOfUser(userId).has_value();
}

// Moves the chosen entries out of the queue before sending, because sendMessage() can append to
// that same queue. With now at 100 and dues of 90, 105 and 100, the 105 stays while 90 and 100 are
// sent in that order. Without dueOnly the predicate is false for all, so the whole queue goes.
std::size_t answer(Store& store, bool dueOnly) {
  auto& waiting = store.records.pendingAnswers;
  std::vector<DemoPendingAnswer> due;
  const double now = store.now();
  const auto split = std::stable_partition(
      waiting.begin(), waiting.end(), [&](const auto& each) { return dueOnly && each.due > now; });
  std::move(split, waiting.end(), std::back_inserter(due));
  waiting.erase(split, waiting.end());
  for (const DemoPendingAnswer& each : due) {
    // The counter lives in the records and runs on across calls and traders: turn 4 wraps round to
    // the first of the four texts.
    const std::size_t turn = store.records.answersSent++;
    sendMessage(store, each.trader_id, each.to_id, kAnswers[turn % std::size(kAnswers)]);
  }
  return due.size();
}

bool followsAuthor(const Store& store, long long userId, const DemoOrder& order) {
  const auto followees = store.records.follows.followeesOf(userId);
  return std::find(followees.begin(), followees.end(), order.user_id) != followees.end();
}

// An account without a mark gets 0, so every followed order with a later update time counts as
// unread.
double readAt(const Store& store, long long userId) {
  for (const DemoReadMark& mark : store.records.followeeOrdersRead)
    if (mark.user_id == userId) return mark.at;
  return 0;
}

std::string userName(const Store& store, long long id) {
  const boost::json::object user = userJsonById(store, id, std::nullopt);
  const auto* name = user.if_contains("name");
  return name && name->is_string() ? std::string(name->get_string()) : std::string();
}

// With no content, both "content" and "created_at" are left out rather than sent empty.
boost::json::object category(const char* key, long long unread, const std::string* content,
                             const std::string& createdAt) {
  boost::json::object json{{"category", key}, {"unread_count", unread}};
  if (content) {
    json["content"] = *content;
    json["created_at"] = createdAt;
  }
  return json;
}

// The slice has to be a number to its last character: "1x" gives -1. A sign is accepted, so "-5"
// gives -5, and callers therefore refuse anything negative. `at` plus `length` must lie within the
// text.
int field(std::string_view text, std::size_t at, std::size_t length) {
  int value = -1;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + length, value);
  return error == std::errc() && end == begin + length ? value : -1;
}

}  // namespace

// Keeps one mark per account, moving the existing one or adding the first.
void markFolloweeOrdersRead(Store& store, long long userId) {
  for (DemoReadMark& mark : store.records.followeeOrdersRead) {
    if (mark.user_id != userId) continue;
    mark.at = store.now();
    return;
  }
  store.records.followeeOrdersRead.push_back({userId, store.now()});
}

std::optional<double> stampSeconds(std::string_view text) {
  // yyyy-MM-ddTHH:mm:ss±hhmm
  if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || (text[19] != '+' && text[19] != '-'))
    return std::nullopt;
  std::tm parts{};
  parts.tm_year = field(text, 0, 4) - 1900;
  parts.tm_mon = field(text, 5, 2) - 1;
  parts.tm_mday = field(text, 8, 2);
  parts.tm_hour = field(text, 11, 2);
  parts.tm_min = field(text, 14, 2);
  parts.tm_sec = field(text, 17, 2);
  const int zoneHours = field(text, 20, 2);
  const int zoneMinutes = field(text, 22, 2);
  // A failed field comes out negative even after the 1900 or 1 taken off above, so these tests
  // catch it. Years before 1900 are refused as well.
  if (parts.tm_year < 0 || parts.tm_mon < 0 || parts.tm_mday < 1 || parts.tm_hour < 0 ||
      parts.tm_min < 0 || parts.tm_sec < 0 || zoneHours < 0 || zoneMinutes < 0)
    return std::nullopt;
  // "+0800" gives 28800 and "-0330" gives -12600. timegm reads the parts as UTC, so taking the
  // offset away yields the true instant.
  const double offset = (zoneHours * 3600.0 + zoneMinutes * 60.0) * (text[19] == '-' ? -1 : 1);
  return static_cast<double>(timegm(&parts)) - offset;
}

UnreadCounts unreadCounts(const Store& store, long long userId) {
  UnreadCounts counts;
  const double read = readAt(store, userId);
  for (const DemoOrder& order : store.records.orders)
    if (order.last_updated > read && followsAuthor(store, userId, order)) ++counts.orders;
  for (const DemoMessage& message : store.records.messages)
    if (message.receiver_id == userId && !message.read) ++counts.messages;
  for (const DemoNotification& notice : store.records.notifications) {
    if (notice.read) continue;
    if (notice.category == 0) ++counts.notices;
    if (notice.category == 1) ++counts.alerts;
  }
  return counts;
}

boost::json::array messageCategories(const Store& store, long long userId) {
  const UnreadCounts unread = unreadCounts(store, userId);

  const DemoOrder* order = nullptr;
  // On equal times the later entry in the list wins, here and for messages below.
  for (const DemoOrder& each : store.records.orders)
    if (followsAuthor(store, userId, each) && (!order || each.last_updated >= order->last_updated))
      order = &each;
  std::string orderText;
  if (order) {
    const DemoProduct* product = store.findProduct(order->product_id);
    orderText = userName(store, order->user_id) + (order->side == 1 ? " 买入 " : " 卖出 ") +
                (product ? product->name : std::string());
  }

  const DemoMessage* message = nullptr;
  for (const DemoMessage& each : store.records.messages) {
    if (each.sender_id != userId && each.receiver_id != userId) continue;
    // A stamp that cannot be read counts as 0, the oldest, so it loses to any message with a later
    // time.
    if (!message ||
        stampSeconds(each.created_at).value_or(0) >= stampSeconds(message->created_at).value_or(0))
      message = &each;
  }

  // Notices are kept newest first.
  const auto latestNotice = [&](int kind) -> const DemoNotification* {
    for (const DemoNotification& notice : store.records.notifications)
      if (notice.category == kind) return &notice;
    return nullptr;
  };
  const DemoNotification* notice = latestNotice(0);
  const DemoNotification* alert = latestNotice(1);

  return boost::json::array{
      category("order", unread.orders, order ? &orderText : nullptr,
               order ? timeText(order->last_updated, StampForm::ServiceStamp) : std::string()),
      category("message", unread.messages, message ? &message->content : nullptr,
               message ? message->created_at : std::string()),
      category("notification", unread.notices, notice ? &notice->content : nullptr,
               notice ? notice->created_at : std::string()),
      category("subscribe", unread.alerts, alert ? &alert->content : nullptr,
               alert ? alert->created_at : std::string()),
  };
}

// The reference points into the messages vector, so it holds only until another message is added.
const DemoMessage& sendMessage(Store& store, long long from, long long to,
                               const std::string& content) {
  store.records.messages.push_back(
      DemoMessage{store.records.newId(), from, to, content, false, stampText(store)});
  const DemoMessage& sent = store.records.messages.back();
  if (store.push && isAccount(store, to) && takesMessagePushes(store, to))
    store.push(to, messagePush(store, sent));
  // Both have to hold, a trader receiving and an account sending, for an answer to be queued.
  if (store.records.findTrader(to) && isAccount(store, from))
    store.records.pendingAnswers.push_back({to, from, store.now() + kAnswerDelay});
  return store.records.messages.back();
}

boost::json::object messagePush(const Store& store, const DemoMessage& message) {
  boost::json::object sender = userJsonById(store, message.sender_id, message.receiver_id);
  const auto* name = sender.if_contains("name");
  // Copied out before `sender` is moved into the result. Without a name the alert starts with ":
  // ".
  const std::string senderName = name && name->is_string() ? std::string(name->get_string()) : "";
  return boost::json::object{
      {"type", "message"},
      {"_j_msgid", message.id},
      {"aps", {{"alert", senderName + ": " + message.content}, {"badge", 1}, {"sound", "default"}}},
      {"message", messageJson(store, message, message.receiver_id)},
      {"sender", std::move(sender)},
  };
}

// Returns how many answers were sent; entries due later than now stay queued.
std::size_t answerDueMessages(Store& store) {
  return answer(store, true);
}

// Empties the queue whatever the due times.
std::size_t answerAllMessages(Store& store) {
  return answer(store, false);
}

}  // namespace broker
