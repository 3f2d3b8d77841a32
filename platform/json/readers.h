/*
 * Chooses at compile time how each described member is read, and ties that to run-time lookup by
 * key. `mapAt` makes a record and fills it through the table from `tableOf`, whose setters call
 * the `Reader` of their member's type; a reader of a nested record comes back to `mapAt` one level
 * deeper. Both sources, document values and body text, take this same route and part only in
 * overloads. `depth` travels along the whole way and stops the recursion at kMaxDepth.
 */
#pragma once

// The type-directed half of the mapper: which member types it reads and how containers and
// nested records are built. Scalars are read by the rules in coerce.h.

#include <QtCore/qcontainerfwd.h>

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/fwd.hpp>
#include <boost/mp11/algorithm.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/coerce.h"
#include "platform/json/member_table.h"
#include "platform/json/source.h"
#include "platform/json/text_mapper.h"

namespace jsonmap {

// A record described with BOOST_DESCRIBE_STRUCT or BOOST_DESCRIBE_CLASS.
template <class T>
inline constexpr bool isRecord = boost::describe::has_describe_members<T>::value;

namespace detail {

// Depends on a template parameter, so the static_assert that uses it fires only when the
// unsupported `read` is instantiated, not when this header is parsed.
template <class>
inline constexpr bool alwaysFalse = false;

// Reader<M>::read(from, out, depth) fills `out` and answers true, or leaves it untouched and
// answers false; `from` is a value of a document (const boost::json::value&) or of a body's text
// (TextValue&, text_mapper.h), read by the same rules. `supported` tells, without instantiating
// read, whether M can be mapped.
template <class M, class = void>
struct Reader {
  static constexpr bool supported = false;
  template <class From>
  static bool read(From&, M&, int) {
    static_assert(alwaysFalse<M>,
                  "jsonmap: a described member has a type the mapper cannot fill. Use QString, "
                  "bool, int, qint64, double, boost::json::value, QStringList, std::optional "
                  "or std::vector of those, or std::shared_ptr of a described record.");
    return false;
  }
};

// Overloads pick the source. The depth goes unused, since a scalar opens no further level of
// mapping.
template <class M>
struct ScalarReader {
  static constexpr bool supported = true;
  static bool read(const boost::json::value& from, M& out, int) { return coerce(from, out); }
  static bool read(TextValue& from, M& out, int) { return readText(from, out); }
};

template <>
struct Reader<QString> : ScalarReader<QString> {};
template <>
struct Reader<bool> : ScalarReader<bool> {};
template <>
struct Reader<int> : ScalarReader<int> {};
template <>
struct Reader<qint64> : ScalarReader<qint64> {};
template <>
struct Reader<double> : ScalarReader<double> {};
template <>
struct Reader<boost::json::value> : ScalarReader<boost::json::value> {};

// Declared ahead because `mapAt` and the reader of a std::shared_ptr call each other, which also
// lets a record hold records of its own type.
template <class T>
std::shared_ptr<T> mapAt(const boost::json::value& from, int depth);
template <class T>
std::shared_ptr<T> mapAt(TextValue& from, int depth);

inline bool isArrayValue(const boost::json::value& from) {
  return isArray(from);
}
inline bool isArrayValue(TextValue& from) {
  return textIsArray(from);
}

template <class E>
struct Reader<std::optional<E>> {
  static constexpr bool supported = Reader<E>::supported;
  template <class From>
  static bool read(From& from, std::optional<E>& out, int depth) {
    // Read aside, so a value that cannot be read neither engages the optional nor replaces what it
    // held.
    E item{};
    if (!Reader<E>::read(from, item, depth)) return false;
    out = std::move(item);
    return true;
  }
};

// Elements of the wrong kind are skipped; the rest keep their order.
template <class List, class E>
bool readList(const boost::json::value& from, List& out, int depth) {
  // An empty array passes this check and replaces `out` with an empty list; a refusal keeps the
  // old one.
  if (!isArray(from) || depth >= kMaxDepth) return false;
  const std::size_t count = arraySize(from);
  List items;
  // The cast is needed because QStringList counts in a signed type and std::vector in an unsigned
  // one.
  items.reserve(static_cast<decltype(items.size())>(count));
  for (std::size_t i = 0; i < count; ++i) {
    E item{};
    if (Reader<E>::read(arrayItem(from, i), item, depth + 1)) items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

template <class List, class E>
bool readList(TextValue& from, List& out, int depth) {
  // Checked before anything is consumed: after a refusal the caller still finds the value unread
  // and passes over it.
  if (!textIsArray(from) || depth >= kMaxDepth) return false;
  List items;
  // The callback captures nothing, so the list travels as the context pointer. From [1, {}, 3] a
  // list of int leaves out the object, and a null is left out whatever the element type;
  // forEachTextElement passes over what the reader did not consume.
  forEachTextElement(from, depth + 1, &items, [](void* list, TextValue& element, int at) {
    E item{};
    if (!Reader<E>::read(element, item, at)) return false;
    static_cast<List*>(list)->push_back(std::move(item));
    return true;
  });
  out = std::move(items);
  return true;
}

template <class E>
struct Reader<std::vector<E>> {
  static constexpr bool supported = Reader<E>::supported;
  template <class From>
  static bool read(From& from, std::vector<E>& out, int depth) {
    return readList<std::vector<E>, E>(from, out, depth);
  }
};

template <>
struct Reader<QStringList> {
  static constexpr bool supported = true;
  // `List` is a parameter so that QStringList need not be complete here: qcontainerfwd.h only
  // declares it.
  template <class From, class List = QStringList>
  static bool read(From& from, List& out, int depth) {
    return readList<List, QString>(from, out, depth);
  }
};

// A pointer to a type that is not described falls to the primary template and its static_assert.
// `supported` does not look into U's own members; one that cannot be read fails to compile when
// U's table is built.
template <class U>
struct Reader<std::shared_ptr<U>, std::enable_if_t<isRecord<U>>> {
  static constexpr bool supported = true;
  template <class From>
  static bool read(From& from, std::shared_ptr<U>& out, int depth) {
    // A list adds a level of its own: for a root at depth 0, a record directly under a member is
    // mapped at 1, a record inside a list member at 2.
    auto record = mapAt<U>(from, depth + 1);
    if (!record) return false;
    out = std::move(record);
    return true;
  }
};

template <class T>
using MembersOf = boost::describe::describe_members<T, boost::describe::mod_public |
                                                           boost::describe::mod_inherited>;

// One instance per member and source gives the table plain function pointers. `record` must have
// been a T* before it became void*, not a pointer to a base or derived type.
template <class T, class Descriptor, class From>
bool setMember(void* record, From& from, int depth) {
  auto& member = static_cast<T*>(record)->*Descriptor::pointer;
  return Reader<std::remove_cvref_t<decltype(member)>>::read(from, member, depth);
}

// The member types the text path reads in place (Member::slot).
using ScalarSlots = boost::mp11::mp_list<QString, std::optional<QString>, bool, std::optional<bool>,
                                         int, std::optional<int>, qint64, std::optional<qint64>,
                                         double, std::optional<double>>;

// M's Member::slot.
template <class M>
constexpr std::uint8_t slotOf() {
  // mp_find answers the list's size for a type not in it. bool stands at 2 and gets slot 3; a
  // std::vector gives 10, the size, and so slot 0.
  constexpr std::size_t at = boost::mp11::mp_find<ScalarSlots, M>::value;
  return at == boost::mp11::mp_size<ScalarSlots>::value ? 0 : std::uint8_t(at + 1);
}

// The table is built on first use, once even when threads race for it, and its address identifies
// the record type to keyOrderOf. Taking the setters' addresses builds no nested table, so a type
// that contains itself does not come back here.
template <class T>
const MemberTable& tableOf() {
  static const MemberTable table = [] {
    std::vector<Member> members;
    // Where each member stands in a T: mapAt makes every T this way.
    const auto probe = std::make_unique<T>();
    // Offsets are measured in bytes on a live object because offsetof is not guaranteed for
    // records with bases. setMemberText adds them back to the start of a T.
    const auto* const start = reinterpret_cast<const char*>(probe.get());
    boost::mp11::mp_for_each<MembersOf<T>>([&](auto descriptor) {
      using Descriptor = decltype(descriptor);
      const auto& member = probe.get()->*Descriptor::pointer;
      members.push_back(Member{
          Descriptor::name, &setMember<T, Descriptor, const boost::json::value>,
          &setMember<T, Descriptor, TextValue>, slotOf<std::remove_cvref_t<decltype(member)>>(),
          std::size_t(reinterpret_cast<const char*>(&member) - start)});
    });
    return MemberTable(std::move(members));
  }();
  return table;
}

template <class T>
std::shared_ptr<T> mapAt(const boost::json::value& from, int depth) {
  static_assert(isRecord<T>,
                "jsonmap: the record type must be described with BOOST_DESCRIBE_STRUCT or "
                "BOOST_DESCRIBE_CLASS");
  if (depth >= kMaxDepth || !isObject(from)) return nullptr;
  auto record = std::make_shared<T>();
  tableOf<T>().fill(from, record.get(), depth);
  // Nested records are mapped during the fill, so their hooks have run before this one. The Source
  // only points at `from` and must not be kept after the call.
  if constexpr (requires(T & r, const Source& s) { r.didMapFromJson(s); }) {
    record->didMapFromJson(Source(from));
  }
  return record;
}

template <class T>
std::shared_ptr<T> mapAt(TextValue& from, int depth) {
  if (depth >= kMaxDepth || !textIsObject(from)) return nullptr;
  auto record = std::make_shared<T>();
  // A record with a hook needs the object's keys and text gathered, which costs fillFromText its
  // key guesses; other records pass null and keep them.
  if constexpr (requires(T & r, const Source& s) { r.didMapFromJson(s); }) {
    TextObject object;
    fillFromText(tableOf<T>(), from, record.get(), depth, &object);
    // Must follow the fill, which sets the object's text last. If the text path gives up later,
    // this record is dropped and the body mapped again, so a hook may run for a record nobody
    // receives and should change nothing outside it.
    record->didMapFromJson(Source(object));
  } else {
    fillFromText(tableOf<T>(), from, record.get(), depth, nullptr);
  }
  return record;
}

}  // namespace detail

// Whether a member of type M can be filled by the mapper.
template <class M>
inline constexpr bool isMappable = detail::Reader<M>::supported;

}  // namespace jsonmap
