#pragma once

// Turns JSON bodies into records. A record is a plain struct or class whose public members are
// named exactly as their JSON keys and listed once with Boost.Describe:
//
//   struct QVModel { std::optional<QString> msg; };
//   BOOST_DESCRIBE_STRUCT(QVModel, (), (msg))
//
//   struct QVUser : QVModel {
//     std::optional<qint64> id;
//     std::shared_ptr<QVCity> city;
//     std::vector<std::shared_ptr<QVUserCty>> user_cties;
//   };
//   BOOST_DESCRIBE_STRUCT(QVUser, (QVModel), (id, city, user_cties))
//
// Each key of the JSON object fills the member of the same name (members of described bases
// included); keys without a member are ignored; a missing key or a null leaves the member as
// it was constructed. Values are converted by the rules in coerce.h; a value that cannot be
// read as the member's type leaves the member alone too. Arrays build their elements from the
// element type and skip elements of the wrong kind; an object under a std::shared_ptr<U>
// member becomes a new U.
//
// A record that must react to its keys (a derived flag, a list split into groups) declares
//   void didMapFromJson(const jsonmap::Source& source);
// which runs once after its members are filled.
//
// Nothing here keeps shared mutable state: mapping is safe on any thread.

#include <memory>
#include <string_view>

#include "platform/json/parse.h"
#include "platform/json/readers.h"

namespace jsonmap {

// A new T filled from a JSON object; null when `json` is null or not an object.
template <class T>
std::shared_ptr<T> mapObject(const boost::json::value* json) {
  if (!json) return nullptr;
  return detail::mapAt<T>(*json, 0);
}

// Whether T reacts to the keys of the object it is filled from (didMapFromJson above), so that
// any key may matter to it.
template <class T>
inline constexpr bool readsEveryKey = requires(T& record, const Source& source) {
  record.didMapFromJson(source);
};

// Whether a key fills a member of T. For a T that does not read every key, the object without
// the keys it does not take fills the same record.
template <class T>
bool takesKey(std::string_view key) {
  return detail::tableOf<T>().find(key) != nullptr;
}

// A new T filled from a body's text: what mapObject gives for parse(body), by the same rules,
// without building a document (simdjson's on-demand parser, text_mapper.h). A body the text
// path cannot read as the document path would (a flaw parse() forgives, deep nesting, anything
// that is not JSON) goes through parse() and mapObject. Null when the body is not a JSON
// object.
template <class T>
std::shared_ptr<T> mapBody(const QByteArray& body) {
  bool gaveUp = false;
  auto record = detail::mapBodyText(
      body,
      [](detail::TextValue& root) -> std::shared_ptr<void> { return detail::mapAt<T>(root, 0); },
      gaveUp);
  if (!gaveUp) return std::static_pointer_cast<T>(std::move(record));
  const auto parsed = parse(body);
  return mapObject<T>(parsed.get());
}

}  // namespace jsonmap
