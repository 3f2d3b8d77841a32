/*
 * Converts price answers into styled chart data with the matching axis formatters. The convert
 * operations only schedule the build operations and hand their results to the completion. A minute
 * chart goes through sessionOf for the trading minutes and minuteQuotes for the prices, then align
 * merges the two into one entry per minute; a candle chart filters, orders and rounds its points
 * directly. The helpers share no mutable state, and a parse failure travels up as an empty
 * optional until the build operation returns its empty result.
 */
#include "app/detail/chart/QVChartDataHelper.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/api/QVPrice.h"
#include "app/core/QVTool.h"
#include "app/detail/chart/QVChartColor.h"
#include "app/detail/chart/QVChartXAxisValueFormatter.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/data/NSUIColor.h"
#include "platform/runtime/dispatch.h"

namespace {

using chartengine::ChartDataEntry;
using chartengine::ChartDataEntryPtr;
using QVChartColor::hex;

// Besides labelling entries, kVisible steers align, which reads it back from the last entry to
// choose between carrying a price forward and filling the opening.
const QString kVisible = QStringLiteral("visible");
const QString kNullOpen = QStringLiteral("null_open");
const QString kNullClose = QStringLiteral("null_close");

// "9:30" is read as "09:30".
QString padded(const QString& time) {
  // Only the length is tested; a wrong four-character text is padded too and then rejected by
  // minuteOfDay.
  return time.size() == 4 ? QStringLiteral("0") + time : time;
}

// The minute of the day of an "HH:mm" text, as if parsed on one fixed day in UTC; nothing for
// any other text.
std::optional<int> minuteOfDay(QStringView time) {
  // The length is checked first, so the fixed positions read below are all in range.
  if (time.size() != 5 || time[2] != u':') return std::nullopt;
  int digits[4];
  const qsizetype at[4] = {0, 1, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const char16_t c = time[at[i]].unicode();
    if (c < u'0' || c > u'9') return std::nullopt;
    digits[i] = c - u'0';
  }
  const int hours = digits[0] * 10 + digits[1];
  const int minutes = digits[2] * 10 + digits[3];
  // "23:59" is the latest time accepted; "24:00" gives nothing. "09:30" becomes 9 * 60 + 30 = 570.
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

QString minuteText(int minute) {
  return QStringLiteral("%1:%2")
      .arg(minute / 60, 2, 10, QLatin1Char('0'))
      .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

struct Quote {
  int minute = 0;  // of the day; only read for the minute chart
  double price = 0;
};

bool hasPrice(const std::shared_ptr<QVPrice>& point) {
  // NaN and infinity count as no price, which keeps them out of the limit computed from the lowest
  // and highest price.
  return point && point->currentPrice && std::isfinite(*point->currentPrice);
}

// The quotes of the answer, or nothing when a time stamp is too short or not a time.
std::optional<std::vector<Quote>> minuteQuotes(const std::vector<std::shared_ptr<QVPrice>>& list) {
  std::vector<Quote> quotes;
  quotes.reserve(list.size());
  for (const auto& point : list) {
    // Points without a price are skipped before their stamp is looked at, so a bad stamp on one of
    // them does not reject the whole answer.
    if (!hasPrice(point)) continue;
    const QString stamp = point->tradeDate.value_or(QString());
    // The time sits at characters 11 to 15, hence the minimum of 16.
    if (stamp.size() < 16) return std::nullopt;
    const auto minute = minuteOfDay(QStringView(stamp).mid(11, 5));
    if (!minute) return std::nullopt;
    quotes.push_back({*minute, *point->currentPrice});
  }
  return quotes;
}

// placedAny is needed because align returns one entry per trading minute even when no quote
// matched, so the entries alone can't tell.
struct Alignment {
  std::vector<ChartDataEntryPtr> entries;
  bool placedAny = false;
};

// Lays the quotes over the trading minutes (see the header for the states).
Alignment align(const std::vector<Quote>& quotes, const std::vector<int>& minutes,
                std::optional<int> breakEnd) {
  // A two-pointer merge: i walks the trading minutes, k the quotes, and entry i has x = i. With
  // minutes 570 to 573 and quotes 10 at 571 and 12 at 573, it yields 10 (null_open), 10, 10
  // (carried forward) and 12.
  Alignment result;
  auto& entries = result.entries;
  const std::size_t m = minutes.size();
  const std::size_t n = quotes.size();
  entries.reserve(m);
  std::size_t i = 0;
  std::size_t k = 0;
  auto lastIsVisible = [&entries] {
    return !entries.empty() && entries.back()->state() == kVisible;
  };
  while (k < n && i < m) {
    const Quote& quote = quotes[k];
    const int d = quote.minute - minutes[i];
    if (d == 0) {
      entries.push_back(ChartDataEntry::createWithX(double(i), quote.price, kVisible));
      result.placedAny = true;
      ++i;
      ++k;
    } else if (d < 0) {
      // The minute of this quote is already filled or was never a trading minute. The first quote
      // of a minute therefore wins, and a quote out of time order is dropped.
      ++k;
    } else {
      // Counts what was really added, since the loop may stop before d. At least one entry is
      // added each time, so the outer loop always advances.
      std::size_t appended = 0;
      for (int j = 0; j < d; ++j) {
        const std::size_t at = i + std::size_t(j);
        if (lastIsVisible())
          entries.push_back(ChartDataEntry::createWithX(double(at), entries.back()->y(), kVisible));
        else
          entries.push_back(ChartDataEntry::createWithX(double(at), quote.price, kNullOpen));
        ++appended;
        // A quote later than the last trading minute fills the row up to its end and is itself
        // never placed.
        if (at + 1 >= m) break;
        // d counts clock minutes, but the break has no entries. With a break from 11:30 to 13:00,
        // i at 11:28 and a quote at 13:00, d is 92; the fill stops after 11:28 and 11:29, and the
        // next round finds d = 0. Without the stop it would run on into the afternoon.
        if (breakEnd && minutes[at + 1] == *breakEnd) break;
      }
      i += appended;
    }
  }
  while (i < m) {
    // The 0 arises only when no quote was placed or used for filling; the caller then discards the
    // result through placedAny.
    const double y = entries.empty() ? 0.0 : entries.back()->y();
    entries.push_back(ChartDataEntry::createWithX(double(i), y, kNullClose));
    ++i;
  }
  return result;
}

std::shared_ptr<chartengine::LineChartData> styledLineData(std::vector<ChartDataEntryPtr> entries) {
  auto set =
      chartengine::LineChartDataSet::createWithValues(std::move(entries), QStringLiteral("现价"));
  set->setColor(hex("#4b94fa"));
  set->setAxisDependency(chartengine::AxisDependency::left);
  set->setLineWidth(1.0);
  set->setDrawCirclesEnabled(false);
  set->setHighlightColor(chartengine::makeNSUIColor(0, 255, 0));
  set->setDrawFilledEnabled(true);
  set->setFillColor(hex("#e8f1fe"));
  set->setValueTextColor(hex("#8e9cab"));
  return chartengine::LineChartData::createWithDataSet(set);
}

std::shared_ptr<chartengine::CandleChartData> styledCandleData(
    std::vector<ChartDataEntryPtr> entries) {
  auto set = chartengine::CandleChartDataSet::createWithValues(std::move(entries), std::nullopt);
  set->setAxisDependency(chartengine::AxisDependency::left);
  set->setShadowColorSameAsCandle(true);
  set->setShadowWidth(0.5);
  set->setValueTextColor(hex("#8e9cab"));
  // Falling candles are green and rising ones red.
  set->setDecreasingColor(hex("#1dbf60"));
  set->setDecreasingFilled(true);
  set->setIncreasingColor(hex("#f24957"));
  set->setIncreasingFilled(true);
  set->setNeutralColor(hex("#157efb"));
  return chartengine::CandleChartData::createWithDataSet(set);
}

// A high or low as it is shown at the precision, in double; unrounded without a precision.
double rounded(double price, std::optional<int> precision) {
  if (!precision) return price;
  bool ok = false;
  // The rounding goes through the displayed text and back; a text that does not parse as a number
  // leaves the price as it was.
  const double value = QVTool::getRoundFloat(price, *precision).toDouble(&ok);
  return ok ? value : price;
}

bool hasCandle(const std::shared_ptr<QVPrice>& point) {
  if (!point) return false;
  for (const auto& price : {point->upPrice, point->lowPrice, point->openPrice, point->closePrice})
    if (!price || !std::isfinite(*price)) return false;
  return true;
}

// The trading minutes of the banner as minutes of the day, with the break's end when it has one;
// nothing for a malformed banner.
struct Session {
  // breakEnd is kept beside the minutes because align must know where the list jumps over the
  // break.
  std::vector<int> minutes;
  std::optional<int> breakEnd;
};

void appendMinutes(std::optional<int> from, std::optional<int> to, std::vector<int>& minutes) {
  if (!from || !to) return;
  // The end minute is excluded: 09:30 to 11:30 adds 570 to 689, 120 minutes. A range whose end is
  // not after its start, such as one across midnight, adds none.
  for (int minute = *from; minute < *to; ++minute)
    minutes.push_back(minute);
}

std::optional<Session> sessionOf(const QStringList& banner) {
  // Beyond three texts only the first, the second and the last are read. "9:30", "11:30/13:00",
  // "16:00" gives 120 + 180 = 300 minutes.
  if (banner.size() < 3) return std::nullopt;
  const auto start = minuteOfDay(padded(banner.first()));
  const auto end = minuteOfDay(padded(banner.last()));
  if (!start || !end) return std::nullopt;
  Session session;
  const QString& pause = banner.at(1);
  if (pause.isEmpty()) {
    appendMinutes(start, end, session.minutes);
    // breakEnd stays empty, so align fills across the whole session without a stop.
    return session;
  }
  const qsizetype slash = pause.indexOf(u'/');
  if (slash < 0) return std::nullopt;
  const auto breakStart = minuteOfDay(padded(pause.left(slash)));
  session.breakEnd = minuteOfDay(padded(pause.mid(slash + 1)));
  if (!breakStart || !session.breakEnd) return std::nullopt;
  appendMinutes(start, breakStart, session.minutes);
  appendMinutes(session.breakEnd, end, session.minutes);
  return session;
}

QStringList minuteTexts(const std::vector<int>& minutes) {
  QStringList texts;
  texts.reserve(qsizetype(minutes.size()));
  for (const int minute : minutes)
    texts.push_back(minuteText(minute));
  return texts;
}

}  // namespace

QStringList QVChartDataHelper::allMinutesWithStartTime(const QString& start, const QString& end) {
  std::vector<int> minutes;
  // The times are not padded here, unlike those of a banner: "9:30" gives an empty list, "09:30"
  // is needed.
  appendMinutes(minuteOfDay(start), minuteOfDay(end), minutes);
  return minuteTexts(minutes);
}

QStringList QVChartDataHelper::allMinutesWithBanner(const QStringList& banner) {
  const auto session = sessionOf(banner);
  return session ? minuteTexts(session->minutes) : QStringList();
}

QVChartDataHelper::LineResult QVChartDataHelper::buildMinuteLineData(const QVLineData& data) {
  const LineResult none;
  if (!data.message) return none;
  const QVPrices& message = *data.message;
  // Finding a priced quote up front makes the dereference for the limit below valid and rules out
  // an answer without prices.
  const auto first = std::find_if(message.list.begin(), message.list.end(), hasPrice);
  if (first == message.list.end()) return none;

  std::vector<ChartDataEntryPtr> entries;
  QStringList texts;
  std::shared_ptr<QVChartMinuteXaxisValueFormatter> formatter;
  if (data.chartType == 1) {
    for (const QString& day : message.dateIdx) {
      if (day.size() < 5) return none;
      texts.push_back(day.mid(5));
    }
    // x is the count of entries so far, not the position in the list, so skipped quotes leave no
    // gap.
    for (const auto& point : message.list)
      if (hasPrice(point))
        entries.push_back(
            ChartDataEntry::createWithX(double(entries.size()), *point->currentPrice, kVisible));
    formatter = std::make_shared<QVChartMinuteXaxisValueFormatter>(texts, qint64(entries.size()));
  } else if (data.chartType == 0) {
    const auto session = sessionOf(message.banner);
    const auto quotes = minuteQuotes(message.list);
    if (!session || session->minutes.empty() || !quotes) return none;
    Alignment alignment = align(*quotes, session->minutes, session->breakEnd);
    if (!alignment.placedAny) return none;
    entries = std::move(alignment.entries);
    texts = message.banner;
    formatter =
        std::make_shared<QVChartMinuteXaxisValueFormatter>(texts, qint64(session->minutes.size()));
  }

  // Starting from the first quote lets it count even when align dropped it: 9 before the opening
  // and placed prices from 10 to 12 give a limit of (9 + 12) / 2 = 10.5.
  double max = *(*first)->currentPrice;
  double min = max;
  for (const auto& entry : entries) {
    if (entry->y() > max) max = entry->y();
    if (entry->y() < min) min = entry->y();
  }
  LineResult result;
  result.formatter = std::move(formatter);
  result.texts = std::move(texts);
  // The entries are moved away here, so the limits have to be taken before this.
  result.data = styledLineData(std::move(entries));
  result.limit = (min + max) * 0.5;
  return result;
}

QVChartDataHelper::CandleResult QVChartDataHelper::buildCandleData(const QVBarData& data,
                                                                   std::optional<int> precision) {
  // A copy of the pointers, so that reversing leaves the caller's answer untouched.
  std::vector<std::shared_ptr<QVPrice>> points = data.message;
  if (data.chartType == 3 || data.chartType == 4) std::reverse(points.begin(), points.end());
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(points.size());
  QStringList labels;
  for (const auto& point : points) {
    // Skipping happens before both the entry and its label are added, which keeps label i
    // belonging to the candle at x = i.
    if (!hasCandle(point)) continue;
    const QString dt = point->dt.value_or(QString());
    const auto time = std::make_shared<const QVariant>(QStringLiteral("时间：") + dt.left(10));
    entries.push_back(chartengine::CandleChartDataEntry::createWithX(
        double(entries.size()), rounded(*point->upPrice, precision),
        rounded(*point->lowPrice, precision), *point->openPrice, *point->closePrice, time));
    labels.push_back(dt.left(7));
  }
  CandleResult result;
  result.formatter = std::make_shared<QVChartXAxisValueFormatter>(std::move(labels));
  result.data = styledCandleData(std::move(entries));
  return result;
}

void QVChartDataHelper::convertLineData(std::shared_ptr<const QVLineData> data,
                                        LineCompletion completion) {
  // The work lambda owns a reference to the answer, which keeps it alive on the global queue. A
  // null answer still reaches the completion, with an empty result; the completion is called
  // unchecked and must not be empty.
  rt::dispatch::globalThenMain(
      [data = std::move(data)] { return data ? buildMinuteLineData(*data) : LineResult{}; },
      [completion = std::move(completion)](LineResult result) {
        completion(std::move(result.formatter), std::move(result.texts), std::move(result.data),
                   result.limit);
      });
}

void QVChartDataHelper::convertBarData(std::shared_ptr<const QVBarData> data,
                                       std::optional<int> precision, CandleCompletion completion) {
  // The precision is captured by value, so the caller's copy may change or go while the work runs.
  rt::dispatch::globalThenMain(
      [data = std::move(data), precision] {
        return data ? buildCandleData(*data, precision) : CandleResult{};
      },
      [completion = std::move(completion)](CandleResult result) {
        completion(std::move(result.formatter), std::move(result.data));
      });
}
