/*
 * Shows a logo, a title, two buttons and a hint, and animates a ring near the logo from a
 * repeating timer. initialize makes the subviews once and keeps weak references to them;
 * layoutSubviews then measures and places them. runCircle starts the timer, each tick draws the
 * cycle that circleType_ selects, and stopCircle only clears a flag that a later tick acts on.
 * Button taps go on to the delegate while it still exists.
 */
#include "app/trading/QVMarketOrderView.h"

#include <QPainterPath>
#include <cmath>

#include "app/core/HWWeakTimer.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/ScreenScale.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/basic_animation.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/shape_layer.h"

namespace {

constexpr double kRadius = 42;

double s(double length) {
  return scaleByScreenWidth(length);
}

QColor ringGrey() {
  return QVTool::colorWithHexString(QStringLiteral("#cccccc"));
}

}  // namespace

QVMarketOrderView::QVMarketOrderView(const QRectF& frame) : ui::View(frame) {}

QVMarketOrderView::~QVMarketOrderView() {
  // The timer's block holds the view only weakly, so the view can die while the timer runs; ending
  // it here stops further ticks.
  if (const auto running = timer_.lock()) running->invalidate();
}

double QVMarketOrderView::iconTop(double screenHeight) {
  if (screenHeight == 480 || screenHeight == 568 || screenHeight == 667) return 30;
  if (screenHeight == 736) return 50;
  return 200;
}

// Pairs with iconTop: at height 667 the ring's centre lies 25 below the icon's top (55 − 30), at
// 736 it lies 20 below (70 − 50). Changing one table alone shifts the logo against the ring.
double QVMarketOrderView::ringCenterY(double screenHeight) {
  if (screenHeight == 480 || screenHeight == 568 || screenHeight == 667) return 55;
  if (screenHeight == 736) return 70;
  return 200;
}

void QVMarketOrderView::initialize() {
  ui::View::initialize();
  setupIcon();
  setupTitleLabel();
  setupButtons();
}

void QVMarketOrderView::setupIcon() {
  auto icon =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("lod_pop_ico_logo")));
  addSubview(icon);
  // Stored weakly after addSubview, because the local pointer ends with this method and the view
  // tree is what keeps the icon from then on.
  icon_ = icon;
}

void QVMarketOrderView::setupTitleLabel() {
  auto title = ui::View::create<ui::Label>();
  title->setFont(gfx::Font::system(s(16)));
  title->setTextColor(QVTool::colorWithHexString(QStringLiteral("#333333")));
  title->setTextAlignment(gfx::TextAlignment::Center);
  addSubview(title);
  titleLabel_ = title;
}

void QVMarketOrderView::setupButtons() {
  auto position = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  position->setTitle(QStringLiteral("我的持仓"), ui::ControlState::Normal);
  position->setTitleColor(Qt::white, ui::ControlState::Normal);
  position->setBackgroundColor(QVTool::redColor());
  position->layer().setCornerRadius(3);
  addSubview(position);
  QVBind::control(*position, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketOrderView::positionButtonDidClick);
  auto trade = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  trade->setTitle(QStringLiteral("我的交易"), ui::ControlState::Normal);
  trade->setTitleColor(QVTool::redColor(), ui::ControlState::Normal);
  trade->layer().setCornerRadius(3);
  trade->layer().setBorderWidth(1);
  trade->layer().setBorderColor(QVTool::redColor());
  addSubview(trade);
  QVBind::control(*trade, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketOrderView::mytradeButtonDidClick);
  auto tip = ui::View::create<ui::Label>();
  tip->setText(QStringLiteral("您可以到资金/持仓查看详情"));
  tip->setTextColor(QVTool::colorWithHexString(QStringLiteral("999999")));
  tip->setFont(gfx::Font::system(15));
  addSubview(tip);
  positionButton_ = position;
  tradeButton_ = trade;
  tip_ = tip;
}

void QVMarketOrderView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF bounds = this->bounds();
  const double width = bounds.width();
  const double screenHeight = rt::Device::current().screenSize().height();
  const auto icon = this->icon();
  const QSizeF iconSize = icon->sizeThatFits(QSizeF());
  // The icon is placed first because the title hangs from its bottom edge.
  icon->setFrame(QRectF(QPointF((width - iconSize.width()) / 2, iconTop(screenHeight)), iconSize));
  const auto title = titleLabel();
  const QSizeF titleSize = title->sizeThatFits(QSizeF());
  title->setFrame(
      QRectF(QPointF((width - titleSize.width()) / 2, icon->frame().bottom() + s(30)), titleSize));
  // Counted up from the bottom edge: a margin of s(37), then the button height s(44). With width
  // 375 and a scale of 1 the buttons span 20 to 177.5 and 197.5 to 355, leaving 20 between them
  // and at both sides.
  const double buttonTop = bounds.height() - s(37) - s(44);
  positionButton()->setFrame(QRectF(s(20), buttonTop, width / 2 - 10 - s(20), s(44)));
  tradeButton()->setFrame(QRectF(width / 2 + 10, buttonTop, width / 2 - 10 - s(20), s(44)));
  const auto hint = tip();
  const QSizeF hintSize = hint->sizeThatFits(QSizeF());
  // Anchored by its lower edge, 14 above the buttons, so a taller hint grows upwards.
  hint->setFrame(QRectF(QPointF(25, buttonTop - 14 - hintSize.height()), hintSize));
}

