/*
 * Flows items into lines across the scroll direction and stacks the lines, headers and footers
 * along it. prepareLayout does all the measuring in one walk over the sections and stores a
 * position-ordered element list, an index from section and row into that list, and the content
 * size. The query methods only read those results, so they describe the last prepared pass until
 * prepareLayout runs again. Sizes, insets and spacings come from the delegate when it implements
 * the flow interface, otherwise from the layout's own settings.
 */
#include "platform/ui/containers/collection_view_flow_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/containers/collection_view.h"

namespace ui {

namespace {

// NaN, infinite and negative values become 0, so one bad size or spacing cannot spoil the running
// sums in prepareLayout.
double sane(double value) {
  return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

// --- Delegate defaults: the layout's own settings

QSizeF CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(CollectionView&,
                                                                CollectionViewFlowLayout& layout,
                                                                const IndexPath&) {
  return layout.itemSize();
}

EdgeInsets CollectionViewDelegateFlowLayout::insetForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
  return layout.sectionInset();
}

double CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
  return layout.minimumLineSpacing();
}

double CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
  return layout.minimumInteritemSpacing();
}

QSizeF CollectionViewDelegateFlowLayout::referenceSizeForHeaderInSection(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
  return layout.headerReferenceSize();
}

QSizeF CollectionViewDelegateFlowLayout::referenceSizeForFooterInSection(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
  return layout.footerReferenceSize();
}

// --- Settings

CollectionViewFlowLayout::CollectionViewFlowLayout() = default;
CollectionViewFlowLayout::~CollectionViewFlowLayout() = default;

