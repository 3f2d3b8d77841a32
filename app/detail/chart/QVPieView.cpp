/*
 * Draws a buy and sell ring around a two-line percentage label. setProduct writes the label and
 * requests a redraw, and draw later strokes the arcs from the stored product; both ask orders()
 * whether there is anything to show. The text is fixed when the product is set, while the ring
 * reads the counts at drawing time, so a product changed in place needs setProduct again.
 */
#include "app/detail/chart/QVPieView.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/api/QVProduct.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kLineWidth = 3.5;

}  // namespace

QVPieView::QVPieView(const QRectF& frame) : ui::View(frame) {}

void QVPieView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::transparent);
  // setProduct writes to this label without a check, so it has to exist before a product is set.
  auto label = ui::View::create<ui::Label>();
  label->setNumberOfLines(0);
  label->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(label);
  dataLabel_ = label;
}

void QVPieView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (const auto label = dataLabel()) label->setFrame(bounds());
}

std::optional<double> QVPieView::orders() const {
  // A count of zero or less is treated as absent, which keeps a zero divisor out of setProduct and
  // draw.
  if (!product_ || !product_->orders_count || *product_->orders_count <= 0) return std::nullopt;
  return double(*product_->orders_count);
}

void QVPieView::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  const auto label = dataLabel();
  const auto total = orders();
  if (!total) {
    label->setText(QStringLiteral("--"));
    setNeedsDisplay();
    return;
  }
  const double share = double(product_->buy_count.value_or(0)) / *total * 100;
  // Buying 2 of 3 orders gives 66.67, shown as 66 with 34 for selling. The sell figure is the
  // remainder, not sell_count, so the two add up to 100.
  const qint64 buy = std::isfinite(share) ? qint64(std::trunc(share)) : 0;
  gfx::ParagraphStyle paragraph;
  paragraph.lineSpacing = 3;
  paragraph.alignment = gfx::TextAlignment::Center;
  gfx::TextAttributes buyAttributes;
  buyAttributes.font = gfx::Font::system(10);
  buyAttributes.foregroundColor = QVTool::redColor();
  buyAttributes.paragraphStyle = paragraph;
  gfx::TextAttributes sellAttributes = buyAttributes;
  sellAttributes.foregroundColor = QVTool::greenColor();
  // arg replaces only %1; the percent sign after it is followed by no digit and is printed as it
  // stands.
  label->setAttributedText(NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("%1%买\n").arg(buy), QStringLiteral("%1%卖").arg(100 - buy)},
      {buyAttributes, sellAttributes}));
  setNeedsDisplay();
}

void QVPieView::draw(QPainter& painter, const QRectF& rect) {
  ui::View::draw(painter, rect);
  const auto total = orders();
  if (!total) return;
  const QRectF box = bounds();
  // The pen is centred on the circle, so half of its 3.5 lies outside: a width of 60 gives radius
  // 27 and an outer edge at 28.75 of 30.
  const double radius = box.width() / 2 - 3;
  if (radius <= 0) return;
  const QRectF circle(box.center().x() - radius, box.center().y() - radius, 2 * radius, 2 * radius);
  // Qt's angles run counter-clockwise on screen from 3 o'clock; both arcs start at the top.
  const auto arc = [&](double count, double direction, const QColor& color) {
    const double degrees = 360 * count / *total;
    if (!std::isfinite(degrees) || degrees == 0) return;
    QPainterPath path;
    path.arcMoveTo(circle, 90);
    path.arcTo(circle, 90, direction * degrees);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kLineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
  };
  // With 30 sell and 70 buy of 100 orders, the arcs sweep 108 and 252 degrees and meet. Buy is
  // drawn second, so it covers sell where their ends overlap.
  arc(double(product_->sell_count.value_or(0)), 1, QVTool::greenColor());
  arc(double(product_->buy_count.value_or(0)), -1, QVTool::redColor());
}
