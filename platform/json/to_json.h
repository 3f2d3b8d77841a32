#pragma once

// The reverse of the mapper, for tests and for the local broker's demo data: a described
// record written as a JSON object with its members under their own names. Empty optionals,
// null records and null raw values are left out; doubles that are not finite are left out
// because JSON cannot carry them.

#include <QStringList>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/json/readers.h"

namespace jsonmap {

template <class T>
boost::json::object toJson(const T& record);

namespace detail {

// Writer<M>::write(member, out) fills `out` and answers true, or answers false when the
// member has nothing to write.
template <class M, class = void>
struct Writer {
  static bool write(const M&, boost::json::value&) {
    static_assert(alwaysFalse<M>, "jsonmap: a described member has a type toJson cannot write");
    return false;
  }
};

bool writeScalar(const QString& from, boost::json::value& out);
bool writeScalar(bool from, boost::json::value& out);
bool writeScalar(qint64 from, boost::json::value& out);
bool writeScalar(double from, boost::json::value& out);
bool writeScalar(const boost::json::value& from, boost::json::value& out);

template <class M>
struct ScalarWriter {
  static bool write(const M& from, boost::json::value& out) { return writeScalar(from, out); }
};

template <>
struct Writer<QString> : ScalarWriter<QString> {};
template <>
struct Writer<bool> : ScalarWriter<bool> {};
template <>
struct Writer<double> : ScalarWriter<double> {};
template <>
struct Writer<boost::json::value> : ScalarWriter<boost::json::value> {};
template <>
struct Writer<int> {
  static bool write(int from, boost::json::value& out) { return writeScalar(qint64{from}, out); }
};
template <>
struct Writer<qint64> : ScalarWriter<qint64> {};

template <class E>
struct Writer<std::optional<E>> {
  static bool write(const std::optional<E>& from, boost::json::value& out) {
    return from && Writer<E>::write(*from, out);
  }
};

// Elements with nothing to write become null so that the others keep their places.
template <class E, class List>
bool writeList(const List& from, boost::json::value& out) {
  boost::json::array& items = out.emplace_array();
  items.reserve(static_cast<std::size_t>(from.size()));
  for (const auto& element : from) {
    boost::json::value item;
    if (!Writer<E>::write(element, item)) item = nullptr;
    items.push_back(std::move(item));
  }
  return true;
}

template <class E>
struct Writer<std::vector<E>> {
  static bool write(const std::vector<E>& from, boost::json::value& out) {
    return writeList<E>(from, out);
  }
};

template <>
struct Writer<QStringList> {
  static bool write(const QStringList& from, boost::json::value& out) {
    return writeList<QString>(from, out);
  }
};

template <class U>
struct Writer<std::shared_ptr<U>, std::enable_if_t<isRecord<U>>> {
  static bool write(const std::shared_ptr<U>& from, boost::json::value& out) {
    if (!from) return false;
    out = toJson(*from);
    return true;
  }
};

}  // namespace detail

template <class T>
boost::json::object toJson(const T& record) {
  static_assert(isRecord<T>,
                "jsonmap: the record type must be described with BOOST_DESCRIBE_STRUCT or "
                "BOOST_DESCRIBE_CLASS");
  boost::json::object object;
  boost::mp11::mp_for_each<detail::MembersOf<T>>([&](auto descriptor) {
    const auto& member = record.*decltype(descriptor)::pointer;
    boost::json::value item;
    if (detail::Writer<std::remove_cvref_t<decltype(member)>>::write(member, item)) {
      object[decltype(descriptor)::name] = std::move(item);
    }
  });
  return object;
}

}  // namespace jsonmap
