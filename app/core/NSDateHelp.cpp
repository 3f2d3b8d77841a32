/*
 * Formats, parses, compares and shifts dates, mostly on the device's local calendar, and words the
 * age of a date in Chinese. Patterns go through qtDateFormatFromPattern() before Qt sees them, and
 * the current time comes from now(). dateWithDateString() and dateStringWithDate() work in UTC
 * instead, so mixing them with the local pair, dateWithString() and stringWithDate(), shifts the
 * time by the zone's offset. A failed parse gives a null date, which the offset functions return
 * as null and the age texts turn into an empty string.
 */
#include "app/core/NSDateHelp.h"

#include <QStringList>
#include <cstdlib>

#include "app/core/DateFormatPattern.h"
#include "app/core/FixedDecimals.h"
#include "platform/runtime/clock.h"

namespace NSDateHelp {
namespace {

QDateTime now() {
  return rt::clock().wallTime().toLocalTime();
}

QDate localDate(const QDateTime& date) {
  return date.toLocalTime().date();
}

// Whole days from `from` to `to` on the device's calendar: `from` plus the answer never passes
// `to`, so daylight-saving days count as days.
qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to) {
  const QDateTime start = from.toLocalTime();
  qint64 days = start.date().daysTo(to.toLocalTime().date());
  // From 23:00 to 01:00 the next day the dates differ by 1, but 23:00 plus one day passes `to`, so
  // the answer is 0. The next line does the same for a `to` in the past.
  if (days > 0 && start.addDays(days) > to) --days;
  if (days < 0 && start.addDays(days) < to) ++days;
  return days;
}

// Corrected like the days above: from 2020-06-15 to 2023-06-14 the year numbers differ by 3, but
// the third anniversary is not reached, so the answer is 2.
qint64 wholeYearsBetween(const QDateTime& from, const QDateTime& to) {
  const QDateTime start = from.toLocalTime();
  int years = to.toLocalTime().date().year() - start.date().year();
  if (years > 0 && start.addYears(years) > to) --years;
  if (years < 0 && start.addYears(years) < to) ++years;
  return years;
}

constexpr qint64 kMsPerHour = 3600 * 1000;
constexpr qint64 kMsPerMinute = 60 * 1000;

}  // namespace

QString ymdFormat() {
  return QStringLiteral("yyyy-MM-dd");
}
QString hmsFormat() {
  return QStringLiteral("HH:mm:ss");
}
QString ymdHmsFormat() {
  return ymdFormat() + QLatin1Char(' ') + hmsFormat();
}

QString nowWithDateFormat(const QString& format) {
  return stringWithDate(now(), format);
}

// This and the next two functions go back a fixed number of seconds: 7, 28 and 84 days of 86400
// seconds, not calendar months.
QString nearWeakWithDateFormat(const QString& format) {
  return stringWithDate(now().addSecs(-604800), format);
}

QString nearMonthWithDateFormat(const QString& format) {
  return stringWithDate(now().addSecs(-2419200), format);
}

QString nearThreeMonthWithDateFormat(const QString& format) {
  return stringWithDate(now().addSecs(-7257600), format);
}

// Moves the instant by the zone's offset, so that its UTC fields show the local clock: at 08:00 in
// UTC+8 the result is 08:00 UTC. It suits dateStringWithDate(); stringWithDate() would add the
// offset a second time.
QDateTime nowDate() {
  const QDateTime current = now();
  return current.toUTC().addSecs(current.offsetFromUtc());
}

// The "t" added to the format reads the added "Z" as the zone. Text that does not match the format
// gives a null date.
QDateTime dateWithDateString(const QString& text, const QString& format) {
  // Read as UTC from the start: read in the device's zone first, a time that the zone skips
  // when its clocks go forward would give no date although it exists in UTC.
  const QDateTime parsed = QDateTime::fromString(
      text + QStringLiteral(" Z"), qtDateFormatFromPattern(format) + QStringLiteral(" t"));
  if (!parsed.isValid()) return {};
  return parsed.toUTC();
}

