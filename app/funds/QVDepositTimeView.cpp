/*
 * Draws a remaining time as a caption on the left and boxed hour, minute and second fields on the
 * right. The labels are created once in initialize(); afterwards setSecond() only rewrites texts
 * and layoutSubviews() only places frames. No timer runs here, so the owner has to hand in each
 * new count.
 */
#include "app/funds/QVDepositTimeView.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kBox = 28;
constexpr double kColonWidth = 12;

std::shared_ptr<ui::Label> box() {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::medium(15));
  label->setTextColor(Qt::white);
  label->setBackgroundColor(QVTool::redColor());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->layer().setCornerRadius(3);
  // Without clipping, the background could be painted over the rounded corners.
  label->setClipsToBounds(true);
  label->setText(QStringLiteral("00"));
  return label;
}

std::shared_ptr<ui::Label> colon() {
  auto label = ui::View::create<ui::Label>();
  label->setFont(gfx::Font::medium(15));
  label->setTextColor(QVTool::redColor());
  label->setTextAlignment(gfx::TextAlignment::Center);
  label->setText(QStringLiteral(":"));
  return label;
}

// "%@%ld": a "0" before a number of one digit (the hours below 36,000 seconds, the minutes
// below 600 seconds of the hour).
QString field(long long value) {
  // Longer numbers are not cut: 360,000 seconds would put "100" in the hour field.
  return (value <= 9 ? QStringLiteral("0") : QString()) + QString::number(value);
}

}  // namespace

void QVDepositTimeView::initialize() {
  ui::View::initialize();
  setBackgroundColor(Qt::white);
  hint_ = ui::View::create<ui::Label>();
  hint_->setFont(gfx::Font::system(14));
  hint_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#666666")));
  hint_->setText(QStringLiteral("剩余支付时间"));
  addSubview(hint_);
  hour_ = box();
  minute_ = box();
  seconds_ = box();
  colon1_ = colon();
  colon2_ = colon();
  for (const auto& part : {hour_, colon1_, minute_, colon2_, seconds_})
    addSubview(part);
}

// Splits the count by division and remainder: 3,725 gives 1 hour with 125 seconds left over, hence
// "01", "02" and "05".
void QVDepositTimeView::setSecond(long long second) {
  second_ = second;
  hour_->setText(field(second / 3600));
  const long long rest = second % 3600;
  minute_->setText(field(rest / 60));
  seconds_->setText(field(rest % 60));
  if (second == 0) hint_->setText(QStringLiteral("已超时"));
}

void QVDepositTimeView::layoutSubviews() {
  const QRectF area = bounds();
  const double middle = area.height() / 2;
  hint_->sizeToFit();
  const QSizeF hint = hint_->bounds().size();
  hint_->setFrame(QRectF(0, middle - hint.height() / 2, hint.width(), hint.height()));
  // The fields take 3 * 28 + 2 * 12 = 108 points and end at the right edge; in a view 320 wide
  // they start at x 212.
  double x = area.width() - 3 * kBox - 2 * kColonWidth;
  for (const auto& part : {hour_, colon1_, minute_, colon2_, seconds_}) {
    // The parts are told apart by pointer identity, so the list must hold the very labels stored
    // in colon1_ and colon2_.
    const double width = part == colon1_ || part == colon2_ ? kColonWidth : kBox;
    part->setFrame(QRectF(x, middle - kBox / 2, width, kBox));
    x += width;
  }
}
