/*
 * Lays out three equal buttons and forwards their taps to blocks supplied by the owner. A tap goes
 * from the button's target to the matching goto method, which runs its block if one is set, so the
 * bar itself knows nothing of chat, phone or payment. A timeout acts on the pay button alone.
 */
#include "app/funds/QVPayingBottomView.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

// Shared look of the two service buttons; the 6-point inset sets the title off from the image. The
// pay button has no image and different colours, so it is built separately.
std::shared_ptr<ui::Button> barButton(const QString& title, const QString& image) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#333333")),
                        ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(14));
  button->setImage(gfx::Image::named(image), ui::ControlState::Normal);
  button->setTitleEdgeInsets(ui::EdgeInsets{0, 6, 0, 0});
  button->setBackgroundColor(Qt::white);
  return button;
}

}  // namespace

void QVPayingBottomView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  chat_ = barButton(QStringLiteral("在线客服"), QStringLiteral("invide_online"));
  // weak_from_this() is empty inside a constructor, so the targets are attached here and not
  // there.
  chat_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                   [this](ui::Control&, const ui::Event*) { gotoMeChat(); });
  addSubview(chat_);
  tel_ = barButton(QStringLiteral("客服热线"), QStringLiteral("invide_tel"));
  tel_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                  [this](ui::Control&, const ui::Event*) { gotoTel(); });
  addSubview(tel_);
  pay_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  pay_->setTitle(QStringLiteral("立即支付"), ui::ControlState::Normal);
  pay_->setTitleColor(Qt::white, ui::ControlState::Normal);
  pay_->titleLabel()->setFont(gfx::Font::system(16));
  pay_->setBackgroundColor(QVTool::redColor());
  pay_->addTarget(weak_from_this(), ui::ControlEvent::TouchUpInside,
                  [this](ui::Control&, const ui::Event*) { gotoRecharge(); });
  addSubview(pay_);
  // The divider and the top line are added after the buttons, whose opaque backgrounds would
  // otherwise cover them.
  divider_ = ui::View::create<ui::View>();
  divider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  addSubview(divider_);
  topLine_ = ui::View::create<ui::View>();
  topLine_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  addSubview(topLine_);
}

// Works in one direction: true disables and restyles the pay button, while false just stores the
// flag and leaves the button's look and enabled state as they are.
void QVPayingBottomView::setIsTimeout(bool timeout) {
  isTimeout_ = timeout;
  if (!timeout) return;
  pay_->setEnabled(false);
  pay_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#dddddd")));
  pay_->setTitle(QStringLiteral("已超时"), ui::ControlState::Normal);
}

// Calling an empty std::function throws, so this method and the two below test their block first.
// Blocks may therefore be set late or left out.
void QVPayingBottomView::gotoMeChat() {
  if (onlineBlock_) onlineBlock_();
}

void QVPayingBottomView::gotoTel() {
  if (callBlock_) callBlock_();
}

// Tests the block alone, not isTimeout_. After a timeout it is the disabled button that keeps taps
// from getting here.
void QVPayingBottomView::gotoRecharge() {
  if (rechargeBlock_) rechargeBlock_();
}

void QVPayingBottomView::layoutSubviews() {
  const QRectF area = bounds();
  const double third = area.width() / 3;
  chat_->setFrame(QRectF(0, 0, third, area.height()));
  tel_->setFrame(QRectF(third, 0, third, area.height()));
  // Takes the remaining width instead of a third, so that rounding leaves no gap at the right
  // edge. At width 375 the buttons start at 0, 125 and 250.
  pay_->setFrame(QRectF(2 * third, 0, area.width() - 2 * third, area.height()));
  // Stands between the two white buttons, 12 points short of the top and bottom: in a bar 49 high
  // it is 25 tall. The pay button's own colour marks the other boundary.
  divider_->setFrame(QRectF(third, 12, 0.5, area.height() - 24));
  topLine_->setFrame(QRectF(0, 0, area.width(), 0.5));
}
