/*
 * Presents one holding record as three captioned figures above two action buttons. initialize
 * builds the parts with "--" as placeholders; setHolds stores a record and has settingData rewrite
 * texts and colours, which then asks for a new layout because the label widths have changed.
 * layoutSubviews measures the labels and places each from the ones before it. Controls with public
 * getters are held weakly, the layout-only parts strongly, and taps are passed to the delegate.
 */
#include "app/trading/QVMarketPositionView.h"

#include "app/api/QVPositions.h"
#include "app/core/FixedDecimals.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/trading/QVHoldingFigures.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#999999"));
}

// The label is already in the parent when it is returned, so a caller may keep just a weak
// reference.
std::shared_ptr<ui::Label> addLabel(ui::View& parent, const QString& text, double size,
                                    const QColor& color) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(size));
  label->setTextColor(color);
  parent.addSubview(label);
  return label;
}

// The line has no frame yet; the caller tags it so that layoutSubviews can find it.
std::shared_ptr<ui::View> addLine(ui::View& parent) {
  auto line = ui::View::create<ui::View>();
  line->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  parent.addSubview(line);
  return line;
}

}  // namespace

QVMarketPositionView::QVMarketPositionView(const QRectF& frame) : ui::View(frame) {}

QVMarketPositionView::~QVMarketPositionView() = default;

void QVMarketPositionView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::transparent);
  // The translucency sits on a view of its own, added before the rest, so the white shows behind
  // the figures without fading them. Tag 1 is how layoutSubviews finds it.
  auto background = ui::View::create<ui::View>();
  background->setBackgroundColor(Qt::white);
  background->setAlpha(0.9);
  background->setTag(1);
  addSubview(background);

  sideBar_ = ui::View::create<ui::View>();
  sideBar_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#ec3627")));
  addSubview(sideBar_);
  const QColor dark = QVTool::colorWithHexString(QStringLiteral("#333333"));
  const auto qty = addLabel(*this, QStringLiteral("--"), 11, dark);
  badge_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  badge_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#ec3627")));
  badge_->layer().setCornerRadius(4);
  badge_->setClipsToBounds(true);
  badge_->setTitle(QStringLiteral("持仓"), ui::ControlState::Normal);
  badge_->titleLabel()->setFont(gfx::Font::system(11));
  // A button used purely as a rounded caption, so it must not take touches.
  badge_->setUserInteractionEnabled(false);
  addSubview(badge_);
  const auto type = addLabel(*this, QStringLiteral("--"), 13, dark);
  qtyCaption_ = addLabel(*this, QStringLiteral("数量"), 13, grey());
  const auto capital = addLabel(*this, QStringLiteral("--"), 11, dark);
  capitalCaption_ = addLabel(*this, QStringLiteral("本金"), 13, grey());
  moreIcon_ =
      ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("mar_pop_ico_more")));
  addSubview(moreIcon_);
  const auto profit = addLabel(*this, QStringLiteral("--"), 11, dark);
  profitCaption_ = addLabel(*this, QStringLiteral("盈亏"), 13, grey());
  // Tags 10, 11 and 12 become the top edge, the line under the band and the divider between the
  // buttons; layoutSubviews relies on these numbers.
  for (int i = 0; i < 3; ++i)
    addLine(*this)->setTag(10 + i);

  auto actionButton = [this](const QString& title, const QString& image) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setImage(gfx::Image::named(image), ui::ControlState::Normal);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(grey(), ui::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::system(14));
    addSubview(button);
    return button;
  };
  const auto close =
      actionButton(QStringLiteral("      平仓"), QStringLiteral("mar_pop_ico_sell_01"));
  const auto stop =
      actionButton(QStringLiteral("      止盈/止损"), QStringLiteral("mar_pop_ico_guide_01"));
  QVBind::control(*close, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketPositionView::closeOutButtonDidClick);
  QVBind::control(*stop, ui::ControlEvent::TouchUpInside, this,
                  &QVMarketPositionView::stopButtonDidClick);
  // The weak members are set once every control is a subview, before the local pointers run out.
  qtyLabel_ = qty;
  typeLabel_ = type;
  capitalLabel_ = capital;
  profitLabel_ = profit;
  closeOutButton_ = close;
  stopButton_ = stop;
}

