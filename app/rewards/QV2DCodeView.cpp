/*
 * Makes the picture once, in initialize, from the text given to the constructor, and recentres it
 * at a fixed size on each layout pass.
 */
#include "app/rewards/QV2DCodeView.h"

#include "app/rewards/QV2DCodeImage.h"
#include "platform/ui/controls/image_view.h"

QV2DCodeView::QV2DCodeView(const QRectF& frame, QString codeContext)
    : ui::View(frame), codeContext_(std::move(codeContext)) {}

QV2DCodeView::~QV2DCodeView() = default;

void QV2DCodeView::initialize() {
  ui::View::initialize();
  imageView_ = ui::View::create<ui::ImageView>(
      QV2DCodeImage::createNonInterpolatedImage(codeContext_, kCodeSize));
  addSubview(imageView_);
}

void QV2DCodeView::layoutSubviews() {
  const QRectF area = bounds();
  // In bounds 300 wide from 0, the left edge is 150 - 100 = 50.
  imageView_->setFrame(QRectF(area.center().x() - kCodeSize / 2, area.center().y() - kCodeSize / 2,
                              kCodeSize, kCodeSize));
}

void QV2DCodeView::dismissSelfView() {
  removeFromSuperview();
}
