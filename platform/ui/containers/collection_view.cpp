/*
 * Shows the elements that a layout places within the visible bounds and reuses their views. A
 * layout pass brings the layout up to date in prepareIfNeeded(), then tile() compares its answer
 * with cells_ and supplementaries_: views that left go through recycle() into pool_, from which
 * the dequeue methods serve the data source when it is asked for new ones. Selection is kept in
 * selected_ by index path, apart from the cells, so it outlives scrolling. A touch sets
 * highlighted_ when it begins and may turn it into a selection when it ends.
 */
#include "platform/ui/containers/collection_view.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/ui/views/touch.h"

namespace ui {

namespace {

// Cells and supplementary views share one pool map. Cells use the bare identifier, others the kind
// in front: kind "header" with identifier "a" gives "header\na", which stays apart from a cell
// registered as "a".
QString poolKey(const QString& kind, const QString& identifier) {
  return kind.isEmpty() ? identifier : kind + QLatin1Char('\n') + identifier;
}

}  // namespace

CollectionView::CollectionView(const QRectF& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
  if (layout_) layout_->attach(this);
}

CollectionView::~CollectionView() {
  // The layout may have been attached to another collection view since, and that link must be left
  // in place.
  if (layout_ && layout_->collectionView() == this) layout_->attach(nullptr);
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
  if (layout_ && layout_->collectionView() == this) layout_->attach(nullptr);
  layout_ = std::move(layout);
  if (layout_) layout_->attach(this);
  setNeedsLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> source) {
  dataSource_ = std::move(source);
  // Counts and views from the old source would not match the new one, so everything is dropped and
  // asked for again.
  reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
  collectionDelegate_ = delegate;
  // A weak_ptr is locked to convert it to the base type; an expired delegate becomes an empty one.
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  if (layout_) layout_->invalidateLayout();
}

// --- Registration and reuse

void CollectionView::registerCellFactory(const QString& identifier, CellFactory factory) {
  cellFactories_[identifier] = std::move(factory);
}

void CollectionView::registerSupplementaryViewFactory(const QString& kind,
                                                      const QString& identifier,
                                                      SupplementaryFactory factory) {
  supplementaryFactories_[{kind, identifier}] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const QString& identifier, const IndexPath&) {
  auto& free = pool_[poolKey({}, identifier)];
  if (!free.empty()) {
    // The static cast relies on everything pooled under a bare identifier being a cell.
    auto cell = std::static_pointer_cast<CollectionViewCell>(std::move(free.back()));
    free.pop_back();
    cell->prepareForReuse();
    return cell;
  }
  const auto factory = cellFactories_.find(identifier);
  if (factory == cellFactories_.end()) {
    rt::logWarning(QStringLiteral("collection: no cell registered for \"%1\"").arg(identifier));
    return nullptr;
  }
  auto cell = factory->second();
  // recycle() finds the pool through this identifier, so a cell without it could not be reused.
  if (cell) cell->setReuseIdentifier(identifier);
  return cell;
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryViewOfKind(
    const QString& kind, const QString& identifier, const IndexPath&) {
  auto& free = pool_[poolKey(kind, identifier)];
  if (!free.empty()) {
    auto view = std::move(free.back());
    free.pop_back();
    view->prepareForReuse();
    return view;
  }
  const auto factory = supplementaryFactories_.find({kind, identifier});
  if (factory == supplementaryFactories_.end()) {
    rt::logWarning(
        QStringLiteral("collection: no %1 view registered for \"%2\"").arg(kind, identifier));
    return nullptr;
  }
  auto view = factory->second();
  // The combined key is stored as the identifier, so recycle() can use it unchanged for
  // supplementary views too.
  if (view) view->setReuseIdentifier(poolKey(kind, identifier));
  return view;
}

void CollectionView::recycle(const std::shared_ptr<CollectionReusableView>& view) {
  // Callers erase the map entry after this call, not before, because `view` may refer to that very
  // entry.
  view->removeFromSuperview();
  if (auto* cell = dynamic_cast<CollectionViewCell*>(view.get())) cell->setHighlighted(false);
  // A view without an identifier is not pooled and goes away with its last owner.
  if (!view->reuseIdentifier().isEmpty()) pool_[view->reuseIdentifier()].push_back(view);
}

// --- Data

void CollectionView::reloadData() {
  // An empty counts_ makes ensureCounts() ask the data source again at the next use.
  counts_.reset();
  selected_.clear();
  highlighted_.reset();
  // The loop runs over a copy, so a change to cells_ while a view is being removed cannot
  // invalidate the iteration.
  for (auto& [path, cell] : std::map(cells_))
    recycle(cell);
  cells_.clear();
  for (auto& [key, view] : std::map(supplementaries_))
    recycle(view);
  supplementaries_.clear();
  if (layout_) layout_->invalidateLayout();
  setNeedsLayout();
}

void CollectionView::ensureCounts() const {
  if (counts_) return;
  // The empty list is in place before the source is asked, so a source that calls
  // numberOfSections() back gets 0 instead of endless recursion.
  counts_.emplace();
  auto* self = const_cast<CollectionView*>(this);
  const auto source = dataSource_.lock();
  // Negative counts are raised to 0, as is the section count when there is no source.
  const int sections = source ? std::max(0, source->numberOfSectionsInCollectionView(*self)) : 0;
  for (int section = 0; section < sections; ++section)
    counts_->push_back(std::max(0, source->numberOfItemsInSection(*self, section)));
}

int CollectionView::numberOfSections() const {
  ensureCounts();
  return static_cast<int>(counts_->size());
}

int CollectionView::numberOfItemsInSection(int section) const {
  ensureCounts();
  if (section < 0 || section >= static_cast<int>(counts_->size())) return 0;
  return (*counts_)[section];
}

// --- Layout

void CollectionView::contentOffsetWillChange(const QRectF& newBounds) {
  // This just marks the layout; the work is done by prepareIfNeeded().
  if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(newBounds)) {
    layout_->invalidateLayout();
  }
}

void CollectionView::prepareIfNeeded() {
  if (!layout_) return;
  // A new size counts as an invalidation even if the layout did not ask for one. With the size
  // unchanged and the layout valid, the call ends early, so plain scrolling does not prepare
  // again.
  if (bounds().size() != preparedSize_) layout_->invalidateLayout();
  if (!layout_->isInvalid()) return;
  preparedSize_ = bounds().size();
  layout_->prepareLayout();
  layout_->prepared();
  // The content size is read last because it comes from the layout just prepared.
  setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // tile() queries the layout, so it has to be prepared first.
  prepareIfNeeded();
  tile();
}

void CollectionView::tile() {
  if (!layout_) return;
  const auto source = dataSource_.lock();
  const std::vector<LayoutAttributes> shown = layout_->layoutAttributesForElementsInRect(bounds());
  std::set<IndexPath> cellPaths;
  std::set<SupplementaryKey> supplementaryKeys;
  for (const auto& attributes : shown) {
    if (!attributes) continue;
    if (attributes->category() == CollectionViewLayoutAttributes::Category::Cell) {
      cellPaths.insert(attributes->indexPath());
    } else {
      supplementaryKeys.insert({attributes->representedElementKind(), attributes->indexPath()});
    }
  }
  // Views that left are recycled before new ones are requested, so they can be reused in the same
  // pass: scrolling from rows 0-9 to 1-10 frees the cell of row 0 in time for row 10.
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (cellPaths.count(it->first)) {
      ++it;
      continue;
    }
    // Without a highlighted path, touchesEnded() selects nothing, so an item that scrolls away
    // under the finger is not chosen.
    if (highlighted_ == it->first) highlighted_.reset();
    recycle(it->second);
    it = cells_.erase(it);
  }
  for (auto it = supplementaries_.begin(); it != supplementaries_.end();) {
    if (supplementaryKeys.count(it->first)) {
      ++it;
      continue;
    }
    recycle(it->second);
    it = supplementaries_.erase(it);
  }

