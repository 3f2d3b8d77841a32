/*
 * Holds what the chart kinds share: the data and its default formatter, the view port with its
 * queue of waiting jobs, animation, and touch forwarding. initialize() builds the parts, and
 * setData() adjusts the formatter and then calls notifyDataSetChanged(), which a concrete chart
 * must override. A change of size takes the same route and afterwards runs the jobs that were
 * waiting for a size. Animator updates come back to the chart as requests to redraw.
 */
#include "chartengine/views/ChartViewBase.h"

#include <cmath>

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartFatal.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "chartengine/views/ViewPortJob.h"
#include "platform/graphics/font.h"

namespace chartengine {
namespace {

NSUIFont namedFont(const QString& name, double size) {
  return gfx::Font::withName(name, size).qfont();
}

}  // namespace

ChartViewBase::ChartViewBase(const QRectF& frame)
    : NSUIView(frame),
      defaultValueFormatter_(DefaultValueFormatter::createWithDecimals(0)),
      descriptionFont_(namedFont(QStringLiteral("HelveticaNeue"), 9.0)),
      descriptionTextColor_(makeNSUIColor(0, 0, 0)),
      infoFont_(namedFont(QStringLiteral("HelveticaNeue"), 12.0)),
      infoTextColor_(makeNSUIColor(247, 189, 51)),
      noDataTextColor_(makeNSUIColor(0, 0, 0)) {
  setBackgroundColor(QColor(Qt::transparent));
}

ChartViewBase::~ChartViewBase() = default;

// Separate from the constructor because sharedChart() works only once a shared_ptr owns the chart.
// Overrides must call this first, since their renderers take the animator and handler made here.
void ChartViewBase::initialize() {
  NSUIView::initialize();
  auto animator = Animator::create();
  // The chart owns the animator, so the way back is weak; a strong pointer would keep both alive
  // for good.
  animator->setDelegate(std::weak_ptr<ChartAnimatorDelegate>(sharedChart()));
  setChartAnimator(std::move(animator));

  auto handler = std::make_shared<ViewPortHandler>();
  // The size may still be empty at this point; observeValueForKeyPath brings the handler up to
  // date later.
  handler->setChartDimensWithWidth(bounds().width(), bounds().height());
  setViewPortHandler(std::move(handler));

  setLegend(std::make_shared<Legend>());
  // The renderer is given the handler and the legend, so both have to be set before it is built.
  setLegendRenderer(std::make_shared<LegendRenderer>(viewPortHandler(), legend()));
  setXAxis(std::make_shared<XAxis>());
}

std::shared_ptr<ChartViewBase> ChartViewBase::sharedChart() {
  return std::static_pointer_cast<ChartViewBase>(shared_from_this());
}

std::shared_ptr<IChartValueFormatter> ChartViewBase::defaultValueFormatter() const {
  return defaultValueFormatter_;
}

void ChartViewBase::setDefaultValueFormatter(std::shared_ptr<IChartValueFormatter> formatter) {
  defaultValueFormatter_ = std::move(formatter);
}

std::shared_ptr<ChartData> ChartViewBase::data() const {
  return data_;
}

// Stores the data and prepares it for drawing in a fixed order: decimals first, then the sets'
// formatters, then the layout through notifyDataSetChanged(). Null data is stored too, but ends
// the method early without a layout or a redraw; clear() also requests the redraw.
void ChartViewBase::setData(std::shared_ptr<ChartData> newData) {
  data_ = std::move(newData);
  offsetsCalculated_ = false;
  const auto current = data();
  if (!current) return;

  setupDefaultFormatterWithMin(current->yMin(), current->yMax());
  const auto formatter = defaultValueFormatter();
  for (const auto& set : current->dataSets()) {
    if (!set) continue;
    // Sets with a formatter of their own keep it. The second test catches sets that already share
    // the default one.
    if (set->needsFormatter() || set->valueFormatter() == formatter)
      set->setValueFormatter(formatter);
  }
  notifyDataSetChanged();
}

// Chooses how many decimals the default formatter shows from the size of the data. With several
// entries their spread counts, because labels must tell them apart; with one entry or none it is
// the larger absolute value.
void ChartViewBase::setupDefaultFormatterWithMin(double min, double max) {
  double reference = 0;
  const auto current = data();
  if (current && current->entryCount() > 1) {
    reference = std::abs(max - min);
  } else {
    const double absMin = std::abs(min);
    const double absMax = std::abs(max);
    reference = absMin > absMax ? absMin : absMax;
  }

  // Stays at 0 when the reference is 0, as for several entries that all have the same value.
  qint64 digits = 0;
  if (reference != 0) {
    // A reference that is not finite, or that one significant digit cannot hold (data without
    // entries keeps its extremes at the largest double), leaves the decimals as they were.
    if (!std::isfinite(reference)) return;
    // Rounds the reference to one significant digit and allows two decimals beyond its leading
    // digit. For 0.5 the magnitude is 0 and the rounded value 0.5, so the count is ceil(0.301) + 2
    // = 3. For 240 the magnitude is 3 and the rounded value 200, so the count is ceil(-2.301) + 2
    // = 0.
    const double magnitude = std::ceil(std::log10(reference));
    const double factor = std::pow(10.0, 1.0 - magnitude);
    const double rounded = std::round(reference * factor) / factor;
    if (!std::isfinite(rounded) || !(rounded > 0)) return;
    const double count = std::ceil(-std::log10(rounded)) + 2;
    if (!std::isfinite(count)) return;
    digits = static_cast<qint64>(count);
  }
  // A formatter of another type is left alone, so its owner decides on the decimals.
  if (auto formatter = std::dynamic_pointer_cast<DefaultValueFormatter>(defaultValueFormatter()))
    formatter->setDecimals(digits);
}

void ChartViewBase::setExtraOffsetsWithLeft(double left, double top, double right, double bottom) {
  setExtraLeftOffset(left);
  setExtraTopOffset(top);
  setExtraRightOffset(right);
  setExtraBottomOffset(bottom);
}

// Drops the chart's reference to the data along with the highlights that point into it.
// clearValues(), in contrast, keeps the data object and empties it, which other holders of the
// same object will notice.
void ChartViewBase::clear() {
  data_ = nullptr;
  offsetsCalculated_ = false;
  indicesToHighlight_.clear();
  setNeedsDisplay();
}

void ChartViewBase::clearValues() {
  if (const auto current = data()) current->clearValues();
  setNeedsDisplay();
}

// A data object without entries counts as empty, just like no data at all.
bool ChartViewBase::isEmpty() const {
  const auto current = data();
  return !current || current->entryCount() < 1;
}

// setData() and every change of size end up here, so a chart kind that doesn't override this fails
// as soon as it gets data or a new size.
void ChartViewBase::notifyDataSetChanged() {
  chartFatalError("notifyDataSetChanged() cannot be called on ChartViewBase");
}

void ChartViewBase::calculateOffsets() {
  chartFatalError("calculateOffsets() cannot be called on ChartViewBase");
}

void ChartViewBase::calcMinMax() {
  chartFatalError("calcMinMax() cannot be called on ChartViewBase");
}

// --- Queries

double ChartViewBase::chartYMax() const {
  const auto current = data();
  return current ? current->yMax() : 0.0;
}

double ChartViewBase::chartYMin() const {
  const auto current = data();
  return current ? current->yMin() : 0.0;
}

double ChartViewBase::chartXMax() const {
  return xAxis()->axisMaximum();
}
double ChartViewBase::chartXMin() const {
  return xAxis()->axisMinimum();
}
double ChartViewBase::xRange() const {
  return xAxis()->axisRange();
}

// The centre of the whole view; centerOffsets() gives the centre of the content area inside the
// offsets.
QPointF ChartViewBase::midPoint() const {
  const QRectF area = bounds();
  return QPointF(area.x() + area.width() * 0.5, area.y() + area.height() * 0.5);
}

QPointF ChartViewBase::centerOffsets() const {
  return viewPortHandler()->contentCenter();
}
QRectF ChartViewBase::contentRect() const {
  return viewPortHandler()->contentRect();
}

// Collects at most one entry from each data set. Sets without a match are skipped, so a position
// in the result is not a data set index.
std::vector<std::shared_ptr<ChartDataEntry>> ChartViewBase::getEntriesAtIndex(double xValue) const {
  std::vector<std::shared_ptr<ChartDataEntry>> entries;
  const auto current = data();
  if (!current) return entries;
  const qint64 count = current->dataSetCount();
  for (qint64 i = 0; i < count; ++i) {
    const auto set = current->getDataSetByIndex(i);
    if (!set) continue;
    if (auto entry = set->entryForXValue(xValue)) entries.push_back(std::move(entry));
  }
  return entries;
}

// The largest 32-bit value, as chart kinds without a count of their own answer.
qint64 ChartViewBase::maxVisibleCount() const {
  return 2147483647;
}

// Keeps the factor from 0 to 0.999: -0.2 becomes 0 and 1 becomes 0.999. The glide multiplies its
// velocity by this at each tick, so a factor of 1 would never slow it down, and 0 ends it at the
// first tick.
void ChartViewBase::setDragDecelerationFrictionCoef(double coefficient) {
  const double value = coefficient < 0 ? 0.0 : coefficient;
  dragDecelerationFrictionCoef_ = value < 1.0 ? value : 0.999;
}

// --- Viewport jobs

void ChartViewBase::addViewportJob(const std::shared_ptr<ViewPortJob>& job) {
  if (!job) return;
  // Jobs turn values into pixels, which needs a chart size. With one, the job runs before this
  // call returns; otherwise it waits in the order of arrival.
  if (viewPortHandler()->hasChartDimens()) {
    job->doJob();
  } else {
    auto jobs = viewportJobs();
    jobs.push_back(job);
    setViewportJobs(std::move(jobs));
  }
}

void ChartViewBase::removeViewportJob(const std::shared_ptr<ViewPortJob>& job) {
  auto jobs = viewportJobs();
  for (auto it = jobs.begin(); it != jobs.end(); ++it) {
    // Compares pointers, so only this very job is removed, and only its first occurrence. A job
    // that isn't waiting changes nothing.
    if (*it == job) {
      jobs.erase(it);
      setViewportJobs(std::move(jobs));
      return;
    }
  }
}

void ChartViewBase::clearAllViewportJobs() {
  // The waiting jobs are dropped without being run.
  setViewportJobs({});
}

void ChartViewBase::geometryDidChange(const QString& keyPath) {
  observeValueForKeyPath(keyPath);
}

void ChartViewBase::observeValueForKeyPath(const std::optional<QString>& keyPath) {
  if (!keyPath || (*keyPath != QLatin1String("bounds") && *keyPath != QLatin1String("frame")))
    return;
  const QSizeF size = bounds().size();
  const auto handler = viewPortHandler();
  // The geometry can change before initialize() has created the handler.
  if (!handler) return;
  // Moving the view without resizing it needs no new layout. The test also makes the second notice
  // do nothing when one resize is reported for both bounds and frame.
  if (size.width() == handler->chartWidth() && size.height() == handler->chartHeight()) return;

  handler->setChartDimensWithWidth(size.width(), size.height());
  // The layout for the new size comes first: the queued jobs convert their values with the
  // matrices it prepares (those of the layout without a size would misplace them).
  notifyDataSetChanged();
  // The list is read anew for each job, because a job may add or remove others while it runs. Each
  // is taken off the list before it starts, so a nested pass through here can't run it twice.
  for (auto jobs = viewportJobs(); !jobs.empty(); jobs = viewportJobs()) {
    const auto job = jobs.front();
    jobs.erase(jobs.begin());
    setViewportJobs(std::move(jobs));
    if (job) job->doJob();
  }
}

// --- Animation

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                             ChartEasingFunctionBlock easingX,
                                             ChartEasingFunctionBlock easingY) {
  // The animate methods keep no state of their own; the animator does the timing and reports each
  // step through animatorUpdated().
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, yAxisDuration, std::move(easingX),
                                            std::move(easingY));
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                             ChartEasingOption easingOptionX,
                                             ChartEasingOption easingOptionY) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, yAxisDuration, easingOptionX,
                                            easingOptionY);
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                             ChartEasingFunctionBlock easing) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, yAxisDuration, std::move(easing));
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                             ChartEasingOption easingOption) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, yAxisDuration, easingOption);
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, double yAxisDuration) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, yAxisDuration);
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration,
                                             ChartEasingFunctionBlock easing) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, std::move(easing));
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration, ChartEasingOption easingOption) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration, easingOption);
}

