// Private messages, notices, and the public region and variety lists.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "tools/broker/messages.h"
#include "tools/broker/record_routes.h"
#include "tools/broker/records_json.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// Serves the message and notice pages from the store's records and changes them on the way:
// reading marks entries as read, sending adds a message and deleting a conversation removes its
// messages. Conversations are not stored as such; they are derived from the flat message list by
// taking whichever party is not the store's user. That answer means something only for messages
// the user takes part in, so callers check involvesUser first. The message and notice handlers
// require an accepted token, while the province and variety lists are open to all.
long long partnerOf(const Store& store, const DemoMessage& message) {
  return message.sender_id == store.user.id ? message.receiver_id : message.sender_id;
}

// Needed before partnerOf, which would name the sender of a message between two strangers: with
// user 1, a message from 5 to 9 would look like a conversation with 5.
bool involvesUser(const Store& store, const DemoMessage& message) {
  return message.sender_id == store.user.id || message.receiver_id == store.user.id;
}

}  // namespace

// The user's notices, newest first, of one category when "category" is given; the notices a
// page serves are read from then on.
Answer notificationsList(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto category = paramInt(request, "category");
  // Pointers instead of copies, so that setting the read flag below reaches the stored notice.
  std::vector<DemoNotification*> listed;
  // Walks forwards, unlike the messages, so the newest-first order relies on the notices being
  // stored that way.
  for (DemoNotification& notice : store.records.notifications)
    if (!category || notice.category == *category) listed.push_back(&notice);
  return pagedList(request, "notifications", listed.size(), [&](PageWindow window) {
    boost::json::array notices;
    for (std::size_t i = window.first; i < window.end; ++i) {
      DemoNotification& notice = *listed[i];
      boost::json::object json{
          {"id", notice.id},
          {"content", notice.content},
          {"read", notice.read},
          {"created_at", notice.created_at},
          {"category", notice.category},
          {"category_name", notice.category == 1 ? "报价提醒" : "系统消息"},
          {"notificationable_type", notice.notificationable_type},
      };
      if (notice.notificationable_id) json["notificationable_id"] = *notice.notificationable_id;
      notices.push_back(std::move(json));
      // Set after the JSON is built, so a notice still shows as unread the first time it is
      // served. Only notices inside the window are marked; those on other pages keep their flag.
      notice.read = true;
    }
    return notices;
  });
}

// One row per conversation: its latest message with the other party as participant.
Answer messagesList(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  std::vector<long long> partners;
  boost::json::array conversations;
  const auto& messages = store.records.messages;
  // Going from the end, the first message met for a partner is the latest one. With messages from
  // partners 5, 9 and 5 in that order, the rows are the third message and then the second.
  for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
    if (!involvesUser(store, *it)) continue;
    const long long partner = partnerOf(store, *it);
    // Later hits for the same partner are older messages and are skipped.
    if (std::find(partners.begin(), partners.end(), partner) != partners.end()) continue;
    partners.push_back(partner);
    boost::json::object row = messageJson(store, *it, store.viewerOf(request));
    row["participant"] = userJsonById(store, partner, store.viewerOf(request));
    conversations.push_back(std::move(row));
  }
  // The rows must all be built before paging, since the number of conversations is known only
  // after the whole walk.
  return pagedList(request, "messages", conversations);
}

Answer messagesSend(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto receiver = paramInt(request, "receiver_id");
  const auto content = paramText(request, "content");
  // The receiver has to be a known trader, and is checked before the content, so a request wrong
  // in both gets the 404.
  if (!receiver || !store.records.findTrader(*receiver)) return Answer::error(404, "no receiver");
  if (!content || content->empty()) return Answer::error(422, "content required");
  // The sender is the store's user, never a value from the request.
  const DemoMessage& sent = sendMessage(store, store.user.id, *receiver, *content);
  return Answer::json(
      201, boost::json::object{{"message", messageJson(store, sent, store.viewerOf(request))}});
}

// The whole conversation with one partner, newest first; the partner's messages to the user
// are read from now on.
Answer messagesConversation(const ReceivedRequest& request, const PathParams&, Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto partner = paramInt(request, "id");
  if (!partner) return Answer::error(422, "id required");
  boost::json::array conversation;
  auto& messages = store.records.messages;
  for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
    if (!involvesUser(store, *message) || partnerOf(store, *message) != *partner) continue;
    // Only messages the user received change; his own keep their flag. It is set before
    // messageJson runs, so this answer already sees them as read, unlike the notices.
    if (message->receiver_id == store.user.id) message->read = true;
    conversation.push_back(messageJson(store, *message, store.viewerOf(request)));
  }
  return Answer::json(200, boost::json::object{{"messages", std::move(conversation)}});
}

Answer messagesDestroyConversation(const ReceivedRequest& request, const PathParams&,
                                   Store& store) {
  if (!store.acceptsToken(request)) return unauthorized();
  const auto partner = paramInt(request, "id");
  if (!partner) return Answer::error(422, "id required");
  auto& messages = store.records.messages;
  const auto before = messages.size();
  // remove_if keeps the remaining messages in their order, which the backward walks above depend
  // on to find the newest.
  messages.erase(std::remove_if(messages.begin(), messages.end(),
                                [&](const DemoMessage& message) {
                                  return involvesUser(store, message) &&
                                         partnerOf(store, message) == *partner;
                                }),
                 messages.end());
  // An unchanged size means there was no conversation with this partner, so deleting the same one
  // twice gives a 404 the second time.
  if (messages.size() == before) return Answer::notFound();
  return message(200, "删除成功");
}

Answer provincesList(const ReceivedRequest&, const PathParams&, Store& store) {
  boost::json::array provinces;
  for (const DemoProvince& province : store.records.provinces) {
    boost::json::array cities;
    for (const DemoCity& city : province.cities) {
      // Each city repeats its province's id and title, so it can be used without the entry around
      // it.
      cities.push_back({{"id", city.id},
                        {"title", city.title},
                        {"province_id", province.id},
                        {"province_title", province.title}});
    }
    provinces.push_back(
        {{"id", province.id}, {"title", province.title}, {"cities", std::move(cities)}});
  }
  return Answer::json(200, boost::json::object{{"provinces", std::move(provinces)}});
}

// An empty store still answers 200, with an empty array.
Answer userCtiesList(const ReceivedRequest&, const PathParams&, Store& store) {
  boost::json::array varieties;
  for (const DemoVariety& variety : store.records.varieties)
    varieties.push_back({{"id", variety.id}, {"name", variety.name}});
  return Answer::json(200, boost::json::object{{"user_cties", std::move(varieties)}});
}

}  // namespace broker::records
