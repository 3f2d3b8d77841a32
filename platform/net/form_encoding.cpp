/*
 * Turns a tree of parameters into form text in two steps: flattenMap() and flatten() call each
 * other to walk the tree and append one named field per leaf, then formEncode() escapes names and
 * values and joins them. For example, a = [1, 2], b = null and c = {x: true} give
 * a%5B%5D=1&a%5B%5D=2&b&c%5Bx%5D=1.
 */
#include "platform/net/form_encoding.h"

#include <QMetaType>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace net {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isQueryUnescaped(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/' || c == '?';
}

// As a template it writes a float with float precision: 0.1f gives 0.1, while widened to double
// first it would give 0.10000000149011612. Whole numbers of 2^53 and above go to to_chars, so 1e16
// becomes 1e+16.
template <class Number>
QString shortestText(Number number) {
  if (std::isnan(number)) return QStringLiteral("nan");
  if (std::isinf(number)) return number < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
  // A whole number is written out in digits (1000000, not 1e+06), as a server reading an
  // integer expects; every whole double below 2^53 is exact as a 64-bit integer.
  if (std::trunc(number) == number && std::fabs(double(number)) < 9007199254740992.0)
    return QString::number(static_cast<qint64>(number));
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  if (result.ec != std::errc()) return QString::number(double(number), 'g', 17);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// Gives user[name] for the key name under the parent user; at the top level there is no parent and
// the key stands alone.
QString nestedName(const QString& parent, const QString& key, bool topLevel) {
  return topLevel ? key : parent + QLatin1Char('[') + key + QLatin1Char(']');
}

void flatten(const QString& name, const QVariant& value, bool topLevel,
             std::vector<FormField>& out);

void flattenMap(const QString& name, const QVariantMap& map, bool topLevel,
                std::vector<FormField>& out) {
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    flatten(nestedName(name, it.key(), topLevel), it.value(), false, out);
  }
}

void flatten(const QString& name, const QVariant& value, bool topLevel,
             std::vector<FormField>& out) {
  switch (value.typeId()) {
    case QMetaType::QVariantMap:
      flattenMap(name, value.toMap(), topLevel, out);
      return;
    case QMetaType::QVariantHash: {
      // A hash has no fixed order, so its keys are sorted to give the same text on every run; a
      // QVariantMap is already sorted.
      const QVariantHash hash = value.toHash();
      QStringList keys = hash.keys();
      std::sort(keys.begin(), keys.end());
      for (const QString& key : keys) {
        flatten(nestedName(name, key, topLevel), hash.value(key), false, out);
      }
      return;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      // Elements share one name without an index, so only their order tells them apart. An empty
      // list adds no field at all.
      const QString elementName = name + QStringLiteral("[]");
      for (const QVariant& element : value.toList())
        flatten(elementName, element, false, out);
      return;
    }
    default:
      out.push_back({name, formValueText(value)});
  }
}

}  // namespace

std::optional<QString> formValueText(const QVariant& value) {
  if (!value.isValid()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::Nullptr:
      return std::nullopt;
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
      return shortestText(value.toDouble());
    case QMetaType::Float:
      return shortestText(value.toFloat());
    case QMetaType::QByteArray:
      return QString::fromUtf8(value.toByteArray());
    default:
      return value.toString();
  }
}

std::vector<FormField> flattenParams(const Params& params) {
  std::vector<FormField> fields;
  flattenMap(QString(), params, true, fields);
  return fields;
}

QByteArray percentEncodeQueryText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  QByteArray encoded;
  encoded.reserve(utf8.size() * 3);
  for (const char c : utf8) {
    // As a signed char, byte 0xC3 would be negative and shift to a wrong table index; as unsigned
    // it gives 12 and 3, written %C3.
    const auto byte = static_cast<unsigned char>(c);
    if (isQueryUnescaped(byte)) {
      encoded.append(c);
    } else {
      encoded.append('%');
      encoded.append(kHexDigits[byte >> 4]);
      encoded.append(kHexDigits[byte & 0x0F]);
    }
  }
  return encoded;
}

QByteArray formEncode(const Params& params) {
  QByteArray encoded;
  bool first = true;
  for (const FormField& field : flattenParams(params)) {
    if (!first) encoded.append('&');
    first = false;
    encoded.append(percentEncodeQueryText(field.name));
    // An empty string is not null: it still gets its "=", with nothing after it.
    if (field.value) {
      encoded.append('=');
      encoded.append(percentEncodeQueryText(*field.value));
    }
  }
  return encoded;
}

}  // namespace net
