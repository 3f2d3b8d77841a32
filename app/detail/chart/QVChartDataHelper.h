#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct QVBarData;
struct QVLineData;
class QVChartMinuteXaxisValueFormatter;
class QVChartXAxisValueFormatter;
namespace chartengine {
class CandleChartData;
class LineChartData;
}  // namespace chartengine

// Turns the chart answers into chart data. Stateless; every call builds fresh objects that its
// completion owns.
//
// The convert… operations return at once: the work runs on the global queue and reads only
// the answer, which the caller must leave unchanged meanwhile (it is held until the work is
// done); only plain chart data is built there. The completion then runs on the main queue.
// The build… operations are the same work done synchronously, on any thread.
//
// Minute chart (chartType 0): the quotes are laid over the trading minutes of the banner
// (start, break "" or "HH:mm/HH:mm", end; "H:mm" is read as "0H:mm"). x is the minute's index,
// so the break takes no room; each entry carries a state: "null_open" minutes before the first
// quote (at that quote's price), "visible" minutes with a quote or after one (the last price
// carried forward, a fill stopping at the break), "null_close" minutes after the last quote
// once every quote is used (at its price). A second quote in one minute, a quote before the
// start or inside the break, and one past the end are dropped. Label texts: the banner as
// received. Five-day chart (chartType 1): one "visible" entry per quote at x 0, 1, 2 …; label
// texts: the days of dateIdx from character 5 ("05-08"). Limit: the middle of the lowest and
// highest price, the first quote's price counted even when it is not placed.
//
// What gives the empty answer (no formatter, no texts, no data, limit 0): no quotes; a banner
// of fewer than three texts, a break without "/", a time that is not "HH:mm", trading hours
// without minutes; a tradeDate shorter than 16 characters; a dateIdx text shorter than 5
// characters; and a minute answer of which no quote falls on a trading minute. Quotes without
// a finite price are skipped.
//
// Candle charts (chartType 2 day, 3 week, 4 month): week and month candles arrive newest first
// and are reversed, day candles are used as received. Highs and lows are rounded to the
// precision the way prices are shown (3 decimals for a precision outside 0 … 8; no precision:
// not rounded), opens and closes stay as received. Each entry's data is "时间：" and the first
// 10 characters of dt, its label the first 7 (a shorter dt gives what it has). A candle without
// all four prices is skipped. No candles: an empty set and a formatter without labels.
class QVChartDataHelper {
 public:
  using LineCompletion = std::function<void(
      std::shared_ptr<QVChartMinuteXaxisValueFormatter> formatter, QStringList texts,
      std::shared_ptr<chartengine::LineChartData> data, double limit)>;
  using CandleCompletion = std::function<void(std::shared_ptr<QVChartXAxisValueFormatter> formatter,
                                              std::shared_ptr<chartengine::CandleChartData> data)>;

  struct LineResult {
    std::shared_ptr<QVChartMinuteXaxisValueFormatter> formatter;
    QStringList texts;
    std::shared_ptr<chartengine::LineChartData> data;
    double limit = 0.0;
  };
  struct CandleResult {
    std::shared_ptr<QVChartXAxisValueFormatter> formatter;
    std::shared_ptr<chartengine::CandleChartData> data;
  };

  QVChartDataHelper() = delete;

  static void convertLineData(std::shared_ptr<const QVLineData> data, LineCompletion completion);
  static void convertBarData(std::shared_ptr<const QVBarData> data, std::optional<int> precision,
                             CandleCompletion completion);

  static LineResult buildMinuteLineData(const QVLineData& data);
  static CandleResult buildCandleData(const QVBarData& data, std::optional<int> precision);

  // The "HH:mm" of every trading minute of the banner, in order; empty for a malformed banner.
  static QStringList allMinutesWithBanner(const QStringList& banner);
  // The minutes from `start` (included) to `end` (excluded); empty unless start is before end.
  static QStringList allMinutesWithStartTime(const QString& start, const QString& end);
};
