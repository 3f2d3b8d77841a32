/*
 * Checks that shortening a decimal text cuts digits instead of rounding them, and that a symbol
 * gets its channel prefix.
 */
#include <gtest/gtest.h>

#include "app/market/NSStringNote.h"

namespace {

TEST(QuoteTextTest, QuoteTextHelpers) {
  struct Case {
    const char* text;
    int precision;
    const char* cut;
  };
  // 1.29 at one digit gives 1.2, not 1.3; too few digits or a negative precision leave the text
  // unchanged.
  const Case cases[] = {
      {"1.23456", 2, "1.23"}, {"1.23456", 4, "1.2345"}, {"1.23456", 0, "1"},  {"1.29", 1, "1.2"},
      {"12", 2, "12"},        {"1.2", 5, "1.2"},        {"1.23", -1, "1.23"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NSStringNote::subStringWithPrecision(QString::fromLatin1(c.text), c.precision),
              QString::fromLatin1(c.cut))
        << c.text << " to " << c.precision;
  }
  EXPECT_EQ(NSStringNote::channelNameWithSymbol(QStringLiteral("EUR/USD")),
            QStringLiteral("market_data.EUR/USD"));
}

}  // namespace
