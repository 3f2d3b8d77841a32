#pragma once

#include <QRectF>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "platform/ui/views/view.h"

struct QVBarData;
struct QVLineData;
struct QVProduct;
class QVChartMinuteFiveBannerView;
class QVChartMinuteXaxisValueFormatter;
class QVChartXAxisValueFormatter;
namespace chartengine {
class BarLineChartViewBase;
class CandleChartData;
class CandleStickChartView;
class ChartLimitLine;
class LineChartData;
class LineChartView;
}  // namespace chartengine

// The chart inside every chart screen: five chart views stacked at its full size, one per period
// (minute and five-day lines, day, week and month candles), exactly one shown once a period's
// answer was handed in. Main thread only.
//
// - set…Data stores the answer, shows that period's chart and converts the answer on the global
//   queue (QVChartDataHelper). Of the conversions of one period only the newest is installed:
//   an older one that finishes later is dropped. Another period's conversion still lands on its
//   own (hidden) chart.
// - A line chart gets its data, a midline limit line (#e6b4c2, 0.5 wide, dashed 5, 5, 0; exactly
//   one), the x-axis formatter and a label row of its texts along the bottom (10 pt high, 10 pt
//   in from each side; a new row replaces the old, an answer without texts keeps it). A candle
//   chart gets its data and formatter; highs and lows are rounded to the precision of the
//   product given last, not rounded when it has none.
// - Before its first result a chart shows "正在加载..."; a result without data clears the chart
//   and shows "暂无数据" from then on.
// - Every install resets zoom and drag and animates the x axis (1 s lines, 1.5 s candles).
class QVChartView : public ui::View {
 public:
  enum Period { Minute = 0, FiveDay = 1, Day = 2, Week = 3, Month = 4 };

  explicit QVChartView(const QRectF& frame = {});
  ~QVChartView() override;

  std::shared_ptr<chartengine::LineChartView> minuteView() const;
  std::shared_ptr<chartengine::LineChartView> fiveView() const;
  std::shared_ptr<chartengine::CandleStickChartView> dayView() const;
  std::shared_ptr<chartengine::CandleStickChartView> weekView() const;
  std::shared_ptr<chartengine::CandleStickChartView> monthView() const;
  // The chart of a period (Minute … Month); null for any other number.
  std::shared_ptr<chartengine::BarLineChartViewBase> chartOfPeriod(int period) const;
  // The period whose chart is shown; none before the first answer.
  std::optional<int> shownPeriod() const;

  std::shared_ptr<QVChartMinuteFiveBannerView> minuteBanner() const { return minuteBanner_.lock(); }
  std::shared_ptr<QVChartMinuteFiveBannerView> fiveBanner() const { return fiveBanner_.lock(); }

  std::shared_ptr<QVLineData> minData() const { return minData_; }
  std::shared_ptr<QVLineData> fiveData() const { return fiveData_; }
  std::shared_ptr<QVBarData> dayData() const { return dayData_; }
  std::shared_ptr<QVBarData> weekData() const { return weekData_; }
  std::shared_ptr<QVBarData> monthData() const { return monthData_; }

  void setMinData(std::shared_ptr<QVLineData> data);
  void setFiveData(std::shared_ptr<QVLineData> data);
  void setDayData(std::shared_ptr<QVBarData> data);
  void setWeekData(std::shared_ptr<QVBarData> data);
  void setMonthData(std::shared_ptr<QVBarData> data);

  std::shared_ptr<QVProduct> product() const { return product_; }
  void setProduct(std::shared_ptr<QVProduct> product) { product_ = std::move(product); }

  // The midline of the line charts at `limit`.
  static std::shared_ptr<chartengine::ChartLimitLine> creatLimitLineWithLimit(double limit);

  // The result of a conversion, installed as the answer's own would be (also for tests and
  // benchmarks that convert synchronously).
  void installLineResult(int period, std::shared_ptr<QVChartMinuteXaxisValueFormatter> formatter,
                         const QStringList& texts, std::shared_ptr<chartengine::LineChartData> data,
                         double limit);
  void installCandleResult(int period, std::shared_ptr<QVChartXAxisValueFormatter> formatter,
                           std::shared_ptr<chartengine::CandleChartData> data);

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  std::shared_ptr<chartengine::LineChartView> creatLineChartView();
  std::shared_ptr<chartengine::CandleStickChartView> creatCandleStickChartView();
  void hidenAllCharts();
  void show(int period);
  void convertLineData(int period, const std::shared_ptr<QVLineData>& data);
  void convertBarData(int period, const std::shared_ptr<QVBarData>& data);

  std::weak_ptr<chartengine::LineChartView> minuteView_;
  std::weak_ptr<chartengine::LineChartView> fiveView_;
  std::weak_ptr<chartengine::CandleStickChartView> dayView_;
  std::weak_ptr<chartengine::CandleStickChartView> weekView_;
  std::weak_ptr<chartengine::CandleStickChartView> monthView_;
  std::weak_ptr<QVChartMinuteFiveBannerView> minuteBanner_;
  std::weak_ptr<QVChartMinuteFiveBannerView> fiveBanner_;
  std::shared_ptr<QVLineData> minData_;
  std::shared_ptr<QVLineData> fiveData_;
  std::shared_ptr<QVBarData> dayData_;
  std::shared_ptr<QVBarData> weekData_;
  std::shared_ptr<QVBarData> monthData_;
  std::shared_ptr<QVProduct> product_;
  // Per period, the number of the newest conversion started.
  std::array<unsigned long long, 5> conversions_{};
  std::optional<int> shownPeriod_;
};
