/*
 * Styles a label and keeps a thin line at its bottom, created once and placed again at each layout
 * because its position follows the height: 44 points put it at 43.7.
 */
#include "app/funds/QVDepositWithDrawalTopLabel.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"

void QVDepositWithDrawalTopLabel::initialize() {
  ui::Label::initialize();
  setFont(gfx::Font::system(18));
  setTextColor(QVTool::redColor());
  setTextAlignment(gfx::TextAlignment::Center);
  hairline_ = ui::View::create<ui::View>();
  hairline_->setBackgroundColor(QColor(0, 0, 0, 128));
  addSubview(hairline_);
}

void QVDepositWithDrawalTopLabel::layoutSubviews() {
  ui::Label::layoutSubviews();
  const QRectF area = bounds();
  hairline_->setFrame(QRectF(0, area.height() - 0.3, area.width(), 0.3));
}