QString dateStringWithDate(const QDateTime& date, const QString& format) {
  return date.toUTC().toString(qtDateFormatFromPattern(format));
}

QDateTime dateWithString(const QString& text, const QString& format) {
  const QDateTime parsed = QDateTime::fromString(text, qtDateFormatFromPattern(format));
  return parsed.isValid() ? parsed : QDateTime();
}

QString stringWithDate(const QDateTime& date, const QString& format) {
  return date.toLocalTime().toString(qtDateFormatFromPattern(format));
}

QString stringWithFormat(const QDateTime& date, const QString& format) {
  return stringWithDate(date, format);
}

// For a null date, the day, month and year are 0, while the hour, minute and second below are -1,
// as QDate and QTime report them.
int day(const QDateTime& date) {
  return localDate(date).day();
}
int month(const QDateTime& date) {
  return localDate(date).month();
}
int year(const QDateTime& date) {
  return localDate(date).year();
}
int hour(const QDateTime& date) {
  return date.toLocalTime().time().hour();
}
int minute(const QDateTime& date) {
  return date.toLocalTime().time().minute();
}
int second(const QDateTime& date) {
  return date.toLocalTime().time().second();
}

bool isLeapYear(const QDateTime& date) {
  const int y = year(date);
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInYear(const QDateTime& date) {
  return isLeapYear(date) ? 366 : 365;
}

// The date supplies only the year, which matters for February alone.
int daysInMonth(const QDateTime& date, int month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 2:
      return isLeapYear(date) ? 29 : 28;
    default:
      // Also the answer for a number outside 1 to 12.
      return 30;
  }
}

int daysInMonth(const QDateTime& date) {
  return daysInMonth(date, month(date));
}

QString formatYMD(const QDateTime& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(year(date))
      .arg(month(date), 2, 10, QLatin1Char('0'))
      .arg(day(date), 2, 10, QLatin1Char('0'));
}

QDateTime dateAfterDateDay(const QDateTime& date, int days) {
  return date.toLocalTime().addDays(days);
}

// Where the target month is shorter, Qt uses its last day: January 31 plus one month is February
// 28 or 29.
QDateTime dateAfterDateMonth(const QDateTime& date, int months) {
  return date.toLocalTime().addMonths(months);
}

// The time of day is kept; only the day changes.
QDateTime begindayOfMonth(const QDateTime& date) {
  const QDateTime local = date.toLocalTime();
  return local.addDays(1 - local.date().day());
}

// Going through the 1st keeps the month step from being shortened: January 31 becomes January 1,
// then February 1, then January 31.
QDateTime lastdayOfMonth(const QDateTime& date) {
  return begindayOfMonth(date).addMonths(1).addDays(-1);
}

int weekOfYear(const QDateTime& date) {
  // Needed for the loop below to end: a null date has year 0 however many days are added, so the
  // years would stay equal.
  if (!date.isValid()) return 0;
  // Step back a week at a time until the step leaves the date's year; the steps are its week.
  const QDateTime local = date.toLocalTime();
  const int dateYear = local.date().year();
  int week = 1;
  // Weeks count from January 1, whatever its weekday: January 7 less 7 days is in the old year, so
  // it is week 1, while January 8 takes one more step and is week 2.
  while (local.addDays(-7 * week).date().year() == dateYear)
    ++week;
  return week;
}

int weeksOfMonth(const QDateTime& date) {
  if (!date.isValid()) return 0;
  const int daysBeforeFirst = weekday(begindayOfMonth(date)) - 1;  // weeks start on Sunday
  // Adding 6 rounds up to whole weeks: 31 days starting on a Saturday give (6 + 31 + 6) / 7 = 6,
  // and 28 days starting on a Sunday give 34 / 7 = 4.
  return (daysBeforeFirst + daysInMonth(date) + 6) / 7;
}