void CollectionViewFlowLayout::setItemSize(const QSizeF& size) {
  itemSize_ = QSizeF(sane(size.width()), sane(size.height()));
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
  lineSpacing_ = sane(spacing);
  invalidateLayout();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
  interitemSpacing_ = sane(spacing);
  invalidateLayout();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& insets) {
  sectionInset_ = insets;
  invalidateLayout();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF& size) {
  headerSize_ = QSizeF(sane(size.width()), sane(size.height()));
  invalidateLayout();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF& size) {
  footerSize_ = QSizeF(sane(size.width()), sane(size.height()));
  invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(CollectionViewScrollDirection direction) {
  direction_ = direction;
  invalidateLayout();
}

// --- Layout

void CollectionViewFlowLayout::invalidateLayoutWithContext(
    const CollectionViewLayoutInvalidationContext& context) {
  // A context without this flag leaves the cached lines valid, and the next prepareLayout may
  // return early.
  if (context.invalidateEverything) linesValid_ = false;
  CollectionViewLayout::invalidateLayoutWithContext(context);
}

void CollectionViewFlowLayout::prepareLayout() {
  CollectionView* view = collectionView();
  // Only the size of the bounds is compared, so moving their origin by scrolling reuses the lines.
  // A different view or a new size rebuilds them.
  if (linesValid_ && view && view == preparedView_ && view->bounds().size() == preparedFor_) {
    return;
  }
  // Without a view the result is empty and stays marked invalid, so the first call that has a view
  // builds the lines.
  linesValid_ = view != nullptr;
  preparedView_ = view;
  elements_.clear();
  itemIndex_.clear();
  if (!view) {
    contentSize_ = {};
    return;
  }
  const bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
  const QSizeF bounds = view->bounds().size();
  preparedFor_ = bounds;
  const double across = vertical ? bounds.width() : bounds.height();
  const auto delegate =
      std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
  // Stands in when there is no delegate, or one that does not derive from the flow interface; its
  // answers are the layout's own settings, so the code below has a single path.
  CollectionViewDelegateFlowLayout defaults;
  CollectionViewDelegateFlowLayout& ask = delegate ? *delegate : defaults;
  // Frames from (along, across) coordinates.
  const auto place = [vertical](double along, double acrossPos, double alongSize,
                                double acrossSize) {
    // For example, place(100, 0, 40, 320) gives x 0, y 100, 320 wide and 40 high when vertical,
    // and x 100, y 0, 40 wide and 320 high when horizontal.
    return vertical ? QRectF(acrossPos, along, acrossSize, alongSize)
                    : QRectF(along, acrossPos, alongSize, acrossSize);
  };
  const auto alongOf = [vertical](const QSizeF& s) {
    return sane(vertical ? s.height() : s.width());
  };
  const auto acrossOf = [vertical](const QSizeF& s) {
    return sane(vertical ? s.width() : s.height());
  };

  double along = 0;
  const int sections = view->numberOfSections();
  itemIndex_.resize(static_cast<std::size_t>(sections));
  for (int section = 0; section < sections; ++section) {
    const QSizeF header = ask.referenceSizeForHeaderInSection(*view, *this, section);
    // Only the extent along the scroll direction counts: a 50 by 30 header in a vertical view 320
    // wide becomes 320 by 30. An extent of 0 creates no element at all.
    if (alongOf(header) > 0) {
      auto attributes = CollectionViewLayoutAttributes::forSupplementaryView(
          kCollectionElementKindSectionHeader, IndexPath{section, 0});
      attributes->setFrame(place(along, 0, alongOf(header), across));
      elements_.push_back({attributes, along, along + alongOf(header)});
      along += alongOf(header);
    }
    const EdgeInsets inset = ask.insetForSectionAtIndex(*view, *this, section);
    const double lead = vertical ? inset.top : inset.left;
    const double trail = vertical ? inset.bottom : inset.right;
    const double acrossStart = vertical ? inset.left : inset.top;
    // Clamped at 0 when the insets take up more than the view has across.
    const double acrossRoom =
        std::max(0.0, across - acrossStart - (vertical ? inset.right : inset.bottom));
    const double lineSpacing = sane(ask.minimumLineSpacingForSectionAtIndex(*view, *this, section));
    const double itemSpacing =
        sane(ask.minimumInteritemSpacingForSectionAtIndex(*view, *this, section));
    const int items = view->numberOfItemsInSection(section);
    // The insets are added even when the section has no items, so an empty section still takes up
    // lead plus trail.
    along += lead;

    // Lines: gather items that fit, then place them.
    std::vector<std::pair<IndexPath, QSizeF>> line;
    double lineAcross = 0;
    bool firstLine = true;
    const auto flush = [&](bool lastLine) {
      if (line.empty()) return;
      // Spacing goes before each line except the section's first, which leaves none between the
      // last line and the trailing inset.
      if (!firstLine) along += lineSpacing;
      firstLine = false;
      double thickness = 0;
      for (const auto& item : line)
        thickness = std::max(thickness, alongOf(item.second));
      double gap = itemSpacing;
      if (line.size() > 1 && !lastLine) {
        // Spreads the leftover room so that a full line reaches both edges. With 320 of room,
        // three items 100 wide and spacing 5, lineAcross is 310 and the gap becomes 5 + 10 / 2 =
        // 10, placing items at 0, 110 and 220. The last line keeps the plain spacing, and a single
        // item stays at the start, which also avoids dividing by zero.
        gap = itemSpacing + (acrossRoom - lineAcross) / static_cast<double>(line.size() - 1);
      }
      double position = acrossStart;
      for (const auto& [path, size] : line) {
        auto attributes = CollectionViewLayoutAttributes::forCell(path);
        const double offset = (thickness - alongOf(size)) / 2;
        attributes->setFrame(place(along + offset, position, alongOf(size), acrossOf(size)));
        // Must come before the push below, while the list's size is still the index the new
        // element will get. Items arrive in row order, so the position in this list is the row.
        itemIndex_[section].push_back(elements_.size());
        // Stores the extent of the whole line, not of the item's own frame. Items of one line may
        // start at different offsets, and the binary search over the elements needs values that
        // stay in order.
        elements_.push_back({attributes, along, along + thickness});
        position += acrossOf(size) + gap;
      }
      along += thickness;
      line.clear();
      lineAcross = 0;
    };
    for (int item = 0; item < items; ++item) {
      // Asked for every item of the section on each rebuild, not just the visible ones, so a
      // delegate's answer should be cheap.
      const QSizeF size = ask.sizeForItemAtIndexPath(*view, *this, IndexPath{section, item});
      const double needed = acrossOf(size) + (line.empty() ? 0 : itemSpacing);
      // An item larger than the room still gets a line of its own, because an empty line is never
      // flushed. The small tolerance keeps rounding from pushing out an item that fits exactly.
      if (!line.empty() && lineAcross + needed > acrossRoom + 1e-9) flush(false);
      // Worked out again rather than taken from needed: after a flush the line is empty, and its
      // first item carries no spacing.
      lineAcross += acrossOf(size) + (line.empty() ? 0 : itemSpacing);
      line.emplace_back(IndexPath{section, item}, size);
    }
    // The loop flushes a line only when the next item does not fit, so the final one is still
    // pending here.
    flush(true);
    along += trail;

    const QSizeF footer = ask.referenceSizeForFooterInSection(*view, *this, section);
    if (alongOf(footer) > 0) {
      auto attributes = CollectionViewLayoutAttributes::forSupplementaryView(
          kCollectionElementKindSectionFooter, IndexPath{section, 0});
      attributes->setFrame(place(along, 0, alongOf(footer), across));
      elements_.push_back({attributes, along, along + alongOf(footer)});
      along += alongOf(footer);
    }
  }
  contentSize_ = vertical ? QSizeF(across, along) : QSizeF(along, across);
}

QSizeF CollectionViewFlowLayout::collectionViewContentSize() const {
  return contentSize_;
}

std::vector<LayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const QRectF& rect) {
  const bool vertical = direction_ == CollectionViewScrollDirection::Vertical;
  const double start = vertical ? rect.top() : rect.left();
  const double end = vertical ? rect.bottom() : rect.right();
  // Line starts and ends never decrease along the list: binary search for the first line that
  // reaches into the rectangle, then walk until lines start past it.
  auto it = std::partition_point(elements_.begin(), elements_.end(),
                                 [start](const Element& e) { return e.lineEnd <= start; });
  std::vector<LayoutAttributes> result;
  for (; it != elements_.end() && it->lineStart < end; ++it) {
    // The line range covers the scroll direction only; this also drops items outside the rectangle
    // across it. QRectF::intersects is false for a frame with zero width or height, so such items
    // are not returned.
    if (it->attributes->frame().intersects(rect)) result.push_back(it->attributes);
  }
  return result;
}

LayoutAttributes CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& path) {
  // Paths outside the last prepared pass give null, including every path before the first one.
  if (path.section < 0 || path.section >= static_cast<int>(itemIndex_.size())) return nullptr;
  const auto& section = itemIndex_[path.section];
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
  return elements_[section[path.row]].attributes;
}

LayoutAttributes CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& kind, const IndexPath& path) {
  // A linear search that compares kind and section and ignores the row. The result is null when
  // the section's header or footer had no extent and so was not placed.
  for (const Element& element : elements_) {
    const auto& a = element.attributes;
    if (a->category() == CollectionViewLayoutAttributes::Category::SupplementaryView &&
        a->representedElementKind() == kind && a->indexPath().section == path.section) {
      return a;
    }
  }
  return nullptr;
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const QRectF& newBounds) {
  // Scrolling alone keeps the layout, since the frames do not depend on the offset; a new size can
  // change how many items fit on a line.
  return newBounds.size() != preparedFor_;
}

}  // namespace ui
