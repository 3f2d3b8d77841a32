/*
 * Keeps a row of segment buttons and a slider in step. The selection lives in the enabled state:
 * the selected button is disabled, so it can't be tapped again. Taps and the pager's ratio both go
 * through select, which keeps exactly one button disabled. Only a tap runs the callback, so
 * following the pager doesn't report back to the host.
 */
#include "app/market/QVMarketStockView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

void QVMarketStockView::initialize() {
  setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#f3f8fe")));
  int tag = kFirstTag;
  for (const char16_t* title : {u"A股", u"港股", u"美股", u"指数"}) {
    auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
    button->setTitle(QString::fromUtf16(title), ui::ControlState::Normal);
    button->setTag(tag++);
    button->titleLabel()->setFont(gfx::Font::bold(16));
    button->setTitleColor(QColor::fromRgbF(0.4f, 0.4f, 0.4f), ui::ControlState::Normal);
    button->setTitleColor(QVTool::redColor(), ui::ControlState::Disabled);
    QVBind::control(*button, ui::ControlEvent::TouchUpInside, this,
                    &QVMarketStockView::titleButtonClick);
    addSubview(button);
    buttons_.push_back(std::move(button));
  }
  topDivider_ = ui::View::create<ui::View>();
  topDivider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#bbbbbb")));
  bottomDivider_ = ui::View::create<ui::View>();
  bottomDivider_->setBackgroundColor(QVTool::colorWithHexString(QStringLiteral("#cccccc")));
  slider_ = ui::View::create<ui::View>();
  slider_->setBackgroundColor(QVTool::redColor());
  for (const auto& view : {topDivider_, bottomDivider_, slider_})
    addSubview(view);
  // Needs the buttons created above; the slider gets its place later, in layout.
  select(*buttons_.front());
}

void QVMarketStockView::layoutSubviews() {
  const double w = bounds().width();
  const double h = bounds().height();
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(QRectF(static_cast<double>(i) * w / 4, 0, w / 4, h));
  topDivider_->setFrame(QRectF(0, 0, w, 0.3));
  bottomDivider_->setFrame(QRectF(0, h - 0.3, w, 0.3));
  // Inset by 15 on both sides, which centres it under the first segment: at a width of 375 it is
  // 63.75 wide with its centre at 46.875.
  slider_->setFrame(QRectF(15, h - 3, w / 4 - 30, 3));
}

void QVMarketStockView::select(ui::Button& button) {
  // The old button is enabled before the new one is disabled, so selecting the same button twice
  // still leaves it disabled.
  if (selectedButton_) selectedButton_->setEnabled(true);
  button.setEnabled(false);
  selectedButton_ = &button;
}

void QVMarketStockView::titleButtonClick(ui::Control& control) {
  auto& button = static_cast<ui::Button&>(control);
  select(button);
  slider_->setCenter(QPointF(button.center().x(), slider_->center().y()));
  if (didSelect_) didSelect_(button);
}

void QVMarketStockView::slidingBottomViewToRatio(double ratio) {
  const double firstCenter = buttons_.front()->center().x();
  // At a width of 400 the first centre is 50, so a ratio of 0.5 gives 250, the middle of the third
  // segment.
  slider_->setCenter(QPointF(bounds().width() * ratio + firstCenter, slider_->center().y()));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // Quarters are exact in binary, so the comparison is free of rounding on this side. At ratios
    // in between, the previous selection stays.
    if (ratio == 0.25 * static_cast<double>(i)) select(*buttons_[i]);
  }
}
