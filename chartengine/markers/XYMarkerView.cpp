/*
 * Shows a candle's prices and time text in a bordered balloon. Refreshing first lets the base
 * class set the label and the balloon size, then stores one text per line. Drawing ignores the
 * base label and paints the stored texts at fixed steps, so the room for them comes from the size
 * the base class worked out, including its minimum size.
 */
#include "chartengine/markers/XYMarkerView.h"

#include <QPainter>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/markers/MarkerGeometry.h"
#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {
namespace {

// A balloon whose centre would stand this close to the left edge extends to the right instead.
constexpr double kLeftAlignLimit = 75.0;
// Distance of the text from the balloon's left edge, and from the top of one line to the top of
// the next.
constexpr double kLineLeft = 5.0;
constexpr double kLineStep = 15.0;

}  // namespace

XYMarkerView::XYMarkerView(NSUIColor color, std::optional<NSUIFont> font, NSUIColor textColor,
                           ui::EdgeInsets insets, NSUIColor borderColor)
    : BalloonMarker(std::move(color), std::move(font), std::move(textColor), insets),
      borderColor_(std::move(borderColor)) {}

void XYMarkerView::refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                                           const std::shared_ptr<Highlight>& highlight) {
  BalloonMarker::refreshContentWithEntry(entry, highlight);
  const auto candle = std::dynamic_pointer_cast<CandleChartDataEntry>(entry);
  if (!candle) {
    // Entries that are not candles, null included, clear the texts so that those of an earlier
    // candle don't stay on show.
    open_ = close_ = high_ = low_ = time_ = std::nullopt;
    return;
  }
  open_ = QStringLiteral("开：") + MarkerGeometry::defaultNumberText(candle->open());
  close_ = QStringLiteral("收：") + MarkerGeometry::defaultNumberText(candle->close());
  high_ = QStringLiteral("高：") + MarkerGeometry::defaultNumberText(candle->high());
  low_ = QStringLiteral("低：") + MarkerGeometry::defaultNumberText(candle->low());
  const ChartEntryData data = candle->data();
  // The time line exists only when the entry's attached data can be read as a string.
  if (data && data->canConvert<QString>()) {
    time_ = data->toString();
  } else {
    time_ = std::nullopt;
  }
}

void XYMarkerView::drawWithContext(QPainter* context, QPointF point) {
  if (!context) return;
  const QPointF offset = offsetForDrawingAtPos(point);
  const QSizeF balloon = size();
  const double center = point.x() + offset.x();
  // The test is strict: with a 100 wide balloon, a centre of 80 puts the left edge at 30, while a
  // centre of 75 puts it at 75.
  const double left = center > kLeftAlignLimit ? center - balloon.width() / 2 : center;
  const double top = point.y() + offset.y() - balloon.height();

  ChartPainting::SavedState saved(*context);
  drawBalloon(*context, left, top, borderColor());

  ChartTextAttributes attributes;
  attributes.font = chartSystemFont(10);
  attributes.foregroundColor = QColor(Qt::black);
  const double firstLine = top + insets().top;
  const std::optional<QString> lines[] = {open(), close(), high(), low(), time()};
  for (size_t i = 0; i < std::size(lines); ++i) {
    // A missing text leaves its slot blank instead of moving later lines up; the time line stays
    // 60 below the first.
    if (!lines[i]) continue;
    ChartUtils::drawAlignedText(
        context, *lines[i],
        QPointF(left + kLineLeft, firstLine + kLineStep * static_cast<double>(i)),
        NSTextAlignment::left, attributes);
  }
}

}  // namespace chartengine
