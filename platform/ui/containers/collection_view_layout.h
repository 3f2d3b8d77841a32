#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "platform/ui/containers/index_path.h"
#include "platform/ui/layers/geometry.h"

namespace ui {

class CollectionView;

// The kinds of supplementary views the flow layout places.
inline const QString kCollectionElementKindSectionHeader =
    QStringLiteral("UICollectionElementKindSectionHeader");
inline const QString kCollectionElementKindSectionFooter =
    QStringLiteral("UICollectionElementKindSectionFooter");

// Where and how one element of a collection is shown: a cell, or a supplementary view of a
// kind (a section header, ...). Layouts make them, and may keep and change them (a layout
// that animates its items moves their centres); the collection view applies them to views.
class CollectionViewLayoutAttributes {
 public:
  enum class Category { Cell, SupplementaryView };

  static std::shared_ptr<CollectionViewLayoutAttributes> forCell(const IndexPath& path);
  static std::shared_ptr<CollectionViewLayoutAttributes> forSupplementaryView(
      const QString& kind, const IndexPath& path);

  Category category() const { return category_; }
  // Empty for cells.
  QString representedElementKind() const { return kind_; }
  IndexPath indexPath() const { return indexPath_; }
  void setIndexPath(const IndexPath& path) { indexPath_ = path; }

  QRectF frame() const { return frame_; }
  void setFrame(const QRectF& frame) { frame_ = frame; }
  QPointF center() const { return frame_.center(); }
  void setCenter(const QPointF& center) { frame_.moveCenter(center); }
  QSizeF size() const { return frame_.size(); }
  void setSize(const QSizeF& size);
  AffineTransform transform() const { return transform_; }
  void setTransform(const AffineTransform& transform) { transform_ = transform; }
  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { alpha_ = alpha; }
  int zIndex() const { return zIndex_; }
  void setZIndex(int z) { zIndex_ = z; }
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden) { hidden_ = hidden; }

  std::shared_ptr<CollectionViewLayoutAttributes> copy() const {
    return std::make_shared<CollectionViewLayoutAttributes>(*this);
  }

 private:
  Category category_ = Category::Cell;
  QString kind_;
  IndexPath indexPath_;
  QRectF frame_;
  AffineTransform transform_;
  double alpha_ = 1;
  int zIndex_ = 0;
  bool hidden_ = false;
};

using LayoutAttributes = std::shared_ptr<CollectionViewLayoutAttributes>;

// What an invalidation asks the layout to compute again.
struct CollectionViewLayoutInvalidationContext {
  // The items, their sizes or the layout's settings may have changed. Off for an invalidation
  // that only moves elements the layout has already placed (a dynamic animator's step), so a
  // flow layout keeps its lines instead of measuring every item again.
  bool invalidateEverything = true;
};

// Decides where a collection's elements go. The collection view asks, on each layout pass
// after the layout was invalidated: prepareLayout(), then collectionViewContentSize(), then
// layoutAttributesForElementsInRect() for its visible rectangle; on every pass it asks the
// attributes of the visible rectangle again. Before the content moves it asks
// shouldInvalidateLayoutForBoundsChange(newBounds) with the old bounds still in place (so
// collectionView()->bounds() is where it was).
//
// A custom layout derives from this class or from CollectionViewFlowLayout and overrides what
// it needs; invalidateLayout() asks for a new pass.
//
// The collection view invalidates everything when its data is reloaded, its delegate changes
// or its size changes.
class CollectionViewLayout {
 public:
  CollectionViewLayout();
  virtual ~CollectionViewLayout();
  CollectionViewLayout(const CollectionViewLayout&) = delete;
  CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

  // The collection view that uses the layout, or null.
  CollectionView* collectionView() const { return collectionView_; }

  virtual void prepareLayout() {}
  virtual QSizeF collectionViewContentSize() const = 0;
  virtual std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) = 0;
  virtual LayoutAttributes layoutAttributesForItemAtIndexPath(const IndexPath& path) = 0;
  virtual LayoutAttributes layoutAttributesForSupplementaryViewOfKind(const QString& /*kind*/,
                                                                      const IndexPath& /*path*/) {
    return nullptr;
  }
  virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF& /*newBounds*/) { return false; }
  // The layout is prepared again on the collection view's next layout pass: invalidates
  // everything.
  void invalidateLayout();
  // Subclasses that keep computed state note what the context says, then call the base.
  virtual void invalidateLayoutWithContext(const CollectionViewLayoutInvalidationContext& context);
  bool isInvalid() const { return invalid_; }

 private:
  friend class CollectionView;
  void attach(CollectionView* view);
  void prepared() { invalid_ = false; }

  CollectionView* collectionView_ = nullptr;
  bool invalid_ = true;
};

}  // namespace ui