void ChartViewBase::animateWithXAxisDuration(double xAxisDuration) {
  chartAnimator()->animateWithXAxisDuration(xAxisDuration);
}

void ChartViewBase::animateWithYAxisDuration(double yAxisDuration,
                                             ChartEasingFunctionBlock easing) {
  chartAnimator()->animateWithYAxisDuration(yAxisDuration, std::move(easing));
}

void ChartViewBase::animateWithYAxisDuration(double yAxisDuration, ChartEasingOption easingOption) {
  chartAnimator()->animateWithYAxisDuration(yAxisDuration, easingOption);
}

void ChartViewBase::animateWithYAxisDuration(double yAxisDuration) {
  chartAnimator()->animateWithYAxisDuration(yAxisDuration);
}

// Each animation step only requests a redraw; data and layout stay as they are.
void ChartViewBase::animatorUpdated(Animator&) {
  setNeedsDisplay();
}

void ChartViewBase::animatorStopped(Animator&) {}

// --- Touches

void ChartViewBase::nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event) {
  // While the flag is set the touch ends here; otherwise the base view handles it. The four touch
  // methods share this test, so a touch is passed on or held back in all its phases as long as the
  // flag doesn't change midway.
  if (!interceptTouchEvents_) ui::View::touchesBegan(touches, event);
}

void ChartViewBase::nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event) {
  if (!interceptTouchEvents_) ui::View::touchesMoved(touches, event);
}

void ChartViewBase::nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event) {
  if (!interceptTouchEvents_) ui::View::touchesEnded(touches, event);
}

void ChartViewBase::nsuiTouchesCancelled(const ui::TouchSet& touches, const ui::Event& event) {
  if (!interceptTouchEvents_) ui::View::touchesCancelled(touches, event);
}

}  // namespace chartengine
