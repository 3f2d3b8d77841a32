#pragma once

#include <QCalendar>
#include <QDateTime>
#include <QString>

// Calendar functions on dates: components, fixed formats, arithmetic by calendar units, month
// and week facts, weekday and month names and relative-time texts. Formats are Unicode date
// patterns ("yyyy-MM-dd HH:mm:ss"); dates are read in the device's time zone unless a function
// says otherwise, and "now" is the wall time of the active clock. A null date is an invalid
// QDateTime.
namespace NSDateHelp {

QString ymdFormat();     // "yyyy-MM-dd"
QString hmsFormat();     // "HH:mm:ss"
QString ymdHmsFormat();  // "yyyy-MM-dd HH:mm:ss"

QString nowWithDateFormat(const QString& format);
// Now minus 7, 28 or 84 days, formatted.
QString nearWeakWithDateFormat(const QString& format);
QString nearMonthWithDateFormat(const QString& format);
QString nearThreeMonthWithDateFormat(const QString& format);
// Now's local wall-clock time held as if it were UTC.
QDateTime nowDate();

// Parse or format in UTC.
QDateTime dateWithDateString(const QString& text, const QString& format);
QString dateStringWithDate(const QDateTime& date, const QString& format);
// Parse or format in the device's time zone.
QDateTime dateWithString(const QString& text, const QString& format);
QString stringWithDate(const QDateTime& date, const QString& format);
QString stringWithFormat(const QDateTime& date, const QString& format);

int day(const QDateTime& date);
int month(const QDateTime& date);
int year(const QDateTime& date);
int hour(const QDateTime& date);
int minute(const QDateTime& date);
int second(const QDateTime& date);

bool isLeapYear(const QDateTime& date);
int daysInYear(const QDateTime& date);
// 31, 30, or 28/29 for February by the date's year; 30 for any value that is not a month.
int daysInMonth(const QDateTime& date, int month);
int daysInMonth(const QDateTime& date);
// "2016-5-04" style: the year as it is, month and day with two digits.
QString formatYMD(const QDateTime& date);

QDateTime dateAfterDateDay(const QDateTime& date, int days);
QDateTime dateAfterDateMonth(const QDateTime& date, int months);
// Day 1 of the date's month, same time of day.
QDateTime begindayOfMonth(const QDateTime& date);
QDateTime lastdayOfMonth(const QDateTime& date);
// The 7-day period of its year the date falls in, counted from January 1st as week 1.
int weekOfYear(const QDateTime& date);
// How many calendar weeks, Sunday to Saturday, the date's month spans: 4 to 6.
int weeksOfMonth(const QDateTime& date);
// Whole days from the date to now.
qint64 daysAgo(const QDateTime& date);
// 1 = Sunday to 7 = Saturday.
int weekday(const QDateTime& date);
// "星期天" to "星期六".
QString dayFromWeekday(const QDateTime& date);
// "January" to "December"; the empty text for a number that is not a month.
QString monthWithMonthNumber(int month);

QDateTime offsetYears(int years, const QDateTime& fromDate);
QDateTime offsetMonths(int months, const QDateTime& fromDate);
QDateTime offsetDays(int days, const QDateTime& fromDate);
QDateTime offsetHours(int hours, const QDateTime& fromDate);

bool isToday(const QDateTime& date);
bool isYesterday(const QDateTime& date);
bool isThisYear(const QDateTime& date);
bool isSameDay(const QDateTime& date, const QDateTime& other);
// Midnight at the start of the date's day.
QDateTime dateWithYMD(const QDateTime& date);

// The calendar difference from a date to now in whole years, then hours, minutes and seconds;
// negative for a date in the future.
struct DateDelta {
  qint64 year = 0;
  qint64 hour = 0;
  qint64 minute = 0;
  qint64 second = 0;
};
DateDelta deltaWithNow(const QDateTime& date);
QDateTime dateByAddingDays(const QDateTime& date, int days);
// The calendar the date functions count in: the Gregorian calendar, or the device's calendar
// where no Gregorian one can be made. The date itself does not change the answer.
QCalendar currentCalendar(const QDateTime& date);

// "%.0f分钟前", "%.0f小时前", "昨天", "%d天前", "%d个月前" or "%d年前" for a time in
// "yyyy-MM-dd HH:mm:ss"; the empty text when the text is not such a time.
QString timeInfoWithDateString(const QString& text);
QString timeInfoWithDate(const QDateTime& date);
QString timeInfo(const QDateTime& date);
// "昨天", "%zd天前", "%zd小时前", "%zd分钟前" or "刚刚" by the largest unit that differs; the
// empty text for a null date.
QString time(const QDateTime& date);
// The same from `date` to `now` instead of the clock's time: work off the main thread reads
// no clock.
QString time(const QDateTime& date, const QDateTime& now);

}  // namespace NSDateHelp
