/*
 * Assembles a section header in layers: a stretched background, a button that only displays the
 * arrow and title, and a transparent button on top that receives the taps. The order of adding
 * matters, since a later subview lies above an earlier one. A tap runs the click block with the
 * header itself, so one block can serve several sections.
 */
#include "app/market/QVHotSectionHeadView.h"

#include "app/core/QVBind.h"
#include "app/core/QVTool.h"
#include "app/core/widgets/UIImagehelp.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/constraint.h"

namespace {

// Named by the action offered, not by the direction: the arrow pointing down goes with opening,
// the one pointing up with closing.
const QString kOpenArrow = QStringLiteral("qv_arrow_bottom");
const QString kCloseArrow = QStringLiteral("qv_arrow_top");

}  // namespace

// Creation has already put the downward arrow on the button through initialize(); this replaces it
// where needed. The direction is not stored, so it can't be read back from the header.
std::shared_ptr<QVHotSectionHeadView> QVHotSectionHeadView::sectionWithDirection(bool up) {
  auto header = ui::View::create<QVHotSectionHeadView>();
  header->canTransButton()->setImage(gfx::Image::named(up ? kCloseArrow : kOpenArrow),
                                     ui::ControlState::Normal);
  return header;
}

void QVHotSectionHeadView::initialize() {
  const auto background = ui::View::create<ui::ImageView>(
      UIImagehelp::resizebleWithImage(QStringLiteral("market_section_background")));
  addSubview(background);
  background->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
  // Has to come before the cover button is added, or the title button would lie over it and take
  // the taps.
  addButton();
  coverButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  coverButton_->setBackgroundColor(Qt::transparent);
  QVBind::control(*coverButton_, ui::ControlEvent::TouchUpInside, this,
                  &QVHotSectionHeadView::coverClick);
  addSubview(coverButton_);
  coverButton_->makeConstraints([](ui::ConstraintMaker& make) { make.edges().equalTo(0); });
}

void QVHotSectionHeadView::addButton() {
  canTransButton_ = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  canTransButton_->setImage(gfx::Image::named(kOpenArrow), ui::ControlState::Normal);
  canTransButton_->setTitleColor(QVTool::colorWithHexString(QStringLiteral("#555555")),
                                 ui::ControlState::Normal);
  canTransButton_->titleLabel()->setFont(gfx::Font::system(14));
  // Equal and opposite insets move the title 5 to the right without narrowing it. The content
  // inset on the next line widens the button by the same 5, so the moved title still fits inside.
  canTransButton_->setTitleEdgeInsets(ui::EdgeInsets{0, 5, 0, -5});
  canTransButton_->setContentEdgeInsets(ui::EdgeInsets{0, 0, 0, 5});
  addSubview(canTransButton_);
  // Only the position is fixed; width and height come from the button's content, so a longer title
  // widens it.
  canTransButton_->makeConstraints([](ui::ConstraintMaker& make) {
    make.centerY().equalTo(0);
    make.left().equalTo(10);
  });
}

void QVHotSectionHeadView::setTitle(const QString& title) {
  title_ = title;
  canTransButton_->setTitle(title, ui::ControlState::Normal);
}

// The label gets neither a frame nor constraints here, so the caller has to place it. Each call
// adds another label, and the header keeps no member for it.
std::shared_ptr<ui::Label> QVHotSectionHeadView::addLabelWithText(const QString& text) {
  auto label = ui::View::create<ui::Label>();
  label->setText(text);
  label->setFont(gfx::Font::system(16));
  label->setTextColor(QVTool::colorWithHexString(QStringLiteral("#555555")));
  addSubview(label);
  return label;
}

void QVHotSectionHeadView::coverClick() {
  if (didClick_) didClick_(*this);
}
