/*
 * Draws a ring for the larger of a product's buy and sell counts and counts its percentage up in
 * the middle. setProduct() stores the values; showPie() then replaces the ring's layers, animates
 * the arc and starts a repeating timer whose ticks rewrite the label. The layers and the timer are
 * held by weak pointers, so each use first checks that they still exist.
 */
#include "app/discovery/QVFindPie.h"

#include <QPainterPath>
#include <algorithm>
#include <any>
#include <cmath>
#include <limits>

#include "app/api/QVProduct.h"
#include "app/core/HWWeakTimer.h"
#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/shape_layer.h"
#include "platform/ui/views/constraint.h"

namespace {

constexpr double kLineWidth = 2;
// Matches kCountUpTicks times kTick, 60 × 1/60 s, so the arc and the number finish together;
// change them as a set.
constexpr double kStrokeSeconds = 1;
constexpr double kTick = 1.0 / 60;

// A whole number of a double, toward zero, held inside int (not-a-number reads 0).
int truncatedInt(double value) {
  // Infinities read 0 as well. Clamping has to come before the cast, since converting a double
  // outside int's range is undefined behaviour.
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}

}  // namespace

// timer_ does not own the timer, so letting the pointer go would not stop it.
QVFindPie::~QVFindPie() {
  stopTimer();
}

void QVFindPie::initialize() {
  ui::View::initialize();
  percentLabel_ = ui::View::create<ui::Label>();
  percentLabel_->setNumberOfLines(0);
  percentLabel_->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(percentLabel_);
  // As large as the ring: the two lines stay centred on it whatever their width.
  percentLabel_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
}

void QVFindPie::setProduct(std::shared_ptr<QVProduct> product) {
  product_ = std::move(product);
  const qint64 buys = product_ ? product_->buy_count.value_or(0) : 0;
  const qint64 sells = product_ ? product_->sell_count.value_or(0) : 0;
  if (buys < sells) {
    pieColor_ = QVTool::greenColor();
    percentType_ = QStringLiteral("卖出");
    count_ = sells;
  } else {
    pieColor_ = QVTool::redColor();
    percentType_ = QStringLiteral("买入");
    count_ = buys;
  }
  orders_ = product_ ? product_->orders_count.value_or(0) : 0;
  // Guards the division by zero. With 30 buys, 60 sells and 90 orders, count_ is 60 and 66.67 is
  // cut to 66.
  percent_ = orders_ == 0
                 ? 0
                 : truncatedInt(static_cast<double>(count_) / static_cast<double>(orders_) * 100);
}

void QVFindPie::showPie() {
  // Without this, each drawing would stack two more layers on the old ones. On the first call both
  // pointers are empty.
  for (const auto& old : {grayLayer_.lock(), countLayer_.lock()})
    if (old) old->removeFromSuperlayer();

  const QRectF area = bounds();
  const double radius = area.width() / 2;
  const QRectF circle(area.center().x() - radius, area.center().y() - radius, 2 * radius,
                      2 * radius);
  const auto ring = [this, &area](const QPainterPath& path, const QColor& color) {
    auto layer = ui::ShapeLayer::create();
    layer->setFrame(area);
    layer->setPath(path);
    layer->setFillColor(QColor());
    layer->setStrokeColor(color);
    layer->setLineWidth(kLineWidth);
    this->layer().addSublayer(layer);
    return layer;
  };

  // Angles run clockwise from 12 o'clock: the grey circle goes round from −π/2 to 2π.
  QPainterPath full;
  // Qt measures angles in degrees counter-clockwise from 3 o'clock, so 90 is the top and a
  // negative sweep runs clockwise.
  full.arcMoveTo(circle, 90);
  full.arcTo(circle, 90, -450);
  grayLayer_ = ring(full, QColor(222, 222, 222));

  QPainterPath arc;
  if (orders_ != 0) {
    // The clamp keeps the arc within one turn even if the count exceeds the orders. For 60 of 90
    // the sweep is -240 degrees, ending at 8 o'clock.
    const double share =
        std::clamp(static_cast<double>(count_) / static_cast<double>(orders_), 0.0, 1.0);
    arc.arcMoveTo(circle, 90);
    arc.arcTo(circle, 90, -360 * share);
  }
  const auto counted = ring(arc, pieColor_);
  auto stroke = ui::BasicAnimation::create(QStringLiteral("strokeEnd"));
  stroke->setFromValue(0.0);
  stroke->setToValue(1.0);
  stroke->setDuration(kStrokeSeconds);
  counted->addAnimation(QStringLiteral("key"), stroke);
  countLayer_ = counted;

  showPercent(0);
  runPercent();
}

// Reads the current colour and side, so a setProduct() during a count-up shows in the label at the
// next tick, before the ring is redrawn.
void QVFindPie::showPercent(qint64 shown) {
  gfx::TextAttributes number;
  number.font = gfx::Font::system(14);
  number.foregroundColor = pieColor_;
  gfx::TextAttributes side;
  side.font = gfx::Font::system(10);
  side.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#999999"));
  gfx::AttributedString text = NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("%1%\n").arg(shown), percentType_}, {number, side});
  gfx::TextAttributes paragraph;
  paragraph.paragraphStyle =
      gfx::ParagraphStyle{.lineSpacing = 4, .alignment = gfx::TextAlignment::Center};
  text.addAttributes(paragraph, gfx::Range{0, text.length()});
  percentLabel_->setAttributedText(text);
}

void QVFindPie::runPercent() {
  // An earlier timer left running would advance times_ as well and make the count run too fast.
  stopTimer();
  times_ = 0;
  auto timer = HWWeakTimer::scheduledTimerWithTimeInterval(
      kTick,
      [weak = std::weak_ptr<View>(weak_from_this())](const std::any&) {
        if (const auto self = std::static_pointer_cast<QVFindPie>(weak.lock())) self->tick();
      },
      std::any(QStringLiteral("Fire")), true);
  timer_ = timer;
  timer->fire();
}

void QVFindPie::tick() {
  // Sixty ticks change the number and the next one only stops the timer. For 66 percent, tick 1
  // shows 1, tick 45 cuts 49.5 to 49 and tick 60 shows 66.
  if (times_ == kCountUpTicks) {
    times_ = 0;
    stopTimer();
    return;
  }
  ++times_;
  showPercent(truncatedInt(static_cast<double>(percent_) / kCountUpTicks * times_));
}

void QVFindPie::stopTimer() {
  if (const auto timer = timer_.lock()) timer->invalidate();
  timer_.reset();
}

bool QVFindPie::isCounting() const {
  const auto timer = timer_.lock();
  return timer && timer->isValid();
}
