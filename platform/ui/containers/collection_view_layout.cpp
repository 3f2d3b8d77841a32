/*
 * Builds the attribute records that say where an element goes, and keeps the flag that marks a
 * layout as needing preparation. Invalidating sets the flag and asks the attached collection view
 * for a layout pass; prepared() clears it.
 */
#include "platform/ui/containers/collection_view_layout.h"

#include "platform/ui/containers/collection_view.h"

namespace ui {

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayoutAttributes::forCell(
    const IndexPath& path) {
  auto attributes = std::make_shared<CollectionViewLayoutAttributes>();
  attributes->indexPath_ = path;
  return attributes;
}

std::shared_ptr<CollectionViewLayoutAttributes>
CollectionViewLayoutAttributes::forSupplementaryView(const QString& kind, const IndexPath& path) {
  auto attributes = std::make_shared<CollectionViewLayoutAttributes>();
  attributes->category_ = Category::SupplementaryView;
  attributes->kind_ = kind;
  attributes->indexPath_ = path;
  return attributes;
}

void CollectionViewLayoutAttributes::setSize(const QSizeF& size) {
  // QRectF::setSize keeps the top-left corner, so the centre is put back afterwards: a 50×50 frame
  // at (0, 0) resized to 30×30 ends at (10, 10).
  const QPointF middle = frame_.center();
  frame_.setSize(size);
  frame_.moveCenter(middle);
}

CollectionViewLayout::CollectionViewLayout() = default;

CollectionViewLayout::~CollectionViewLayout() = default;

void CollectionViewLayout::invalidateLayout() {
  invalidateLayoutWithContext({});
}

void CollectionViewLayout::invalidateLayoutWithContext(
    const CollectionViewLayoutInvalidationContext&) {
  invalid_ = true;
  if (collectionView_) collectionView_->setNeedsLayout();
}

void CollectionViewLayout::attach(CollectionView* view) {
  collectionView_ = view;
  // Whatever was computed for an earlier view must be prepared again for this one.
  invalid_ = true;
}

}  // namespace ui
