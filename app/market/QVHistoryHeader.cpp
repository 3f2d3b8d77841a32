/*
 * Creates the header's parts once and places them by hand on every layout pass. initialize() fits
 * the title and the button to their content, and layoutSubviews() then reads those sizes back from
 * the frames and changes only the positions. A tap on the button goes through deleteButtonClick()
 * to the stored operation.
 */
#include "app/market/QVHistoryHeader.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

void QVHistoryHeader::initialize() {
  setBackgroundColor(Qt::white);
  title_ = ui::View::create<ui::Label>();
  title_->setText(QStringLiteral("历史查询记录"));
  title_->setFont(gfx::Font::system(16));
  title_->setTextColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  // Must come after the text and font are set: the layout takes the size found here as it is.
  title_->sizeToFit();
  addSubview(title_);

  deleteButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  deleteButton_->setImage(gfx::Image::named(QStringLiteral("mar_delete")),
                          ui::ControlState::Normal);
  deleteButton_->sizeToFit();
  QVBind::control(*deleteButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVHistoryHeader::deleteButtonClick);
  addSubview(deleteButton_);

  top_ = ui::View::create<ui::View>();
  top_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bbbbbb")));
  bottom_ = ui::View::create<ui::View>();
  bottom_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  addSubview(top_);
  addSubview(bottom_);
}

void QVHistoryHeader::layoutSubviews() {
  const double w = bounds().width();
  const double h = bounds().height();
  const QSizeF titleSize = title_->frame().size();
  title_->setFrame(QRectF(QPointF(20, (h - titleSize.height()) / 2), titleSize));
  const QSizeF buttonSize = deleteButton_->frame().size();
  // The position is worked back from the right edge: with a width of 375 and a button 20 wide, x
  // is 333 and the button ends at 353.
  deleteButton_->setFrame(
      QRectF(QPointF(w - 22 - buttonSize.width(), (h - buttonSize.height()) / 2), buttonSize));
  top_->setFrame(QRectF(0, 0, w, 0.4));
  // Starts its own thickness above the lower edge, so the line lies inside the view.
  bottom_->setFrame(QRectF(0, h - 0.4, w, 0.4));
}

void QVHistoryHeader::deleteButtonClick() {
  // The operation is optional; calling an empty std::function would throw.
  if (cleanOperation_) cleanOperation_();
}
