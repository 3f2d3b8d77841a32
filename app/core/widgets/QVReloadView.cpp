/*
 * Fills the placeholder with a centred picture and turns a tap into a call of the stored block.
 * The block is stored after the view has been created and is read at tap time, so it can be
 * replaced later without touching the gesture.
 */
#include "app/core/widgets/QVReloadView.h"

#include <QDir>

#include "app/core/QVBind.h"
#include "platform/graphics/image.h"
#include "platform/runtime/paths.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/views/constraint.h"

std::shared_ptr<QVReloadView> QVReloadView::reloadViewWithClickBlock(ReloadBlock block) {
  auto view = ui::View::create<QVReloadView>();
  view->setReloadBlock(std::move(block));
  return view;
}

void QVReloadView::initialize() {
  setBackgroundColor(Qt::white);
  // Read by path, not through the named-image cache; "@2x" gives the scale.
  const gfx::Image picture =
      gfx::Image::fromFile(QDir(rt::paths::bundle()).filePath("base.bundle/reload@2x.png"));
  imageView_ = ui::View::create<ui::ImageView>(picture);
  addSubview(imageView_);
  imageView_->makeConstraints([this](ui::ConstraintMaker& make) {
    make.centerX().equalTo(*this);
    make.centerY().equalTo(*this);
  });

  const auto tap = std::make_shared<ui::TapGestureRecognizer>();
  QVBind::gesture(*tap, this, &QVReloadView::reload);
  addGestureRecognizer(tap);
}

void QVReloadView::reload() {
  // Calling an empty std::function throws, so a view without a block ignores the tap.
  if (reloadBlock_) reloadBlock_();
}
