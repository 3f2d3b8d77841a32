/*
 * Checks the QVTool helpers one group at a time: colours, price and elapsed-time texts, dates,
 * JSON, hex text and device facts. Most tests walk a table of inputs and expected results, so an
 * edge case is added as one more row. Where a helper depends on its surroundings, the test first
 * pins them: a device zone, a manual clock, application settings, a data root or an in-memory
 * keychain. Settings and data root are process-wide, so the tests that change them also set them
 * again afterwards.
 */
#include "app/core/QVTool.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/runtime/clock.h"
#include "platform/runtime/keychain.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/settings.h"
#include "platform/services/push.h"
#include "tests/app/core/time_zone_scope.h"
#include "tests/support/test_env.h"

namespace {

// This instant is 09:30 in Shanghai (UTC+8) and 21:30 on the previous day in New York (UTC-4 in
// May), so a conversion in the wrong zone shows up in the date as well as the hour.
const QDateTime kServerInstant(QDate(2016, 5, 4), QTime(1, 30), Qt::UTC);

TEST(QVToolColorTest, HexTextsReadAsTheSameColourOrAsClear) {
  const QColor appRed(0xec, 0x36, 0x27);
  // Surrounding whitespace goes first, then a 0x prefix in either case, then a '#', even one that
  // follows the prefix. Each text here leaves the six digits ec3627.
  for (const char* text : {"#ec3627", "  ec3627 \n", "0XEC3627", "0xec3627", "0X#ec3627"}) {
    EXPECT_EQ(QVTool::colorWithHexString(QString::fromLatin1(text)), appRed) << text;
  }
  // Anything but six characters after stripping is clear: "0X#ec36" has seven as written but only
  // four left. There is no expansion of the short "#fff" form.
  for (const char* text : {"#fff", "ec362", "#ec36277", "", "0X#ec36"}) {
    EXPECT_EQ(QVTool::colorWithHexString(QString::fromLatin1(text)), QColor(Qt::transparent))
        << text;
  }
  // A pair counts its leading hex digits only.
  EXPECT_EQ(QVTool::colorWithHexString(QStringLiteral("G1ec1G")), QColor(0, 0xec, 1));
}

TEST(QVToolColorTest, SignOfANumberPicksRiseFallOrNeutral) {
  const QColor grey(0x99, 0x99, 0x99);
  EXPECT_EQ(QVTool::redColor(), QColor(0xec, 0x36, 0x27));
  EXPECT_EQ(QVTool::greenColor(), QColor(0x18, 0x88, 0x08));
  EXPECT_EQ(QVTool::getColorWithNum(0.01), QVTool::redColor());
  EXPECT_EQ(QVTool::getColorWithNum(-0.01), QVTool::greenColor());
  EXPECT_EQ(QVTool::getColorWithNum(0.0), grey);
  // Negative zero equals zero, and NaN is neither above nor below it, so both land on the neutral
  // grey.
  EXPECT_EQ(QVTool::getColorWithNum(-0.0), grey);
  EXPECT_EQ(QVTool::getColorWithNum(std::nan("")), grey);
}

TEST(QVToolPriceTextTest, PrecisionPicksTheDecimals) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  // Precisions 9 and -1 fall back to three decimals. With no decimals, 1.5 and 2.5 both give 2,
  // because exact ties go to the even digit. 1.005 gives 1.00 because the nearest double lies
  // slightly below it.
  const Case cases[] = {
      {1.5, 3, "1.500"},
      {1.5, 9, "1.500"},
      {1.5, -1, "1.500"},
      {1.5, 0, "2"},
      {2.5, 0, "2"},
      {3.14159, 4, "3.1416"},
      {1.005, 2, "1.00"},
      {0.1, 1, "0.1"},
      {-7.25, 6, "-7.250000"},
      {1.0, 8, "1.00000000"},
      // Prices keep their double digits: a single-precision round trip would give 1234.56787.
      {1234.56789, 5, "1234.56789"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVTool::getRoundFloat(c.value, c.precision), QLatin1String(c.text))
        << c.value << " at precision " << c.precision;
  }
}

TEST(QVToolRelativeTimeTest, TextsFollowTheElapsedHours) {
  // The manual clock keeps `now` equal to the time the helper reads later; with a running clock,
  // the rows that sit exactly on a limit could tip over.
  rt::ManualClockScope time;
  const QDateTime now = rt::clock().wallTime();
  struct Case {
    double secondsAgo;
    const char* text;
  };
  // Minutes and hours are cut, not rounded: 23.9 hours reads as 23. Days are whole days plus one,
  // so 24 hours gives 2 and 8760 hours gives 365 + 1 = 366. Years take over only past 8760 hours,
  // and 17520 / 8760 gives 2.
  const Case cases[] = {
      {30, "刚刚"},
      {59 * 60, "59分钟前"},
      {3600, "1小时前"},
      {23.9 * 3600, "23小时前"},
      {24 * 3600, "2天前"},
      {47 * 3600 + 3599, "2天前"},
      {48 * 3600, "3天前"},
      {8760.0 * 3600, "366天前"},
      {8761.0 * 3600, "1年前"},
      {17520.0 * 3600, "2年前"},
      {-30, "刚刚"},
      {-5 * 60, "-5分钟前"},  // a stamp ahead of the device clock
  };
  for (const Case& c : cases) {
    const QDateTime date = now.addMSecs(qint64(-c.secondsAgo * 1000));
    EXPECT_EQ(QVTool::intervalToCurrentDate(date), QString::fromUtf8(c.text)) << c.secondsAgo;
  }
}

