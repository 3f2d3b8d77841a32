/*
 * Switches a rounded button between two looks. The titles are only stored by their setters and
 * reach the button in setShowAdd().
 */
#include "app/market/QVLikeButton.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"

QVLikeButton::QVLikeButton() : ui::Button(ui::ButtonType::Custom) {}

void QVLikeButton::initialize() {
  ui::Button::initialize();
  titleLabel()->setFont(gfx::Font::system(13));
  layer().setCornerRadius(5);
  setClipsToBounds(true);
}

// Set both titles first: changing one later shows only after another call, even with the same
// flag.
void QVLikeButton::setShowAdd(bool showAdd) {
  showAdd_ = showAdd;
  setTitle(showAdd ? likeTitle_ : likedTitle_, ui::ControlState::Normal);
  setBackgroundColor(showAdd ? QVTool::redColor()
                             : QVTool::colorWithHexString(QStringLiteral("#e0e0e0")));
}
