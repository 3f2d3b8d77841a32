#include "app/shell/QVTabBarButton.h"

#include "app/core/QVTool.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

constexpr double kImageShare = 0.68;
constexpr double kTitleBottomMargin = 5;

}  // namespace

QVTabBarButton::QVTabBarButton(const QRectF& frame) : ui::Button(ui::ButtonType::Custom, frame) {}

void QVTabBarButton::initialize() {
  ui::Button::initialize();
  imageView()->setContentMode(ui::ContentMode::Bottom);
  titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
  setTitleColor(QVTool::colorWithHexString(QStringLiteral("#666666")), ui::ControlState::Normal);
  setTitleColor(QVTool::redColor(), ui::ControlState::Selected);
  titleLabel()->setFont(gfx::Font::system(12));
}

void QVTabBarButton::setItem(QVTabBarItem item) {
  item_ = std::move(item);
  setImage(item_.norImage, ui::ControlState::Normal);
  setImage(item_.selImage, ui::ControlState::Selected);
  setTitle(item_.title, ui::ControlState::Normal);
}

QRectF QVTabBarButton::imageRectForContentRect(const QRectF& contentRect) const {
  return QRectF(0, 0, contentRect.width(), kImageShare * contentRect.height());
}

QRectF QVTabBarButton::titleRectForContentRect(const QRectF& contentRect) const {
  const double imageHeight = imageView()->frame().height();
  return QRectF(0, imageHeight, contentRect.width(),
                contentRect.height() - imageHeight - kTitleBottomMargin);
}

void QVTabBarButton::setHighlighted(bool /*highlighted*/) {}
