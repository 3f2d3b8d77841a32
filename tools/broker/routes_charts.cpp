// Chart data of a product: the minute and five-day lines and the day, week and month candles,
// drawn from a smooth made-up curve around the previous close.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "tools/broker/record_routes.h"
#include "tools/broker/route_support.h"
#include "tools/broker/store.h"

namespace broker::records {
namespace {

// Answers a chart request by computing its points from the product's record and the store's clock,
// so nothing is stored and the same product, clock and mode give the same chart. productsChart
// finds the product, reads the clock once through secondsOf and hands both to lineChart or
// candleChart. Lines walk the minutes of a trading session, candles walk back from today in whole
// days, and both take their prices from priceAt. dailyCloses offers the same closing prices to
// callers outside the chart route.
constexpr long long kDay = 86400;

// Trading hours in minutes of the (UTC) day: start, break start and end (none when equal),
// end.
struct Session {
  // Minutes count from midnight, so 570 is 9 * 60 + 30, or 09:30. The end minute itself still gets
  // a point.
  int start;
  int breakStart;
  int breakEnd;
  int end;
  // Axis labels sent with the line chart. They repeat the minutes above as text, so change both
  // together; without a break the middle label stays empty but is still sent.
  const char* banner[3];
};

// Other sub-categories fall to the default, which runs the whole day from 00:00 to 23:59 and has
// no break.
Session sessionOf(const DemoProduct& product) {
  switch (product.sub_category) {
    case 1:
      return {570, 690, 780, 900, {"09:30", "11:30/13:00", "15:00"}};
    case 2:
      return {570, 720, 780, 960, {"09:30", "12:00/13:00", "16:00"}};
    case 0:
      return {570, 0, 0, 960, {"09:30", "", "16:00"}};
    default:
      return {0, 0, 0, 1439, {"00:00", "", "23:59"}};
  }
}

// The break is half open: with 690 to 780, minute 690 is skipped and minute 780 is drawn again.
bool inBreak(const Session& session, int minute) {
  return session.breakEnd > session.breakStart && minute >= session.breakStart &&
         minute < session.breakEnd;
}

std::string format(long long seconds, const char* pattern) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[64];
  // strftime returns the length written, or 0 when the text does not fit, which would give an
  // empty string; both patterns used here fit easily.
  const std::size_t length = std::strftime(text, sizeof text, pattern, &parts);
  return std::string(text, length);
}

// Chart prices carry the product's decimals, as its quotes do.
double chartPrice(const DemoProduct& product, double price) {
  // A precision outside 0 to 10 falls back to two decimals.
  return roundTo(price, product.precision >= 0 && product.precision <= 10 ? product.precision : 2);
}

// The step's unit is the caller's: minutes since the epoch for lines, seven steps per day for
// candles. The two waves add up to at most 0.8% either way, so a previous close of 100 stays
// between 99.2 and 100.8. The id only shifts the slow wave, so that products do not move in step.
double priceAt(const DemoProduct& product, double step) {
  const double phase = double(product.id % 97);
  const double drift = 0.006 * std::sin(step / 41.0 + phase) + 0.002 * std::sin(step / 6.7);
  return chartPrice(product, product.prev_close * (1 + drift));
}

// The minutes of one day's session up to `lastMinute`, every `every` minutes.
void addSessionPoints(const DemoProduct& product, long long dayStart, int lastMinute, int every,
                      boost::json::array& list) {
  const Session session = sessionOf(product);
  // Taking the smaller bound ends the line at the close once trading is over, and at the current
  // minute before that.
  for (int minute = session.start; minute <= std::min(lastMinute, session.end); minute += every) {
    if (inBreak(session, minute)) continue;
    const long long at = dayStart + minute * 60LL;
    list.push_back({{"tradeDate", format(at, "%Y-%m-%dT%H:%M:00+0000")},
                    {"currentPrice", priceAt(product, double(at / 60))}});
  }
}

boost::json::object lineChart(const DemoProduct& product, long long now, bool fiveDays) {
  const Session session = sessionOf(product);
  // Whole division cuts the clock to midnight: 1000000 gives day 11, starting at 950400, and the
  // remaining 49600 seconds are minute 826, or 13:46.
  long long today = now / kDay * kDay;
  int minuteNow = int((now - today) / 60);
  if (minuteNow < session.start) {  // before the opening: yesterday's whole session
    today -= kDay;
    minuteNow = session.end;
  }
  boost::json::array list;
  // Filled for the five-day chart only; the one-day chart sends it empty.
  boost::json::array dateIdx;
  if (fiveDays) {
    // Counts down so the points run from the oldest day to the newest. Earlier days get their
    // whole session, and only the last one stops at minuteNow.
    for (int day = 4; day >= 0; --day) {
      const long long dayStart = today - day * kDay;
      dateIdx.push_back(boost::json::string(format(dayStart, "%Y-%m-%d")));
      addSessionPoints(product, dayStart, day == 0 ? minuteNow : session.end, 15, list);
    }
  } else {
    addSessionPoints(product, today, minuteNow, 1, list);
  }
  boost::json::array banner;
  for (const char* time : session.banner)
    banner.push_back(boost::json::string(time));
  return boost::json::object{{"message", boost::json::object{{"stopIncr", false},
                                                             {"dateIdx", std::move(dateIdx)},
                                                             {"banner", std::move(banner)},
                                                             {"list", std::move(list)}}}};
}

// A day opens at step 7n and closes at 7n + 5, where n is its day number, so the next open lies
// two steps after this close.
double openAt(const DemoProduct& product, long long dayStart) {
  return priceAt(product, double(dayStart / kDay) * 7.0);
}

double closeAt(const DemoProduct& product, long long dayStart) {
  return priceAt(product, double(dayStart / kDay) * 7.0 + 5);
}

// 60 candles of `days` days each up to today; week and month candles newest first, day
// candles oldest first, as the service sends them.
boost::json::object candleChart(const DemoProduct& product, long long now, long long days) {
  boost::json::array candles;
  const long long today = now / kDay * kDay;
  for (int i = 59; i >= 0; --i) {
    const long long at = today - i * days * kDay;
    const double open = openAt(product, at);
    const double close = closeAt(product, at);
    // Half the spread goes above the higher price and half below the lower, so the wicks always
    // reach past the body. With a previous close of 100, open 100 and close 100.4, the spread is
    // 0.6, the high 100.7 and the low 99.7.
    const double spread = std::fabs(close - open) + product.prev_close * 0.002;
    candles.push_back({{"dt", format(at, "%Y-%m-%d")},
                       {"openPrice", open},
                       {"closePrice", close},
                       {"upPrice", chartPrice(product, std::max(open, close) + spread / 2)},
                       {"lowPrice", chartPrice(product, std::min(open, close) - spread / 2)}});
  }
  // The loop builds oldest first, so only the longer candles need turning round.
  if (days > 1) std::reverse(candles.begin(), candles.end());
  return boost::json::object{{"message", std::move(candles)}};
}

long long secondsOf(const Store& store) {
  const double clock = store.now();
  // The range is tested before the cast because converting a NaN or an oversized double to an
  // integer is undefined. A clock that fails the test counts as 0.
  return std::isfinite(clock) && clock > 0 && clock < 1e12 ? static_cast<long long>(clock) : 0;
}

}  // namespace

