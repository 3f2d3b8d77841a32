#pragma once

#include <vector>

#include "platform/ui/containers/collection_view_layout.h"

namespace ui {

class CollectionView;

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Sizes and spacings a flow layout asks of the collection view's delegate when it adopts this
// interface; every default answers the layout's own setting.
class CollectionViewFlowLayout;
class CollectionViewDelegateFlowLayout {
 public:
  virtual ~CollectionViewDelegateFlowLayout() = default;
  virtual QSizeF sizeForItemAtIndexPath(CollectionView& view, CollectionViewFlowLayout& layout,
                                        const IndexPath& path);
  virtual EdgeInsets insetForSectionAtIndex(CollectionView& view, CollectionViewFlowLayout& layout,
                                            int section);
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView& view,
                                                     CollectionViewFlowLayout& layout, int section);
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView& view,
                                                          CollectionViewFlowLayout& layout,
                                                          int section);
  virtual QSizeF referenceSizeForHeaderInSection(CollectionView& view,
                                                 CollectionViewFlowLayout& layout, int section);
  virtual QSizeF referenceSizeForFooterInSection(CollectionView& view,
                                                 CollectionViewFlowLayout& layout, int section);
};

// Items in lines: along the width for vertical scrolling (lines stack downwards), along the
// height for horizontal scrolling. Per section: the header (its reference height, or width
// when scrolling sideways, across the whole collection), the section insets, the items (a
// line takes as many as fit with the minimum inter-item spacing; lines with more than one item
// spread them to fill the line, the last line of a section keeps the minimum spacing; items
// are centred across their line), then the footer. Everything is computed in prepareLayout();
// the elements in a rectangle are found by binary search. Changing a setting invalidates the
// layout, so changing the header size inside ui::animate and laying out moves the items
// animated. An invalidation that does not invalidate everything (a dynamic animator's step)
// keeps the computed lines, so preparing again costs nothing however many items there are.
class CollectionViewFlowLayout : public CollectionViewLayout {
 public:
  CollectionViewFlowLayout();
  ~CollectionViewFlowLayout() override;

  QSizeF itemSize() const { return itemSize_; }
  void setItemSize(const QSizeF& size);
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double spacing);
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double spacing);
  EdgeInsets sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& insets);
  QSizeF headerReferenceSize() const { return headerSize_; }
  void setHeaderReferenceSize(const QSizeF& size);
  QSizeF footerReferenceSize() const { return footerSize_; }
  void setFooterReferenceSize(const QSizeF& size);
  CollectionViewScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(CollectionViewScrollDirection direction);

  // Overridden from CollectionViewLayout:
  void prepareLayout() override;
  void invalidateLayoutWithContext(const CollectionViewLayoutInvalidationContext& context) override;
  QSizeF collectionViewContentSize() const override;
  std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override;
  LayoutAttributes layoutAttributesForItemAtIndexPath(const IndexPath& path) override;
  LayoutAttributes layoutAttributesForSupplementaryViewOfKind(const QString& kind,
                                                              const IndexPath& path) override;
  bool shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds) override;

 private:
  struct Element {
    LayoutAttributes attributes;
    double lineStart;  // along the scrolling axis
    double lineEnd;
  };

  std::vector<Element> elements_;
  std::vector<std::vector<std::size_t>> itemIndex_;  // per section, item → elements_ index
  QSizeF contentSize_;
  QSizeF preparedFor_;
  const CollectionView* preparedView_ = nullptr;
  bool linesValid_ = false;
  QSizeF itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  EdgeInsets sectionInset_;
  QSizeF headerSize_;
  QSizeF footerSize_;
  CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;
};

}  // namespace ui
