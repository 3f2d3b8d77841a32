/*
 * Pins down the exact results of small text helpers: money cut to two decimals, deposit bonuses,
 * trimmed input, sandbox paths, numbers at a given precision, collection dumps and joined
 * attributed strings. Each test feeds literal input and compares the result, with malformed, empty
 * and out-of-range input next to the ordinary cases. The helpers are tested independently; the
 * path test alone changes shared state, the data root, and resets it at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/NSArrayLog.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/NSNumberToString.h"
#include "app/core/NSStringExtension.h"
#include "platform/runtime/paths.h"
#include "tests/support/test_env.h"

namespace {

using namespace NSStringExtension;

TEST(MoneyTextTest, TwoDecimalsAreCutNotRounded) {
  struct Case {
    double value;
    const char* text;
  };
  // The value is printed with six decimals and the text is then cut after the second. 12.999999
  // survives the printing and gives 12.99, while 1.9999999 has already become 2.000000. Cutting
  // goes towards zero, so -12.349 gives -12.34.
  const Case cases[] = {
      {12.349, "12.34"},   {12.999999, "12.99"},
      {1.9999999, "2.00"},  // "%f" rounds first
      {0, "0.00"},         {-12.349, "-12.34"},
      {100, "100.00"},     {1e15 + 0.5, "1000000000000000.50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dontRoundingWithDecimal(c.value), QLatin1String(c.text)) << c.value;
  }
  // QString() also compares equal to an empty string, so these checks accept either.
  EXPECT_EQ(dontRoundingWithDecimal(std::nan("")), QString());
  EXPECT_EQ(dontRoundingWithDecimal(std::numeric_limits<double>::infinity()), QString());
}

TEST(MoneyTextTest, DepositBonusByTier) {
  struct Case {
    const char* dollars;
    const char* bonus;
  };
  // Below 100 there is no bonus; from 100 it is half the deposit, from 200 three quarters and from
  // 500 the full amount, each lower bound included. So 499 gives 499 * 0.75 = 374.25. The leading
  // number of the text counts: " 250元" is read as 250 and "2e2" as 200, while text without one
  // counts as 0.
  const Case cases[] = {
      {"99.99", "0.00"},     {"100", "50.00"},     {"199.99", "99.99"},  // 99.995 cut
      {"200", "150.00"},     {"499", "374.25"},    {"500", "500.00"},
      {"1234.5", "1234.50"}, {"-300", "0.00"},     {"abc", "0.00"},
      {"", "0.00"},          {" 250元", "187.50"}, {"2e2", "150.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bonusWithDollar(QString::fromUtf8(c.dollars)), QLatin1String(c.bonus)) << c.dollars;
  }
}

TEST(TextEditTest, PersistTwoAndDeleteTimeZone) {
  // Keeps two characters after the first point, whatever they are, so "1.2.3" becomes "1.2.". Text
  // without a point gives nullopt, not the input, and callers have to tell the two apart.
  EXPECT_EQ(persistTwo(QStringLiteral("12.3456")), QStringLiteral("12.34"));
  EXPECT_EQ(persistTwo(QStringLiteral("12.3")), QStringLiteral("12.3"));
  EXPECT_EQ(persistTwo(QStringLiteral("12.")), QStringLiteral("12."));
  EXPECT_EQ(persistTwo(QStringLiteral("1.2.3")), QStringLiteral("1.2."));
  EXPECT_EQ(persistTwo(QStringLiteral("12")), std::nullopt);
  EXPECT_EQ(deleteTimeZone(QStringLiteral("2016-05-04 09:30:00 +0800")),
            QStringLiteral("2016-05-04 09:30:00"));
  // The zone is cut together with the space before it; without that space the text comes back
  // unchanged.
  EXPECT_EQ(deleteTimeZone(QStringLiteral("2016-05-04 09:30:00+0800")),
            QStringLiteral("2016-05-04 09:30:00+0800"));
}

TEST(SandboxPathTest, FoldersAndFilesLieUnderTheDataRoot) {
  testenv::ScratchDir root;
  rt::paths::setDataRootForTesting(root.path());
  EXPECT_EQ(pathForDocuments(), rt::paths::documents());
  EXPECT_EQ(pathForCaches(), rt::paths::caches());
  EXPECT_EQ(pathForTemp(), rt::paths::temp());
  EXPECT_EQ(pathForPreferences(), rt::paths::preferences());
  EXPECT_EQ(pathForSystemFile(SearchPathDirectory::ApplicationSupport), rt::paths::appData());
  // The cast produces a value the helper does not map to a folder, which yields an empty path. The
  // file variant below does the same instead of returning "/x".
  EXPECT_EQ(pathForSystemFile(static_cast<SearchPathDirectory>(1)), QString());
  EXPECT_EQ(filePathAtDocumentsWithFileName(QStringLiteral("data.sqlite")),
            rt::paths::documents() + QStringLiteral("/data.sqlite"));
  // A leading slash in the name is not doubled, and a name without one gets it added.
  EXPECT_EQ(filePathAtCachesWithFileName(QStringLiteral("/img/a.png")),
            rt::paths::caches() + QStringLiteral("/img/a.png"));
  // An empty name gives the folder itself, without a trailing slash.
  EXPECT_EQ(filePathAtTempWithFileName(QString()), rt::paths::temp());
  EXPECT_EQ(filePathForSystemFile(SearchPathDirectory::Caches, QStringLiteral("x")),
            rt::paths::caches() + QStringLiteral("/x"));
  EXPECT_EQ(filePathForSystemFile(static_cast<SearchPathDirectory>(1), QStringLiteral("x")),
            QString());
  EXPECT_TRUE(filePathAtPreferencesWithFileName(QStringLiteral("p")).startsWith(root.path()));
  // The data root is shared, so later tests must not keep resolving paths into this scratch
  // folder.
  rt::paths::setDataRootForTesting(QString());
}

TEST(NumberTextTest, PrecisionZeroToTenOnNumbersOnly) {
  using NSNumberToString::toStringWithPrecision;
  // 2.5 lies exactly between 2 and 3, and the tie goes to the even digit.
  EXPECT_EQ(toStringWithPrecision(QVariant(2.5), 0), QStringLiteral("2"));
  EXPECT_EQ(toStringWithPrecision(QVariant(1), 3), QStringLiteral("1.000"));
  // A bool counts as a number here, while a string is refused even when its text is numeric.
  EXPECT_EQ(toStringWithPrecision(QVariant(true), 1), QStringLiteral("1.0"));
  EXPECT_EQ(toStringWithPrecision(QVariant(0.1), 10), QStringLiteral("0.1000000000"));
  EXPECT_EQ(toStringWithPrecision(QVariant(1.5), 11), std::nullopt);
  EXPECT_EQ(toStringWithPrecision(QVariant(1.5), -1), std::nullopt);
  EXPECT_EQ(toStringWithPrecision(QVariant(QStringLiteral("1.5")), 2), std::nullopt);
  EXPECT_EQ(toStringWithPrecision(QVariant(), 2), std::nullopt);
  EXPECT_EQ(toStringWithPrecision(3.14159, 2), QStringLiteral("3.14"));
}

TEST(CollectionLogTest, ElementsAppearAsTheirOwnTexts) {
  // true appears as 1 and an invalid QVariant as <null>. The nested list is inserted with its own
  // text, so its element keeps a single tab instead of being indented deeper.
  const QVariantList array{QStringLiteral("中文"),           3, 1.5, true, QVariant(),
                           QVariantList{QStringLiteral("x")}};
  EXPECT_EQ(NSArrayLog::descriptionWithLocale(array),
            QStringLiteral("(\n\t中文,\n\t3,\n\t1.5,\n\t1,\n\t<null>,\n\t(\n\tx,\n),\n)"));
  EXPECT_EQ(NSArrayLog::descriptionWithLocale({}), QStringLiteral("(\n)"));
  // QVariantMap is sorted by key, so age comes before name whatever the order here. Unlike the
  // array text, this one ends in a line break.
  const QVariantMap dictionary{{QStringLiteral("name"), QStringLiteral("张三")},
                               {QStringLiteral("age"), 30}};
  EXPECT_EQ(NSDictionaryLog::descriptionWithLocale(dictionary),
            QStringLiteral("{\n\tage = 30;\n\tname = 张三;\n}\n"));
}

}  // namespace

TEST(AttributedStringHelpTest, JoinsEachTextWithTheAttributesOfItsIndex) {
  gfx::TextAttributes grey;
  grey.foregroundColor = QColor(QStringLiteral("#777777"));
  gfx::TextAttributes red;
  red.foregroundColor = QColor(QStringLiteral("#ec3627"));
  const auto text = NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("我已阅读并同意"), QStringLiteral("阔维用户使用协议\n")}, {grey, red});
  EXPECT_EQ(text.string(), QStringLiteral("我已阅读并同意阔维用户使用协议\n"));
  EXPECT_EQ(text.attributesAt(0).foregroundColor, grey.foregroundColor);
  // The first text has seven characters, so index 7 is where the second begins.
  EXPECT_EQ(text.attributesAt(7).foregroundColor, red.foregroundColor);
  EXPECT_TRUE(NSAttributedStringHelp::attrTextFromStrs({}, {}).isEmpty());
}
