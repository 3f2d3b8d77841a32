/*
 * Applies layout attributes to reusable views and keeps a cell's stacked subviews in step with its
 * size and state. A cell stacks an optional background, an optional selected background and the
 * content view, from back to front, and layoutSubviews stretches each one to the cell's bounds.
 * Selection and highlight changes, and reuse, all end in updateSelectedBackground, which shows the
 * selected background while either flag is set.
 */
#include "platform/ui/containers/collection_view_cell.h"

#include "platform/ui/containers/collection_view_layout.h"

namespace ui {

CollectionReusableView::CollectionReusableView(const QString& reuseIdentifier)
    : reuseIdentifier_(reuseIdentifier) {}

CollectionReusableView::~CollectionReusableView() = default;

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& a) {
  // The frame without the transform first, then the transform about the centre.
  setTransform(AffineTransform());
  setFrame(a.frame());
  setTransform(a.transform());
  setAlpha(a.alpha());
  setHidden(a.isHidden());
  zIndex_ = a.zIndex();
}

CollectionViewCell::CollectionViewCell(const QString& reuseIdentifier)
    : CollectionReusableView(reuseIdentifier) {}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::initialize() {
  // layoutSubviews uses contentView_ without a null check, so a subclass that overrides initialize
  // must call this one.
  CollectionReusableView::initialize();
  contentView_ = View::create<View>(bounds());
  addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  // Index 1 sits just above an existing background; without one, index 0 is the back. A background
  // set later is inserted at 0 and so still lands beneath.
  if (selectedBackgroundView_) insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
  updateSelectedBackground();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  updateSelectedBackground();
}

void CollectionViewCell::updateSelectedBackground() {
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::prepareForReuse() {
  CollectionReusableView::prepareForReuse();
  // The flags are written directly, so overrides of setSelected and setHighlighted do not run on
  // reuse; a subclass that changes its look there must also reset it in prepareForReuse.
  selected_ = false;
  highlighted_ = false;
  updateSelectedBackground();
}

void CollectionViewCell::layoutSubviews() {
  CollectionReusableView::layoutSubviews();
  const QRectF area = bounds();
  contentView_->setFrame(area);
  if (backgroundView_) backgroundView_->setFrame(area);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(area);
}

}  // namespace ui
