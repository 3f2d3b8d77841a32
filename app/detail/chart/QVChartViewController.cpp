/*
 * Connects the period bar to the network and the network to the chart. A reported period selects a
 * load method, which names the mode to request; loadLine or loadCandles sends it, and the answer
 * goes to the matching setter of the chart. The chart changes period only when an answer arrives,
 * so the bar can already mark a new period while the old chart is still visible.
 */
#include "app/detail/chart/QVChartViewController.h"

#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/detail/chart/QVChartProductView.h"
#include "app/detail/chart/QVChartView.h"
#include "platform/net/http_client.h"

QVChartViewController::QVChartViewController() = default;

QVChartViewController::~QVChartViewController() = default;

void QVChartViewController::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  // Before the view has loaded there is no chart; the product is then only kept, and viewDidLoad
  // passes it on.
  if (const auto chart = chartView()) chart->setProduct(product_);
}

void QVChartViewController::viewDidLoad() {
  QVViewController::viewDidLoad();
  auto chart = ui::View::create<QVChartView>();
  chart->setProduct(product_);
  auto header = ui::View::create<QVChartProductView>();
  auto bar = ui::View::create<QVChartSegmentView>();
  // The chart is added first, so the header and the bar lie above it where they overlap.
  view()->addSubview(chart);
  view()->addSubview(header);
  view()->addSubview(bar);
  chartView_ = chart;
  productView_ = header;
  segmentView_ = bar;
  // The bar clicked its first button while it was being created, before this delegate was set, so
  // that click loaded nothing. The explicit loadMinute below is what sends the first request;
  // setting the delegate any earlier is not possible from here.
  bar->setDelegate(std::static_pointer_cast<QVChartViewController>(shared_from_this()));
  loadMinute();
}

void QVChartViewController::chartSegmentViewDidClick(unsigned period) {
  switch (period) {
    case QVChartView::Minute:
      return loadMinute();
    case QVChartView::FiveDay:
      return loadFiveDay();
    case QVChartView::Day:
      return loadDay();
    case QVChartView::Week:
      return loadWeek();
    case QVChartView::Month:
      return loadMonth();
    // A number outside the enum is ignored and sends no request.
    default:
      return;
  }
}

void QVChartViewController::loadMinute() {
  loadLine(QVChartView::Minute, QStringLiteral("1min"));
}
void QVChartViewController::loadFiveDay() {
  loadLine(QVChartView::FiveDay, QStringLiteral("5days"));
}
void QVChartViewController::loadDay() {
  loadCandles(QVChartView::Day, QStringLiteral("1day"));
}
void QVChartViewController::loadWeek() {
  loadCandles(QVChartView::Week, QStringLiteral("1week"));
}
void QVChartViewController::loadMonth() {
  loadCandles(QVChartView::Month, QStringLiteral("1month"));
}

void QVChartViewController::loadLine(int period, const QString& mode) {
  // The period doubles as the key of the request, so a reload replaces only a pending request of
  // the same period. Without a product the symbol is passed as nullopt.
  kit_.request(period).send(
      QVProductTool::productsMinAndFiveDataWithCode, product_ ? product_->symbol : std::nullopt,
      mode,
      [this, period](int, const net::HeaderFields&, std::shared_ptr<QVLineData> data) {
        const auto chart = chartView();
        // An answer without data ends here, so the chart keeps both its content and its visible
        // period.
        if (!data || !chart) return;
        // Written before the hand-over, because data is moved from in the next step.
        data->chartType = period;
        if (period == QVChartView::Minute)
          chart->setMinData(std::move(data));
        else
          chart->setFiveData(std::move(data));
      },
      nullptr, nullptr);
}

void QVChartViewController::loadCandles(int period, const QString& mode) {
  kit_.request(period).send(
      QVProductTool::productsDayAndWeekAndMonthDataWithCode,
      product_ ? product_->symbol : std::nullopt, mode,
      [this, period](int, const net::HeaderFields&, std::shared_ptr<QVBarData> data) {
        const auto chart = chartView();
        if (!data || !chart) return;
        data->chartType = period;
        // The last branch takes whatever is neither Day nor Week, so callers may pass only the
        // three candle periods.
        if (period == QVChartView::Day)
          chart->setDayData(std::move(data));
        else if (period == QVChartView::Week)
          chart->setWeekData(std::move(data));
        else
          chart->setMonthData(std::move(data));
      },
      nullptr, nullptr);
}
