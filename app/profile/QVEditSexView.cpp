/*
 * Displays a gender as two buttons, of which exactly one is selected. The buttons serve as
 * pictures with text: touches are turned off for the whole view, and the choice changes only
 * through setSex. Layout gives each button half the width, the woman's on the left.
 */
#include "app/profile/QVEditSexView.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

// The two images belong to the normal and selected states, so setSelected alone switches the mark.
std::shared_ptr<ui::Button> genderButton(const QString& title) {
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setTitle(title, ui::ControlState::Normal);
  button->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#666666")),
                        ui::ControlState::Normal);
  button->titleLabel()->setFont(gfx::Font::system(15));
  button->setTitleEdgeInsets(ui::EdgeInsets{0, 5, 0, 0});
  button->setImage(gfx::Image::named(QStringLiteral("edit_btn_no_sel")), ui::ControlState::Normal);
  button->setImage(gfx::Image::named(QStringLiteral("edit_btn_sel")), ui::ControlState::Selected);
  return button;
}

}  // namespace

std::shared_ptr<QVEditSexView> QVEditSexView::sexView() {
  return ui::View::create<QVEditSexView>(QRectF(0, 0, kWidth, kHeight));
}

QVEditSexView::QVEditSexView(const QRectF& frame) : ui::View(frame) {}

QVEditSexView::~QVEditSexView() = default;

void QVEditSexView::initialize() {
  ui::View::initialize();
  setUserInteractionEnabled(false);
  auto woman = genderButton(QStringLiteral("女"));
  addSubview(woman);
  woManBtn_ = woman;
  auto man = genderButton(QStringLiteral("男"));
  addSubview(man);
  manBtn_ = man;
  // Comes after both buttons exist, because setSex skips a missing button and the display would
  // start with neither marked.
  setSex(0);
}

void QVEditSexView::layoutSubviews() {
  const double half = bounds().width() / 2;
  if (const auto woman = woManBtn()) woman->setFrame(QRectF(0, 0, half, bounds().height()));
  if (const auto man = manBtn()) man->setFrame(QRectF(half, 0, half, bounds().height()));
}

// Zero selects the man and any other value the woman, so 1 and 2 look the same, while sex_ keeps
// the exact number. Both buttons are set on each call, which clears the earlier choice.
void QVEditSexView::setSex(unsigned sex) {
  sex_ = sex;
  if (const auto man = manBtn()) man->setSelected(sex == 0);
  if (const auto woman = woManBtn()) woman->setSelected(sex != 0);
}
