/*
 * Turns raw values into what screens show or use: hex text into colours, numbers into price texts,
 * JSON and hex pairs into values and text, plus a few device facts. The named colours go through
 * colorWithHexString(), and priceText() chooses between getRoundFloat() and plainNumber(). Input
 * that can't be read comes back as the clear colour, an empty optional or empty text, so callers
 * check the result.
 */
#include "app/core/QVTool.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUuid>
#include <array>
#include <charconv>
#include <cmath>

#include "app/core/FixedDecimals.h"
#include "app/core/SvUDIDTools.h"
#include "platform/runtime/device.h"
#include "platform/runtime/paths.h"
#include "platform/services/push.h"

namespace {

int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return -1;
}

// The value of the leading hex digits of `pair`; 0 when it does not start with one.
int leadingHexValue(QStringView pair) {
  int value = 0;
  for (QChar c : pair) {
    const int digit = hexDigitValue(c);
    // The first character that is not a hex digit ends the reading: "1G" gives 1 and "G1" gives 0.
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

QColor QVTool::colorWithHexString(const QString& text) {
  QString hex = text.trimmed().toUpper();
  if (hex.size() <= 5) return QColor(Qt::transparent);
  // The order of the two removals matters: "0X#EC3627" leaves six digits, but "#0XEC3627" leaves
  // eight characters and gives the clear colour.
  if (hex.startsWith(QLatin1String("0X"))) hex.remove(0, 2);
  if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
  if (hex.size() != 6) return QColor(Qt::transparent);
  const QStringView digits(hex);
  // "#ec3627" splits into EC, 36 and 27, that is red 236, green 54 and blue 39.
  return QColor(leadingHexValue(digits.mid(0, 2)), leadingHexValue(digits.mid(2, 2)),
                leadingHexValue(digits.mid(4, 2)));
}

QColor QVTool::redColor() {
  return colorWithHexString(QStringLiteral("#ec3627"));
}

QColor QVTool::greenColor() {
  return colorWithHexString(QStringLiteral("188808"));
}

QColor QVTool::getColorWithNum(double value) {
  if (value > 0) return redColor();
  if (value < 0) return greenColor();
  // Not-a-number fails both comparisons above and ends up here with zero.
  return colorWithHexString(QStringLiteral("#999999"));
}

QString QVTool::getRoundFloat(double value, int precisionNum) {
  // Precisions such as -1 or 9 fall back to 3 decimals.
  const bool shownAsIs = precisionNum >= 0 && precisionNum <= 8 && precisionNum != 3;
  return formatFixed(value, shownAsIs ? precisionNum : 3);
}

QString QVTool::plainNumber(double value) {
  if (!std::isfinite(value)) return getRoundFloat(value, 0);
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc()) return {};
  return QString::fromLatin1(buffer.data(), end - buffer.data());
}

QString QVTool::priceText(double value, std::optional<int> precision) {
  // A precision of 0 does not round: 12.5 stays "12.5", as it does with no precision.
  if (precision && *precision > 0) return getRoundFloat(value, *precision);
  return plainNumber(value);
}

std::optional<QVariant> QVTool::dictionaryWithJsonString(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
  if (error.error != QJsonParseError::NoError) return std::nullopt;
  if (document.isObject()) return QVariant(document.object().toVariantMap());
  if (document.isArray()) return QVariant(document.array().toVariantList());
  return std::nullopt;
}

QString QVTool::dictionaryToJson(const QVariant& object) {
  const QJsonDocument document = QJsonDocument::fromVariant(object);
  if (document.isNull()) return {};
  return QString::fromUtf8(document.toJson(QJsonDocument::Indented));
}

std::optional<QString> QVTool::stringFromHexString(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size() / 2);
  // Takes two characters at a time; an odd last one is ignored. "E4BDA0" becomes the bytes E4 BD
  // A0, which decode to one character.
  for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
    const int byte = leadingHexValue(QStringView(text).mid(i, 2));
    // A pair that does not start with a hex digit also reads as 0 and ends the text here.
    if (byte == 0) break;  // the text ends at the first zero byte
    bytes.append(static_cast<char>(byte));
  }
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  // decode() converts lazily, when its result is assigned to a QString; with auto, hasError()
  // would be asked before any decoding.
  QString decoded = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return decoded;
}

QString QVTool::uuid() {
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString QVTool::deviceID() {
  return SvUDIDTools::CustomUDID();
}

bool QVTool::getAPNSState() {
  return svc::Push::shared().notificationsAllowed();
}

QString QVTool::getCurrentDeviceModel() {
  return deviceModelNameForIdentifier(rt::Device::current().modelIdentifier());
}

std::optional<QString> QVTool::getImageName(const std::optional<QString>& name) {
  return name;
}

QString QVTool::getPlistPathWithName(const QString& fileName) {
  return QDir(rt::paths::documents()).filePath(fileName);
}