// The order is a chain: the quantity places the badge, the side word and the capital; the
// capital's centre sets the profit's height, and the icon its right edge. Moving a step up would
// read a frame from the previous layout.
void QVMarketPositionView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF bounds = this->bounds();
  const double width = bounds.width();
  viewWithTag(1)->setFrame(bounds);
  auto sized = [](ui::Label& label, double x, double y) {
    label.setFrame(QRectF(QPointF(x, y), label.sizeThatFits(QSizeF())));
  };
  const auto qty = qtyLabel();
  const auto type = typeLabel();
  const auto capital = capitalLabel();
  const auto profit = profit_and_lossLabel();
  sideBar_->setFrame(QRectF(0, 15, 5, 40));
  sized(*qty, 25, 20);
  badge_->setFrame(QRectF(qty->frame().right() + 8, 18, 29, 15));
  sized(*type, 25, qty->frame().bottom() + 5);
  sized(*qtyCaption_, type->frame().right() + 5, type->frame().top());
  const QSizeF capitalSize = capital->sizeThatFits(QSizeF());
  // Centred 20 left of the middle and level with the quantity. At width 375 the centre is 167.5,
  // so a label 60 wide starts at 137.5.
  capital->setFrame(QRectF(QPointF(width / 2 - 20 - capitalSize.width() / 2,
                                   qty->frame().center().y() - capitalSize.height() / 2),
                           capitalSize));
  const QSizeF captionSize = capitalCaption_->sizeThatFits(QSizeF());
  capitalCaption_->setFrame(QRectF(QPointF(capital->frame().center().x() - captionSize.width() / 2,
                                           capital->frame().bottom() + 5),
                                   captionSize));
  const QSizeF icon = moreIcon_->sizeThatFits(QSizeF());
  moreIcon_->setFrame(QRectF(QPointF(width - 16 - icon.width(), 17), icon));
  const QSizeF profitSize = profit->sizeThatFits(QSizeF());
  // Anchored at the right, so a longer profit grows to the left. At width 375 with an icon 10
  // wide, the icon starts at 349 and the text ends at 339.
  profit->setFrame(QRectF(QPointF(moreIcon_->frame().left() - 10 - profitSize.width(),
                                  capital->frame().center().y() - profitSize.height() / 2),
                          profitSize));
  const QSizeF profitCaption = profitCaption_->sizeThatFits(QSizeF());
  profitCaption_->setFrame(QRectF(QPointF(profit->frame().center().x() - profitCaption.width() / 2,
                                          profit->frame().bottom() + 5),
                                  profitCaption));
  viewWithTag(10)->setFrame(QRectF(0, 0, width, 0.4));
  viewWithTag(11)->setFrame(QRectF(0, kBandHeight, width, 0.4));
  viewWithTag(12)->setFrame(QRectF(width / 2, kBandHeight, 0.4, bounds.height() - kBandHeight));
  // The buttons start at 70, just under the line at 69. A height of 113 gives them 43; a view
  // lower than 70 gives 0 instead of a negative height.
  const double buttonHeight = std::max(0.0, bounds.height() - 70);
  // Each button stops 1 short of the middle: at width 375 they span 0 to 186.5 and 188.5 to 375,
  // leaving room for the divider at 187.5.
  closeOutButton()->setFrame(QRectF(0, 70, width / 2 - 1, buttonHeight));
  stopButton()->setFrame(QRectF(width - (width / 2 - 1), 70, width / 2 - 1, buttonHeight));
}

// Null is allowed and shows an empty record. The record is shared, so whoever changes its fields
// in place must call settingData to refresh the panel.
void QVMarketPositionView::setHolds(std::shared_ptr<QVHolds> holds) {
  holds_ = std::move(holds);
  settingData();
}

void QVMarketPositionView::settingData() {
  // A default record stands in for null, so both cases run through the same code below.
  static const QVHolds kNone;
  const QVHolds& hold = holds_ ? *holds_ : kNone;
  const bool longHolding = QVHoldingFigures::isLong(hold);
  qtyLabel()->setText(QVHoldingFigures::absoluteQtyText(hold));
  const auto type = typeLabel();
  type->setText(longHolding ? QStringLiteral("买") : QStringLiteral("卖"));
  type->setTextColor(longHolding ? QVTool::colorWithHexString(QStringLiteral("#ec3627"))
                                 : QVTool::colorWithHexString(QStringLiteral("188808")));
  const auto capital = QVHoldingFigures::capital(hold);
  // No capital can be worked out without its inputs, and "--" keeps that apart from a real 0.
  capitalLabel()->setText(capital ? QVTool::getRoundFloat(*capital, 2) : QStringLiteral("--"));
  // The colour follows profit_and_loss while the text shows converted_profit_and_loss. A missing
  // profit_and_loss counts as 0 and gives the neutral colour, whatever the converted amount.
  const double pnl = hold.profit_and_loss.value_or(0);
  const auto profit = profit_and_lossLabel();
  profit->setTextColor(pnl < 0    ? QVTool::colorWithHexString(QStringLiteral("188808"))
                       : pnl == 0 ? QVTool::colorWithHexString(QStringLiteral("#333333"))
                                  : QVTool::colorWithHexString(QStringLiteral("#ec3627")));
  const double percent = QVHoldingFigures::profitPercent(hold).value_or(0);
  // Both values go in through one arg call, so the first is not searched for place markers. The
  // last % has no digit after it and stays a literal percent sign.
  profit->setText(
      QStringLiteral("%1(%2%)").arg(formatFixed(hold.converted_profit_and_loss.value_or(0), 2),
                                    QVTool::getRoundFloat(percent, 2)));
  // The frames depend on the measured texts; without this the new figures would keep the old
  // widths and the captions would sit off centre.
  setNeedsLayout();
}

void QVMarketPositionView::closeOutButtonDidClick() {
  // A tap without a living delegate is ignored.
  if (const auto target = delegate_.lock()) target->closeOutButtonDidClick();
}

void QVMarketPositionView::stopButtonDidClick() {
  if (const auto target = delegate_.lock()) target->stopButtonDidClick();
}
