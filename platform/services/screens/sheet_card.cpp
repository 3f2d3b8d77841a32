/*
 * Builds and lays out the frame of an asking sheet: dimmed background, white card, title and two
 * buttons. The sheet constructs it during its own set-up; at each layout it calls layoutTop,
 * places its content and ends with layoutFoot. That order matters because layoutTop stores the
 * width_ that layoutFoot reads, and the card's height follows from where the content ends.
 */
#include "platform/services/screens/sheet_card.h"

#include <QColor>
#include <algorithm>

#include "platform/graphics/font.h"
#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/window.h"

namespace svc {
namespace {

constexpr double kCardTop = 80;
constexpr double kTitleHeight = 44;
constexpr double kButtonHeight = 44;

std::shared_ptr<ui::Button> makeButton(const QString& title, const QColor& color) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(color, ui::ControlState::Normal);
  button->setTitleColor(Qt::lightGray, ui::ControlState::Disabled);
  button->titleLabel()->setFont(gfx::Font::system(16));
  return button;
}

}  // namespace

std::shared_ptr<ui::Window> SheetCard::windowToAskIn(const QString& who) {
  auto window = ui::Application::shared().keyWindow();
  if (!window) {
    rt::logWarning(who + QStringLiteral(": no window to ask in"));
    return nullptr;
  }
  // Ends any editing in the window before the sheet covers it.
  window->endEditing(true);
  return window;
}

SheetCard::SheetCard(ui::View& sheet, const QString& title, const QString& leftTitle,
                     const QColor& leftColor, const QString& rightTitle, const QColor& rightColor) {
  // The transparency is in the colour, about half, not in the view, so the card on top stays
  // opaque.
  sheet.setBackgroundColor(QColor(0, 0, 0, 128));
  card_ = ui::View::create<ui::View>();
  card_->setBackgroundColor(Qt::white);
  card_->layer().setCornerRadius(8);
  // The buttons reach the card's edges; clipping keeps them inside its rounded corners.
  card_->setClipsToBounds(true);
  sheet.addSubview(card_);

  title_ = ui::View::create<ui::Label>();
  title_->setText(title);
  title_->setFont(gfx::Font::bold(16));
  title_->setTextAlignment(gfx::TextAlignment::Center);
  card_->addSubview(title_);

  left_ = makeButton(leftTitle, leftColor);
  card_->addSubview(left_);
  right_ = makeButton(rightTitle, rightColor);
  card_->addSubview(right_);
}

double SheetCard::layoutTop(const QRectF& area, double widest) {
  // Leaves at least kPadding on each side: with `widest` 300, an area 320 wide gives 290 and one
  // 400 wide gives 300.
  width_ = std::min(widest, area.width() - 2 * kPadding);
  title_->setFrame(QRectF(kPadding, 0, width_ - 2 * kPadding, kTitleHeight));
  return kTitleHeight;
}

// Here y is measured inside the card, so y plus the button height is the card's full height. With
// width_ 290, y 202 and an area 320 wide, the buttons are 145 wide each and the card is (15, 80,
// 290, 246).
void SheetCard::layoutFoot(const QRectF& area, double y) {
  left_->setFrame(QRectF(0, y, width_ / 2, kButtonHeight));
  right_->setFrame(QRectF(width_ / 2, y, width_ / 2, kButtonHeight));
  card_->setFrame(QRectF((area.width() - width_) / 2, kCardTop, width_, y + kButtonHeight));
}

}  // namespace svc
