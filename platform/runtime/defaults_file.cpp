/*
 * Converts stored values to typed JSON text and back. normalized() reduces a QVariant to one of
 * six types, encode() wraps each value in a one-entry object named after its type, and decode()
 * unwraps them, going down through lists and maps. Values have to pass normalized() before
 * encode(): for another type encodeValue writes an empty object, which decode() then rejects. A
 * fault in the outer document makes decode() fail as a whole, while a fault in a value costs just
 * the top-level entry that holds it.
 */
#include "platform/runtime/defaults_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <cmath>
#include <limits>

namespace rt::defaultsfile {
namespace {

constexpr int kVersion = 1;

// JSON has no numbers for NaN and the infinities, so they are written as words, the same three
// that decodeDouble reads back.
QJsonValue encodeDouble(double value) {
  if (std::isnan(value)) return QStringLiteral("nan");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
  return value;
}

// The tag keeps apart what JSON itself would merge: the qint64 3 goes under "integer" and the
// double 3.0 under "double", so each comes back in its own type.
QJsonObject encodeValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
      return {{QStringLiteral("string"), value.toString()}};
    case QMetaType::Bool:
      return {{QStringLiteral("bool"), value.toBool()}};
    case QMetaType::LongLong:
      return {{QStringLiteral("integer"), value.toLongLong()}};
    case QMetaType::Double:
      return {{QStringLiteral("double"), encodeDouble(value.toDouble())}};
    case QMetaType::QVariantList: {
      QJsonArray items;
      for (const QVariant& item : value.toList())
        items.append(encodeValue(item));
      return {{QStringLiteral("list"), items}};
    }
    case QMetaType::QVariantMap: {
      QJsonObject entries;
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it)
        entries[it.key()] = encodeValue(*it);
      return {{QStringLiteral("map"), entries}};
    }
    default:
      return {};  // never stored: normalized() refuses other types
  }
}

// Reads one tagged value and calls itself for the children. `where` is the path down to the value,
// such as "sizes[2].width", and is used for the message alone. `problem` holds the latest failure
// and is not cleared by a success, so read it only after value() has returned nothing.
class Decoder {
 public:
  std::optional<QVariant> value(const QJsonValue& json, const QString& where) {
    // The single key is the type, so an object with no key or with two cannot be read.
    if (!json.isObject() || json.toObject().size() != 1) return fail(where, "a typed value");
    const QJsonObject object = json.toObject();
    const QString type = object.begin().key();
    const QJsonValue inner = object.begin().value();
    if (type == u"string") {
      if (!inner.isString()) return fail(where, "text");
      return QVariant(inner.toString());
    }
    if (type == u"bool") {
      if (!inner.isBool()) return fail(where, "true or false");
      return QVariant(inner.toBool());
    }
    // A number such as 3.5 is refused here rather than rounded.
    if (type == u"integer") {
      // The parser keeps integral numbers that fit 64 bits as integers.
      if (!inner.isDouble() || inner.toVariant().typeId() != QMetaType::LongLong)
        return fail(where, "an integer");
      return QVariant(qint64(inner.toInteger()));
    }
    if (type == u"double") return decodeDouble(inner, where);
    if (type == u"list") {
      if (!inner.isArray()) return fail(where, "a list");
      QVariantList items;
      const QJsonArray array = inner.toArray();
      for (qsizetype i = 0; i < array.size(); ++i) {
        auto item = value(array.at(i), where + QStringLiteral("[%1]").arg(i));
        // One unreadable item fails the whole list; leaving it out would shift the indexes of the
        // items after it.
        if (!item) return std::nullopt;
        items.append(*item);
      }
      return QVariant(items);
    }
    if (type == u"map") {
      if (!inner.isObject()) return fail(where, "a map");
      QVariantMap entries;
      const QJsonObject map = inner.toObject();
      for (auto it = map.begin(); it != map.end(); ++it) {
        auto entry = value(it.value(), where + u'.' + it.key());
        if (!entry) return std::nullopt;
        entries.insert(it.key(), *entry);
      }
      return QVariant(entries);
    }
    return fail(where, "of a known type");
  }