  std::vector<std::pair<int, CollectionReusableView*>> stacking;
  for (const auto& attributes : shown) {
    if (!attributes) continue;
    const IndexPath path = attributes->indexPath();
    std::shared_ptr<CollectionReusableView> view;
    if (attributes->category() == CollectionViewLayoutAttributes::Category::Cell) {
      auto it = cells_.find(path);
      if (it == cells_.end()) {
        std::shared_ptr<CollectionViewCell> cell =
            source ? source->cellForItemAtIndexPath(*this, path) : nullptr;
        // A plain cell takes the empty place, so the item has an entry in cells_ and the source is
        // not asked for it again on each pass.
        if (!cell) {
          rt::logWarning(QStringLiteral("collection: the data source gave no cell for item %1 "
                                        "of section %2")
                             .arg(path.row)
                             .arg(path.section));
          cell = View::create<CollectionViewCell>();
        }
        // A reused cell may still carry the selected state of its former item, so it is set from
        // selected_ each time.
        cell->setSelected(selected_.count(path) > 0);
        cell->applyLayoutAttributes(*attributes);
        addSubview(cell);
        it = cells_.emplace(path, cell).first;
        // The cell is already in cells_ here, so a delegate that selects the item from this
        // callback reaches it.
        if (const auto listener = collectionDelegate_.lock())
          listener->willDisplayCell(*this, *cell, path);
      } else {
        it->second->applyLayoutAttributes(*attributes);
      }
      view = it->second;
    } else {
      const SupplementaryKey key{attributes->representedElementKind(), path};
      auto it = supplementaries_.find(key);
      if (it == supplementaries_.end()) {
        auto made =
            source ? source->viewForSupplementaryElementOfKind(*this, key.first, path) : nullptr;
        // Unlike a missing cell, a missing supplementary view gets no substitute; the source is
        // asked again at the next pass.
        if (!made) continue;
        made->applyLayoutAttributes(*attributes);
        addSubview(made);
        it = supplementaries_.emplace(key, made).first;
      } else {
        it->second->applyLayoutAttributes(*attributes);
      }
      view = it->second;
    }
    stacking.emplace_back(view->zIndex(), view.get());
  }
  // Higher z-indexes in front; equal ones keep the layout's order.
  std::stable_sort(stacking.begin(), stacking.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each call puts its view above the earlier ones, so ascending order leaves the highest on top:
  // A, B, C with z-indexes 1, 0, 0 are raised as B, C, A.
  for (const auto& [z, view] : stacking)
    bringSubviewToFront(view);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
  // Runs a pending layout first, so the result reflects a reload or scroll that has not been tiled
  // yet.
  layoutIfNeeded();
  std::vector<std::shared_ptr<CollectionViewCell>> result;
  for (const auto& [path, cell] : cells_)
    result.push_back(cell);
  return result;
}

IndexPaths CollectionView::indexPathsForVisibleItems() {
  layoutIfNeeded();
  IndexPaths result;
  for (const auto& [path, cell] : cells_)
    result.push_back(path);
  return result;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& path) {
  layoutIfNeeded();
  const auto it = cells_.find(path);
  return it == cells_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPointF& point) {
  layoutIfNeeded();
  if (!layout_) return std::nullopt;
  // The layout takes a rectangle, so a 1 x 1 one is centred on the point: (10, 20) asks from (9.5,
  // 19.5) to (10.5, 20.5). That can also catch neighbours, hence the exact frame test below.
  const auto found =
      layout_->layoutAttributesForElementsInRect(QRectF(point - QPointF(0.5, 0.5), QSizeF(1, 1)));
  // Searched from the back, so where frames overlap the element listed last wins.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    const auto& a = *it;
    if (a && a->category() == CollectionViewLayoutAttributes::Category::Cell && !a->isHidden() &&
        a->frame().contains(point)) {
      return a->indexPath();
    }
  }
  return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
  // Searches the cells on show, so a cell that has been recycled has no path.
  for (const auto& [path, visible] : cells_) {
    if (visible.get() == &cell) return path;
  }
  return std::nullopt;
}

