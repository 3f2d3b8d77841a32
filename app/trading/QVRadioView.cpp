/*
 * Offers two validity choices as a pair of outlined buttons, of which the chosen one is red with a
 * mark in its corner. A tap goes through selectBtn to setTradeType, which stores the value and
 * restyles both buttons, so code that sets the value and a user's tap end in the same look.
 */
#include "app/trading/QVRadioView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

namespace {

constexpr double kButtonHeight = 39;
constexpr double kMark = 21;

}  // namespace

QVRadioView::QVRadioView(const QRectF& frame) : ui::View(frame) {}

QVRadioView::~QVRadioView() = default;

std::shared_ptr<ui::Button> QVRadioView::makeButton(const QString& title,
                                                    std::shared_ptr<ui::ImageView>& mark) {
  // The new mark is handed back through the reference parameter. It is a subview of the button, so
  // its frame is in the button's own coordinates.
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setBackgroundColor(Qt::transparent);
  button->setTitle(title, ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(14.5));
  button->layer().setCornerRadius(2);
  button->layer().setBorderWidth(0.5);
  button->layer().setBorderColor(QVTool::colorWithHexString(QStringLiteral("#999999")));
  addSubview(button);
  QVBind::control(*button, ui::ControlEvent::TouchUpInside, this, &QVRadioView::selectBtn);
  mark = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("qv_ico_sel")));
  mark->setHidden(true);
  button->addSubview(mark);
  return button;
}

void QVRadioView::initialize() {
  ui::View::initialize();
  setUserInteractionEnabled(true);
  setBackgroundColor(Qt::transparent);
  dayBtn_ = makeButton(QStringLiteral("当日有效"), dayBackImageView_);
  // Sets only the selected flag, which makes selectBtn ignore a tap on this button; colours and
  // mark change in style().
  dayBtn_->setSelected(true);
  defaultBtn_ = makeButton(QStringLiteral("撤销前有效"), defaultBackImageView_);
}

void QVRadioView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double screen = rt::Device::current().screenSize().width();
  const QRectF bounds = this->bounds();
  const double top = (bounds.height() - kButtonHeight) / 2;
  // Widths follow the screen, positions the view's right edge. On a 375 wide screen the buttons
  // measure 131.5 and 137.5; in a view 300 wide they start at 168.5 and, 12 further left, at 19.
  const double defaultWidth = (screen - 112) / 2;
  defaultBtn_->setFrame(QRectF(bounds.width() - defaultWidth, top, defaultWidth, kButtonHeight));
  const double dayWidth = (screen - 100) / 2;
  dayBtn_->setFrame(
      QRectF(defaultBtn_->frame().left() - 12 - dayWidth, top, dayWidth, kButtonHeight));
  for (const auto& button : {dayBtn_, defaultBtn_}) {
    const QRectF inside = button->bounds();
    ui::View& mark = *(button == dayBtn_ ? dayBackImageView_ : defaultBackImageView_);
    mark.setFrame(QRectF(inside.right() - kMark, inside.bottom() - kMark, kMark, kMark));
  }
}

void QVRadioView::style(ui::Button& button, ui::ImageView& mark, bool selected) {
  const QColor color = selected ? QVTool::colorWithHexString(QStringLiteral("#ec3627"))
                                : QVTool::colorWithHexString(QStringLiteral("#999999"));
  button.setSelected(selected);
  mark.setHidden(!selected);
  button.setTitleColor(color, ui::ControlState::Normal);
  // Both states get the colour, because the button shows its Selected title colour once it is
  // selected.
  button.setTitleColor(color, ui::ControlState::Selected);
  button.layer().setBorderColor(color);
}

void QVRadioView::setTradeType(int type) {
  tradeType_ = type;
  // Other values are stored, but the buttons keep their present look.
  if (type != 0 && type != 1) return;
  style(*dayBtn_, *dayBackImageView_, type == 0);
  style(*defaultBtn_, *defaultBackImageView_, type == 1);
}

void QVRadioView::selectBtn(ui::Control& sender) {
  if (sender.isSelected()) return;
  // With two choices a tap on the unselected button can only mean the other value, so 0 becomes 1
  // and 1 becomes 0.
  setTradeType(tradeType_ == 1 ? 0 : 1);
}