TEST(QVToolDateTest, ServerStampIsThatInstantInEveryDeviceZone) {
  for (const char* zone : {"UTC", "Asia/Shanghai", "America/New_York"}) {
    TimeZoneScope deviceZone(zone);
    // QDateTime equality compares instants, not wall-clock fields: 09:30 less 8 hours and 20:30 of
    // the day before plus 5 hours are both 01:30 UTC.
    EXPECT_EQ(QVTool::dateWithString(QStringLiteral("2016-05-04T09:30:00+0800")), kServerInstant)
        << zone;
    EXPECT_EQ(QVTool::dateWithString(QStringLiteral("2016-05-04T09:30:00+08:00")), kServerInstant);
    EXPECT_EQ(QVTool::dateWithString(QStringLiteral("2016-05-03T20:30:00-0500")), kServerInstant);
    EXPECT_EQ(QVTool::dateWithString(QStringLiteral("2016-05-04T01:30:00Z")), kServerInstant);
  }
}

TEST(QVToolDateTest, TextsThatAreNotServerStampsGiveNoDate) {
  // Each text breaks one rule: a missing 'T', a missing offset, an impossible month, day or hour,
  // a trailing space, fractional seconds. Impossible values must be refused, not rolled over into
  // the next month or day.
  for (const char* text :
       {"", "2016-05-04 09:30:00", "2016-05-04T09:30:00", "2016-13-04T09:30:00+0800",
        "2016-02-30T09:30:00+0800", "2016-05-04T25:30:00+0800", "2016-05-04T09:30:00+0800 ",
        "2016-05-04T09:30:00.123+0800"}) {
    EXPECT_FALSE(QVTool::dateWithString(QString::fromLatin1(text)).isValid()) << text;
  }
}

TEST(QVToolDateTest, LocalTextsUseTheDeviceZone) {
  {
    TimeZoneScope deviceZone("Asia/Shanghai");
    EXPECT_EQ(QVTool::stringFormatWithData(kServerInstant), QStringLiteral("2016-05-04 09:30:00"));
    EXPECT_EQ(QVTool::monthAndDayStringFormatWithData(kServerInstant),
              QStringLiteral("05-04 09:30:00"));
    // A text without an offset is read in the device zone, which makes this the inverse of
    // stringFormatWithData.
    EXPECT_EQ(QVTool::dateMDWithString(QStringLiteral("2016-05-04 09:30:00")), kServerInstant);
  }
  TimeZoneScope deviceZone("America/New_York");
  EXPECT_EQ(QVTool::stringFormatWithData(kServerInstant), QStringLiteral("2016-05-03 21:30:00"));
  EXPECT_FALSE(QVTool::dateMDWithString(QStringLiteral("2016-05-04T09:30:00")).isValid());
  EXPECT_EQ(QVTool::stringFormatWithData(QDateTime()), QString());
}

TEST(QVToolDateTest, CurrentTimeAndSecondsComeFromTheClock) {
  TimeZoneScope deviceZone("Asia/Shanghai");
  // The clock stands 90.9 seconds after the stamp; both the text and the count drop the 0.9.
  rt::ManualClockScope time(kServerInstant.addMSecs(90900));
  EXPECT_EQ(QVTool::getCurrentTime(), QStringLiteral("2016-05-04 09:31:30"));
  EXPECT_EQ(QVTool::secondWithTimeStr(QStringLiteral("2016-05-04T09:30:00+0800")), 90);
  // The fraction makes this text unreadable, hence 0. A lenient parser would find it 90.9 seconds
  // ahead of the clock and return -90.
  EXPECT_EQ(QVTool::secondWithTimeStr(QStringLiteral("2016-05-04T09:33:01.8+0800")), 0)
      << "not a stamp";
  // Rounding down would turn -90.9 into -91, so this tells truncation from flooring.
  time.clock().setWallTime(kServerInstant.addMSecs(-90900));
  EXPECT_EQ(QVTool::secondWithTimeStr(QStringLiteral("2016-05-04T09:30:00+0800")), -90)
      << "truncated toward zero";
}

