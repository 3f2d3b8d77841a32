/*
 * Keeps five charts stacked in one view and routes each period's answer to its own chart. A data
 * setter stores the answer, shows the period's chart at once and starts a conversion; the callback
 * later hands the result to installLineResult or installCandleResult, which both end in
 * installAnswer. A counter per period ties a callback to the call that started it, so outdated
 * results are recognised. The charts are owned by the view tree and reached through weak members,
 * which is why the code checks a chart for null before using it.
 */
#include "app/detail/chart/QVChartView.h"

#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/detail/chart/QVChartColor.h"
#include "app/detail/chart/QVChartDataHelper.h"
#include "app/detail/chart/QVChartMinuteFiveBannerView.h"
#include "app/detail/chart/QVChartXAxisValueFormatter.h"
#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/LineChartData.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/markers/BalloonMarker.h"
#include "chartengine/markers/XYMarkerView.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/ui/views/constraint.h"

namespace {

using QVChartColor::hex;

const std::vector<double> kDash{5, 5, 0};
const ui::EdgeInsets kMarkerInsets{8, 8, 20, 8};

// What both kinds of chart share.
void configureCommon(chartengine::BarLineChartViewBase& chart) {
  // Works on the base class so that line and candle charts get the same gestures and texts; what
  // differs is set by the two creat… methods after this call.
  chart.setDragEnabled(true);
  chart.setPinchZoomEnabled(true);
  chart.setDescriptionText(QString());
  chart.setNoDataText(QString());
  chart.setNoDataTextDescription(QStringLiteral("正在加载..."));
  chart.setBackgroundColor(Qt::white);
  chart.setMaxVisibleCount(30);
  chart.rightAxis()->setEnabled(false);
  chart.legend()->setEnabled(false);
  // Charts start hidden, so nothing shows until show() picks a period.
  chart.setHidden(true);
  // The zoom range is 1 to 3 on both axes: the data cannot shrink below its full extent and grows
  // at most threefold.
  chart.viewPortHandler()->setMinMaxScaleXWithMinScaleX(1, 3);
  chart.viewPortHandler()->setMinMaxScaleYWithMinScaleY(1, 3);
}

// Hands a chart its converted answer: "暂无数据" from now on when there is no data, the x axis's
// labels, and the data shown from its full extent, built up along x over `seconds`.
void installAnswer(chartengine::BarLineChartViewBase& chart, int labelCount,
                   std::shared_ptr<chartengine::IChartAxisValueFormatter> formatter,
                   std::shared_ptr<chartengine::ChartData> data, double seconds) {
  // Changed before setData, so the chart already has the new text when it is given null data.
  if (!data) chart.setNoDataTextDescription(QStringLiteral("暂无数据"));
  const auto xAxis = chart.xAxis();
  xAxis->setLabelCount(labelCount);
  xAxis->setValueFormatter(std::move(formatter));
  chart.setData(std::move(data));
  // Comes after setData because the extent to fit is that of the new data; a zoom or drag made on
  // the old data would otherwise carry over.
  chart.fitScreen();
  chart.animateWithXAxisDuration(seconds);
}

}  // namespace

QVChartView::QVChartView(const QRectF& frame) : ui::View(frame) {}

QVChartView::~QVChartView() = default;

void QVChartView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  minuteView_ = creatLineChartView();
  fiveView_ = creatLineChartView();
  dayView_ = creatCandleStickChartView();
  weekView_ = creatCandleStickChartView();
  monthView_ = creatCandleStickChartView();
}

std::shared_ptr<chartengine::LineChartView> QVChartView::creatLineChartView() {
  // The bounds may still be empty here; layoutSubviews gives the chart its final frame.
  auto chart = ui::View::create<chartengine::LineChartView>(bounds());
  configureCommon(*chart);
  auto marker = std::make_shared<chartengine::BalloonMarker>(
      hex("#1276c3"), chartengine::chartSystemFont(12), chartengine::makeNSUIColor(Qt::white),
      kMarkerInsets);
  marker->setChartView(chart);
  marker->setMinimumSize(QSizeF(80, 40));
  chart->setMarker(marker);

  const auto xAxis = chart->xAxis();
  xAxis->setDrawGridLinesEnabled(true);
  xAxis->setDrawAxisLineEnabled(false);
  xAxis->setGridColor(hex("#e0eeff"));
  xAxis->setLabelPosition(chartengine::XAxis::LabelPosition::bottom);
  xAxis->setAvoidFirstLastClippingEnabled(true);
  xAxis->setLabelTextColor(hex("#8e9cab"));
  xAxis->setGridLineDashLengths(kDash);

  const auto leftAxis = chart->leftAxis();
  // Labels inside the plot take no width from it, so the line can use the full width of the view.
  leftAxis->setLabelPosition(chartengine::YAxis::LabelPosition::insideChart);
  leftAxis->setDrawGridLinesEnabled(false);
  leftAxis->setLabelTextColor(hex("#8e9cab"));
  leftAxis->setDrawAxisLineEnabled(false);
  leftAxis->setLabelCount(4);
  addSubview(chart);
  return chart;
}

