/*
 * Reads amounts from text, cuts them to two decimals, computes the deposit bonus and builds file
 * paths. bonusWithDollar chains the number helpers: doubleValue parses, the tiers scale, and
 * dontRoundingWithDecimal prints through persistTwo. The path functions take a folder from
 * rt::paths and join the file name to it as plain text, without looking at the disk.
 */
#include "app/core/NSStringExtension.h"

#include <QRegularExpression>
#include <charconv>

#include "app/core/FixedDecimals.h"
#include "platform/runtime/paths.h"

namespace NSStringExtension {
namespace {

// Appends one path component, with exactly one separator between.
QString appendingPathComponent(QString path, const QString& component) {
  // The size test keeps the root "/" from being cut to nothing. "/docs//" and "//a.txt" join as
  // "/docs/a.txt".
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  QString tail = component;
  while (tail.startsWith(QLatin1Char('/')))
    tail.remove(0, 1);
  if (tail.isEmpty()) return path;
  if (path.isEmpty()) return tail;
  return path.endsWith(QLatin1Char('/')) ? path + tail : path + QLatin1Char('/') + tail;
}

}  // namespace

double doubleValue(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral("\\A\\s*[+]?([-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0;
  // The capture begins after an optional "+" because from_chars refuses that sign; a "-" stays
  // inside it. "+12.5 USD" gives 12.5.
  const QByteArray digits = match.captured(1).toLatin1();
  double value = 0;
  const auto result =
      std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
  return result.ec == std::errc() ? value : 0;
}

QString dontRoundingWithDecimal(double value) {
  // 12.349 prints as "12.349000" and is cut to "12.34"; a print without a point makes persistTwo
  // answer nothing, which becomes the empty text.
  return persistTwo(formatFixed(value, 6)).value_or(QString());
}

QString bonusWithDollar(const QString& dollarText) {
  const double amount = doubleValue(dollarText);
  double bonus = 0;
  // Tiers are tested from the top, so each branch needs only its lower bound: "250" earns 250 *
  // 0.75 = 187.5, returned as "187.50".
  if (amount >= 500) {
    bonus = amount;
  } else if (amount >= 200) {
    bonus = amount * 0.75;
  } else if (amount >= 100) {
    bonus = amount * 0.5;
  }
  return dontRoundingWithDecimal(bonus);
}

std::optional<QString> persistTwo(const QString& text) {
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) return std::nullopt;
  // left() gives the entire text when fewer than two characters follow the point, so "12.5" stays
  // "12.5", unpadded.
  return text.left(point + 3);
}

QString deleteTimeZone(const QString& text) {
  const qsizetype zone = text.indexOf(QLatin1String(" +"));
  return zone < 0 ? text : text.left(zone);
}

QString pathForDocuments() {
  return rt::paths::documents();
}
QString pathForCaches() {
  return rt::paths::caches();
}
QString pathForMainBundle() {
  return rt::paths::bundle();
}
QString pathForTemp() {
  return rt::paths::temp();
}
QString pathForPreferences() {
  return rt::paths::preferences();
}

QString pathForSystemFile(SearchPathDirectory directory) {
  switch (directory) {
    case SearchPathDirectory::Documents:
      return rt::paths::documents();
    case SearchPathDirectory::Caches:
      return rt::paths::caches();
    case SearchPathDirectory::ApplicationSupport:
      return rt::paths::appData();
    case SearchPathDirectory::PreferencePanes:
      return rt::paths::preferences();
  }
  return {};
}

QString filePathAtDocumentsWithFileName(const QString& fileName) {
  return appendingPathComponent(pathForDocuments(), fileName);
}

QString filePathAtCachesWithFileName(const QString& fileName) {
  return appendingPathComponent(pathForCaches(), fileName);
}

QString filePathAtMainBundleWithFileName(const QString& fileName) {
  return appendingPathComponent(pathForMainBundle(), fileName);
}

QString filePathAtTempWithFileName(const QString& fileName) {
  return appendingPathComponent(pathForTemp(), fileName);
}

QString filePathAtPreferencesWithFileName(const QString& fileName) {
  return appendingPathComponent(pathForPreferences(), fileName);
}

QString filePathForSystemFile(SearchPathDirectory directory, const QString& fileName) {
  const QString folder = pathForSystemFile(directory);
  // Joining to an empty folder would give the bare file name, a relative path, so an unknown code
  // answers with the empty text instead.
  return folder.isEmpty() ? QString() : appendingPathComponent(folder, fileName);
}

}  // namespace NSStringExtension