void QVMarketOrderView::positionButtonDidClick() {
  if (const auto target = delegate_.lock()) target->positionButtonDidClick();
}

void QVMarketOrderView::mytradeButtonDidClick() {
  if (const auto target = delegate_.lock()) target->mytradeButtonDidClick();
}

void QVMarketOrderView::hidenTradeButton() {
  // showBottom brings back visibility only; no method of this class turns these touches on again.
  if (const auto trade = tradeButton()) trade->setUserInteractionEnabled(false);
}

void QVMarketOrderView::hidenBottom() {
  positionButton()->setHidden(true);
  tradeButton()->setHidden(true);
  tip()->setHidden(true);
}

void QVMarketOrderView::showBottom() {
  positionButton()->setHidden(false);
  tradeButton()->setHidden(false);
  tip()->setHidden(false);
}

// --- The ring

void QVMarketOrderView::runCircle() {
  // Both flags are set before the timer fires, so the first tick sees circleType_ 1 and draws a
  // red cycle even if an earlier ring stopped halfway.
  canRunCircle_ = true;
  circleType_ = 1;
  if (const auto running = timer_.lock()) running->invalidate();
  // A tick of an earlier ring that was already on its way when this one started is dropped.
  const unsigned long long ring = ++ring_;
  // A strong pointer in the block would let the timer keep the view alive, and the destructor that
  // ends the timer would not run. The view must be owned by a shared_ptr for this call.
  const std::weak_ptr<ui::View> weak = shared_from_this();
  const auto timer = HWWeakTimer::scheduledTimerWithTimeInterval(
      kCycleSeconds,
      [weak, ring](const std::any&) {
        const auto view = std::static_pointer_cast<QVMarketOrderView>(weak.lock());
        if (view && view->ring_ == ring) view->tick();
      },
      QStringLiteral("Fire"), true);
  // Stored before fire, so that a tick can already find the timer and end it.
  timer_ = timer;
  timer->fire();
}

void QVMarketOrderView::stopCircle() {
  // The timer keeps running; tick ends it once a red cycle has been drawn.
  canRunCircle_ = false;
}

void QVMarketOrderView::tick() {
  if (circleType_ == 1)
    runRedCircle();
  else
    runGrayCircle();
  // circleType_ is 0 only just after a red cycle. If the stop comes after a grey one, the next
  // tick draws red and ends; if it comes after a red one, a grey and a red tick still follow.
  if (!canRunCircle_ && circleType_ == 0) {
    if (const auto running = timer_.lock()) running->invalidate();
    timer_.reset();
  }
}

void QVMarketOrderView::runRedCircle() {
  cycle(true);
  // Sets up the next tick's colour, so a direct call from outside also shifts the alternation.
  circleType_ = 0;
}

void QVMarketOrderView::runGrayCircle() {
  cycle(false);
  circleType_ = 1;
}

void QVMarketOrderView::cycle(bool red) {
  // Takes away the previous cycle's pair, otherwise each tick would leave two more layers behind.
  for (const auto& old : {grayLayer_.lock(), countLayer_.lock()})
    if (old) old->removeFromSuperlayer();
  const double screenWidth = rt::Device::current().screenSize().width();
  const double centerY = ringCenterY(rt::Device::current().screenSize().height());
  // One and a quarter turns clockwise from the top: −π/2 to 2π.
  QPainterPath path;
  const QRectF circle(screenWidth / 2 - kRadius, centerY - kRadius, 2 * kRadius, 2 * kRadius);
  // Qt's angles grow counterclockwise from three o'clock, so 90 is the top and a negative sweep
  // runs clockwise.
  path.arcMoveTo(circle, 90);
  path.arcTo(circle, 90, -450);
  auto ring = [this, &path](const QColor& color, double width) {
    auto layer = ui::ShapeLayer::create();
    layer->setFrame(bounds());
    layer->setPath(path);
    layer->setFillColor(Qt::transparent);
    layer->setStrokeColor(color);
    layer->setLineWidth(width);
    this->layer().addSublayer(layer);
    return layer;
  };
  // The order of the two calls matters: the still ring is added first, so the animated one lies
  // over it.
  const auto still = red ? ring(ringGrey(), 2) : ring(QVTool::redColor(), 1.5);
  const auto drawn = red ? ring(QVTool::redColor(), 1.5) : ring(ringGrey(), 2);
  auto stroke = ui::BasicAnimation::create(QStringLiteral("strokeEnd"));
  stroke->setFromValue(0.0);
  stroke->setToValue(1.0);
  // The stroke outlasts the 1.2 s between ticks, so while the ring runs the next cycle replaces
  // this pair before the stroke is complete.
  stroke->setDuration(kStrokeSeconds);
  drawn->addAnimation(QStringLiteral("key"), stroke);
  // The members follow colour, not role: grayLayer_ is the grey ring and countLayer_ the red one
  // in both cycles, whichever of them is animated.
  grayLayer_ = red ? still : drawn;
  countLayer_ = red ? drawn : still;
}
