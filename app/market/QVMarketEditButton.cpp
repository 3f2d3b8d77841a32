/*
 * Holds the button to one frame worked out from the screen width, set at creation and put back
 * after any change.
 */
#include "app/market/QVMarketEditButton.h"

#include "platform/runtime/device.h"

QVMarketEditButton::QVMarketEditButton() : ui::Button(ui::ButtonType::Custom) {}

QRectF QVMarketEditButton::fixedFrame(double screenWidth) {
  // On a screen 375 wide the button spans x 297 to 327.
  return QRectF(screenWidth - 78, 12, 30, 19);
}

void QVMarketEditButton::initialize() {
  ui::Button::initialize();
  setFrame(fixedFrame(rt::Device::current().screenSize().width()));
}

void QVMarketEditButton::frameDidChange() {
  ui::Button::frameDidChange();
  const QRectF fixed = fixedFrame(rt::Device::current().screenSize().width());
  // Without this comparison, putting the frame back would count as another change and recurse.
  if (frame() != fixed) setFrame(fixed);
}