Answer productsChart(const ReceivedRequest& request, const PathParams&, Store& store) {
  const auto code = paramText(request, "code");
  const auto mode = paramText(request, "mode").value_or("");
  const DemoProduct* product = code ? store.findProductBySymbol(*code) : nullptr;
  // A missing code and an unknown symbol both end here, before the mode is looked at; a missing
  // mode becomes empty text and gets the 422 below.
  if (!product) return Answer::notFound();
  const long long now = secondsOf(store);
  if (mode == "1min") return Answer::json(200, lineChart(*product, now, false));
  if (mode == "5days") return Answer::json(200, lineChart(*product, now, true));
  if (mode == "1day") return Answer::json(200, candleChart(*product, now, 1));
  if (mode == "1week") return Answer::json(200, candleChart(*product, now, 7));
  if (mode == "1month") return Answer::json(200, candleChart(*product, now, 30));
  return Answer::error(422, "unknown mode");
}

// Oldest first, ending with today. It uses the same closeAt and day starts as the day candles, so
// the two agree for a given day; a count of zero or less gives an empty list.
std::vector<double> dailyCloses(const Store& store, const DemoProduct& product, int count) {
  const long long today = secondsOf(store) / kDay * kDay;
  std::vector<double> closes;
  for (int i = count - 1; i >= 0; --i)
    closes.push_back(closeAt(product, today - i * kDay));
  return closes;
}

}  // namespace broker::records
