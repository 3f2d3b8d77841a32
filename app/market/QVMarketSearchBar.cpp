/*
 * Turns a text field into a tappable box. The setup dresses the field, lays a button over all of
 * it and applies the fixed frame; from then on a change of frame is answered by putting the fixed
 * one back. Taps reach the caller through the button, not through the field.
 */
#include "app/market/QVMarketSearchBar.h"

#include "app/core/NSAttributedStringHelp.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/views/constraint.h"

QRectF QVMarketSearchBar::fixedFrame(double screenHeight) {
  double width = 250;
  if (screenHeight == 480 || screenHeight == 568) width = 155;
  if (screenHeight == 667) width = 210;
  return QRectF(70, 5, width, 31);
}

void QVMarketSearchBar::initialize() {
  ui::TextField::initialize();
  const gfx::Image magnifier = gfx::Image::named(QStringLiteral("mar_nav_ico_seach"));
  auto icon = ui::View::create<ui::ImageView>(magnifier);
  icon->setContentMode(ui::ContentMode::Center);
  // The view is 20 points wider than the image and the image is centred at its own size, which
  // leaves 10 points of air on either side.
  icon->setBounds(QRectF(0, 0, magnifier.size().width() + 20, magnifier.size().height()));
  setLeftView(icon);
  setLeftViewMode(ui::TextFieldViewMode::Always);
  setFont(gfx::Font::system(14));
  setBorderStyle(ui::TextBorderStyle::RoundedRect);

  gfx::TextAttributes placeholder;
  placeholder.font = gfx::Font::system(14);
  placeholder.foregroundColor = QVTool::colorWithHexString(QStringLiteral("#999999"));
  setAttributedPlaceholder(NSAttributedStringHelp::attrTextFromStrs(
      {QStringLiteral("请输入股票代码/全拼/首字母")}, {placeholder}));

  button_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  addSubview(button_);
  button_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  setFrame(fixedFrame(rt::Device::current().screenSize().height()));
}

void QVMarketSearchBar::frameDidChange() {
  ui::TextField::frameDidChange();
  const QRectF fixed = fixedFrame(rt::Device::current().screenSize().height());
  // Setting the frame can bring control back here. The comparison ends that, because the second
  // time the frame already matches.
  if (frame() != fixed) setFrame(fixed);
}

void QVMarketSearchBar::addTarget(std::function<void()> action) {
  button_->addTarget(ui::ControlEvent::TouchUpInside,
                     [action = std::move(action)](ui::Control&, const ui::Event*) { action(); });
}