TEST(QVToolJsonTest, ObjectsAndArraysRoundTripOtherTextGivesNothing) {
  EXPECT_FALSE(QVTool::dictionaryWithJsonString(std::nullopt));
  // "3" and "\"text\"" are valid JSON values, yet only an object or an array is accepted at the
  // top level.
  for (const char* text : {"", "not json", "{\"a\":", "3", "\"text\""}) {
    EXPECT_FALSE(QVTool::dictionaryWithJsonString(QString::fromLatin1(text))) << text;
  }
  const auto object =
      QVTool::dictionaryWithJsonString(QStringLiteral("{\"name\":\"张三\",\"list\":[1,2]}"));
  ASSERT_TRUE(object);
  const QVariantMap map = object->toMap();
  EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("张三"));
  EXPECT_EQ(map.value(QStringLiteral("list")).toList().size(), 2);
  // Comparing parsed values rather than texts keeps the check independent of key order and
  // spacing.
  EXPECT_EQ(QVTool::dictionaryWithJsonString(QVTool::dictionaryToJson(*object)), object);

  const auto array = QVTool::dictionaryWithJsonString(QStringLiteral("[true, null]"));
  ASSERT_TRUE(array);
  EXPECT_EQ(array->toList().size(), 2);
  EXPECT_EQ(QVTool::dictionaryToJson(QVariant(5)), QString());
}

TEST(QVToolHexTextTest, PairsAreBytesOfUtf8UpToTheFirstZero) {
  struct Case {
    const char* hex;
    std::optional<QString> text;
  };
  // Too few digits for a pair give an empty text, while bytes that are not valid UTF-8 (a lone ff,
  // or a character cut short as in e4bd) give no value at all. Callers can tell the two apart.
  const Case cases[] = {
      {"414243", QStringLiteral("ABC")},
      {"4142430", QStringLiteral("ABC")},  // a trailing single digit is ignored
      {"e4bda0e5a5bd", QStringLiteral("你好")},
      {"41004243", QStringLiteral("A")},
      {"a", QString()},
      {"", QString()},
      {"ff", std::nullopt},
      {"e4bd", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVTool::stringFromHexString(QString::fromLatin1(c.hex)), c.text) << c.hex;
  }
}

TEST(QVToolDeviceTest, UuidsAreFreshUpperCaseTexts) {
  // \z, unlike $, does not accept a trailing newline, so the whole text has to fit the form.
  static const QRegularExpression form(
      QStringLiteral("\\A[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\z"));
  const QString first = QVTool::uuid();
  EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
  EXPECT_NE(first, QVTool::uuid());
}

TEST(QVToolDeviceTest, ModelIdentifiersMapToNamesUnknownOnesStay) {
  EXPECT_EQ(QVTool::deviceModelNameForIdentifier(QStringLiteral("iPhone7,2")),
            QStringLiteral("iPhone 6 (A1549/A1586)"));
  EXPECT_EQ(QVTool::deviceModelNameForIdentifier(QStringLiteral("iPhone3,2")),
            QStringLiteral("iPhone 4 (A1332)"));
  EXPECT_EQ(QVTool::deviceModelNameForIdentifier(QStringLiteral("x86_64")),
            QStringLiteral("iPhone Simulator"));
  EXPECT_EQ(QVTool::deviceModelNameForIdentifier(QStringLiteral("iPad4,6")),
            QStringLiteral("iPad Mini 2G (A1491)"));

  // The settings are shared by the whole process. The checks below are EXPECTs, which do not leave
  // the test, so the restore at the end is reached even when one fails.
  const rt::AppSettings saved = rt::settings();
  rt::AppSettings settings = saved;
  settings.modelIdentifier = QStringLiteral("iPhone7,1");
  rt::setSettingsForTesting(settings);
  EXPECT_EQ(QVTool::getCurrentDeviceModel(), QStringLiteral("iPhone 6 Plus (A1522/A1524)"));
  // An identifier without a known name comes back unchanged.
  settings.modelIdentifier = QStringLiteral("iPhone9,1");
  rt::setSettingsForTesting(settings);
  EXPECT_EQ(QVTool::getCurrentDeviceModel(), QStringLiteral("iPhone9,1"));
  rt::setSettingsForTesting(saved);
}

TEST(QVToolDeviceTest, FactsComeFromThePlatform) {
  svc::Push::shared().setNotificationsAllowed(false);
  EXPECT_FALSE(QVTool::getAPNSState());
  svc::Push::shared().setNotificationsAllowed(true);
  EXPECT_TRUE(QVTool::getAPNSState());

  testenv::ScratchDir root;
  rt::paths::setDataRootForTesting(root.path());
  EXPECT_EQ(QVTool::getPlistPathWithName(QStringLiteral("rules.plist")),
            rt::paths::documents() + QStringLiteral("/rules.plist"));
  EXPECT_TRUE(QVTool::getPlistPathWithName(QStringLiteral("x")).startsWith(root.path()));
  rt::paths::setDataRootForTesting(QString());

  // The memory backend is installed before the first deviceID call, so the id is made and found
  // again there. 36 is the length of a UUID text with its dashes.
  rt::Keychain::useMemoryBackendForTesting();
  const QString id = QVTool::deviceID();
  EXPECT_EQ(id.size(), 36);
  EXPECT_EQ(QVTool::deviceID(), id);

  EXPECT_EQ(QVTool::getImageName(std::nullopt), std::nullopt);
  EXPECT_EQ(QVTool::getImageName(QStringLiteral("logo")), QStringLiteral("logo"));
}

}  // namespace