LayoutAttributes CollectionView::layoutAttributesForItemAtIndexPath(const IndexPath& path) {
  // Nothing is tiled here, so items outside the visible bounds can be looked up without making
  // cells.
  prepareIfNeeded();
  return layout_ ? layout_->layoutAttributesForItemAtIndexPath(path) : nullptr;
}

// --- Selection

IndexPaths CollectionView::indexPathsForSelectedItems() const {
  return IndexPaths(selected_.begin(), selected_.end());
}

void CollectionView::setItemSelected(const IndexPath& path, bool selected) {
  if (selected) {
    selected_.insert(path);
  } else {
    selected_.erase(path);
  }
  // The item need not be on screen; tile() applies the state from selected_ when its cell is made.
  const auto it = cells_.find(path);
  if (it != cells_.end()) it->second->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(const IndexPath& path, bool) {
  if (!allowsMultipleSelection_) {
    // The loop needs a copy because setItemSelected() erases from selected_. Selecting from code
    // does not notify the delegate, unlike a tap.
    for (const IndexPath& old : IndexPaths(selected_.begin(), selected_.end()))
      setItemSelected(old, false);
  }
  setItemSelected(path, true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& path, bool) {
  setItemSelected(path, false);
}

void CollectionView::highlight(std::optional<IndexPath> path) {
  // An unchanged path returns early; otherwise the old cell is cleared before the new one is lit,
  // so at most one item is highlighted.
  if (highlighted_ == path) return;
  if (highlighted_) {
    const auto it = cells_.find(*highlighted_);
    if (it != cells_.end()) it->second->setHighlighted(false);
  }
  highlighted_ = path;
  if (highlighted_) {
    const auto it = cells_.find(*highlighted_);
    if (it != cells_.end()) it->second->setHighlighted(true);
  }
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event&) {
  if (!allowsSelection_ || touches.size() != 1) return;
  const auto path = indexPathForItemAtPoint(touches.front()->locationInView(this));
  if (!path) return;
  const auto listener = collectionDelegate_.lock();
  if (listener && !listener->shouldHighlightItemAtIndexPath(*this, *path)) return;
  highlight(path);
}

// The highlight stays while the finger moves; touchesEnded() decides by where it lifts.
void CollectionView::touchesMoved(const TouchSet&, const Event&) {}

void CollectionView::touchesEnded(const TouchSet& touches, const Event&) {
  // Copied first, since the next call clears highlighted_.
  const auto path = highlighted_;
  highlight(std::nullopt);
  if (!path || touches.empty()) return;
  // Lifting over another item, or over none, cancels the tap.
  if (indexPathForItemAtPoint(touches.front()->locationInView(this)) != path) return;
  // Delegate callbacks may release the last outside reference to this view; this one holds it
  // until the method returns.
  const std::shared_ptr<View> keep = shared_from_this();
  const auto listener = collectionDelegate_.lock();
  // With multiple selection a tap toggles: with A and B selected, tapping A leaves B.
  if (allowsMultipleSelection_ && selected_.count(*path)) {
    setItemSelected(*path, false);
    if (listener) listener->didDeselectItemAtIndexPath(*this, *path);
    return;
  }
  // Asked before anything is deselected, so a refusal leaves the current selection whole.
  if (listener && !listener->shouldSelectItemAtIndexPath(*this, *path)) return;
  if (!allowsMultipleSelection_) {
    for (const IndexPath& old : IndexPaths(selected_.begin(), selected_.end())) {
      // Tapping the item that is already selected keeps it, without a deselect call, though
      // didSelectItemAtIndexPath is sent again.
      if (old == *path) continue;
      setItemSelected(old, false);
      if (listener) listener->didDeselectItemAtIndexPath(*this, old);
    }
  }
  setItemSelected(*path, true);
  if (listener) listener->didSelectItemAtIndexPath(*this, *path);
}

void CollectionView::touchesCancelled(const TouchSet&, const Event&) {
  // A cancelled touch drops the highlight and leaves the selection as it was.
  highlight(std::nullopt);
}

}  // namespace ui
