#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace broker {

class Store;
struct DemoMessage;

// Private messages between the accounts that sign in and the traders.
//
// - A message is stored unread, stamped with the store's clock, and pushed (Store::push) to
//   its receiver's alias when the receiver takes message pushes (the demo user's
//   "message_switch"; the other accounts always).
// - A message from an account to a trader is answered by the trader kAnswerDelay seconds
//   later: answerDueMessages() sends the answers whose time has come (broker_demo calls it
//   every second), answerAllMessages() every answer waiting, at once (for tests).
constexpr double kAnswerDelay = 5;

// Stores and pushes `content` from `from` to `to`; answers the stored message.
const DemoMessage& sendMessage(Store& store, long long from, long long to,
                               const std::string& content);
// The remote notification of a message: {"type": "message", "aps": {"alert": "<sender>:
// <text>", "badge": 1, "sound": "default"}, "message": the message, "sender": its sender,
// "_j_msgid": its id}.
boost::json::object messagePush(const Store& store, const DemoMessage& message);
// What the user has not read yet: his followees' orders since he last listed them, private
// messages to him, and the unread system notices (category 0) and price-alert notices
// (category 1).
struct UnreadCounts {
  long long orders = 0;
  long long messages = 0;
  long long notices = 0;
  long long alerts = 0;
};
UnreadCounts unreadCounts(const Store& store, long long userId);
// The user listed his followees' orders now: they are read.
void markFolloweeOrdersRead(Store& store, long long userId);

// The message centre's four categories for the user ("order", "message", "notification",
// "subscribe"), each with the text and time of its latest item (none when it has none) and its
// unread count.
boost::json::array messageCategories(const Store& store, long long userId);

// Seconds since the epoch of a service stamp "yyyy-MM-dd'T'HH:mm:ss±hhmm"; nothing for another
// text.
std::optional<double> stampSeconds(std::string_view stamp);

// Sends the traders' answers that are due; answers how many went.
std::size_t answerDueMessages(Store& store);
std::size_t answerAllMessages(Store& store);

}  // namespace broker