std::shared_ptr<chartengine::CandleStickChartView> QVChartView::creatCandleStickChartView() {
  auto chart = ui::View::create<chartengine::CandleStickChartView>(bounds());
  configureCommon(*chart);
  // Adds to the shared setup, so it has to follow configureCommon.
  chart->setScaleXEnabled(true);
  auto marker = std::make_shared<chartengine::XYMarkerView>(
      chartengine::makeNSUIColor(255, 255, 255, 0.9), chartengine::chartSystemFont(12),
      chartengine::makeNSUIColor(Qt::white), kMarkerInsets, hex("#1dbf60"));
  marker->setChartView(chart);
  // The candle marker is given a larger minimum than the 80 by 40 of the line charts.
  marker->setMinimumSize(QSizeF(150, 100));
  chart->setMarker(marker);

  const auto xAxis = chart->xAxis();
  xAxis->setDrawGridLinesEnabled(true);
  xAxis->setGridColor(hex("#efefef"));
  xAxis->setDrawAxisLineEnabled(true);
  xAxis->setAxisLineColor(hex("#e4e4e4"));
  xAxis->setLabelPosition(chartengine::XAxis::LabelPosition::bottom);
  xAxis->setAvoidFirstLastClippingEnabled(true);
  xAxis->setLabelTextColor(hex("#8e9cab"));
  xAxis->setAxisLineDashLengths(kDash);

  const auto leftAxis = chart->leftAxis();
  // Unlike the line charts, the candles show no price labels on the left axis; its grid lines are
  // styled below instead.
  leftAxis->setDrawLabelsEnabled(false);
  leftAxis->setLabelPosition(chartengine::YAxis::LabelPosition::insideChart);
  leftAxis->setDrawAxisLineEnabled(false);
  leftAxis->setGridColor(hex("#e5e5e5"));
  leftAxis->setGridLineWidth(0.5);
  leftAxis->setLabelTextColor(hex("#8e9cab"));
  addSubview(chart);
  return chart;
}

void QVChartView::layoutSubviews() {
  ui::View::layoutSubviews();
  // Walks the enum as numbers, which relies on Minute to Month staying consecutive. Hidden charts
  // are resized too, so switching periods needs no new layout.
  for (int period = Minute; period <= Month; ++period)
    if (const auto chart = chartOfPeriod(period)) chart->setFrame(bounds());
}

// This accessor and the four below return null before initialize has run or once the chart is
// gone.
std::shared_ptr<chartengine::LineChartView> QVChartView::minuteView() const {
  return minuteView_.lock();
}
std::shared_ptr<chartengine::LineChartView> QVChartView::fiveView() const {
  return fiveView_.lock();
}
std::shared_ptr<chartengine::CandleStickChartView> QVChartView::dayView() const {
  return dayView_.lock();
}
std::shared_ptr<chartengine::CandleStickChartView> QVChartView::weekView() const {
  return weekView_.lock();
}
std::shared_ptr<chartengine::CandleStickChartView> QVChartView::monthView() const {
  return monthView_.lock();
}

std::shared_ptr<chartengine::BarLineChartViewBase> QVChartView::chartOfPeriod(int period) const {
  // A new period needs a case here, a place in the enum's consecutive range and a slot in
  // conversions_, which is indexed by the same number.
  switch (period) {
    case Minute:
      return minuteView();
    case FiveDay:
      return fiveView();
    case Day:
      return dayView();
    case Week:
      return weekView();
    case Month:
      return monthView();
    default:
      return nullptr;
  }
}

std::optional<int> QVChartView::shownPeriod() const {
  return shownPeriod_;
}

void QVChartView::hidenAllCharts() {
  for (int period = Minute; period <= Month; ++period)
    if (const auto chart = chartOfPeriod(period)) chart->setHidden(true);
}

void QVChartView::show(int period) {
  // Hiding everything first means the previous period need not be known, and showing the same
  // period again ends in the same state.
  hidenAllCharts();
  if (const auto chart = chartOfPeriod(period)) chart->setHidden(false);
  shownPeriod_ = period;
}

// This setter and the four below share one order: store, show, convert. The chart is therefore
// visible while its conversion is still running and shows its earlier content or the loading text
// until the result is installed.
void QVChartView::setMinData(std::shared_ptr<QVLineData> data) {
  minData_ = std::move(data);
  show(Minute);
  convertLineData(Minute, minData_);
}

void QVChartView::setFiveData(std::shared_ptr<QVLineData> data) {
  fiveData_ = std::move(data);
  show(FiveDay);
  convertLineData(FiveDay, fiveData_);
}

void QVChartView::setDayData(std::shared_ptr<QVBarData> data) {
  dayData_ = std::move(data);
  show(Day);
  convertBarData(Day, dayData_);
}

void QVChartView::setWeekData(std::shared_ptr<QVBarData> data) {
  weekData_ = std::move(data);
  show(Week);
  convertBarData(Week, weekData_);
}

