/*
 * Checks date parts, parsing, printing, calendar arithmetic and relative-time texts against a
 * clock and a device zone that the tests set themselves. The fixture holds the device in Shanghai
 * at a fixed moment, and a test moves the clock or puts another zone on top when it needs to.
 * Expected dates mostly come from local(), which depends on the zone in force, so the zone must be
 * set before a date is built. Tables of cases cover the borders: leap years, ends of months,
 * invalid dates and the change to daylight saving.
 */
#include <gtest/gtest.h>

#include "app/core/DateFormatPattern.h"
#include "app/core/NSDateHelp.h"
#include "platform/runtime/clock.h"
#include "tests/app/core/time_zone_scope.h"

namespace {

using namespace NSDateHelp;

// Builds a wall-clock time in the device's current zone, midnight unless told otherwise. The same
// arguments mean another instant under another TimeZoneScope.
QDateTime local(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

// The device in Shanghai (no daylight saving), now = 2024-01-15 18:00:00 there.
class DateHelpTest : public ::testing::Test {
 protected:
  TimeZoneScope zone_{"Asia/Shanghai"};
  // 10:00 UTC is 18:00 in Shanghai, eight hours ahead. The clock is manual and stands still, so
  // exact texts and differences can be expected.
  rt::ManualClockScope time_{QDateTime(QDate(2024, 1, 15), QTime(10, 0), Qt::UTC)};

  void setNow(const QDateTime& now) { time_.clock().setWallTime(now); }
};

TEST_F(DateHelpTest, MonthAndYearFacts) {
  struct Case {
    int year;
    int month;
    int days;
  };
  // 1900 divides by 100 but not by 400 and is no leap year; 2000 is one. Months 13 and 0 do not
  // exist, and the answer for them is 30 rather than an error.
  const Case cases[] = {{1900, 2, 28}, {2000, 2, 29},  {2023, 2, 28},  {2024, 2, 29}, {2024, 1, 31},
                        {2024, 4, 30}, {2024, 12, 31}, {2024, 13, 30}, {2024, 0, 30}};
  for (const Case& c : cases) {
    // Only the year is taken from the date; the month comes from the second argument, so June
    // plays no part.
    EXPECT_EQ(daysInMonth(local(c.year, 6, 1), c.month), c.days) << c.year << "-" << c.month;
  }
  EXPECT_EQ(daysInMonth(local(2024, 2, 10)), 29);
  EXPECT_FALSE(isLeapYear(local(1900, 1, 1)));
  EXPECT_TRUE(isLeapYear(local(2000, 1, 1)));
  EXPECT_EQ(daysInYear(local(2023, 5, 1)), 365);
  EXPECT_EQ(daysInYear(local(2024, 5, 1)), 366);
  // Numbers outside 1 to 12 give an empty name.
  EXPECT_EQ(monthWithMonthNumber(0), QString());
  EXPECT_EQ(monthWithMonthNumber(1), QStringLiteral("January"));
  EXPECT_EQ(monthWithMonthNumber(12), QStringLiteral("December"));
  EXPECT_EQ(monthWithMonthNumber(13), QString());
}

TEST_F(DateHelpTest, ComponentsAndNamesAreThoseOfTheDeviceZone) {
  const QDateTime utcEvening(QDate(2024, 1, 13), QTime(16, 5, 9), Qt::UTC);  // Sunday 00:05 there
  // 16:05 UTC on the 13th is 00:05 on the 14th in Shanghai, so the day, the hour and the weekday
  // all differ from those in UTC.
  EXPECT_EQ(year(utcEvening), 2024);
  EXPECT_EQ(month(utcEvening), 1);
  EXPECT_EQ(day(utcEvening), 14);
  EXPECT_EQ(hour(utcEvening), 0);
  EXPECT_EQ(minute(utcEvening), 5);
  EXPECT_EQ(second(utcEvening), 9);
  // Weekdays run from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(weekday(utcEvening), 1);
  EXPECT_EQ(dayFromWeekday(utcEvening), QStringLiteral("星期天"));
  EXPECT_EQ(weekday(local(2024, 1, 20)), 7);
  EXPECT_EQ(dayFromWeekday(local(2024, 1, 20)), QStringLiteral("星期六"));
  EXPECT_EQ(formatYMD(local(2016, 5, 4, 9)), QStringLiteral("2016-05-04"));
}

TEST_F(DateHelpTest, FormatsParseAndPrintInTheirZones) {
  const QDateTime instant(QDate(2024, 1, 15), QTime(10, 0), Qt::UTC);
  EXPECT_EQ(nowWithDateFormat(ymdHmsFormat()), QStringLiteral("2024-01-15 18:00:00"));
  // The spans are whole weeks, not calendar months: 7 days back gives 8 January, 28 days give 18
  // December, and 3 * 28 = 84 days give 23 October.
  EXPECT_EQ(nearWeakWithDateFormat(ymdFormat()), QStringLiteral("2024-01-08"));
  EXPECT_EQ(nearMonthWithDateFormat(ymdFormat()), QStringLiteral("2023-12-18"));
  EXPECT_EQ(nearThreeMonthWithDateFormat(ymdFormat()), QStringLiteral("2023-10-23"));
  // The result carries the device's wall time labelled as UTC. It reads 18:00 UTC although the
  // real instant is 10:00 UTC, so it must not be compared with true instants.
  EXPECT_EQ(nowDate(), QDateTime(QDate(2024, 1, 15), QTime(18, 0), Qt::UTC));

  // dateWithDateString and dateStringWithDate work in UTC, dateWithString and stringWithDate in
  // the device's zone. The same instant is therefore 10:00 in the first pair and 18:00 in the
  // second.
  EXPECT_EQ(dateWithDateString(QStringLiteral("2024-01-15 10:00:00"), ymdHmsFormat()), instant);
  EXPECT_EQ(dateStringWithDate(instant, ymdHmsFormat()), QStringLiteral("2024-01-15 10:00:00"));
  EXPECT_EQ(dateWithString(QStringLiteral("2024-01-15 18:00:00"), ymdHmsFormat()), instant);
  EXPECT_EQ(stringWithDate(instant, hmsFormat()), QStringLiteral("18:00:00"));
  EXPECT_EQ(stringWithFormat(instant, QStringLiteral("yyyy年M月d日 hh:mm a")),
            QStringLiteral("2024年1月15日 06:00 PM"));
  // Text that does not fit the format gives an invalid date, and so does text that merely lacks
  // the seconds.
  EXPECT_FALSE(dateWithString(QStringLiteral("15/01/2024"), ymdFormat()).isValid());
  EXPECT_FALSE(dateWithDateString(QStringLiteral("15/01/2024"), ymdFormat()).isValid());
  EXPECT_FALSE(dateWithDateString(QStringLiteral("2024-01-15 10:00"), ymdHmsFormat()).isValid());

  // 02:30 on the night New York's clocks go forward exists in UTC all the same.
  TimeZoneScope newYork("America/New_York");
  EXPECT_EQ(dateWithDateString(QStringLiteral("2024-03-10 02:30:00"), ymdHmsFormat()),
            QDateTime(QDate(2024, 3, 10), QTime(2, 30), Qt::UTC));
  // Midnight also stays in UTC. Read in New York's zone it would be 05:00 UTC.
  EXPECT_EQ(dateWithDateString(QStringLiteral("2024-03-10"), ymdFormat()),
            QDateTime(QDate(2024, 3, 10), QTime(0, 0), Qt::UTC));
}

TEST(DateFormatPatternTest, UnicodePatternsBecomeQtFormats) {
  struct Case {
    const char* pattern;
    const char* qt;
  };
  // Fractions change from S to z, weekday names from E to d and the day half from a to AP, while a
  // single y becomes the four-digit year. Quoted text passes through with its doubled quotes. G
  // and w have no Qt counterpart and become quoted letters, which print as themselves.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss"},
      {"yyyy-MM-dd'T'HH:mm:ss.SSS", "yyyy-MM-dd'T'HH:mm:ss.zzz"},
      {"y/M/d EEE", "yyyy/M/d ddd"},
      {"EEEE h:mm a", "dddd h:mm AP"},
      {"yy 'o''clock'", "yy 'o''clock'"},
      {"G w", "'G' 'w'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qtDateFormatFromPattern(QString::fromLatin1(c.pattern)), QLatin1String(c.qt))
        << c.pattern;
  }
}

TEST_F(DateHelpTest, CalendarArithmetic) {
  const QDateTime midFebruary = local(2024, 2, 15, 13, 45);
  // The first and last day of the month keep the time of day, 13:45 here.
  EXPECT_EQ(begindayOfMonth(midFebruary), local(2024, 2, 1, 13, 45));
  EXPECT_EQ(lastdayOfMonth(midFebruary), local(2024, 2, 29, 13, 45));
  EXPECT_EQ(lastdayOfMonth(local(2023, 12, 3)), local(2023, 12, 31));
  // February has 29 days in 2024, so 15 + 20 = 35 runs over to 6 March.
  EXPECT_EQ(dateAfterDateDay(midFebruary, 20), local(2024, 3, 6, 13, 45));
  // A day the target month lacks is pulled back to its last one: 31 January plus a month is 29
  // February.
  EXPECT_EQ(dateAfterDateMonth(local(2024, 1, 31), 1), local(2024, 2, 29));
  EXPECT_EQ(dateByAddingDays(midFebruary, -15), local(2024, 1, 31, 13, 45));
  EXPECT_EQ(offsetYears(1, local(2024, 2, 29)), local(2025, 2, 28));
  EXPECT_EQ(offsetMonths(-1, local(2024, 3, 31)), local(2024, 2, 29));
  EXPECT_EQ(offsetDays(-1, local(2024, 3, 1)), local(2024, 2, 29));
  // 25 hours before midnight on 1 March pass over the whole of 29 February and end at 23:00 on the
  // 28th.
  EXPECT_EQ(offsetHours(-25, local(2024, 3, 1, 0)), local(2024, 2, 28, 23));
  // The offset functions take the amount first and the date second, the reverse of the dateAfter
  // functions, and each hands an invalid date back as invalid.
  for (const auto& offset : {offsetYears, offsetMonths, offsetDays, offsetHours}) {
    EXPECT_FALSE(offset(1, QDateTime()).isValid());
  }
  EXPECT_EQ(dateWithYMD(midFebruary), local(2024, 2, 15));
}

TEST_F(DateHelpTest, WeeksCountFromTheDateItself) {
  // Week 1 is the first seven days of the year, whatever weekday they start on: (day of year - 1)
  // / 7 + 1. The 7th gives 1 and the 8th gives 2; 31 December 2023 is day 365, so 364 / 7 + 1 =
  // 53.
  EXPECT_EQ(weekOfYear(local(2024, 1, 1)), 1);
  EXPECT_EQ(weekOfYear(local(2024, 1, 7)), 1);
  EXPECT_EQ(weekOfYear(local(2024, 1, 8)), 2);
  EXPECT_EQ(weekOfYear(local(2024, 1, 31)), 5);
  EXPECT_EQ(weekOfYear(local(2023, 12, 31)), 53);
  // No real date gives 0, so it marks the invalid one.
  EXPECT_EQ(weekOfYear(QDateTime()), 0);
  // Calendar weeks a month spans, Sunday first.
  EXPECT_EQ(weeksOfMonth(local(2015, 2, 10)), 4);  // starts on a Sunday, 28 days
  // January 2024 starts on a Monday, so one empty day and 31 days make 32, which takes five rows
  // of seven.
  EXPECT_EQ(weeksOfMonth(local(2024, 1, 10)), 5);
  EXPECT_EQ(weeksOfMonth(local(2020, 8, 10)), 6);  // starts on a Saturday, 31 days
}

TEST_F(DateHelpTest, DayTestsAgainstNow) {
  EXPECT_TRUE(isToday(local(2024, 1, 15, 0, 0, 1)));
  EXPECT_FALSE(isToday(local(2024, 1, 14, 23, 59, 59)));
  EXPECT_TRUE(isYesterday(local(2024, 1, 14, 23, 59, 59)));
  // Yesterday is the whole calendar day, from its first second to its last, and not the past 24
  // hours.
  EXPECT_TRUE(isYesterday(local(2024, 1, 14, 0, 0, 0)));
  EXPECT_FALSE(isYesterday(local(2024, 1, 13, 23, 0)));
  EXPECT_FALSE(isYesterday(local(2024, 1, 15, 1, 0)));
  EXPECT_TRUE(isThisYear(local(2024, 12, 31)));
  EXPECT_FALSE(isThisYear(local(2023, 12, 31, 23, 59)));
  EXPECT_TRUE(isSameDay(local(2024, 3, 1, 0, 0), local(2024, 3, 1, 23, 59)));
  EXPECT_FALSE(isSameDay(local(2024, 3, 1), QDateTime()));
  // Counts full days of 24 hours up to 18:00 today: 47 hours make 1 and 49 hours make 2. A time
  // ahead gives a negative count.
  EXPECT_EQ(daysAgo(local(2024, 1, 13, 19, 0)), 1);
  EXPECT_EQ(daysAgo(local(2024, 1, 13, 17, 0)), 2);
  EXPECT_EQ(daysAgo(local(2024, 1, 17, 18, 0)), -2);
}

TEST(DateHelpZoneTest, DaysAgoCountsCalendarDaysAcrossDaylightSaving) {
  TimeZoneScope zone("America/New_York");
  // 47 hours of real time across the spring-forward night are two calendar days.
  rt::ManualClockScope time(QDateTime(QDate(2024, 3, 11), QTime(16, 0), Qt::UTC));  // 12:00 EDT
  // Dividing the 47 hours by 24 would give 1, so the count has to be made on local dates and
  // times.
  EXPECT_EQ(daysAgo(local(2024, 3, 9, 12, 0)), 2);
}

TEST_F(DateHelpTest, DeltaWithNowSplitsYearsFromHours) {
  const QDateTime now = rt::clock().wallTime();
  // The year is taken off first and the 26 hours, 3 minutes and 4 seconds after it, so the
  // expected parts can be read straight from this line.
  const QDateTime past = now.toLocalTime().addYears(-1).addSecs(-(26 * 3600 + 3 * 60 + 4));
  const DateDelta delta = deltaWithNow(past);
  EXPECT_EQ(delta.year, 1);
  // Hours are not carried into days, since the result has no such part: 26 stays 26.
  EXPECT_EQ(delta.hour, 26);
  EXPECT_EQ(delta.minute, 3);
  EXPECT_EQ(delta.second, 4);
  const DateDelta ahead = deltaWithNow(now.addSecs(3 * 3600 + 60));
  EXPECT_EQ(ahead.year, 0);
  // For a time ahead each part is negative by itself: 3 hours and 1 minute become -3 and -1.
  EXPECT_EQ(ahead.hour, -3);
  EXPECT_EQ(ahead.minute, -1);
}

TEST_F(DateHelpTest, TheCurrentCalendarIsGregorianWhateverTheDate) {
  // The invalid date is there to show that the argument has no influence on the calendar.
  for (const QDateTime& date : {local(2024, 1, 15), QDateTime()}) {
    const QCalendar calendar = currentCalendar(date);
    EXPECT_TRUE(calendar.isGregorian());
    EXPECT_EQ(calendar.daysInMonth(2, 2000), 29);
    // The Julian calendar would have 29 days here, so this tells the two apart.
    EXPECT_EQ(calendar.daysInMonth(2, 1900), 28);
  }
}

TEST_F(DateHelpTest, ShortRelativeTimeNamesTheLargestUnit) {
  const QDateTime now = rt::clock().wallTime();
  struct Case {
    qint64 secondsAgo;
    const char* text;
  };
  // Units are cut off, not rounded: 90 seconds are one minute and 2 hours 5 minutes are two hours.
  // 27 hours before 18:00 is 15:00 the day before.
  const Case cases[] = {
      {10, "刚刚"},        {90, "1分钟前"},           {2 * 3600 + 300, "2小时前"},
      {27 * 3600, "昨天"}, {3 * 86400 + 60, "3天前"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NSDateHelp::time(now.addSecs(-c.secondsAgo)), QString::fromUtf8(c.text))
        << c.secondsAgo;
  }
  EXPECT_EQ(NSDateHelp::time(QDateTime()), QString());
}

TEST_F(DateHelpTest, TimeInfoTexts) {
  struct Case {
    QDateTime now;
    QDateTime date;
    const char* text;
  };
  const QDateTime now = local(2024, 1, 15, 18, 0);
  // Hours round like minutes, so 5.5 becomes 6. Below a month the text counts days even across New
  // Year: 20 December to 15 January is 26. From 10 November to 15 March it counts 4 months over
  // the year's end. Years are the difference of the year numbers: December 2021 seen from January
  // 2024 is 2024 - 2021 = 3, though little more than two years have passed.
  const Case cases[] = {
      {now, now.addSecs(-90), "2分钟前"},  // "%.0f" rounds 1.5 up to 2
      {now, now.addSecs(300), "1分钟前"},  // a time ahead counts as one minute
      {now, now.addSecs(-5 * 3600 - 1800), "6小时前"},
      {now, now.addSecs(-30 * 3600), "昨天"},
      {now, local(2024, 1, 12, 10, 0), "3天前"},
      {local(2024, 3, 5, 12), local(2024, 2, 20, 12), "14天前"},
      {now, local(2023, 12, 20, 12), "26天前"},
      {local(2024, 6, 15, 12), local(2024, 2, 10, 12), "4个月前"},
      {local(2024, 3, 15, 12), local(2023, 11, 10, 12), "4个月前"},
      {local(2024, 12, 20, 12), local(2023, 12, 10, 12), "1年前"},
      {now, local(2021, 12, 10, 12), "3年前"},
  };
  for (const Case& c : cases) {
    // The texts depend on now, so the clock has to move before either function is called.
    setNow(c.now);
    // The date is printed in the device's zone and parsed again, and this way must end in the same
    // text as passing the date directly.
    EXPECT_EQ(timeInfoWithDateString(stringWithDate(c.date, ymdHmsFormat())),
              QString::fromUtf8(c.text))
        << c.date.toString().toStdString();
    EXPECT_EQ(timeInfoWithDate(c.date), QString::fromUtf8(c.text));
  }
  EXPECT_EQ(timeInfoWithDateString(QStringLiteral("yesterday")), QString());
}

}  // namespace