  QString problem;

 private:
  std::optional<QVariant> decodeDouble(const QJsonValue& inner, const QString& where) {
    // A number written without a fraction is fine too: the tag decides the type, so 3 is read as
    // the double 3.0.
    if (inner.isDouble()) return QVariant(inner.toDouble());
    const QString text = inner.toString();
    if (text == u"nan") return QVariant(std::numeric_limits<double>::quiet_NaN());
    if (text == u"inf") return QVariant(std::numeric_limits<double>::infinity());
    if (text == u"-inf") return QVariant(-std::numeric_limits<double>::infinity());
    return fail(where, "a number");
  }

  // Returns the empty result itself, so that a check can record its message and leave in one
  // statement. A bad "volume" under the integer tag gives: "volume" is not an integer.
  std::optional<QVariant> fail(const QString& where, const char* expected) {
    problem = QStringLiteral("\"%1\" is not %2").arg(where, QLatin1String(expected));
    return std::nullopt;
  }
};

}  // namespace

// Takes or refuses a value as a whole: an unsupported type anywhere inside a list or map makes the
// entire value come back as nothing. An invalid QVariant ends in the default branch and is refused
// too. The types it returns are those encodeValue has a case for, so a type added to one needs
// adding to the other and to the Decoder.
std::optional<QVariant> normalized(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
      return QVariant(qint64(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
      const qulonglong number = value.toULongLong();
      // Compared while still unsigned: 9223372036854775807 is kept, but one more would turn
      // negative in the cast below.
      if (number > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return QVariant(qint64(number));
    }
    case QMetaType::Float:
      // Widening keeps the float's exact value, so 0.1f is stored as roughly 0.1000000015 and not
      // as 0.1.
      return QVariant(double(value.toFloat()));
    case QMetaType::QStringList: {
      QVariantList items;
      for (const QString& text : value.toStringList())
        items.append(text);
      return QVariant(items);
    }
    case QMetaType::QVariantList: {
      QVariantList items;
      for (const QVariant& item : value.toList()) {
        auto kept = normalized(item);
        if (!kept) return std::nullopt;
        items.append(*kept);
      }
      return QVariant(items);
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      QVariantMap entries;
      // A hash is turned into a map here, so it is read back as a QVariantMap.
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        auto kept = normalized(*it);
        if (!kept) return std::nullopt;
        entries.insert(it.key(), *kept);
      }
      return QVariant(entries);
    }
    default:
      return std::nullopt;
  }
}

QByteArray encode(const Values& values) {
  QJsonObject entries;
  for (const auto& [key, value] : values)
    entries[key] = encodeValue(value);
  const QJsonObject root{{QStringLiteral("version"), kVersion},
                         {QStringLiteral("values"), entries}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<Values> decode(const QByteArray& text, QString* problem, QStringList* skipped) {
  auto report = [problem](const QString& what) {
    if (problem) *problem = what;
    return std::nullopt;
  };
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError)
    return report(QStringLiteral("not JSON: %1").arg(error.errorString()));
  if (!document.isObject()) return report(QStringLiteral("not a JSON object"));
  const QJsonObject root = document.object();
  // A missing version, or one that is no whole number, reads as -1 and is turned down like a
  // foreign one.
  if (root.value(QLatin1String("version")).toInt(-1) != kVersion)
    return report(QStringLiteral("unknown version"));
  const QJsonValue entries = root.value(QLatin1String("values"));
  if (!entries.isObject()) return report(QStringLiteral("no values"));

  Values values;
  Decoder decoder;
  const QJsonObject object = entries.toObject();
  for (auto it = object.begin(); it != object.end(); ++it) {
    auto value = decoder.value(it.value(), it.key());
    if (!value) {
      // The message names the innermost fault: when the second item of "sizes" is bad, it speaks
      // of "sizes[1]" although all of "sizes" is left out.
      if (skipped) skipped->append(decoder.problem);
      continue;
    }
    values.emplace(it.key(), std::move(*value));
  }
  return values;
}

}  // namespace rt::defaultsfile