void QVChartView::setMonthData(std::shared_ptr<QVBarData> data) {
  monthData_ = std::move(data);
  show(Month);
  convertBarData(Month, monthData_);
}

void QVChartView::convertLineData(int period, const std::shared_ptr<QVLineData>& data) {
  // Numbers this call within its period. If two minute answers start conversions 4 and 5 and
  // number 4 finishes last, it finds 5 in the counter and is dropped. A day conversion in between
  // counts in another slot and does not disturb them.
  const auto conversion = ++conversions_[std::size_t(period)];
  // A weak reference lets the view go away while a conversion is pending; the callback then finds
  // null and stops. shared_from_this requires the view to be owned by a shared_ptr, so the setters
  // cannot be used on a view on the stack.
  const std::weak_ptr<ui::View> weak = shared_from_this();
  QVChartDataHelper::convertLineData(
      data,
      [weak, period, conversion](auto formatter, QStringList texts, auto chartData, double limit) {
        const auto self = std::static_pointer_cast<QVChartView>(weak.lock());
        if (!self || self->conversions_[std::size_t(period)] != conversion) return;
        self->installLineResult(period, std::move(formatter), texts, std::move(chartData), limit);
      });
}

void QVChartView::convertBarData(int period, const std::shared_ptr<QVBarData>& data) {
  const auto conversion = ++conversions_[std::size_t(period)];
  const std::weak_ptr<ui::View> weak = shared_from_this();
  // Copied when the conversion starts, so the product must be set before the data. A product given
  // later affects the next conversion, not this one.
  const std::optional<int> precision = product_ ? product_->precision : std::nullopt;
  QVChartDataHelper::convertBarData(
      data, precision, [weak, period, conversion](auto formatter, auto chartData) {
        const auto self = std::static_pointer_cast<QVChartView>(weak.lock());
        // The same two checks as for lines: the view must still exist and no newer conversion of
        // this period may have started.
        if (!self || self->conversions_[std::size_t(period)] != conversion) return;
        self->installCandleResult(period, std::move(formatter), std::move(chartData));
      });
}

// Makes a new line object on each call, so the minute and five-day charts do not share one.
std::shared_ptr<chartengine::ChartLimitLine> QVChartView::creatLimitLineWithLimit(double limit) {
  auto line = std::make_shared<chartengine::ChartLimitLine>(limit);
  line->setLineColor(hex("#e6b4c2"));
  line->setLineWidth(0.5);
  line->setLineDashLengths(kDash);
  return line;
}

void QVChartView::installLineResult(int period,
                                    std::shared_ptr<QVChartMinuteXaxisValueFormatter> formatter,
                                    const QStringList& texts,
                                    std::shared_ptr<chartengine::LineChartData> data,
                                    double limit) {
  const bool minute = period == Minute;
  const auto chart = minute ? minuteView() : fiveView();
  // The choice above treats each period other than Minute as five-day, so the period is checked
  // here too: Day would have picked fiveView and is turned away before anything changes.
  if (!chart || (period != Minute && period != FiveDay)) return;
  if (!texts.isEmpty()) {
    // A reference to the member, so that finding the old row and remembering the new one below use
    // the same slot.
    auto& remembered = minute ? minuteBanner_ : fiveBanner_;
    // Without this, each reload would leave another label row on top of the earlier ones.
    if (const auto old = remembered.lock()) old->removeFromSuperview();
    auto banner = ui::View::create<QVChartMinuteFiveBannerView>(texts);
    // Added to the chart before the constraints are made, since the offsets are measured from the
    // chart's edges. The negative right offset points inwards: in a 375 wide chart the row runs
    // from 10 to 365.
    chart->addSubview(banner);
    banner->makeConstraints([](ui::ConstraintMaker& make) {
      make.left().equalTo(10);
      make.right().equalTo(-10);
      make.bottom().equalTo(0);
      make.height().equalTo(10);
    });
    remembered = banner;
  }
  const auto leftAxis = chart->leftAxis();
  // Limit lines stay on the axis when data is replaced, so they are cleared first. After answers
  // with limits 10.2 and then 10.4, only the line at 10.4 remains.
  leftAxis->removeAllLimitLines();
  leftAxis->addLimitLine(creatLimitLineWithLimit(limit));
  // The minute chart asks for 3 labels on the x axis and the five-day chart for 4.
  installAnswer(*chart, minute ? 3 : 4, std::move(formatter), std::move(data), 1.0);
}

void QVChartView::installCandleResult(int period,
                                      std::shared_ptr<QVChartXAxisValueFormatter> formatter,
                                      std::shared_ptr<chartengine::CandleChartData> data) {
  const auto chart = chartOfPeriod(period);
  // chartOfPeriod also returns the line charts, and installAnswer accepts either kind of data, so
  // this check is what keeps candles out of them. It relies on Day being the first candle period
  // in the enum.
  if (!chart || period < Day) return;
  installAnswer(*chart, 4, std::move(formatter), std::move(data), 1.5);
}
