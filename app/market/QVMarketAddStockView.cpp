/*
 * Centres a single picture and makes it the only tappable part, by attaching the recognizers to
 * the image view and not to the surrounding view.
 */
#include "app/market/QVMarketAddStockView.h"

#include "platform/graphics/image.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

void QVMarketAddStockView::initialize() {
  imageView_ = ui::View::create<ui::ImageView>(gfx::Image::named(QStringLiteral("add_stock")));
  imageView_->setUserInteractionEnabled(true);
  addSubview(imageView_);
  // No size is constrained, so the picture's own size applies.
  imageView_->makeConstraints([](ui::ConstraintMaker& make) { make.center().equalTo(0); });
}

// Adds to what is there: after two calls, one tap can run both actions.
void QVMarketAddStockView::addTarget(std::function<void()> action) {
  const auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget([action = std::move(action)](ui::GestureRecognizer&) { action(); });
  imageView_->addGestureRecognizer(tap);
}
