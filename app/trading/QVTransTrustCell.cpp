/*
 * Shows one order as a table row with a side stripe, a type badge, a status column and a delete
 * button, and can blink once. The fill writes the texts and sizes, then forces a layout, which
 * places the labels relative to one another. A tap on the delete button only calls the block the
 * owner has set; the row itself cancels nothing. The blink is an overlay that lives from
 * showBlink() to endBlink(), and while it exists no second one starts.
 */
#include "app/trading/QVTransTrustCell.h"

#include "app/api/QVOrder.h"
#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/trading/QVOrderRowText.h"
#include "app/trading/QVTradingLabels.h"
#include "platform/graphics/image.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace {

// Added to the text's size in total, not on each side: a text of 22 × 13 gives a badge of 32 × 15.
constexpr double kBadgeExtraWidth = 10;
constexpr double kBadgeExtraHeight = 2;
constexpr double kBlinkAlpha = 0.4;
constexpr double kBlinkHalf = 1.0;  // seconds in, the same out

QColor grey() {
  return QVTool::colorWithHexString(QStringLiteral("#999999"));
}

}  // namespace

std::shared_ptr<QVTransTrustCell> QVTransTrustCell::cellWithTableView(ui::TableView& tableView) {
  // A null result, from an empty queue or a row of another class, falls through to the creation of
  // a new row.
  if (auto free = std::dynamic_pointer_cast<QVTransTrustCell>(
          tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier)))
    return free;
  auto cell = ui::View::create<QVTransTrustCell>(ui::TableViewCellStyle::Default, kReuseIdentifier);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

QVTransTrustCell::QVTransTrustCell(ui::TableViewCellStyle style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

QVTransTrustCell::~QVTransTrustCell() = default;

void QVTransTrustCell::initialize() {
  ui::TableViewCell::initialize();
  ui::View& content = *contentView();
  typeImageView_ = ui::View::create<ui::ImageView>();
  typeImageView_->setFrame(QRectF(0, 0, 4, 34));
  content.addSubview(typeImageView_);
  nameLabel_ = QVTradingLabels::add(content, QVTool::colorWithHexString(QStringLiteral("#333333")));
  tradeTypeLabel_ = QVTradingLabels::add(content, QVTool::redColor());
  tradeTypeLabel_->setTextAlignment(gfx::TextAlignment::Center);
  tradeTypeLabel_->layer().setBorderWidth(0.5);
  tradeTypeLabel_->layer().setCornerRadius(2);
  typeLabel_ = QVTradingLabels::add(content, QVTool::redColor());
  timeLabel_ = QVTradingLabels::add(content, grey());
  numberLabel_ = QVTradingLabels::add(content, grey());
  priceLabel_ = QVTradingLabels::add(content, grey());
  stateLabel_ = QVTradingLabels::add(content, QVTool::redColor());
  deleteBtn_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  deleteBtn_->setImage(gfx::Image::named(QStringLiteral("fun_ico_del")), ui::ControlState::Normal);
  deleteBtn_->setFrame(QRectF(0, 0, 15, 16));
  // Hidden until a fill brings an order that can be cancelled.
  deleteBtn_->setHidden(true);
  content.addSubview(deleteBtn_);
  QVBind::control(*deleteBtn_, ui::ControlEvent::TouchUpInside, this,
                  &QVTransTrustCell::deleteOrder);
}

void QVTransTrustCell::fillCellWithOrder(const std::shared_ptr<QVOrder>& shared) {
  // May be null: the pointer is handed to the text helpers as it is, and the button test below
  // checks it.
  const QVOrder* order = shared.get();
  using namespace QVOrderRowText;
  const QColor sideColor = isBuy(order) ? QVTool::redColor() : QVTool::greenColor();
  typeImageView_->setBackgroundColor(sideColor);
  QVTradingLabels::fit(*nameLabel_, name(order), 15.5);
  // The badge is its text's size plus a margin, so it is measured afresh at every fill.
  const QSizeF badgeSize = QVTool::formatFontSize(*tradeTypeLabel_, typeName(order), 11);
  const QColor badge = typeColor(order);
  tradeTypeLabel_->setTextColor(badge);
  tradeTypeLabel_->layer().setBorderColor(badge);
  // The origin is a placeholder, since layoutSubviews() moves the badge next to the name; only the
  // size counts here.
  tradeTypeLabel_->setFrame(QRectF(QPointF(), QSizeF(badgeSize.width() + kBadgeExtraWidth,
                                                     badgeSize.height() + kBadgeExtraHeight)));
  QVTradingLabels::fit(*typeLabel_, sideText(order), 13);
  typeLabel_->setTextColor(sideColor);
  QVTradingLabels::fit(*timeLabel_, timeText(order), 14);
  QVTradingLabels::fit(*numberLabel_, quantityText(order), 14);
  QVTradingLabels::fit(*priceLabel_, priceText(order), 14);
  QVTradingLabels::fit(*stateLabel_, statusText(order), 13);
  // Set at every fill, because a reused row may still show the button of its previous order.
  deleteBtn_->setHidden(!(order && order->can_cancel));
  // Comes before the layout request, so that any size changed there is taken up by the same pass.
  fillExtras(order);
  setNeedsLayout();
  layoutIfNeeded();
}

void QVTransTrustCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF bounds = contentView()->bounds();
  const double width = bounds.width();
  const double height = bounds.height();
  // Keeps the size set by the fill and changes the position only.
  auto place = [](ui::View& view, double x, double y) {
    view.setFrame(QRectF(QPointF(x, y), view.frame().size()));
  };
  auto size = [](const ui::View& view) { return view.frame().size(); };

  place(*typeImageView_, 0, (height - 34) / 2);
  place(*nameLabel_, 15, 10);
  // The name is the anchor of the upper line: badge and quantity are centred on its middle, so it
  // has to be placed before them.
  const double nameCenterY = nameLabel_->frame().center().y();
  place(*tradeTypeLabel_, nameLabel_->frame().right() + 5,
        nameCenterY - size(*tradeTypeLabel_).height() / 2);
  place(*numberLabel_, width / 2 - size(*numberLabel_).width() / 2,
        nameCenterY - size(*numberLabel_).height() / 2);
  // The side text anchors the lower line in the same way, 8 points above the bottom; the time
  // starts 5 points after it and shares its top edge.
  place(*typeLabel_, 15, height - 8 - size(*typeLabel_).height());
  place(*timeLabel_, typeLabel_->frame().right() + 5, typeLabel_->frame().top());
  const double sideCenterY = typeLabel_->frame().center().y();
  // Centred under the quantity, whose frame must be final by now.
  place(*priceLabel_, numberLabel_->frame().center().x() - size(*priceLabel_).width() / 2,
        sideCenterY - size(*priceLabel_).height() / 2);
  layoutStatusColumn();
  // The overlay tracks the content only when blinkFollowsContent() says so; otherwise it keeps the
  // frame it got in showBlink().
  if (blinkView_ && blinkFollowsContent()) blinkView_->setFrame(bounds);
}

