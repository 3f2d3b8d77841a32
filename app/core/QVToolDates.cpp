/*
 * Parses and formats time stamps and words the time elapsed since one. A server stamp is placed by
 * its own offset and then converted to local time, while the local format carries no zone and is
 * read in the device's. The current time comes from rt::clock(), except in the two-argument
 * intervalToCurrentDate(), which is given it.
 */
#include <QRegularExpression>

#include "app/core/QVTool.h"
#include "platform/runtime/clock.h"

namespace {

const QString kLocalFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// "Z", "+hhmm", "+hh:mm" or "+hh" and the same with "-": seconds east of UTC.
std::optional<int> zoneOffsetSeconds(const QString& zone) {
  if (zone == QLatin1String("Z")) return 0;
  const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
  // "-05:30" leaves the digits 0530 and gives -(5 * 3600 + 30 * 60) = -19800 seconds.
  const QString digits = zone.mid(1).remove(QLatin1Char(':'));
  const int hours = digits.left(2).toInt();
  const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
  if (hours > 23 || minutes > 59) return std::nullopt;
  return sign * (hours * 3600 + minutes * 60);
}

}  // namespace

QDateTime QVTool::dateWithString(const QString& text) {
  // Built once and reused. The \A and \z anchors make the whole text match, so even a trailing
  // newline is refused.
  static const QRegularExpression stamp(
      QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})"
                     "(Z|[+-][0-9]{2}(?::?[0-9]{2})?)\\z"));
  const QRegularExpressionMatch match = stamp.match(text);
  if (!match.hasMatch()) return {};
  const auto number = [&](int group) { return match.capturedView(group).toInt(); };
  const QDate date(number(1), number(2), number(3));
  const QTime time(number(4), number(5), number(6));
  const std::optional<int> offset = zoneOffsetSeconds(match.captured(7));
  // The pattern checks only the digits, so a date such as February 30 or an hour of 25 is caught
  // here.
  if (!date.isValid() || !time.isValid() || !offset) return {};
  return QDateTime(date, time, Qt::OffsetFromUTC, *offset).toLocalTime();
}

QDateTime QVTool::dateMDWithString(const QString& text) {
  QDateTime date = QDateTime::fromString(text, kLocalFormat);
  return date.isValid() ? date : QDateTime();
}

QString QVTool::stringFormatWithData(const QDateTime& date) {
  return date.toLocalTime().toString(kLocalFormat);
}

QString QVTool::monthAndDayStringFormatWithData(const QDateTime& date) {
  return date.toLocalTime().toString(QStringLiteral("MM-dd HH:mm:ss"));
}

QString QVTool::getCurrentTime() {
  return stringFormatWithData(rt::clock().wallTime());
}

qint64 QVTool::secondWithTimeStr(const QString& serverTimeStamp) {
  const QDateTime date = dateWithString(serverTimeStamp);
  if (!date.isValid()) return 0;
  // A stamp in the future gives a negative count: 1500 ms ahead is -1.
  return date.msecsTo(rt::clock().wallTime()) / 1000;
}

QString QVTool::intervalToCurrentDate(const QDateTime& date) {
  return intervalToCurrentDate(date, rt::clock().wallTime());
}

QString QVTool::intervalToCurrentDate(const QDateTime& date, const QDateTime& now) {
  // An invalid date counts as no time elapsed and so reads "刚刚".
  const qint64 elapsedMs = date.isValid() && now.isValid() ? date.msecsTo(now) : 0;
  // Integer division truncates toward zero, as the texts count whole units.
  const qint64 hours = elapsedMs / (3600 * 1000);
  if (hours >= 24) {
    // The day count is one above the whole days: 25 hours give 25 / 24 + 1 = 2. From 8761 hours
    // on, years are counted instead.
    if (hours < 8761) return QString::number(hours / 24 + 1) + QStringLiteral("天前");
    return QString::number(hours / 8760) + QStringLiteral("年前");
  }
  if (hours >= 1) return QString::number(hours) + QStringLiteral("小时前");
  const qint64 minutes = elapsedMs / (60 * 1000);
  if (minutes != 0) return QString::number(minutes) + QStringLiteral("分钟前");
  return QStringLiteral("刚刚");
}