// Negative for a date at least one whole day ahead.
qint64 daysAgo(const QDateTime& date) {
  if (!date.isValid()) return 0;
  return wholeDaysBetween(date, now());
}

int weekday(const QDateTime& date) {
  const int dayOfWeek = localDate(date).dayOfWeek();  // 1 = Monday ... 7 = Sunday
  // A null date must leave here, or the formula below would make it 1, a Sunday.
  if (dayOfWeek == 0) return 0;
  // Moves the start of the week to Sunday: 7 becomes 1, Monday's 1 becomes 2 and Saturday's 6
  // becomes 7.
  return dayOfWeek % 7 + 1;
}

QString dayFromWeekday(const QDateTime& date) {
  static const QStringList names = {QStringLiteral("星期天"), QStringLiteral("星期一"),
                                    QStringLiteral("星期二"), QStringLiteral("星期三"),
                                    QStringLiteral("星期四"), QStringLiteral("星期五"),
                                    QStringLiteral("星期六")};
  const int index = weekday(date);
  return index >= 1 && index <= 7 ? names.at(index - 1) : QString();
}

QString monthWithMonthNumber(int month) {
  static const QStringList names = {
      QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
      QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
      QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
      QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
  return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QDateTime offsetYears(int years, const QDateTime& fromDate) {
  return fromDate.isValid() ? fromDate.toLocalTime().addYears(years) : QDateTime();
}

QDateTime offsetMonths(int months, const QDateTime& fromDate) {
  return fromDate.isValid() ? fromDate.toLocalTime().addMonths(months) : QDateTime();
}

QDateTime offsetDays(int days, const QDateTime& fromDate) {
  return fromDate.isValid() ? fromDate.toLocalTime().addDays(days) : QDateTime();
}

// Adds elapsed time, unlike the calendar steps above, so the clock may show a different hour shift
// across a daylight-saving change. The product is 64-bit so that large hour counts do not
// overflow.
QDateTime offsetHours(int hours, const QDateTime& fromDate) {
  return fromDate.isValid() ? fromDate.toLocalTime().addSecs(qint64(hours) * 3600) : QDateTime();
}

bool isToday(const QDateTime& date) {
  return date.isValid() && localDate(date) == localDate(now());
}

bool isYesterday(const QDateTime& date) {
  if (!date.isValid()) return false;
  // Both dates are cut to midnight first; otherwise 23:00 yesterday, seen at 08:00, would be 0
  // whole days ago.
  return wholeDaysBetween(dateWithYMD(date), dateWithYMD(now())) == 1;
}

bool isThisYear(const QDateTime& date) {
  return date.isValid() && localDate(date).year() == localDate(now()).year();
}

bool isSameDay(const QDateTime& date, const QDateTime& other) {
  return date.isValid() && other.isValid() && localDate(date) == localDate(other);
}

QDateTime dateWithYMD(const QDateTime& date) {
  if (!date.isValid()) return {};
  return QDateTime(localDate(date), QTime(0, 0), Qt::LocalTime);
}

DateDelta deltaWithNow(const QDateTime& date) {
  if (!date.isValid()) return {};
  const QDateTime current = now();
  const qint64 years = wholeYearsBetween(date, current);
  // What is left after the whole years is split into hours, minutes and seconds without a day
  // part, so one year, two days and three hours give 1 year and 51 hours. For a future date the
  // parts are zero or negative.
  const qint64 rest = date.toLocalTime().addYears(int(years)).msecsTo(current);
  return {years, rest / kMsPerHour, rest % kMsPerHour / kMsPerMinute, rest % kMsPerMinute / 1000};
}

QDateTime dateByAddingDays(const QDateTime& date, int days) {
  return date.toLocalTime().addDays(days);
}

QString timeInfoWithDateString(const QString& text) {
  const QDateTime date = dateWithString(text, ymdHmsFormat());
  if (!date.isValid()) return {};
  const QDateTime current = now();
  // Seconds from now to the date: negative for a date in the past.
  const double x = double(current.msecsTo(date)) / 1000.0;
  // Zero and negative amounts become 1; a fraction above zero passes unchanged.
  const auto atLeastOne = [](double value) { return value <= 0 ? 1.0 : value; };
  // A date in the future has a positive x and ends here too, as 1分钟前.
  if (x > -3600) return formatFixed(atLeastOne(-x / 60), 0) + QStringLiteral("分钟前");
  if (x > -86400) return formatFixed(atLeastOne(-x / 3600), 0) + QStringLiteral("小时前");
  if (x > -172800) return QStringLiteral("昨天");

  const QDate n = current.date();
  const QDate d = date.date();
  const int yearDelta = n.year() - d.year();
  const int monthDelta = n.month() - d.month();
  if (std::abs(yearDelta) > 1) return QString::number(std::abs(yearDelta)) + QStringLiteral("年前");
  // December and the following January are neighbours although their month numbers differ by 11.
  const bool acrossNewYear = std::abs(yearDelta) == 1 && n.month() == 1 && d.month() == 12;
  if ((yearDelta == 0 && std::abs(monthDelta) <= 1) || acrossNewYear) {
    int days = n.day() - d.day();
    if (!(yearDelta == 0 && monthDelta == 0 && days > 0)) {
      // Counts across the month's end using the length of the date's own month: December 30 seen
      // on January 2 is 31 + 2 - 30 = 3 days. A date early in the previous month can give more
      // than 31.
      days = daysInMonth(date, d.month()) + n.day() - d.day();
    }
    return QString::number(std::abs(days)) + QStringLiteral("天前");
  }
  // Neighbouring months were answered in days above, so the difference is at least 2 here.
  if (yearDelta == 0) return QString::number(std::abs(monthDelta)) + QStringLiteral("个月前");
  // The formula below would give 12 - 12 + 12 and word this as 12 months.
  if (n.month() == 12 && d.month() == 12) return QStringLiteral("1年前");
  // Months left in the date's year plus those of the current one: November seen in February is 12
  // - 11 + 2 = 3.
  return QString::number(std::abs(12 - d.month() + n.month())) + QStringLiteral("个月前");
}

// The trip through text drops fractions of a second, and a null date becomes text that does not
// parse, so the answer is empty.
QString timeInfoWithDate(const QDateTime& date) {
  return timeInfoWithDateString(stringWithDate(date, ymdHmsFormat()));
}

QString timeInfo(const QDateTime& date) {
  return timeInfoWithDate(date);
}

QCalendar currentCalendar(const QDateTime& /*date*/) {
  const QCalendar gregorian(QCalendar::System::Gregorian);
  return gregorian.isValid() ? gregorian : QCalendar();
}

QString time(const QDateTime& date) {
  return time(date, now());
}

QString time(const QDateTime& date, const QDateTime& current) {
  if (!date.isValid() || !current.isValid()) return {};
  // Whole days elapsed decide here, not the calendar date: 23:00 yesterday, seen at 08:00, is
  // 9小时前, and 昨天 starts a full day after the date.
  const qint64 days = wholeDaysBetween(date, current);
  // Measured from the date moved on by those days, so the largest unit that is not zero supplies
  // the text.
  const qint64 rest = date.toLocalTime().addDays(days).msecsTo(current);
  const qint64 hours = rest / kMsPerHour;
  const qint64 minutes = rest % kMsPerHour / kMsPerMinute;
  if (days != 0)
    return days == 1 ? QStringLiteral("昨天") : QString::number(days) + QStringLiteral("天前");
  if (hours != 0) return QString::number(hours) + QStringLiteral("小时前");
  if (minutes != 0) return QString::number(minutes) + QStringLiteral("分钟前");
  return QStringLiteral("刚刚");
}

}  // namespace NSDateHelp
