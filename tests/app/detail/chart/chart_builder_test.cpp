/*
 * Checks how QVChartDataHelper turns price answers into chart data: trading minutes from a banner,
 * minute and five-day lines with their labels and limit, and candles. Small builders make the
 * input, and entriesOf and candlesOf unpack the first data set so that tests can compare
 * positions, states and prices. Later tests map JSON bodies before building, or use the convert
 * calls, whose completion arrives only once the event loop runs.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QVariant>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/api/QVPrice.h"
#include "app/detail/chart/QVChartDataHelper.h"
#include "app/detail/chart/QVChartXAxisValueFormatter.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "platform/json/mapper.h"
#include "platform/runtime/event_loop.h"
#include "tests/app/detail/chart/chart_answers.h"

namespace {

using chartengine::CandleChartDataEntry;
using chartengine::ChartDataEntry;
using charttest::candle;
using charttest::quote;

// A banner holds three texts: start, break and end. The break is written "end/start" of the two
// halves, and a start without its leading zero still yields "09:30".
const QStringList kBreakBanner{QStringLiteral("9:30"), QStringLiteral("11:30/13:00"),
                               QStringLiteral("15:00")};
// The null middle text means a session without a break, so the minutes run straight through from
// 09:30 to 15:00.
const QStringList kPlainBanner{QStringLiteral("09:30"), QString(), QStringLiteral("15:00")};

struct Quote {
  const char* time;  // "HH:mm"
  double price;
};

// Builds a minute answer, which is chartType 0. The five-day tests reuse it with an empty banner
// and then set chartType to 1 and fill in `dateIdx` themselves.
QVLineData minuteData(const QStringList& banner, const std::vector<Quote>& quotes) {
  QVLineData data;
  data.chartType = 0;
  data.message = std::make_shared<QVPrices>();
  data.message->banner = banner;
  for (const Quote& q : quotes)
    data.message->list.push_back(quote(QString::fromLatin1(q.time), q.price));
  return data;
}

// Gives an empty list when the result has no data, so a size check in the caller fails cleanly
// instead of dereferencing null. Callers check the size before they index.
std::vector<std::shared_ptr<ChartDataEntry>> entriesOf(const QVChartDataHelper::LineResult& r) {
  std::vector<std::shared_ptr<ChartDataEntry>> entries;
  if (!r.data) return entries;
  const auto set = r.data->getDataSetByIndex(0);
  for (qint64 i = 0; i < set->entryCount(); ++i)
    entries.push_back(set->entryForIndex(i));
  return entries;
}

// The entries from `first` to `last` (indexes, both included) all have this state and y.
void expectRun(const std::vector<std::shared_ptr<ChartDataEntry>>& entries, std::size_t first,
               std::size_t last, const QString& state, double y) {
  // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from reading
  // past the end.
  ASSERT_LT(last, entries.size());
  for (std::size_t i = first; i <= last; ++i) {
    SCOPED_TRACE(testing::Message() << "entry " << i);
    // An entry's x is its index in the list of trading minutes, not a time of day.
    EXPECT_EQ(entries[i]->x(), double(i));
    EXPECT_EQ(entries[i]->state(), state);
    EXPECT_DOUBLE_EQ(entries[i]->y(), y);
  }
}

// The builder reports input it can't draw by leaving all four parts of the result unset, and this
// accepts nothing less.
bool isEmptyAnswer(const QVChartDataHelper::LineResult& r) {
  return !r.formatter && r.texts.isEmpty() && !r.data && r.limit == 0.0;
}

TEST(TradingMinutesTest, BannersGiveTheMinutesOfTheSessionWithoutTheBreak) {
  const QStringList withBreak = QVChartDataHelper::allMinutesWithBanner(kBreakBanner);
  // The end of each half is excluded: 09:30 to 11:29 gives 120 minutes and 13:00 to 14:59 another
  // 120. Index 119 is therefore followed directly by 13:00 at index 120, with no positions spent
  // on the break.
  ASSERT_EQ(withBreak.size(), 240);
  EXPECT_EQ(withBreak.first(), QStringLiteral("09:30"));
  EXPECT_EQ(withBreak.at(119), QStringLiteral("11:29"));
  EXPECT_EQ(withBreak.at(120), QStringLiteral("13:00"));
  EXPECT_EQ(withBreak.last(), QStringLiteral("14:59"));
  EXPECT_FALSE(withBreak.contains(QStringLiteral("11:30")));
  EXPECT_FALSE(withBreak.contains(QStringLiteral("15:00")));

  const QStringList plain = QVChartDataHelper::allMinutesWithBanner(kPlainBanner);
  // Five and a half hours are 330 minutes, with 15:00 itself excluded.
  ASSERT_EQ(plain.size(), 330);
  EXPECT_EQ(plain.first(), QStringLiteral("09:30"));
  EXPECT_EQ(plain.last(), QStringLiteral("14:59"));

  const QStringList morning =
      QVChartDataHelper::allMinutesWithStartTime(QStringLiteral("09:30"), QStringLiteral("11:30"));
  EXPECT_EQ(morning.size(), 120);
  EXPECT_EQ(morning.last(), QStringLiteral("11:29"));
}

// One bad text spoils the whole banner: "hour 25" has a usable start but still gives an empty
// list, not a partial one. A session whose end is earlier than its start counts as malformed too.
TEST(TradingMinutesTest, MalformedBannersGiveNoMinutes) {
  const struct {
    const char* name;
    QStringList banner;
  } cases[] = {
      {"two texts", {QStringLiteral("09:30"), QStringLiteral("15:00")}},
      {"break without slash",
       {QStringLiteral("09:30"), QStringLiteral("11:30"), QStringLiteral("15:00")}},
      {"over midnight", {QStringLiteral("21:00"), QString(), QStringLiteral("02:00")}},
      {"not a time", {QStringLiteral("nine"), QString(), QStringLiteral("15:00")}},
      {"hour 25", {QStringLiteral("09:30"), QString(), QStringLiteral("25:00")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(QVChartDataHelper::allMinutesWithBanner(c.banner).isEmpty());
  }
}

TEST(MinuteLineTest, GapsAreFilledWithTheLastPriceAndTheDayIsClosedAfterTheLastQuote) {
  const auto result = QVChartDataHelper::buildMinuteLineData(
      minuteData(kPlainBanner, {{"09:30", 10.0}, {"09:31", 10.5}, {"09:35", 11.0}}));
  const auto entries = entriesOf(result);
  // The quotes fall on indexes 0, 1 and 5. Minutes 2 to 4 repeat 10.5 and stay visible because a
  // later quote follows; from index 6 on nothing follows, so 11.0 is repeated as "null_close".
  ASSERT_EQ(entries.size(), 330u);
  expectRun(entries, 0, 0, QStringLiteral("visible"), 10.0);
  expectRun(entries, 1, 4, QStringLiteral("visible"), 10.5);
  expectRun(entries, 5, 5, QStringLiteral("visible"), 11.0);
  expectRun(entries, 6, 329, QStringLiteral("null_close"), 11.0);
  EXPECT_EQ(result.texts, kPlainBanner);
  ASSERT_TRUE(result.formatter);
  EXPECT_EQ(result.formatter->values(), 330);
  EXPECT_EQ(result.formatter->times(), kPlainBanner);
  // Halfway between the lowest and highest quote: (10.0 + 11.0) / 2.
  EXPECT_DOUBLE_EQ(result.limit, 10.5);
}

TEST(MinuteLineTest, MinutesBeforeTheFirstQuoteWaitAtItsPrice) {
  const auto entries = entriesOf(
      QVChartDataHelper::buildMinuteLineData(minuteData(kPlainBanner, {{"09:45", 12.0}})));
  // 09:45 is 15 minutes after the start, so its quote sits at index 15 and the 15 entries before
  // it borrow its price under the state "null_open".
  ASSERT_EQ(entries.size(), 330u);
  expectRun(entries, 0, 14, QStringLiteral("null_open"), 12.0);
  expectRun(entries, 15, 15, QStringLiteral("visible"), 12.0);
  expectRun(entries, 16, 329, QStringLiteral("null_close"), 12.0);
}

TEST(MinuteLineTest, TheFillStopsAtTheBreakAndGoesOnAfterIt) {
  const auto entries = entriesOf(QVChartDataHelper::buildMinuteLineData(
      minuteData(kBreakBanner, {{"11:20", 10.0}, {"13:05", 11.0}})));
  // 11:20 is 110 minutes after 09:30, and 13:05 is five minutes into the second half, at 120 + 5 =
  // 125. The price of 10.0 carries across the break because 119 and 120 are neighbours.
  ASSERT_EQ(entries.size(), 240u);
  expectRun(entries, 0, 109, QStringLiteral("null_open"), 10.0);  // 09:30 … 11:19
  expectRun(entries, 110, 119, QStringLiteral("visible"), 10.0);  // 11:20 … 11:29
  expectRun(entries, 120, 124, QStringLiteral("visible"), 10.0);  // 13:00 … 13:04
  expectRun(entries, 125, 125, QStringLiteral("visible"), 11.0);  // 13:05
  expectRun(entries, 126, 239, QStringLiteral("null_close"), 11.0);
}

TEST(MinuteLineTest, QuotesOffTheTradingMinutesAreDropped) {
  // The price 99.0 marks the quote that must vanish. Each row has a good quote after it, which
  // shows that dropping one quote does not stop the later ones from being placed.
  const struct {
    const char* name;
    std::vector<Quote> quotes;
    std::size_t placedAt;  // the index of the 09:32 quote's minute
  } cases[] = {
      {"second quote of a minute", {{"09:30", 10.0}, {"09:30", 99.0}, {"09:32", 11.0}}, 2},
      {"quote in the break", {{"09:30", 10.0}, {"12:00", 99.0}, {"13:00", 11.0}}, 120},
      {"quote before the start", {{"09:00", 99.0}, {"09:30", 10.0}, {"09:32", 11.0}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entries =
        entriesOf(QVChartDataHelper::buildMinuteLineData(minuteData(kBreakBanner, c.quotes)));
    ASSERT_EQ(entries.size(), 240u);
    EXPECT_DOUBLE_EQ(entries[0]->y(), 10.0);
    expectRun(entries, c.placedAt, c.placedAt, QStringLiteral("visible"), 11.0);
    // Looks at the whole day, since a wrongly kept quote would also spread through the filled
    // minutes after it.
    for (const auto& entry : entries)
      EXPECT_NE(entry->y(), 99.0);
  }
}

TEST(MinuteLineTest, AnEarlyFirstQuoteStillCountsInTheLimit) {
  const auto result = QVChartDataHelper::buildMinuteLineData(
      minuteData(kPlainBanner, {{"09:00", 2.0}, {"09:30", 10.0}}));
  // The 09:00 quote has no minute to sit on, so the line starts at 10.0, yet the limit is taken
  // over all the quotes received: (2.0 + 10.0) / 2 = 6.0.
  EXPECT_DOUBLE_EQ(entriesOf(result)[0]->y(), 10.0);
  EXPECT_DOUBLE_EQ(result.limit, 6.0);
}

TEST(MinuteLineTest, AQuoteAfterTheEndFillsTheDayWithTheLastPlacedPrice) {
  const auto entries = entriesOf(QVChartDataHelper::buildMinuteLineData(
      minuteData(kPlainBanner, {{"14:50", 10.0}, {"15:10", 99.0}})));
  ASSERT_EQ(entries.size(), 330u);
  // 14:50 is index 320. The minutes after it are "visible" rather than "null_close" because
  // another quote still follows, even though that quote lies past the end and its 99.0 is never
  // drawn.
  expectRun(entries, 320, 329, QStringLiteral("visible"), 10.0);
}

TEST(MinuteLineTest, TheLimitIsTheMiddleOfTheExtremes) {
  const auto result = QVChartDataHelper::buildMinuteLineData(
      minuteData(kPlainBanner, {{"09:30", 10.0}, {"09:31", 12.0}}));
  EXPECT_DOUBLE_EQ(result.limit, 11.0);
}

TEST(MinuteLineTest, TheDataSetIsStyledAsTheMinuteLine) {
  const auto result =
      QVChartDataHelper::buildMinuteLineData(minuteData(kPlainBanner, {{"09:30", 10.0}}));
  ASSERT_TRUE(result.data);
  ASSERT_EQ(result.data->dataSetCount(), 1);
  // The set comes back as its base type, and the line's own style is reachable only after the
  // cast.
  const auto set =
      std::dynamic_pointer_cast<chartengine::LineChartDataSet>(result.data->getDataSetByIndex(0));
  ASSERT_TRUE(set);
  EXPECT_EQ(set->label(), QStringLiteral("现价"));
  EXPECT_EQ(*set->colorAt(0), QColor(0x4b, 0x94, 0xfa));
  EXPECT_EQ(*set->highlightColor(), QColor(0, 255, 0));
  EXPECT_EQ(*set->fillColor(), QColor(0xe8, 0xf1, 0xfe));
  EXPECT_EQ(*set->valueTextColorAt(0), QColor(0x8e, 0x9c, 0xab));
  EXPECT_TRUE(set->isDrawFilledEnabled());
  EXPECT_FALSE(set->isDrawCirclesEnabled());
  EXPECT_DOUBLE_EQ(set->lineWidth(), 1.0);
  EXPECT_EQ(set->axisDependency(), chartengine::AxisDependency::left);
}

// In this mode no banner is needed and no gaps are filled: quotes 15 minutes apart land on x 0, 1
// and 2. The labels come from `dateIdx` with the year cut off, so "2017-05-08" becomes "05-08".
TEST(FiveDayLineTest, OneVisibleEntryPerQuoteAndTheDaysAsLabels) {
  QVLineData data = minuteData({}, {{"09:30", 10.0}, {"09:45", 12.0}, {"10:00", 11.0}});
  data.chartType = 1;
  data.message->dateIdx = {QStringLiteral("2017-05-08"), QStringLiteral("2017-05-09")};
  const auto result = QVChartDataHelper::buildMinuteLineData(data);
  const auto entries = entriesOf(result);
  ASSERT_EQ(entries.size(), 3u);
  expectRun(entries, 0, 0, QStringLiteral("visible"), 10.0);
  expectRun(entries, 1, 1, QStringLiteral("visible"), 12.0);
  expectRun(entries, 2, 2, QStringLiteral("visible"), 11.0);
  EXPECT_EQ(result.texts, (QStringList{QStringLiteral("05-08"), QStringLiteral("05-09")}));
  ASSERT_TRUE(result.formatter);
  EXPECT_EQ(result.formatter->values(), 3);
  EXPECT_DOUBLE_EQ(result.limit, 11.0);
}

TEST(MinuteLineTest, MalformedOrEmptyAnswersGiveTheEmptyAnswer) {
  // Copies of a QVLineData share the same message, so each damaged answer starts from its own
  // minuteData call; altering one must not change another case.
  QVLineData noMessage;
  QVLineData noQuotes = minuteData(kPlainBanner, {});
  QVLineData shortStamp = minuteData(kPlainBanner, {{"09:30", 10.0}});
  // The stamp ends after the hour, so no "HH:mm" can be taken from it.
  shortStamp.message->list[0]->tradeDate = QStringLiteral("2017-05-08T09");
  QVLineData noStamp = minuteData(kPlainBanner, {{"09:30", 10.0}});
  noStamp.message->list[0]->tradeDate.reset();
  QVLineData shortDay = minuteData({}, {{"09:30", 10.0}});
  shortDay.chartType = 1;
  // Too short to have a month and day, which the five-day labels are cut from.
  shortDay.message->dateIdx = {QStringLiteral("2017")};
  const struct {
    const char* name;
    QVLineData data;
  } cases[] = {
      {"no message", noMessage},
      {"no quotes", noQuotes},
      {"short tradeDate", shortStamp},
      {"missing tradeDate", noStamp},
      {"short dateIdx", shortDay},
      {"two banner texts",
       minuteData({QStringLiteral("09:30"), QStringLiteral("15:00")}, {{"09:30", 10.0}})},
      {"break without slash",
       minuteData({QStringLiteral("09:30"), QStringLiteral("12:00"), QStringLiteral("15:00")},
                  {{"09:30", 10.0}})},
      {"no trading minutes",
       minuteData({QStringLiteral("21:00"), QString(), QStringLiteral("02:00")}, {{"21:30", 1.0}})},
      // Not a line at 0: no quote lies on a trading minute.
      {"every quote before the start", minuteData(kPlainBanner, {{"08:00", 10.0}})},
      {"every quote after the end", minuteData(kPlainBanner, {{"16:00", 10.0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(isEmptyAnswer(QVChartDataHelper::buildMinuteLineData(c.data)));
  }
}

// --- Candles

QVBarData threeCandles(int chartType) {
  // The opening prices 1, 2 and 3 rise with the date, so a test can read the order of the candles
  // from their opens alone.
  QVBarData data;
  data.chartType = chartType;
  data.message = {candle(QStringLiteral("2017-03-01 00:00:00"), 1, 2, 3, 0.5),
                  candle(QStringLiteral("2017-04-01 00:00:00"), 2, 3, 4, 1.5),
                  candle(QStringLiteral("2017-05-08 00:00:00"), 3, 4, 5, 2.5)};
  return data;
}

std::vector<std::shared_ptr<CandleChartDataEntry>> candlesOf(
    const QVChartDataHelper::CandleResult& r) {
  // Needs `r.data` to be set, which the candle builder ensures even for an answer without candles.
  // An entry of another type would come out as null.
  std::vector<std::shared_ptr<CandleChartDataEntry>> entries;
  const auto set = r.data->getDataSetByIndex(0);
  for (qint64 i = 0; i < set->entryCount(); ++i)
    entries.push_back(std::dynamic_pointer_cast<CandleChartDataEntry>(set->entryForIndex(i)));
  return entries;
}

// Type 2 is the day chart, and types 3 and 4 are the week and month charts. For the reversed ones
// the candle of May, opening at 3, comes first.
TEST(CandleBuilderTest, WeekAndMonthAreReversedAndDayIsNot) {
  const struct {
    int chartType;
    std::vector<double> opens;
    QStringList labels;
  } cases[] = {
      {2, {1, 2, 3}, {"2017-03", "2017-04", "2017-05"}},
      {3, {3, 2, 1}, {"2017-05", "2017-04", "2017-03"}},
      {4, {3, 2, 1}, {"2017-05", "2017-04", "2017-03"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chartType);
    const auto result = QVChartDataHelper::buildCandleData(threeCandles(c.chartType), 2);
    const auto entries = candlesOf(result);
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // Positions are numbered after the reversal, so x still rises from 0 whatever the order of
      // the dates.
      EXPECT_EQ(entries[i]->x(), double(i));
      EXPECT_EQ(entries[i]->open(), c.opens[i]);
      EXPECT_EQ(entries[i]->state(), QString());
    }
    // The labels turn together with the candles; otherwise the axis would name the wrong month
    // under each one.
    EXPECT_EQ(result.formatter->times(), c.labels);
  }
}

TEST(CandleBuilderTest, HighsAndLowsAreRoundedInDoubleAndOpensAndClosesAreNot) {
  // Precision 9 gives the same 1.235 as precision 3, so a value outside the handled ones falls
  // back to three places. The 1234.5678 row guards the use of double: floats near 1234 are about
  // 0.00012 apart and can't hold that number closely enough to pass.
  const struct {
    std::optional<int> precision;
    double high;
    double low;
    double expectedHigh;
    double expectedLow;
  } cases[] = {
      {4, 1234.5678, 1.23456, 1234.5678, 1.2346},
      {2, 1234.5678, 1.23456, 1234.57, 1.23},
      {3, 1.23456, 1.23456, 1.235, 1.235},
      {9, 1.23456, 1.23456, 1.235, 1.235},
      {0, 7.6, 7.4, 8, 7},
      {std::nullopt, 1.23456, 1.23456, 1.23456, 1.23456},  // no precision: not rounded
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.precision.value_or(-1));
    QVBarData data;
    data.chartType = 2;
    data.message = {candle(QStringLiteral("2017-05-08"), 1.23456, 7.65432, c.high, c.low)};
    const auto entries = candlesOf(QVChartDataHelper::buildCandleData(data, c.precision));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_DOUBLE_EQ(entries[0]->high(), c.expectedHigh);
    EXPECT_DOUBLE_EQ(entries[0]->low(), c.expectedLow);
    // Compared exactly, since opens and closes must pass through untouched at whatever precision.
    EXPECT_EQ(entries[0]->open(), 1.23456);
    EXPECT_EQ(entries[0]->close(), 7.65432);
  }
}

TEST(CandleBuilderTest, EntriesCarryTheDateAndShortDatesGiveWhatTheyHave) {
  QVBarData data;
  data.chartType = 2;
  data.message = {candle(QStringLiteral("2017-05-08T00:00:00Z"), 1, 2, 3, 0.5),
                  candle(QStringLiteral("2017"), 1, 2, 3, 0.5)};
  const auto result = QVChartDataHelper::buildCandleData(data, 2);
  const auto entries = candlesOf(result);
  ASSERT_EQ(entries.size(), 2u);
  // The entry keeps the first ten characters of the date and the axis label the first seven,
  // giving "2017-05-08" and "2017-05". A text of only four characters is used whole in both
  // places.
  EXPECT_EQ(entries[0]->data()->toString(), QStringLiteral("时间：2017-05-08"));
  EXPECT_EQ(entries[1]->data()->toString(), QStringLiteral("时间：2017"));
  EXPECT_EQ(result.formatter->times(),
            (QStringList{QStringLiteral("2017-05"), QStringLiteral("2017")}));
}

TEST(CandleBuilderTest, NoCandlesGiveAnEmptySetAndCandlesWithoutPricesAreSkipped) {
  QVBarData empty;
  empty.chartType = 3;
  const auto none = QVChartDataHelper::buildCandleData(empty, 2);
  // Unlike the line builder, the candle builder answers empty input with real but empty objects,
  // so callers can use both without a null check.
  ASSERT_TRUE(none.data && none.formatter);
  EXPECT_EQ(none.data->entryCount(), 0);
  EXPECT_TRUE(none.formatter->times().isEmpty());

  QVBarData partial = threeCandles(2);
  // One candle loses its high and a null one is appended, so two of the four can be drawn.
  partial.message[1]->upPrice.reset();
  partial.message.push_back(nullptr);
  const auto result = QVChartDataHelper::buildCandleData(partial, 2);
  const auto entries = candlesOf(result);
  ASSERT_EQ(entries.size(), 2u);
  // The skipped candle leaves no hole: the one opening at 3.0 moves from index 2 to 1. Its label
  // moves with it, because the list of times also shrinks to two.
  EXPECT_EQ(entries[1]->x(), 1.0);
  EXPECT_EQ(entries[1]->open(), 3.0);
  EXPECT_EQ(result.formatter->times().size(), 2);
}

TEST(CandleBuilderTest, TheCandleSetIsStyledRedUpAndGreenDown) {
  const auto result = QVChartDataHelper::buildCandleData(threeCandles(2), 2);
  const auto set =
      std::dynamic_pointer_cast<chartengine::CandleChartDataSet>(result.data->getDataSetByIndex(0));
  ASSERT_TRUE(set);
  // The candle set carries no label at all, while the minute line has one.
  EXPECT_FALSE(set->label());
  EXPECT_EQ(*set->increasingColor(), QColor(0xf2, 0x49, 0x57));
  EXPECT_EQ(*set->decreasingColor(), QColor(0x1d, 0xbf, 0x60));
  EXPECT_EQ(*set->neutralColor(), QColor(0x15, 0x7e, 0xfb));
  EXPECT_TRUE(set->isIncreasingFilled());
  EXPECT_TRUE(set->isDecreasingFilled());
  EXPECT_TRUE(set->shadowColorSameAsCandle());
  EXPECT_DOUBLE_EQ(set->shadowWidth(), 0.5);
}

// --- Formatters

TEST(ChartAxisFormatterTest, ValuesNameTheLabelAtTheirTruncatedIndex) {
  QVChartXAxisValueFormatter formatter(
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // Truncation goes toward zero: 1.9 gives index 1, and -0.5 gives index 0 and so still names "A",
  // while -1.0 is out of range. NAN, INFINITY and 1e300 don't fit an integer, and converting them
  // is undefined in C++, so they have to be ruled out before the conversion.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0, "A"}, {1.9, "B"},  {-0.5, "A"},  {2.0, "C"}, {3.0, ""},
               {-1.0, ""}, {1e300, ""}, {-1e300, ""}, {NAN, ""},  {INFINITY, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(formatter.stringForValue(c.value, nullptr), QString::fromUtf8(c.text));
  }
  // This formatter answers with an empty text even at 0.0, where a label exists; its labels and
  // minute count are read through times() and values() instead.
  QVChartMinuteXaxisValueFormatter minute({QStringLiteral("09:30")}, 330);
  for (const double value : {0.0, 1.0, 200.0})
    EXPECT_EQ(minute.stringForValue(value, nullptr), QString());
}

// --- The answers as the request layer maps them

template <class T>
std::shared_ptr<T> mapped(const char* body) {
  // Gives null for a body that can't be parsed, which is why the tests assert the result before
  // using it. The parsed tree stays alive until the mapping has finished.
  const auto json = jsonmap::parse(QByteArray(body));
  return json ? jsonmap::mapObject<T>(json.get()) : nullptr;
}

TEST(ChartRecordsTest, AnswersWithoutAMessageConvertAsEmptyOnes) {
  const auto line = mapped<QVLineData>("{}");
  ASSERT_TRUE(line);
  EXPECT_TRUE(isEmptyAnswer(QVChartDataHelper::buildMinuteLineData(*line)));

  const auto bars = mapped<QVBarData>(R"({"msg": "ok"})");
  ASSERT_TRUE(bars);
  // An absent "message" maps to an empty list, so the candle builder sees the same input as for an
  // answer with no candles.
  EXPECT_TRUE(bars->message.empty());
  const auto candles = QVChartDataHelper::buildCandleData(*bars, 2);
  EXPECT_EQ(candles.data->entryCount(), 0);
}

TEST(ChartRecordsTest, CandlesKeepTheOrderReceived) {
  // Mapping never reorders. Turning week and month candles round is left to the builder, which
  // relies on the order received here.
  const auto bars = mapped<QVBarData>(R"({"message": [
      {"dt": "2017-05-08", "openPrice": 1, "closePrice": 2, "upPrice": 3, "lowPrice": 0.5},
      {"dt": "2017-05-09", "openPrice": 2, "closePrice": 3, "upPrice": 4, "lowPrice": 1.5},
      {"dt": "2017-05-10", "openPrice": 3, "closePrice": 4, "upPrice": 5, "lowPrice": 2.5}]})");
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->message.size(), 3u);
  EXPECT_EQ(bars->message[0]->dt, QStringLiteral("2017-05-08"));
  EXPECT_EQ(bars->message[1]->dt, QStringLiteral("2017-05-09"));
  EXPECT_EQ(bars->message[2]->dt, QStringLiteral("2017-05-10"));
  EXPECT_EQ(bars->chartType, 0);  // written by the chart screen, never read from the body
}

// --- Off the main thread and back

TEST(ChartConversionTest, TheCompletionRunsOnTheMainQueueAfterTheCallReturns) {
  // The answer is shared with the conversion, which goes on after the call has returned.
  auto data = std::make_shared<QVLineData>(minuteData(kPlainBanner, {{"09:30", 10.0}}));
  bool done = false;
  // Stays at -1 if the completion never runs or brings no data, which keeps both apart from a
  // chart with zero entries.
  int entries = -1;
  QVChartDataHelper::convertLineData(data,
                                     [&](auto formatter, QStringList, auto chartData, double) {
                                       EXPECT_TRUE(formatter);
                                       entries = chartData ? int(chartData->entryCount()) : -1;
                                       done = true;
                                     });
  // The completion can't have run yet, since it waits for the main queue and this test has not let
  // the event loop turn.
  EXPECT_FALSE(done);
  // The completion writes to this test's locals by reference, so the wait has to end before they
  // go out of scope; ASSERT stops the test if it never comes.
  ASSERT_TRUE(rt::runUntil([&] { return done; }, 10));
  EXPECT_EQ(entries, 330);

  bool candlesDone = false;
  auto bars = std::make_shared<QVBarData>(threeCandles(3));
  QVChartDataHelper::convertBarData(bars, 2, [&](auto formatter, auto chartData) {
    // Type 3 arrives reversed, so the latest month comes first on this route as well.
    EXPECT_EQ(formatter->times().first(), QStringLiteral("2017-05"));
    EXPECT_EQ(chartData->entryCount(), 3);
    candlesDone = true;
  });
  ASSERT_TRUE(rt::runUntil([&] { return candlesDone; }, 10));
}

}  // namespace
