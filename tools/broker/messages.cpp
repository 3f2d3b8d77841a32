#include "tools/broker/messages.h"

#include <algorithm>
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

bool takesMessagePushes(const Store& store, long long userId) {
  return userId != store.user.id || store.records.profile.message_switch;
}

bool isAccount(Store& store, long long userId) {
  return store.signInOfUser(userId).has_value();
}

std::size_t answer(Store& store, bool dueOnly) {
  auto& waiting = store.records.pendingAnswers;
  std::vector<DemoPendingAnswer> due;
  const double now = store.now();
  const auto split = std::stable_partition(
      waiting.begin(), waiting.end(), [&](const auto& each) { return dueOnly && each.due > now; });
  std::move(split, waiting.end(), std::back_inserter(due));
  waiting.erase(split, waiting.end());
  for (const DemoPendingAnswer& each : due) {
    const std::size_t turn = store.records.answersSent++;
    sendMessage(store, each.trader_id, each.to_id, kAnswers[turn % std::size(kAnswers)]);
  }
  return due.size();
}

}  // namespace

const DemoMessage& sendMessage(Store& store, long long from, long long to,
                               const std::string& content) {
  store.records.messages.push_back(
      DemoMessage{store.records.newId(), from, to, content, false, stampText(store)});
  const DemoMessage& sent = store.records.messages.back();
  if (store.push && isAccount(store, to) && takesMessagePushes(store, to))
    store.push(to, messagePush(store, sent));
  if (store.records.findTrader(to) && isAccount(store, from))
    store.records.pendingAnswers.push_back({to, from, store.now() + kAnswerDelay});
  return store.records.messages.back();
}

boost::json::object messagePush(const Store& store, const DemoMessage& message) {
  boost::json::object sender = userJsonById(store, message.sender_id);
  const auto* name = sender.if_contains("name");
  const std::string senderName = name && name->is_string() ? std::string(name->get_string()) : "";
  return boost::json::object{
      {"type", "message"},
      {"_j_msgid", message.id},
      {"aps", {{"alert", senderName + ": " + message.content}, {"badge", 1}, {"sound", "default"}}},
      {"message", messageJson(store, message)},
      {"sender", std::move(sender)},
  };
}

std::size_t answerDueMessages(Store& store) {
  return answer(store, true);
}

std::size_t answerAllMessages(Store& store) {
  return answer(store, false);
}

}  // namespace broker