void QVTransTrustCell::layoutStatusColumn() {
  const QRectF bounds = contentView()->bounds();
  const QSizeF status = stateLabel_->frame().size();
  // Moves the status up to make room for the button below it. In a row 59 high, a status 15 high
  // starts at 22 when alone; with the button it starts at 17 and ends at 32, and the button takes
  // 35 to 51.
  const double lift = deleteBtn_->isHidden() ? 0 : 5;
  // The column's centre lies at five sixths of the width, the middle of the last third: 300 in a
  // row 360 wide.
  stateLabel_->setFrame(QRectF(QPointF(bounds.width() * 5 / 6 - status.width() / 2,
                                       (bounds.height() - status.height()) / 2 - lift),
                               status));
  // Half of the button's 15 points is taken off the status label's centre, so this has to follow
  // the line that places the label.
  deleteBtn_->setFrame(
      QRectF(stateLabel_->frame().center().x() - 7.5, stateLabel_->frame().bottom() + 3, 15, 16));
}

void QVTransTrustCell::deleteOrder() {
  // The block is optional; without one a tap has no effect.
  if (delectOrderBlock_) delectOrderBlock_();
}

void QVTransTrustCell::setIsBlink(bool blink) {
  isBlink_ = blink;
  showBlink();
}

void QVTransTrustCell::showBlink() {
  // A blink in progress runs to its end, and a request made meanwhile is dropped.
  if (blinkView_) return;
  blinkView_ = ui::View::create<ui::View>();
  blinkView_->setBackgroundColor(QVTool::redColor());
  blinkView_->setAlpha(0);
  // The overlay lies above the delete button and must not take its touches.
  blinkView_->setUserInteractionEnabled(false);
  blinkView_->setFrame(blinkFollowsContent() ? contentView()->bounds() : bounds());
  contentView()->addSubview(blinkView_);
  // The animation blocks hold the overlay and the row weakly, so a running blink does not keep a
  // discarded row alive, and each block checks that its target still exists.
  const std::weak_ptr<ui::View> overlay = blinkView_;
  const auto self = std::static_pointer_cast<QVTransTrustCell>(shared_from_this());
  const std::weak_ptr<QVTransTrustCell> weakSelf = self;
  ui::animate(
      kBlinkHalf,
      [overlay] {
        if (auto view = overlay.lock()) view->setAlpha(kBlinkAlpha);
      },
      [overlay, weakSelf](bool) {
        // The way out starts in the completion of the way in, so the two run one after the other,
        // 2 s in all.
        ui::animate(
            kBlinkHalf,
            [overlay] {
              if (auto view = overlay.lock()) view->setAlpha(0);
            },
            [weakSelf](bool) {
              if (auto cell = weakSelf.lock()) cell->endBlink();
            });
      });
}

void QVTransTrustCell::endBlink() {
  // Resetting the pointer is what allows the next blink, since showBlink() tests it.
  if (!blinkView_) return;
  blinkView_->removeFromSuperview();
  blinkView_.reset();
}
