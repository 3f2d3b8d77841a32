#pragma once

#include <boost/json/object.hpp>
#include <cstddef>
#include <string>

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
// Sends the traders' answers that are due; answers how many went.
std::size_t answerDueMessages(Store& store);
std::size_t answerAllMessages(Store& store);

}  // namespace broker
