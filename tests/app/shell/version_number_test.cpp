/*
 * Checks how version texts become integers and how two of them compare. Dots are dropped before
 * reading, so the order is that of the joined digits: against 1.5.0 (150), 1.10.0 gives 1100 and
 * is newer, while 2.0 gives 20 and is not.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/shell/QVVersionNumber.h"

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

TEST(VersionNumberTest, DotsAreRemovedAndTheRestReadAsAnInteger) {
  struct Case {
    const char* text;
    qint64 number;
  };
  // Reading skips leading spaces, takes a sign and stops at the first other character: 1.6-beta3
  // gives 16, v1.6 gives 0. Values beyond 64 bits are held at the nearest limit.
  const Case cases[] = {
      {"1.5.0", 150},
      {"1.5.1", 151},
      {"1.6.2", 162},
      {"1.10", 110},
      {"1.10.0", 1100},
      {"2.0", 20},
      {"", 0},
      {"...", 0},
      {"beta", 0},
      {"v1.6", 0},
      {"1.6-beta3", 16},
      {"  1.6", 16},
      {"+1.6", 16},
      {"-1.6", -16},
      {"１.５", 0},  // full-width digits are not read
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"99999999999999999999.99999999999999999999", kMax},
      {"-9223372036854775808", kMin},
      {"-99999999999999999999999", kMin},
  };
  for (const Case& c : cases)
    EXPECT_EQ(versionNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(VersionNumberTest, OnlyALargerNumberCountsAsNewer) {
  struct Case {
    const char* latest;
    bool newer;
  };
  const Case cases[] = {
      {"1.5.1", true},
      {"1.5.0", false},
      {"1.10.0", true},
      {"2.0", false},
      {"", false},
      {"new", false},
      {"99999999999999999999999999.0", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isNewerVersion(QString::fromUtf8(c.latest), QStringLiteral("1.5.0")), c.newer)
        << c.latest;
  EXPECT_FALSE(isNewerVersion(QStringLiteral("99999999999999999999"),
                              QStringLiteral("88888888888888888888")))
      << "both held at the top: equal, not newer";
}

}  // namespace
